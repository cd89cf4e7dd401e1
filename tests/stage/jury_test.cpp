/*
 * Checks which jurors are convinced at a given credit, how a juror hops on changing its mind, and
 * the gavel's swing. Jurors update while being painted, from the credit shown at that moment, so a
 * case sets the credit, advances time and paints before it reads the states. The hop is then
 * worked out from the stage time and the recorded moment of change.
 */
#include <cmath>

#include "game/stage/judge_layer.h"
#include "game/stage/jury_layer.h"
#include "stage_fixture.h"

namespace dolvere::stage {
namespace {

using testing::FRAME;
using testing::StageTest;

class Jury : public StageTest {
protected:
    const JuryLayer& jury() const { return view->jury(); }
    // Counts the states left by the last paint; a credit set since then does not show here.
    int convinced() const {
        int n = 0;
        for (bool b : jury().states()) n += b ? 1 : 0;
        return n;
    }
    // Paints one frame (the jurors take their state while being drawn).
    void frame() {
        frames(1);
        paint();
    }
};

TEST_F(Jury, TheFirstDrawingRecordsEveryJurorWithoutAHop) {
    // Built with a credit that already convinces some of them.
    ui::SceneTree scene;
    scene.view_resized(platform::ViewMetrics{});
    auto& stage = scene.root().add<TribunalView>(StageArt(resources));
    stage.set_credit(80);
    // The shown credit climbs before anything is painted, so the first paint meets nine jurors
    // already convinced and must not take them for newly won.
    scene.advance(5.0);
    ui::CairoCanvas canvas(1280, 720);
    scene.paint_on(canvas);
    ASSERT_EQ(stage.jury().states().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(stage.jury().states()[static_cast<std::size_t>(i)], i < 9) << i;
        EXPECT_EQ(stage.jury().hop(i, stage.state()), 1.0) << i << " must not hop";
    }
}

TEST_F(Jury, ConvincedJurorsFollowTheShownCreditLeftSideFirst) {
    struct Case {
        double credit;
        int convinced;
    };
    // Threshold 60: at most six below it, all on the left; the first right
    // juror joins at the threshold.
    for (const Case c : {Case{30, 3}, Case{59, 6}, Case{60, 7}, Case{80, 9}, Case{100, 12}, Case{0, 0}}) {
        view->set_credit(c.credit);
        run(5.0);
        paint();
        EXPECT_EQ(convinced(), c.convinced) << c.credit;
        for (int i = 0; i < 12; ++i) EXPECT_EQ(jury().states()[static_cast<std::size_t>(i)], i < c.convinced);
    }
}

TEST_F(Jury, AJurorHopsWhenTheClimbingCreditWinsItOver) {
    // 56 lies between juror 5's threshold of 51.43 and juror 6's of 60, so juror 5 is the last to
    // join.
    view->set_credit(56);
    // Juror 5 joins when the shown credit passes 6 x 60 / 7 = 51.43.
    double changed_at_shown = -1.0;
    for (int i = 0; i < 30 && changed_at_shown < 0.0; ++i) {
        frame();
        if (jury().states()[5]) changed_at_shown = view->state().shown;
    }
    ASSERT_GT(changed_at_shown, 0.0);
    EXPECT_GE(changed_at_shown, 6.0 * 60.0 / 7.0);
    // The change is seen on a painted frame, so the credit may overshoot by one frame's climb,
    // allowed here at 25 a second.
    EXPECT_LT(changed_at_shown, 6.0 * 60.0 / 7.0 + 25.0 * FRAME);
    EXPECT_EQ(jury().changed_at()[5], view->state().t) << "the hop starts on the frame drawn after the change";
    EXPECT_EQ(jury().hop(5, view->state()), 0.0);
    EXPECT_EQ(jury().hop(4, view->state()), 1.0) << "the others stay seated";
    // No paint is needed: the hop follows the stage time, 0.3 of 0.45 s giving 0.667.
    tree.advance(0.3);
    EXPECT_NEAR(jury().hop(5, view->state()), 0.3 / 0.45, 1e-9);
    tree.advance(0.15);
    EXPECT_NEAR(jury().hop(5, view->state()), 1.0, 1e-9) << "landed after 0.45 s";
}

TEST_F(Jury, UnderReducedMotionJurorsChangeWithoutAHop) {
    view->set_reduced(true);
    view->set_credit(70);
    // One frame is enough, as the shown credit does not climb gradually here.
    frame();
    EXPECT_EQ(convinced(), 8);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(jury().hop(i, view->state()), 1.0);
}

TEST(Gavel, SwingsUpDownAndBackAfterAStrike) {
    struct Case {
        double k;
        double angle;
    };
    // At 0.06 the angle is midway from 0.35 to -1.1, and at 0.16 midway from -1.1 to 0.5. The
    // return is not a straight line, which would give 0.425 at 0.325.
    for (const Case c : {Case{-5.0, 0.35}, Case{0.0, 0.35}, Case{0.06, -0.375}, Case{0.12, -1.1}, Case{0.16, -0.3},
                         Case{0.2, 0.5}, Case{0.325, 0.35}, Case{0.45, 0.35}, Case{10.0, 0.35}}) {
        EXPECT_NEAR(gavel_angle(c.k), c.angle, 1e-9) << c.k;
    }
}

TEST_F(Jury, AnEyesCloseUpStrikesTheGavelAtTheStageTime) {
    run(2.0);
    view->flash_eyes(draw::PURE_WHITE);
    EXPECT_EQ(view->state().gavel_at, view->state().t);
}

}  // namespace
}  // namespace dolvere::stage
