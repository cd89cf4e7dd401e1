#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "ui/image.h"

namespace dolvere::draw {
namespace {

constexpr int FW = 96, FH = 44;

// The eye sheets the build paints: three frames side by side, painted only in
// the five marker shades (red 255, green 0, blue 1..5), black and white, on
// transparency, with hard pixel edges (nothing half-covered).
TEST(EyeSheets, EverySheetHasThreeFramesInMarkerColours) {
    for (const char* expr : {"smug", "smirk", "happy", "laugh", "determined", "shock", "angry", "despair"}) {
        const std::string path = std::string(DOLVERE_RESOURCE_DIR) + "/assets/eyes/eyes_" + expr + ".png";
        auto loaded = ui::Image::load_png(path);
        ASSERT_TRUE(loaded.ok()) << path << ": " << loaded.error();
        const ui::Image& sheet = *loaded.value();
        ASSERT_EQ(sheet.width(), 3 * FW) << expr;
        ASSERT_EQ(sheet.height(), FH) << expr;

        std::set<int> shades;
        int frame_ink[3] = {0, 0, 0}, frame_marker[3] = {0, 0, 0};
        for (int y = 0; y < FH; ++y) {
            for (int x = 0; x < 3 * FW; ++x) {
                const std::uint32_t p = sheet.pixel(x, y);
                const std::uint32_t a = p >> 24, rgb = p & 0xffffffu;
                if (a == 0) continue;
                ASSERT_EQ(a, 255u) << expr << " at " << x << "," << y << ": soft edge";
                const bool marker = (rgb & 0xffff00u) == 0xff0000u && (rgb & 0xffu) >= 1 && (rgb & 0xffu) <= 5;
                ASSERT_TRUE(marker || rgb == 0x000000u || rgb == 0xffffffu)
                    << expr << " at " << x << "," << y << ": colour " << std::hex << rgb;
                ++frame_ink[x / FW];
                if (marker) {
                    shades.insert(static_cast<int>(rgb & 0xffu));
                    ++frame_marker[x / FW];
                }
            }
        }
        EXPECT_GE(shades.size(), 2u) << expr;
        for (int f = 0; f < 3; ++f) EXPECT_GT(frame_marker[f], 200) << expr << " frame " << f;
        // The frames open up: each one is a different picture.
        EXPECT_NE(frame_ink[0], frame_ink[1]) << expr;
        EXPECT_NE(frame_ink[1], frame_ink[2]) << expr;
    }
}

}  // namespace
}  // namespace dolvere::draw
