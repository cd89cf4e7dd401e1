/*
 * Steps a stage through time and reads its state back, so timings are checked as numbers and no
 * pixel is looked at. Effects fall from 1 to 0, overlay clocks count up from 0 and return to -1
 * when idle, and the shown credit chases the real one. Some tests pass the time in one large step
 * and others in frames of 1/60 s, so the results must not depend on the step's size.
 */
#include <cmath>
#include <string>

#include "game/draw/palette.h"
#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

using testing::FRAME;
using testing::StageTest;

using StageClock = StageTest;

TEST_F(StageClock, EffectsDecayAtTheirOwnRatesAndStopAtZero) {
    struct Case {
        const char* name;
        void (*set)(TribunalView&, double);
        double (*get)(const StageState&);
        double half_life_check;  // seconds after which a full effect is half gone
        double gone_after;       // seconds after which it is 0
    };
    const Case cases[] = {
        {"shake", [](TribunalView& v, double x) { v.set_shake(x); }, [](const StageState& s) { return s.shake; },
         1.0 / 6.0, 1.0 / 3.0},
        {"flash", [](TribunalView& v, double x) { v.set_flash(x); }, [](const StageState& s) { return s.flash; }, 0.25,
         0.5},
        {"cheer", [](TribunalView& v, double x) { v.set_cheer(x); }, [](const StageState& s) { return s.cheer; },
         0.5 / 0.9, 1.0 / 0.9},
    };
    for (const Case& c : cases) {
        c.set(*view, 1.0);
        tree.advance(c.half_life_check);
        EXPECT_NEAR(c.get(view->state()), 0.5, 1e-9) << c.name;
        // Comes on top of the first wait, so the effect is overdue: a shake losing 3 a second
        // would stand at 1 - 3 x (1/6 + 1/3) = -0.5 without the floor.
        tree.advance(c.gone_after);
        EXPECT_EQ(c.get(view->state()), 0.0) << c.name << " must floor at 0";
    }
}

TEST_F(StageClock, OverlaysTimeOutAfterTheirLengthInBothModes) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        view->set_reduced(reduced);
        view->flash_eyes(draw::ROSE, "RÉFUTÉ !", model::Expression::shock);
        view->title_card("MANCHE 1", "", draw::CYAN);
        // The three overlays start at the same instant, so the steps below add up on one timeline:
        // 0.74, 0.76, 0.89, 0.91, 1.24 and 1.26 s.
        view->fire_shot("Une phrase", draw::CYAN, true);
        // Checkpoints just before and just after each length: shot 0.75 s,
        // eyes 0.9 s, card 1.25 s.
        tree.advance(0.74);
        EXPECT_GE(view->state().shot_t, 0.0);
        tree.advance(0.02);
        EXPECT_EQ(view->state().shot_t, -1.0);
        tree.advance(0.13);
        EXPECT_GE(view->state().eyes_t, 0.0);
        tree.advance(0.02);
        EXPECT_EQ(view->state().eyes_t, -1.0);
        tree.advance(0.33);
        EXPECT_GE(view->state().card_t, 0.0);
        tree.advance(0.02);
        EXPECT_EQ(view->state().card_t, -1.0);
    }
}

TEST_F(StageClock, TheCelebrationRunsUntilStopped) {
    view->celebrate(false);
    run(30.0);
    EXPECT_NEAR(view->state().verdict_t, 30.0, 1e-6);
    view->stop_verdict();
    run(1.0);
    EXPECT_EQ(view->state().verdict_t, -1.0);
}

TEST_F(StageClock, ShownCreditClimbsAtTwentyFivePointsASecond) {
    view->set_credit(56);
    // At 60 frames a second, a jump of 6 (0.24 s) is still climbing after 14
    // frames and lands on the credit with the 15th.
    frames(14);
    EXPECT_NEAR(view->state().shown, 50.0 + 25.0 * 14 / 60, 1e-9);
    EXPECT_LT(view->state().shown, 56.0);
    // The 15th frame would reach 50 + 25 x 15 / 60 = 56.25, so the climb is cut off at the credit.
    frames(1);
    EXPECT_DOUBLE_EQ(view->state().shown, 56.0);
    view->set_credit(40);
    tree.advance(0.4);
    EXPECT_NEAR(view->state().shown, 46.0, 1e-9) << "it comes down at the same pace";
}

TEST_F(StageClock, ReducedMotionFreezesTheClockAndShowsTheCreditAtOnce) {
    run(1.0);
    const double t = view->state().t;
    EXPECT_NEAR(t, 1.0, 1e-6);
    view->set_reduced(true);
    view->set_shake(1.0);
    view->set_credit(90);
    frames(1);
    // At the usual pace one frame would only bring 50 to about 50.4.
    EXPECT_EQ(view->state().shown, 90.0);
    EXPECT_EQ(view->shake_offset(), Vec2());
    run(1.0);
    EXPECT_EQ(view->state().t, t);
}

TEST_F(StageClock, AFullShakeMovesTheSceneUpToFourteenUnits) {
    view->set_shake(1.0);
    double widest = 0.0;
    // Sample the offset's formula over a second of clock with the shake held.
    for (int i = 0; i < 600; ++i) {
        view->set_shake(1.0);
        tree.advance(1.0 / 600.0);
        // The step wore the shake down by 3/600, so it is put back to 1 before the offset is read.
        view->set_shake(1.0);
        const Vec2 o = view->shake_offset();
        widest = std::max({widest, std::abs(o.x), std::abs(o.y)});
        EXPECT_LE(std::abs(o.x), 14.0 + 1e-9);
    }
    EXPECT_GT(widest, 13.9);
    view->set_shake(0.5);
    // The reach follows the square of the shake: 14 x 0.5 x 0.5 = 3.5 on each axis, where a linear
    // one would give 7.
    EXPECT_LE(view->shake_offset().length(), std::hypot(3.5, 3.5) + 1e-9);
}

}  // namespace
}  // namespace dolvere::stage
