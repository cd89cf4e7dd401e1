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
        for (int i = 0; i < 600 && (awake() || tree.needs_redraw()); ++i) {
            frames(1);
            paint();
        }
        ASSERT_FALSE(awake());
        ASSERT_FALSE(tree.needs_redraw());
    }
    bool frame_repaints() {
        frames(1);
        const bool asked = tree.needs_redraw();
        paint();
        return asked;
    }
};

TEST(StageFullMotion, RepaintsEveryFrameAndNeverSleeps) {
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    ui::SceneTree tree;
    tree.view_resized(platform::ViewMetrics{});
    tree.root().add<TribunalView>(StageArt(resources));
    for (int i = 0; i < 5; ++i) {
        tree.advance(1.0 / 60.0);
        EXPECT_TRUE(tree.needs_redraw());
        ui::CairoCanvas canvas(64, 36);
        tree.paint_on(canvas);
        EXPECT_TRUE(tree.next_wakeup().has_value());
    }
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
        EXPECT_TRUE(tree.needs_redraw() || frame_repaints()) << c.name;
        settle();
        EXPECT_FALSE(frame_repaints()) << c.name << ": only once";
    }
}

TEST_F(ReducedRepaint, EffectsThatAreNotDrawnRepaintNothing) {
    view->set_flash(1.0);
    view->set_shake(1.0);
    view->set_cheer(1.0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame_repaints());
    settle();  // the effects still decay to nothing, then the loop sleeps
    EXPECT_EQ(view->state().cheer, 0.0);
}

TEST_F(ReducedRepaint, AnOverlayRepaintsEveryFrameUntilItEnds) {
    view->flash_eyes(draw::YELLOW, "PIÉGÉ !", model::Expression::angry);
    int repaints = 0;
    for (int i = 0; i < 120 && awake(); ++i) repaints += frame_repaints() ? 1 : 0;
    // 0.9 s at 60 frames a second, and the frame that takes it away.
    EXPECT_GE(repaints, 54);
    EXPECT_LE(repaints, 56);
    EXPECT_EQ(view->state().eyes_t, -1.0);
    EXPECT_FALSE(awake());
}

}  // namespace
}  // namespace dolvere::stage
