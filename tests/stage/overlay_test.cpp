/*
 * Checks what is laid over the stage: title cards, the face-off, the eyes' close-up, the verdict's
 * effects and confetti. Some cases drive a whole view through time and paint it, because pictures
 * are held and jitter is drawn during painting. Others call the timing functions directly with a
 * hand-set StageState or a plain number. The face-off frame case keeps one pixel buffer across
 * partial repaints and compares it with a fresh whole paint.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/draw/palette.h"
#include "game/stage/card_overlay.h"
#include "game/stage/celebration.h"
#include "game/stage/eyes_overlay.h"
#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

using testing::StageTest;

using Overlays = StageTest;

Versus face_off() {
    Versus vs;
    vs.left.name = "Sœur Agnès";
    vs.right.name = "Maître Corbin";
    return vs;
}

TEST_F(Overlays, ATitleCardLastsItsLengthAndAWaitingFaceOffLonger) {
    view->title_card("MANCHE 1", "", draw::CYAN);
    EXPECT_DOUBLE_EQ(view->card_duration(), 1.25);
    EXPECT_FALSE(view->state().vs.has_value());

    // A face-off waits in versus until the next title card moves it to vs, which also stretches
    // that card from 1.25 to 2.3 s. The card after it clears vs again.
    view->set_versus(face_off());
    view->title_card("MANCHE 1", "", draw::CYAN);
    EXPECT_DOUBLE_EQ(view->card_duration(), 2.3);
    ASSERT_TRUE(view->state().vs.has_value());
    EXPECT_EQ(view->state().vs->left.name, "Sœur Agnès");
    EXPECT_FALSE(view->state().versus.has_value()) << "the face-off is used once";
    // A transition waits 86 % of the card: 1.075 s and 1.978 s.
    EXPECT_NEAR(view->card_duration() * 0.86, 1.978, 1e-9);

    view->title_card("MANCHE 2", "", draw::CYAN);
    EXPECT_DOUBLE_EQ(view->card_duration(), 1.25);
    EXPECT_FALSE(view->state().vs.has_value());
}

// The face-off's pictures, the stage's largest, go as the face-off ends,
// though the close-up it leaves under plays on, and as soon as another card
// takes its place.
TEST_F(Overlays, AFaceOffFreesItsPicturesAsItEnds) {
    for (const bool replaced : {false, true}) {
        view->set_versus(face_off());
        view->title_card("", "", draw::YELLOW);
        // From here to the end of the loop body this name means the card's 2.3 s and hides the
        // function face_off().
        const double face_off = view->card_duration();
        run(1.0);
        paint();
        ASSERT_TRUE(view->holds_face_off_pictures()) << "the face-off is painted from its pictures";
        // Brings the card to 86 % of its length, 1.978 s, so the close-up starts while the
        // face-off is still up.
        run(face_off * 0.86 - 1.0);
        view->flash_eyes(draw::YELLOW, "L'AUDIENCE EST OUVERTE");
        paint();
        if (replaced) {
            view->title_card("MANCHE 1", "SUR 8", draw::YELLOW, 1);
            EXPECT_FALSE(view->holds_face_off_pictures()) << "replaced by the round's card";
        }
        // The remaining 14 % is 0.322 s; the extra 0.05 s carries the time just past the
        // face-off's end, while the close-up still runs.
        run(face_off * 0.14 + 0.05);
        paint();
        ASSERT_GE(view->state().eyes_t, 0.0) << "the close-up plays on";
        EXPECT_FALSE(view->holds_face_off_pictures()) << (replaced ? "replaced" : "ended under the close-up");
        // Lets the close-up and the replacing card finish, so the second pass starts without them.
        run(3.0);
    }
}

// A face-off whose sides and « VS » hold still repaints only the stage's own
// motion under it, and those frames add up to what a whole repaint shows;
// coming in, slamming and clashing, it is repainted whole.
TEST(FaceOffFrames, HoldingStillTheyRepaintOnlyTheStagesMotion) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    ui::SceneTree tree;
    constexpr int W = 960, H = 540;  // not a whole number of pixels per unit
    const platform::ViewMetrics metrics = platform::ViewMetrics::for_pixels(W, H);
    tree.view_resized(metrics);
    auto& view = tree.root().add<TribunalView>(StageArt(resources));
    // The buffer is never cleared between frames: whatever a partial repaint wrongly skips stays
    // in it and shows up in the comparison at the end.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H);
    platform::PixelFrame frame{pixels.data(), W, H, W * 4, metrics.scale};
    // Advances and paints one frame; true means that a limited region was repainted, and an empty
    // painted_region() stands for a whole repaint.
    auto step = [&] {
        tree.advance(testing::FRAME);
        tree.paint(frame);
        return tree.painted_region().has_value();
    };
    for (int i = 0; i < 30; ++i) step();
    view.set_versus(face_off());
    view.title_card("", "", draw::YELLOW);
    int moving = 0, moving_in_parts = 0, still = 0, still_in_parts = 0;
    while (view.state().card_t / view.card_duration() < 0.8) {
        const bool in_parts = step();
        const double p = view.state().card_t / view.card_duration();
        // Frames between 0.36 and 0.37 count for neither side, so the exact frame of the
        // changeover does not matter.
        if (p < 0.36) moving++, moving_in_parts += in_parts;
        if (p > 0.37) still++, still_in_parts += in_parts;
    }
    EXPECT_EQ(moving_in_parts, 0) << "of " << moving << " frames coming in and clashing";
    EXPECT_EQ(still_in_parts, still);
    // Without this the equality above would also hold if no still frame had been seen. The span
    // from 0.37 to 0.8 of 2.3 s lasts about 0.99 s.
    EXPECT_GT(still, 40);

    ui::CairoCanvas whole(W, H, metrics.scale);
    // Time must not advance before this paint, or the two pictures would show different moments.
    tree.paint_on(whole);
    int stale = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t kept = pixels[static_cast<std::size_t>(y) * W + x], fresh = whole.pixel(x, y);
            // Where a shape crosses the edge of a repainted rectangle, the
            // clipped shape may round a few levels apart; a stale one is
            // further off.
            for (int c = 0; c < 4; ++c) {
                const int a = static_cast<int>((kept >> (8 * c)) & 0xffu),
                          b = static_cast<int>((fresh >> (8 * c)) & 0xffu);
                if (std::abs(a - b) > 12) {
                    ++stale;
                    // One channel too far off is enough, and leaving the loop keeps a pixel from
                    // being counted twice.
                    break;
                }
            }
        }
    }
    EXPECT_EQ(stale, 0);
}

TEST(TitleCardEase, SlidesInHoldsAndSlidesOut) {
    struct Case {
        double p, k;
    };
    // The two slides ease differently: halfway in, at 0.09, the value is 1 - 0.5^3 = 0.875, while
    // halfway out, at 0.91, it is 1 - 0.5^2 = 0.75.
    for (const Case c : {Case{0.0, 0.0}, Case{0.09, 0.875}, Case{0.18, 1.0}, Case{0.5, 1.0}, Case{0.82, 1.0},
                         Case{0.91, 0.75}, Case{1.0, 0.0}}) {
        EXPECT_NEAR(title_card_ease(c.p), c.k, 1e-9) << c.p;
    }
}

TEST(ReducedStills, EachOverlayShowsItsOneMoment) {
    StageState st;
    st.reduced = true;
    // Barely started, yet the moment below is the middle one: under reduced motion the clock does
    // not choose the progress.
    st.eyes_t = 0.05;
    st.eyes_emo = model::Expression::angry;
    const EyesMoment eyes = eyes_moment(st);
    EXPECT_EQ(eyes.p, 0.5);
    EXPECT_EQ(eyes.openness, 1.0);
    EXPECT_EQ(eyes.cy, 340.0);
    EXPECT_EQ(eyes.band_h, 210.0);
    EXPECT_EQ(eyes.frame, 2);
    EXPECT_EQ(eyes.scale, 3.0);
    EXPECT_EQ(eyes.jitter, 2.0) << "angry eyes still shake, by up to 2 units";
    st.eyes_emo = model::Expression::happy;
    EXPECT_EQ(eyes_moment(st).jitter, 0.0);

    st.card_t = 0.01;
    EXPECT_EQ(card_progress(st), 0.5);
    EXPECT_EQ(title_card_ease(card_progress(st)), 1.0) << "fully in place";
    // An empty Versus will do, since its presence alone moves the still from 0.5 to 0.55, within
    // the part where the face-off holds still.
    st.vs = Versus{};
    EXPECT_EQ(card_progress(st), 0.55);
    const VersusMotion motion = versus_motion(st);
    EXPECT_EQ(motion.entry, 1.0);
    EXPECT_EQ(motion.exit, 0.0);
    EXPECT_EQ(motion.vs, 1.0) << "VS at scale 1";
    EXPECT_EQ(motion.clash, Vec2());

    st.verdict_t = 0.0;
    EXPECT_EQ(bars_drop(st, 720), 0.0) << "the bars are in place at once";
}

TEST_F(Overlays, UnderReducedMotionAnAcquittalHasNoCelebrationAndAConvictionItsBars) {
    view->set_reduced(true);
    view->celebrate(true);
    // -1 means that no verdict animation is running; the conviction below starts one at 0. The
    // cheer is set in both cases.
    EXPECT_EQ(view->state().verdict_t, -1.0);
    EXPECT_EQ(view->state().cheer, 1.0);
    view->celebrate(false);
    EXPECT_EQ(view->state().verdict_t, 0.0);
    EXPECT_EQ(view->state().cheer, 0.4);
}

TEST_F(Overlays, TheEyesJitterDrawsFromTheInjectedSource) {
    std::vector<double> bounds;
    // Returning the upper bound makes the shake repeatable, and recording it reveals the amplitude
    // asked for. The range must be symmetric about zero.
    view->set_jitter_source([&bounds](double lo, double hi) {
        bounds.push_back(hi);
        EXPECT_EQ(lo, -hi);
        return hi;
    });
    view->flash_eyes(draw::ROSE, "", model::Expression::shock);
    tree.advance(0.45);  // p = 0.5: amplitude 4 x (1 - p) = 2
    // There was a single paint since the close-up began, so the four recorded draws belong to one
    // frame.
    paint();
    // Two drawn eyes, a pair of draws each, x first.
    ASSERT_EQ(bounds.size(), 4u);
    for (double b : bounds) EXPECT_NEAR(b, 2.0, 1e-9);

    bounds.clear();
    view->flash_eyes(draw::ROSE, "", model::Expression::determined);
    tree.advance(0.45);
    paint();
    EXPECT_TRUE(bounds.empty()) << "calm eyes do not shake";
}

TEST(Confetti, TheSameBurstEveryTimeFromBothSides) {
    const auto a = make_confetti(Vec2(1280, 720)), b = make_confetti(Vec2(1280, 720));
    ASSERT_EQ(a.size(), 140u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const ConfettiPiece& p = a[i];
        EXPECT_EQ(p.p, b[i].p);
        EXPECT_EQ(p.v, b[i].v);
        const bool left = i % 2 == 0;
        // Even pieces start 20 units outside the left edge, odd ones 20 outside the right: 1280 +
        // 20 = 1300.
        EXPECT_EQ(p.p.x, left ? -20.0 : 1300.0);
        EXPECT_GE(p.p.y, 0.6 * 720);
        EXPECT_LE(p.p.y, 0.95 * 720);
        EXPECT_GE(std::abs(p.v.x), 260.0);
        EXPECT_LE(std::abs(p.v.x), 760.0);
        EXPECT_EQ(p.v.x > 0.0, left) << "inward";
        EXPECT_GE(p.v.y, -820.0);
        EXPECT_LE(p.v.y, -380.0);
        EXPECT_GE(p.d, 0.0);
        EXPECT_LE(p.d, 0.5);
        EXPECT_GE(p.w, 8.0);
        EXPECT_LE(p.w, 16.0);
    }
    EXPECT_EQ(a[0].c, draw::GREEN);
    EXPECT_EQ(a[4].c, draw::WHITE);
    // Piece 5 has piece 0's colour again, as a cycle of five colours would give.
    EXPECT_EQ(a[5].c, draw::GREEN);
}

TEST(Confetti, OpaqueUntilFourSecondsThenFadesOut) {
    struct Case {
        double t, alpha;
    };
    // The fade takes half a second: at 4.25, (4.5 - 4.25) / 0.5 = 0.5.
    for (const Case c : {Case{0.01, 1.0}, Case{4.0, 1.0}, Case{4.25, 0.5}, Case{4.5, 0.0}}) {
        EXPECT_NEAR(confetti_alpha(c.t), c.alpha, 1e-9) << c.t;
    }
}

}  // namespace
}  // namespace dolvere::stage
