/*
 * Checks when the stage asks to be painted and when it lets the frame loop sleep, which are two
 * separate signals: needs_redraw() for the picture and next_wakeup() for the loop. Painting clears
 * the first one, so each helper steps a frame, reads the request and only then paints. Under full
 * motion both signals stay on; under reduced motion a running timer may keep the loop awake
 * without any repaint.
 */
#include "game/draw/palette.h"
#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

using testing::StageTest;

// Under reduced motion the stage repaints only when something changed, and
// lets the frame loop sleep once nothing runs.
class ReducedRepaint : public StageTest {
protected:
    ReducedRepaint() {
        view->set_reduced(true);
        settle();
    }
    // Frames until the stage stops asking for them.
    void settle() {
        // The limit of 600 frames, 10 s, turns a stage that never sleeps into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 600 && (awake() || tree.needs_redraw()); ++i) {
            frames(1);
            paint();
        }
        ASSERT_FALSE(awake());
        ASSERT_FALSE(tree.needs_redraw());
    }
    bool frame_repaints() {
        frames(1);
        // Read before painting, which would clear the request.
        const bool asked = tree.needs_redraw();
        paint();
        return asked;
    }
};

// With motion, the stage asks for every frame, whether or not anything
// plays over it.
TEST(StageFullMotion, RepaintsEveryStepOfItsMotionAndNeverSleeps) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    ui::SceneTree tree;
    tree.view_resized(platform::ViewMetrics{});
    auto& view = tree.root().add<TribunalView>(StageArt(resources));
    auto repaints_in = [&](int frames) {
        int repaints = 0;
        for (int i = 0; i < frames; ++i) {
            tree.advance(1.0 / 60.0);
            repaints += tree.needs_redraw() ? 1 : 0;
            // The canvas is tiny because only the requests matter; painting is still needed to
            // clear each one before the next frame.
            ui::CairoCanvas canvas(64, 36);
            tree.paint_on(canvas);
            EXPECT_TRUE(tree.next_wakeup().has_value());
        }
        return repaints;
    };
    // Lets the first frames pass uncounted.
    repaints_in(3);
    EXPECT_EQ(repaints_in(60), 60) << "the background alone";
    view.title_card("MANCHE 2", "", draw::CYAN);
    EXPECT_EQ(repaints_in(30), 30) << "under a card";
}

TEST_F(ReducedRepaint, NothingChangedDrawsNothingNew) {
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(frame_repaints());
    EXPECT_FALSE(awake());
}

TEST_F(ReducedRepaint, ValuesThatChangeThePictureRepaintOnce) {
    struct Case {
        const char* name;
        void (*change)(TribunalView&);
    };
    // The cases run on one view and build on each other: ending the verdict needs the celebration
    // started just before it.
    const Case cases[] = {
        {"bg_key", [](TribunalView& v) { v.set_bg_key("proces_2"); }},
        {"reduced", [](TribunalView& v) { v.set_reduced(true); }},
        {"credit", [](TribunalView& v) { v.set_credit(80); }},
        {"threshold", [](TribunalView& v) { v.set_win_threshold(70); }},
        {"accused colour", [](TribunalView& v) { v.set_accused_col(draw::CYAN); }},
        {"verdict", [](TribunalView& v) { v.celebrate(false); }},
        {"end of verdict", [](TribunalView& v) { v.stop_verdict(); }},
    };
    for (const Case& c : cases) {
        c.change(*view);
        // A change may ask for its repaint at once or in the next frame; either will do.
        EXPECT_TRUE(tree.needs_redraw() || frame_repaints()) << c.name;
        settle();
        EXPECT_FALSE(frame_repaints()) << c.name << ": only once";
    }
}

TEST_F(ReducedRepaint, EffectsThatAreNotDrawnRepaintNothing) {
    view->set_flash(1.0);
    view->set_shake(1.0);
    view->set_cheer(1.0);
    // Five frames leave the cheer at about 0.925, so the effects are still running while nothing
    // is repainted.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame_repaints());
    settle();  // the effects still decay to nothing, then the loop sleeps
    // The cheer is the slowest of the three, taking about 1.1 s.
    EXPECT_EQ(view->state().cheer, 0.0);
}

TEST_F(ReducedRepaint, AnOverlayIsPaintedWhenItStartsAndWhenItEnds) {
    struct Case {
        const char* name;
        void (*start)(TribunalView&);
        double (*clock)(const StageState&);
    };
    const Case cases[] = {
        {"eyes", [](TribunalView& v) { v.flash_eyes(draw::YELLOW, "PIÉGÉ !", model::Expression::angry); },
         [](const StageState& st) { return st.eyes_t; }},
        {"card", [](TribunalView& v) { v.title_card("MANCHE 2", "", draw::CYAN); },
         [](const StageState& st) { return st.card_t; }},
        {"shot", [](TribunalView& v) { v.fire_shot("Une phrase", draw::CYAN, true); },
         [](const StageState& st) { return st.shot_t; }},
    };
    for (const Case& c : cases) {
        c.start(*view);
        EXPECT_TRUE(tree.needs_redraw()) << c.name << ": its still picture is painted at once";
        // Clears the request made by the start, so that the count below sees only what follows.
        paint();
        int repaints = 0;
        // 120 frames are 2 s, longer than the longest overlay here, the card with its 1.25 s.
        for (int i = 0; i < 120 && awake(); ++i) repaints += frame_repaints() ? 1 : 0;
        EXPECT_EQ(repaints, 1) << c.name << ": then only the frame that takes it away";
        EXPECT_EQ(c.clock(view->state()), -1.0) << c.name;
        EXPECT_FALSE(awake()) << c.name;
    }
}

}  // namespace
}  // namespace dolvere::stage
