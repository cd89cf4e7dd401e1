/*
 * Checks the illustration cache: lookups by name, their fallbacks, eviction per lot, texture
 * filtering and the geometry that fits a picture to a box. A test writes PNG files into its own
 * folder, switches illustrations on, asks for pictures and then inspects the cache through its
 * counters and marks. A name is either held as a texture, marked absent after a failed lookup, or
 * unknown because it was never looked up or has been evicted. Absent marks stay, so a file has to
 * be written before its first lookup or the cache replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "art_style_fixture.h"
#include "core/log.h"
#include "game/draw/art_style.h"
#include "game/model/cast.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"

namespace dolvere::draw {
namespace {

using testing::ArtFolder;
using Cached = ArtStyle::Cached;

// Gives these tests a suite name of their own, which the fixture also puts into the folder name.
class ArtStyleTest : public ArtFolder {};

TEST_F(ArtStyleTest, SwitchedOffEveryLookupAnswersNoneWithoutTouchingStorage) {
    // The files for these lookups exist, so a null answer comes from the switch, which is still
    // off, and not from a missing picture.
    write_png("fonds/tribunal.png");
    write_png("portraits/corbin_neutre.png");
    write_png("yeux/corbin.png");
    write_png("jures/jure_1_pour.png");

    EXPECT_EQ(art.texture("fonds/tribunal.png"), nullptr);
    EXPECT_EQ(art.backdrop("tribunal"), nullptr);
    EXPECT_EQ(art.portrait(model::look_of(0), model::Expression::smug), nullptr);
    EXPECT_EQ(art.eyes("corbin", model::Expression::smug), nullptr);
    EXPECT_EQ(art.juror(0, true), nullptr);
    EXPECT_EQ(art.storage_reads(), 0u);
    // Not even an absent mark may be left behind, or the picture would stay hidden once
    // illustrations are switched on.
    EXPECT_EQ(art.cached("fonds/tribunal.png"), Cached::no);
}

TEST_F(ArtStyleTest, ProbeAnswersFromItsMemoOnLaterCalls) {
    // The probe reads storage although illustrations are off; it has to work before anything is
    // switched on.
    EXPECT_FALSE(art.available());
    EXPECT_EQ(art.storage_reads(), 2u) << "both probe files are looked for";
    EXPECT_FALSE(art.available());
    EXPECT_EQ(art.storage_reads(), 2u);

    // A file that appears later does not change the memo.
    write_png("fonds/tribunal.png");
    EXPECT_FALSE(art.available());
    EXPECT_EQ(art.storage_reads(), 2u);
}

TEST_F(ArtStyleTest, ProbeFindsEitherFileAndKeepsItCached) {
    write_png("portraits/corbin_neutre.png");
    EXPECT_TRUE(art.available());
    // The courtroom file is looked for first and leaves an absent mark; only then is the portrait
    // tried.
    EXPECT_EQ(art.cached("fonds/tribunal.png"), Cached::absent);
    EXPECT_EQ(art.cached("portraits/corbin_neutre.png"), Cached::texture);

    // A new cache drops the probe's memo and the marks, and its read counter starts from zero.
    art = ArtStyle(dir);
    write_png("fonds/tribunal.png");
    EXPECT_TRUE(art.available());
    EXPECT_EQ(art.storage_reads(), 1u) << "the second file is not probed once the first loads";
    EXPECT_EQ(art.cached("portraits/corbin_neutre.png"), Cached::no);
}

TEST_F(ArtStyleTest, HitAndAbsentMarkNeverReadStorageAgain) {
    illustrate();
    write_png("fonds/titre.png");
    const Texture first = art.texture("fonds/titre.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(art.texture("missing/nothing.png"), nullptr);
    // Taken after one hit and one miss, so the repeats below cover both kinds of memory.
    const std::size_t reads = art.storage_reads();

    EXPECT_EQ(art.texture("fonds/titre.png"), first);
    EXPECT_EQ(art.texture("missing/nothing.png"), nullptr);
    EXPECT_EQ(art.storage_reads(), reads);
}

TEST_F(ArtStyleTest, AFileThatDoesNotDecodeIsSaidOnceAndCountsAsAbsent) {
    illustrate();
    const std::filesystem::path broken = dir / ArtStyle::ROOT / "fonds" / "titre.png";
    std::filesystem::create_directories(broken.parent_path());
    std::ofstream(broken) << "not a picture";
    write_png("fonds/tribunal.png");

    // Declared before the redirect, whose sink refers to it until the end of the test.
    std::vector<std::string> heard;
    LogRedirect capture([&heard](std::string_view m) { heard.emplace_back(m); });
    EXPECT_EQ(art.backdrop("titre"), art.texture("fonds/tribunal.png")) << "the fallback backdrop shows";
    // The second lookup meets the absent mark, so it falls back again without adding a second
    // warning.
    EXPECT_EQ(art.backdrop("titre"), art.texture("fonds/tribunal.png"));
    EXPECT_EQ(art.cached("fonds/titre.png"), Cached::absent);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard.front().find("fonds/titre.png"), std::string::npos) << heard.front();
}

TEST_F(ArtStyleTest, SixthBackdropEvictsTheLeastRecentlyUsedOfItsLotOnly) {
    illustrate();
    // The order matters: the first five fill the lot to its limit of five and the last one
    // overflows it.
    const std::vector<std::string> keys{"titre", "proces_1", "proces_2", "proces_3", "proces_4", "tribunal"};
    for (const auto& key : keys) write_png("fonds/" + key + ".png");
    write_png("portraits/corbin_neutre.png");
    // A bystander in another lot, loaded first so that it is older than every backdrop. Eviction
    // across all lots would hit it before any of them.
    ASSERT_NE(art.portrait(model::look_of(0), model::Expression::smug), nullptr);

    const Texture first = art.backdrop(keys[0]);
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 5; ++i) ASSERT_NE(art.backdrop(keys[i]), nullptr);
    ASSERT_NE(art.backdrop("proces_1"), nullptr);  // drawn again: the newest
    ASSERT_NE(art.backdrop("tribunal"), nullptr);  // the sixth

    EXPECT_EQ(art.textures_in("fonds"), 5u);
    EXPECT_EQ(art.cached("fonds/titre.png"), Cached::no) << "the oldest goes";
    EXPECT_EQ(art.cached("fonds/proces_1.png"), Cached::texture) << "the recently drawn stays";
    EXPECT_EQ(art.cached("fonds/proces_2.png"), Cached::texture);
    EXPECT_EQ(art.cached("portraits/corbin_neutre.png"), Cached::texture) << "another lot is not trimmed";

    // The evicted texture stays valid for whoever still holds it.
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first->color_at(3, 3).to_hex(), 0x808080u);

    // Coming back to an evicted name reads it from storage again.
    const std::size_t reads = art.storage_reads();
    const Texture again = art.backdrop("titre");
    ASSERT_NE(again, nullptr);
    // The pixels are equal but the object is new: the cache gave up its hold on the first one,
    // which lives on only through the test's pointer.
    EXPECT_NE(again, first);
    EXPECT_EQ(art.storage_reads(), reads + 1);
    // From oldest to newest the lot held proces_2, proces_3, proces_4, proces_1 and tribunal, so
    // the return of titre pushes out proces_2. This also shows that asking for the cached state
    // does not count as a use; otherwise the check above would have made proces_2 newer.
    EXPECT_EQ(art.cached("fonds/proces_2.png"), Cached::no);
}

TEST_F(ArtStyleTest, AbsentMarksAreNeitherCountedNorEvicted) {
    illustrate();
    // Four misses in a lot limited to four: if absent marks counted, no texture would fit beside
    // them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(art.texture("yeux/nobody_" + std::to_string(i) + ".png"), nullptr);
    for (int i = 0; i < 4; ++i) {
        write_png("yeux/eye_" + std::to_string(i) + ".png");
        ASSERT_NE(art.texture("yeux/eye_" + std::to_string(i) + ".png"), nullptr);
    }
    EXPECT_EQ(art.textures_in("yeux"), 4u) << "four textures fit beside four absent marks";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(art.cached("yeux/nobody_" + std::to_string(i) + ".png"), Cached::absent);
        EXPECT_EQ(art.cached("yeux/eye_" + std::to_string(i) + ".png"), Cached::texture);
    }

    write_png("yeux/eye_4.png");
    ASSERT_NE(art.texture("yeux/eye_4.png"), nullptr);
    EXPECT_EQ(art.textures_in("yeux"), 4u);
    // The fifth texture pushes out the oldest texture, although the absent marks are older still.
    EXPECT_EQ(art.cached("yeux/eye_0.png"), Cached::no);
    EXPECT_EQ(art.cached("yeux/nobody_0.png"), Cached::absent);
}

TEST_F(ArtStyleTest, LotLimitsAndUnnamedLots) {
    EXPECT_EQ(ArtStyle::lot_limit("fonds"), 5u);
    EXPECT_EQ(ArtStyle::lot_limit("yeux"), 4u);
    EXPECT_EQ(ArtStyle::lot_limit("portraits"), 32u);
    EXPECT_EQ(ArtStyle::lot_limit("promo"), 1u);
    EXPECT_EQ(ArtStyle::lot_limit("jures"), 12u);
    // A lot without a limit of its own gets eight.
    EXPECT_EQ(ArtStyle::lot_limit("autre"), 8u);

    illustrate();
    for (int i = 0; i < 10; ++i) {
        write_png("autre/a" + std::to_string(i) + ".png");
        ASSERT_NE(art.texture("autre/a" + std::to_string(i) + ".png"), nullptr);
    }
    EXPECT_EQ(art.textures_in("autre"), 8u);
    // Ten textures in a lot of eight lose the two oldest, a0 and a1, which leaves a2 as the oldest
    // survivor.
    EXPECT_EQ(art.cached("autre/a1.png"), Cached::no);
    EXPECT_EQ(art.cached("autre/a2.png"), Cached::texture);
}

TEST_F(ArtStyleTest, PortraitFallsBackToTheNeutralFile) {
    illustrate();
    write_png("portraits/corbin_neutre.png");
    write_png("portraits/agnes_neutre.png");
    write_png("portraits/agnes_joie.png");
    write_png("portraits/juge.png");
    write_png("portraits/procureur_choc.png");
    // Loaded by exact path first, so the cases compare against the very objects the cache holds.
    // The lot's limit of 32 keeps them from being evicted meanwhile.
    const Texture corbin = art.texture("portraits/corbin_neutre.png");
    const Texture agnes_joie = art.texture("portraits/agnes_joie.png");
    const Texture juge = art.texture("portraits/juge.png");
    const Texture procureur = art.texture("portraits/procureur_choc.png");

    model::Look judge;
    judge.id = "juge";
    const model::Look nameless;  // the prosecutor's constant look has no id

    struct Case {
        model::Look look;
        model::Expression expression;
        Texture expected;
    };
    // Laugh and determined ask for the joie file, angry for choc. Corbin has no joie and gets
    // neutre; agnes has both files, so falling back would show as a wrong texture. The nameless
    // look is served from the procureur files, and the last look has no file at all, so it ends in
    // null.
    const std::vector<Case> cases{
        {model::look_of(0), model::Expression::laugh, corbin},
        {model::look_of(0), model::Expression::despair, corbin},
        {model::look_of(1), model::Expression::laugh, agnes_joie},
        {model::look_of(1), model::Expression::determined, agnes_joie},
        {judge, model::Expression::shock, juge},
        {judge, model::Expression::happy, juge},
        {nameless, model::Expression::angry, procureur},
        {model::look_of(2), model::Expression::smug, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(art.portrait(c.look, c.expression), c.expected)
            << c.look.id << " " << model::expression_name(c.expression);
    }
    // The judge has one picture without a suffix, so even shock must not search for a variant.
    EXPECT_EQ(art.cached("portraits/juge_choc.png"), Cached::no);
    // The mark proves that the exact file was tried before the neutral one was used.
    EXPECT_EQ(art.cached("portraits/corbin_joie.png"), Cached::absent);
}

TEST_F(ArtStyleTest, EyesTryTheShockFileOnlyForStrongEmotions) {
    illustrate();
    write_png("yeux/lou.png");
    write_png("yeux/agnes.png");
    write_png("yeux/agnes_choc.png");
    write_png("yeux/juge.png");
    write_png("yeux/juge_choc.png");
    // These four just fill the lot's limit of four. Loading one more would evict lou, and its
    // later lookup would return a different object, so the comparisons rely on no fifth texture
    // being read.
    const Texture lou = art.texture("yeux/lou.png");
    const Texture agnes = art.texture("yeux/agnes.png");
    const Texture agnes_choc = art.texture("yeux/agnes_choc.png");
    const Texture juge = art.texture("yeux/juge.png");

    EXPECT_EQ(art.eyes("juge", model::Expression::shock), juge);
    EXPECT_EQ(art.cached("yeux/juge_choc.png"), Cached::no) << "the judge has no shock eyes";
    // Despair counts as strong, so the shock file is tried first; it is missing and the plain eyes
    // are used.
    EXPECT_EQ(art.eyes("lou", model::Expression::despair), lou);
    EXPECT_EQ(art.cached("yeux/lou_choc.png"), Cached::absent);
    EXPECT_EQ(art.eyes("agnes", model::Expression::angry), agnes_choc);
    // The shock eyes are already in the cache, yet a mild expression must not pick them.
    EXPECT_EQ(art.eyes("agnes", model::Expression::happy), agnes);
    EXPECT_EQ(art.eyes("", model::Expression::shock), nullptr);
}

TEST_F(ArtStyleTest, JurorsShareSixPictures) {
    illustrate();
    write_png("jures/jure_2_pour.png");
    write_png("jures/jure_1_contre.png");
    const Texture two_for = art.texture("jures/jure_2_pour.png");
    // The index wraps at six and file names count from 1: 7 % 6 + 1 = 2, the same picture as index
    // 1, while index 6 wraps to picture 1.
    EXPECT_EQ(art.juror(7, true), two_for);
    EXPECT_EQ(art.juror(1, true), two_for);
    EXPECT_EQ(art.juror(6, false), art.texture("jures/jure_1_contre.png"));
    // There is no fallback to the other vote: picture 2 exists for pour, but contre is asked for.
    EXPECT_EQ(art.juror(7, false), nullptr);
    EXPECT_EQ(art.cached("jures/jure_2_contre.png"), Cached::absent);
}

TEST_F(ArtStyleTest, BackdropFallsBackToTheCourtroom) {
    illustrate();
    EXPECT_EQ(art.backdrop(""), nullptr) << "nothing to fall back on yet";
    // The failed lookup marked the courtroom file absent, so writing it now would not help this
    // cache. The new one starts switched off and has to be switched on again.
    art = ArtStyle(dir);
    illustrate();
    write_png("fonds/tribunal.png");
    write_png("fonds/titre.png");
    const Texture tribunal = art.texture("fonds/tribunal.png");
    EXPECT_EQ(art.backdrop(""), tribunal);
    EXPECT_EQ(art.backdrop("verdict_coupable"), tribunal);
    EXPECT_EQ(art.backdrop("titre"), art.texture("fonds/titre.png"));
}

TEST_F(ArtStyleTest, CharacterLotsCarryMipmapsOthersSampleBilinear) {
    illustrate();
    write_png("portraits/lou_joie.png", 64, 32);
    write_png("jures/jure_3_pour.png", 16, 16);
    write_png("fonds/titre.png", 64, 32);

    const Texture portrait = art.portrait(model::look_of(3), model::Expression::happy);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->level_count(), 7) << "64x32 halves down to 1x1";
    EXPECT_EQ(portrait->filter(), ui::Filter::mipmapped);
    // Each level halves both sides until they reach 1: 64x32, 32x16, 16x8, 8x4, 4x2, 2x1 and 1x1,
    // where the shorter side stays at 1 for the last step.
    EXPECT_EQ(portrait->level(1).width(), 32);
    EXPECT_EQ(portrait->level(1).height(), 16);

    const Texture juror = art.juror(2, true);
    ASSERT_NE(juror, nullptr);
    // 16, 8, 4, 2 and 1 make five levels.
    EXPECT_EQ(juror->level_count(), 5);
    EXPECT_EQ(juror->filter(), ui::Filter::mipmapped);

    const Texture backdrop = art.backdrop("titre");
    ASSERT_NE(backdrop, nullptr);
    // The file has the same size as the portrait, so the single level follows from the lot and not
    // from the dimensions.
    EXPECT_EQ(backdrop->level_count(), 1);
    EXPECT_EQ(backdrop->filter(), ui::Filter::bilinear);
}

TEST(ArtStyleGeometry, CoverCropsAboutTheCentre) {
    struct Case {
        Vec2 texture, box;
        Rect expected;
    };
    // The result is the visible part in texture pixels. The larger of the two side ratios sets the
    // scale: for 100x100 over 300x60 it is 3, so 100x20 pixels show, starting at (100 - 20) / 2 =
    // 40 from the top.
    const std::vector<Case> cases{
        {{100, 50}, {50, 50}, Rect(25, 0, 50, 50)},
        {{100, 50}, {200, 100}, Rect(0, 0, 100, 50)},
        {{50, 100}, {100, 50}, Rect(0, 37.5, 50, 25)},
        {{100, 100}, {300, 60}, Rect(0, 40, 100, 20)},
    };
    for (const Case& c : cases) {
        const Rect r = ArtStyle::cover(c.texture, c.box);
        EXPECT_DOUBLE_EQ(r.position.x, c.expected.position.x);
        EXPECT_DOUBLE_EQ(r.position.y, c.expected.position.y);
        EXPECT_DOUBLE_EQ(r.size.x, c.expected.size.x);
        EXPECT_DOUBLE_EQ(r.size.y, c.expected.size.y);
    }
}

TEST(ArtStyleGeometry, TextureCoordinatesFollowTheCoverRegion) {
    // A square image over a 2:1 box shows its middle half: v runs 0.25..0.75.
    const std::vector<Vec2> pts{{10, 20}, {110, 20}, {60, 70}, {10, 45}};
    // A point's place in the box is carried into the visible region and divided by the image size.
    // The point (10, 45) is halfway down the box: 25 + 0.5 * 50 = 50 of 100 pixels, so v is 0.5.
    const std::vector<Vec2> uv = ArtStyle::texture_coords(pts, Rect(10, 20, 100, 50), {100, 100});
    const std::vector<Vec2> expected{{0, 0.25}, {1, 0.25}, {0.5, 0.75}, {0, 0.5}};
    ASSERT_EQ(uv.size(), expected.size());
    for (std::size_t i = 0; i < uv.size(); ++i) {
        EXPECT_DOUBLE_EQ(uv[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(uv[i].y, expected[i].y) << i;
    }
}

TEST_F(ArtStyleTest, FillPolygonPaintsTheCoveredImageInsideThePolygonOnly) {
    illustrate();
    // Red left half, blue right half; a 2:1 image in a square box shows its
    // middle: red on the left of the box, blue on the right.
    write_split_png("fonds/split.png", 40, 20, 0xff0000, 0x0000ff);
    const Texture t = art.texture("fonds/split.png");
    ASSERT_NE(t, nullptr);

    ui::CairoCanvas canvas(60, 60);
    canvas.clear(Color{0, 0, 0, 1});
    const std::vector<Vec2> triangle{{10, 10}, {50, 10}, {10, 50}};
    ArtStyle::fill_polygon(canvas, triangle, Rect(10, 10, 40, 40), t);

    // At scale 2 the box shows image columns 10 to 30, so the colour change at column 20 falls on
    // x = 30. The first sample point lies left of it, the second right of it, and both are inside
    // the triangle.
    EXPECT_EQ(canvas.color_at(15, 15).to_hex(), 0xff0000u);
    EXPECT_EQ(canvas.color_at(36, 12).to_hex(), 0x0000ffu);
    // This point is inside the box but beyond the slanted edge x + y = 60, so it tells clipping to
    // the polygon from filling the whole box.
    EXPECT_EQ(canvas.color_at(45, 45).to_hex(), 0x000000u) << "outside the triangle";

    // Tinting multiplies the picture.
    canvas.clear(Color{0, 0, 0, 1});
    // Half alpha over black leaves red at 0.5. Without the clear before it, the red already
    // painted would shine through and keep the value at 1.
    ArtStyle::fill_polygon(canvas, triangle, Rect(10, 10, 40, 40), t, Color{1, 1, 1, 0.5});
    EXPECT_NEAR(canvas.color_at(15, 15).r, 0.5, 0.02);
}

}  // namespace
}  // namespace dolvere::draw
