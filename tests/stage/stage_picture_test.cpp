/*
 * Paints the stage, or one of its layers alone, and judges the result by sampled pixels or by
 * counts of pixels close to a known colour. Tests of the whole stage go through the fixture's view
 * and mostly use reduced motion, which holds the picture still. Tests of a single layer fill in a
 * state by hand and paint it on a transparent canvas, so what is found there comes from that
 * layer. The illustration tests write picture files to a folder first, then build a new scene that
 * draws from them. A few checks need no picture at all and compare computed values.
 */
#include <cmath>
#include <fstream>

#include "draw/art_style_fixture.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/stage/card_overlay.h"
#include "game/stage/celebration.h"
#include "game/stage/halftone.h"
#include "game/stage/shot_overlay.h"
#include "game/stage/tribunal_view.h"
#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

using testing::StageTest;

// Compares red, green and blue but not alpha. The default tolerance of 2.5 levels out of 255
// absorbs rounding in blending; wider ones are passed where edges or dots may mix in.
bool near(Color a, Color b, double tolerance = 2.5 / 255) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// How many pixels of a rectangle are close to a colour.
int count_near(const ui::CairoCanvas& c, const Rect& r, Color col, double tolerance = 0.12) {
    // The right and bottom edges are left out, so a 320 x 320 box counts at most 102,400 pixels.
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x)
            n += near(c.color_at(x, y), col, tolerance) ? 1 : 0;
    return n;
}

using StagePicture = StageTest;

TEST_F(StagePicture, AFlashTintsTheWholeStageExceptUnderReducedMotion) {
    const Vec2 probe(640, 700);  // the crowd's band, away from any motion
    view->set_reduced(true);
    tree.advance(0.0);
    // Keeps the colour by value, because the next paint() replaces the canvas.
    const Color plain = paint().color_at(static_cast<int>(probe.x), static_cast<int>(probe.y));
    view->set_flash_col(draw::PURE_WHITE);
    view->set_flash(1.0);
    EXPECT_EQ(paint().color_at(static_cast<int>(probe.x), static_cast<int>(probe.y)), plain);

    // No time passes between the paints, so the flash is still at its full 1 and the scene beneath
    // it has not moved.
    view->set_reduced(false);
    view->set_flash(1.0);
    const Color flashed = paint().color_at(static_cast<int>(probe.x), static_cast<int>(probe.y));
    // White laid over the scene at 0.35: a channel of 0.2 becomes 0.2 + 0.8 x 0.35 = 0.48.
    const Color expected{plain.r + (1 - plain.r) * 0.35, plain.g + (1 - plain.g) * 0.35,
                         plain.b + (1 - plain.b) * 0.35};
    EXPECT_TRUE(near(flashed, expected)) << flashed.r << " " << flashed.g << " " << flashed.b;
}

TEST_F(StagePicture, WithoutALookTheAvatarIsAPlainDiamondInTheAccusedColour) {
    view->set_reduced(true);
    EXPECT_TRUE(near(paint().color_at(640, 680), draw::YELLOW));
    view->set_accused_col(draw::CYAN);
    EXPECT_TRUE(near(paint().color_at(640, 680), draw::CYAN));
}

// One layer painted alone on a transparent 1280 x 720 canvas.
struct LoneLayer {
    // The members are built in the order they are declared: the art needs the resources and the
    // text needs the art's faces, so this order has to stay.
    draw::Resources resources{DOLVERE_RESOURCE_DIR};
    StageArt art{resources};
    StageText text{art.title_face(), art.body_face()};
    StageState st;
    ui::CairoCanvas canvas{1280, 720};

    template <typename Paint>
    ui::CairoCanvas& paint(Paint&& paint_layer) {
        // Wiping the canvas first lets one layer be painted several times with different states;
        // otherwise a later check for an empty picture would find the earlier ink.
        canvas.clear();
        paint_layer(StagePaint{canvas, st, Vec2(1280, 720), art, text});
        return canvas;
    }
    int inked() const {
        // Looks at every second pixel both ways, a quarter of the canvas, and counts those whose
        // alpha, the top byte, is not 0. The result is a measure to compare with a threshold, not
        // an area.
        int n = 0;
        for (int y = 0; y < 720; y += 2)
            for (int x = 0; x < 1280; x += 2) n += (canvas.pixel(x, y) >> 24) != 0 ? 1 : 0;
        return n;
    }
};

// Without illustrations each face-off frame holds its character's drawn bust
// over the side's colour darkened, not a flat box of that colour.
TEST_F(StagePicture, WithoutIllustrationsTheFaceOffFramesShowBusts) {
    view->set_reduced(true);
    Versus vs;
    vs.left = {model::look_of(2), "Dr Vasseur", model::ACCUSED[2].colour, "LA DÉFENSE", ""};
    vs.right = {model::look_of(7), "Inès Marchal", model::ACCUSED[7].colour, "L'ACCUSATION", ""};
    view->set_versus(vs);
    view->title_card("MANCHE 1", "", draw::CYAN);
    // A step of no length: the card is painted at its very start, which under reduced motion is
    // already its still picture.
    tree.advance(0.0);
    const ui::CairoCanvas& c = paint();
    const Rect left_box(110, 160, 320, 320), right_box(850, 160, 320, 320);
    for (const auto& [box, side] : {std::pair{left_box, &vs.left}, std::pair{right_box, &vs.right}}) {
        // The box has 102,400 pixels, so the skin must cover about 4% of it, while the side's own
        // colour must stay under about 20%. A flat box would fail both limits.
        EXPECT_GT(count_near(c, box, side->look.skin, 0.03), 4000) << side->name << ": a face";
        EXPECT_LT(count_near(c, box, side->col, 0.03), 20000) << side->name << ": no flat box of colour";
    }
}

TEST(VersusMotion, TheLeavingVsShrinksInsteadOfGrowing) {
    StageState st;
    // The state is filled in directly, without a view or a running clock, so the motion can be
    // asked for at exact fractions of the card's length.
    st.vs = Versus{};
    st.card_dur = 2.3;
    st.card_t = 0.5 * 2.3;
    const VersusMotion settled = versus_motion(st);
    EXPECT_DOUBLE_EQ(settled.vs_zoom, 1.0);
    // 2.185 s of 2.3, inside the card's exit. A zoom above 1 here would mean that the exit replays
    // the entrance's growth.
    st.card_t = 0.95 * 2.3;
    const VersusMotion leaving = versus_motion(st);
    EXPECT_LT(leaving.vs_zoom, 1.0);
    EXPECT_LT(leaving.vs, 1.0);
}

TEST(ShotPicture, TheBulletFliesInThenAMissRicochetsWithItsCaption) {
    struct Case {
        bool hit;
        double t;
        bool bullet;
        bool caption;
    };
    // The two outcomes look alike at 0.1 s, before the impact. At 0.3 s only the miss has its
    // caption, and by 0.5 s the hit's bullet is gone, while the miss still shows one at 0.74 s,
    // just short of the shot's 0.75 s.
    const Case cases[] = {
        {false, 0.1, true, false}, {false, 0.3, true, true}, {false, 0.74, true, true},
        {true, 0.1, true, false},  {true, 0.3, true, false}, {true, 0.5, false, false},
    };
    const Rect whole(0, 0, 1280, 720);
    for (const Case& c : cases) {
        LoneLayer layer;
        layer.st.shot_t = c.t;
        layer.st.shot_hit = c.hit;
        layer.st.shot_col = draw::CYAN;
        auto& canvas = layer.paint(draw_shot);
        const int yellow = count_near(canvas, whole, draw::YELLOW);
        if (c.bullet) {
            EXPECT_GT(yellow, 100) << c.hit << " at " << c.t;
        } else {
            // A handful of pixels is allowed, since blended edges can come close to yellow by
            // chance.
            EXPECT_LT(yellow, 5) << c.hit << " at " << c.t;
        }
        // "TROP FAIBLE" sits above the point of impact.
        const int rose = count_near(canvas, Rect(520, 190, 240, 50), draw::ROSE_ALERT);
        // Checks both ways at once: the caption has to be there when expected and absent
        // otherwise.
        EXPECT_EQ(rose > 200, c.caption) << c.hit << " at " << c.t << ": " << rose;
    }
}

TEST(ConfettiPicture, PiecesShowOnlyBetweenTheirDelayAndFourAndAHalfSecondsLater) {
    LoneLayer layer;
    layer.st.verdict_won = true;
    layer.st.confetti = make_confetti(Vec2(1280, 720));
    // At 0 no piece has started. At 5.01 s a piece delayed by more than 0.51 s would still be
    // showing, so this also bounds the delays.
    for (const double t : {0.0, 5.01}) {
        layer.st.verdict_t = t;
        layer.paint(draw_celebration);
        EXPECT_EQ(layer.inked(), 0) << t;
    }
    layer.st.verdict_t = 1.0;
    layer.paint(draw_celebration);
    EXPECT_GT(layer.inked(), 100);
    // Only the mode changes; the time stays at 1 s, where pieces were just counted.
    layer.st.reduced = true;
    layer.paint(draw_celebration);
    EXPECT_EQ(layer.inked(), 0) << "no confetti under reduced motion";
}

TEST(Halftone, DotsGrowFromTheTopRightToTheBottomLeftAtTheDevicesPixels) {
    // One image pixel per device pixel: the view's size times the scale.
    struct Case {
        Vec2 view;
        double scale;
        int width, height;
    };
    // The last case has a scale that is not a round number: 720 x 800/720 and 900 x 800/720 must
    // still give exactly 800 and 1000.
    for (const Case c : {Case{{1280, 720}, 1.0, 1280, 720}, Case{{1280, 720}, 1.5, 1920, 1080},
                         Case{{720, 900}, 800.0 / 720.0, 800, 1000}}) {
        const ui::AlphaMask dots = make_halftone(c.view, c.scale);
        ASSERT_EQ(dots.width(), c.width);
        ASSERT_EQ(dots.height(), c.height);
    }
    const ui::AlphaMask dots = make_halftone(Vec2(1280, 720), 1.0);
    // Takes the top left corner of a 16 x 16 cell, whose dot is centred 8 pixels in from it both
    // ways.
    auto dot_pixels = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy; y < cy + 16; ++y)
            for (int x = cx; x < cx + 16; ++x) n += dots.at(x, y) != 0 ? 1 : 0;
        return n;
    };
    // Top right: a radius of about 1.2 pixels, the centre and its four
    // neighbours.
    EXPECT_EQ(dot_pixels(1264, 0), 5);
    // The centres of the smallest and the largest dot: dots differ in size, not in strength.
    EXPECT_EQ(dots.at(1272, 8), dots.at(8, 712));
    // Bottom left: a radius of about 7.26, a disc of 169 pixels.
    EXPECT_EQ(dot_pixels(0, 704), 169);
    // 0.13 x 255 = 33.15 is stored as a whole level, hence the tolerance of half a level.
    EXPECT_NEAR(dots.at(8, 712) / 255.0, 0.13, 0.5 / 255);
    EXPECT_EQ(dots.at(0, 704), 0) << "the cell's corners stay clear";
}

TEST(StageValues, ImpactTiersShakeFlashAndCheerTheStage) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    struct Case {
        ImpactTier tier;
        double shake_before, shake, flash, cheer, hit_stop;
        int vibration_ms;
    };
    // An impact raises the shake to its tier's level and never lowers it: a small one lifts 0 to
    // 0.4 but leaves 0.9 alone.
    const Case cases[] = {
        {ImpactTier::small, 0.0, 0.4, 0.0, 0.0, 0.0, 15},
        {ImpactTier::small, 0.9, 0.9, 0.0, 0.0, 0.0, 15},
        {ImpactTier::medium, 0.2, 0.7, 0.0, 0.0, 0.05, 30},
        {ImpactTier::large, 0.2, 1.0, 1.0, 1.0, 0.1, 55},
    };
    for (const bool reduced : {false, true}) {
        for (const Case& c : cases) {
            // A new view for each case, so that the flash and cheer of one tier do not carry over
            // into the next.
            TribunalView view{StageArt(resources)};
            view.set_reduced(reduced);
            view.set_shake(c.shake_before);
            const TribunalView::Impact out = view.impact(c.tier);
            EXPECT_EQ(view.state().shake, c.shake) << static_cast<int>(c.tier);
            EXPECT_EQ(view.state().flash, c.flash) << static_cast<int>(c.tier);
            EXPECT_EQ(view.state().cheer, c.cheer) << static_cast<int>(c.tier);
            // Reduced motion silences what the caller acts on, the pause and the vibration, while
            // the values in the state are set as usual.
            EXPECT_EQ(out.hit_stop, reduced ? 0.0 : c.hit_stop) << static_cast<int>(c.tier);
            EXPECT_EQ(out.vibration_ms, reduced ? 0 : c.vibration_ms) << static_cast<int>(c.tier);
        }
    }
}

TEST(StageValues, EachBackdropKeyHasItsAccent) {
    struct Case {
        const char* key;
        Color accent;
    };
    for (const Case c : {Case{"proces_1", draw::CYAN}, Case{"proces_2", draw::MAGENTA}, Case{"proces_3", draw::GREEN},
                         Case{"proces_4", draw::YELLOW}, Case{"contre_interrogatoire", draw::ROSE_ALERT},
                         Case{"verdict_acquitte", draw::GREEN}, Case{"verdict_coupable", draw::MAGENTA},
                         Case{"titre", draw::MAGENTA}, Case{"tribunal", draw::MAGENTA}, Case{"", draw::MAGENTA}}) {
        EXPECT_EQ(accent_of(c.key), c.accent) << c.key;
    }
}

// Illustrations present, broken or missing.
class StageIllustrations : public draw::testing::ArtFolder {
protected:
    // Builds a whole new scene on each call, so nothing kept by an earlier view can stand in for a
    // picture. The canvas returned is valid until the next call, which replaces it.
    ui::CairoCanvas& picture(const std::string& key) {
        scene = std::make_unique<ui::SceneTree>();
        scene->view_resized(platform::ViewMetrics{});
        auto& view = scene->root().add<TribunalView>(StageArt(fonts.fonts(), art, DOLVERE_RESOURCE_DIR));
        view.set_reduced(true);
        view.set_bg_key(key);
        scene->advance(0.0);
        canvas = std::make_unique<ui::CairoCanvas>(1280, 720);
        scene->paint_on(*canvas);
        return *canvas;
    }
    void write_garbage(const std::string& rel) const {
        const auto path = dir / draw::ArtStyle::ROOT / rel;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // anything reads the file.
        std::ofstream(path) << "not a picture";
    }
    // The game's fonts; the illustrations come from the test's own folder.
    draw::Resources fonts{DOLVERE_RESOURCE_DIR};
    std::unique_ptr<ui::SceneTree> scene;
    std::unique_ptr<ui::CairoCanvas> canvas;
};

TEST_F(StageIllustrations, APaintedBackdropShowsUnderItsVeil) {
    // 32 x 18 has the stage's own 16:9 shape, and a single colour stays the same however it is
    // scaled up.
    write_png("fonds/proces_1.png", 32, 18, 0x20c040);
    illustrate();
    const Color c = picture("proces_1").color_at(300, 600);
    // The picture under the black veil at 0.28 (and perhaps a dot).
    const Color veiled{0x20 / 255.0 * 0.72 + draw::BLACK.r * 0.28, 0xc0 / 255.0 * 0.72 + draw::BLACK.g * 0.28,
                       0x40 / 255.0 * 0.72 + draw::BLACK.b * 0.28};
    EXPECT_TRUE(near(c, veiled, 0.08)) << c.r << " " << c.g << " " << c.b;
}

TEST_F(StageIllustrations, ABrokenOrMissingPictureFallsBackToTheDrawnStage) {
    // The reference is taken before any file exists. Its pixels are copied out because the canvas
    // is replaced by the next picture, and the later loops must visit them in the same order for
    // the index to match.
    const std::vector<std::uint32_t> drawn = [&] {
        ui::CairoCanvas& c = picture("proces_3");
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 720; y += 7)
            for (int x = 0; x < 1280; x += 7) px.push_back(c.pixel(x, y));
        return px;
    }();
    write_garbage("fonds/proces_3.png");
    write_garbage("fonds/tribunal.png");
    write_garbage("portraits/juge.png");
    write_garbage("jures/jure_1_pour.png");
    illustrate();
    // The second round draws after the files have already failed once, which must give the same
    // stage as the first failure.
    for (int round = 0; round < 2; ++round) {
        ui::CairoCanvas& c = picture("proces_3");
        std::size_t i = 0;
        int differing = 0;
        for (int y = 0; y < 720; y += 7)
            for (int x = 0; x < 1280; x += 7) differing += c.pixel(x, y) != drawn[i++] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "round " << round;
    }
    const std::size_t reads = art.storage_reads();
    picture("proces_3");
    EXPECT_EQ(art.storage_reads(), reads) << "a broken file is read once";
}

TEST_F(StageIllustrations, RightJurorsAreTheLeftOnesMirrored) {
    // Juror pictures whose left half is red and right half blue.
    for (int k = 1; k <= 6; ++k) {
        // Both variants are written, so the check holds whichever side a juror is leaning to.
        for (const char* side : {"_pour", "_contre"}) {
            write_split_png("jures/jure_" + std::to_string(k) + side + ".png", 64, 64, 0xff0000, 0x0000ff);
        }
    }
    illustrate();
    ui::CairoCanvas& c = picture("tribunal");
    // Juror 0 sits at x = 62 and juror 6 at 1280 - 62, each picture 92 wide
    // around its seat (the inner jurors' pictures cover their inner edges).
    // Red is the picture's left half: on the left of juror 0, on the right of
    // juror 6.
    EXPECT_GT(c.color_at(62 - 30, 190).r, 0.8);
    EXPECT_GT(c.color_at(1280 - 62 + 30, 190).r, 0.8);
    // Without the mirroring this point, 30 to the right of the seat, would fall in the blue half.
    EXPECT_LT(c.color_at(1280 - 62 + 30, 190).b, 0.2);
}

}  // namespace
}  // namespace dolvere::stage
