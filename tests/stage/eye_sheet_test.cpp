/*
 * Checks how marker pixels in an eye sheet are recoloured and mirrored, and how the cache keeps
 * the results. The tinting cases use a one-row sheet built in memory, so expected pixels can be
 * written by hand. The cache cases load through StageArt, once from the resource folder and once
 * from a folder that does not exist. Sheet reads are counted apart from stored tints, which shows
 * that several tints share one read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/draw/eye_sheet.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/stage/eye_sheet_cache.h"

namespace dolvere::stage {
namespace {

// At full alpha a premultiplied colour equals the plain one, so the rgb needs no scaling.
std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// A two-frame sheet (2 x FW wide, 1 row): marker shades 1..5 at the left end
// of frame 0, a white pixel, a half-transparent marker and a marker-like red
// with green in it.
std::shared_ptr<ui::Image> small_sheet() {
    auto sheet = std::make_shared<ui::Image>(2 * draw::FW, 1);
    for (int blue = 1; blue <= 5; ++blue) sheet->set_pixel(blue - 1, 0, opaque(0xff0000u | blue));
    sheet->set_pixel(5, 0, opaque(0xffffff));
    sheet->set_pixel(6, 0, 0x80800002u);              // marker red at alpha 0.5 (premultiplied)
    sheet->set_pixel(7, 0, opaque(0xff0103));         // green 1: not a marker
    // Tells a flip within the frame from a flip of the whole sheet: the first moves this pixel to
    // 2 * FW - 1, the second to FW - 1.
    sheet->set_pixel(draw::FW, 0, opaque(0xff0003));  // frame 1's first pixel
    return sheet;
}

TEST(EyeSheet, MarkersTakeTheRampFromDarkToLight) {
    const Color c = draw::ROSE;
    const auto tinted = draw::tint_eye_sheet(*small_sheet(), c, false);
    // Marker blue n takes entry n - 1, so blue 3 becomes the colour itself.
    const Color ramp[] = {c.darkened(0.7), c.darkened(0.4), c, c.lightened(0.35), c.lightened(0.7)};
    for (int blue = 1; blue <= 5; ++blue) {
        EXPECT_EQ(tinted->pixel(blue - 1, 0), opaque(ramp[blue - 1].to_hex())) << "shade " << blue;
    }
    EXPECT_EQ(tinted->pixel(5, 0), opaque(0xffffff)) << "other colours stay";
    EXPECT_EQ(tinted->pixel(6, 0), 0x80800002u) << "a marker at alpha 0.9 or less stays";
    EXPECT_EQ(tinted->pixel(7, 0), opaque(0xff0103));
}

TEST(EyeSheet, MirroringFlipsEachFrameInPlace) {
    const auto mirrored = draw::tint_eye_sheet(*small_sheet(), draw::CYAN, true);
    const auto plain = draw::tint_eye_sheet(*small_sheet(), draw::CYAN, false);
    for (int x = 0; x < draw::FW; ++x) {
        EXPECT_EQ(mirrored->pixel(draw::FW - 1 - x, 0), plain->pixel(x, 0)) << "frame 0, x " << x;
        EXPECT_EQ(mirrored->pixel(2 * draw::FW - 1 - x, 0), plain->pixel(draw::FW + x, 0)) << "frame 1, x " << x;
    }
}

TEST(EyeSheetCache, KeysByExpressionColourAndSideAndReadsEachSheetOnce) {
    EXPECT_EQ(EyeSheetCache::key(model::Expression::shock, draw::ROSE_ALERT, false), "shock|e83981|false");
    EXPECT_EQ(EyeSheetCache::key(model::Expression::happy, draw::PURE_WHITE, true), "happy|ffffff|true");

    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources);
    EyeSheetCache cache;
    const auto left = cache.get(art, model::Expression::shock, draw::ROSE_ALERT, false);
    ASSERT_NE(left, nullptr);
    // Compares pointers: the second call must return the same image, not an equal copy.
    EXPECT_EQ(cache.get(art, model::Expression::shock, draw::ROSE_ALERT, false), left) << "made once";
    EXPECT_NE(cache.get(art, model::Expression::shock, draw::ROSE_ALERT, true), left);
    cache.get(art, model::Expression::shock, draw::CYAN, false);
    // Two sides in ROSE_ALERT and one in CYAN make three entries, all from the single shock sheet.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_TRUE(cache.holds("shock|e83981|true"));
    EXPECT_EQ(cache.sheets_read(), 1);
}

TEST(EyeSheetCache, AMissingSheetIsRememberedAndGivesNone) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    const StageArt art(resources.fonts(), resources.art(),
                       std::filesystem::temp_directory_path() / "dolvere_no_such_folder");
    EyeSheetCache cache;
    // The failed read is counted once over three calls and leaves no entry behind.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.get(art, model::Expression::shock, draw::ROSE, false), nullptr);
    EXPECT_EQ(cache.sheets_read(), 1);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace dolvere::stage
