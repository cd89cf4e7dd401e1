/*
 * Checks the easing curves as plain functions, then the tweens that apply them to node properties.
 * The tween tests create a tween on a node in the tree, step time by hand with frame(seconds), and
 * compare the property with the value worked out for that moment. They also cover sequencing,
 * loops, lifetime and time scale. Tweens are deleted by the tree, so tests that outlive one watch
 * it through a Weak handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/button.h"
#include "ui/control.h"
#include "ui/easing.h"
#include "ui/tween.h"

namespace dolvere::ui::testing {
namespace {

TEST(Easing, CurvesAtChosenTimes) {
    struct Case {
        Ease curve;
        double t, expected;
    };
    // The expected values follow from the curves: expo_out is 1 - 2^(-10t), so 0.1 gives 0.5 and
    // 0.5 gives 1 - 1/32 = 0.96875. At t = 1 that formula gives only 0.99902, so the curve has to
    // return exactly 1 there. cubic_out at 0.5 is 1 - 0.5^3 = 0.875.
    const Case cases[] = {
        {Ease::linear, 0.0, 0.0},
        {Ease::linear, 0.25, 0.25},
        {Ease::linear, 1.0, 1.0},
        {Ease::expo_out, 0.0, 0.0},
        {Ease::expo_out, 0.1, 0.5},
        {Ease::expo_out, 0.5, 0.96875},
        {Ease::expo_out, 1.0, 1.0},
        {Ease::cubic_out, 0.5, 0.875},
        {Ease::cubic_out, 1.0, 1.0},
        {Ease::back_out, 0.0, 0.0},
        {Ease::back_out, 1.0, 1.0},
        // Past the target on the way: about 10 % over near 0.6.
        {Ease::back_out, 0.6, 1.0 + 2.70158 * -0.064 + 1.70158 * 0.16},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-9) << static_cast<int>(c.curve) << " at " << c.t;
    // Samples the whole curve, since the cases above would not notice a second, higher bump
    // elsewhere.
    double peak = 0.0;
    for (double t = 0.0; t <= 1.0; t += 0.01) peak = std::max(peak, ease(Ease::back_out, t));
    EXPECT_GT(peak, 1.09);
    EXPECT_LT(peak, 1.11);
}

using TweenTest = ToolkitTest;

TEST_F(TweenTest, PropertyFollowsTheCurveOverItsDuration) {
    auto& c = tree.root().add<Control>();
    c.set_scale({1, 1});
    c.create_tween()
        .tween_property(c, &Control::scale, &Control::set_scale, Vec2(0.97, 0.97), 0.12)
        .set_ease(Ease::back_out);
    EXPECT_EQ(tree.next_wakeup(), 0.0) << "a running tween needs frames";
    // At half time back_out is already at about 1.0877, so the scale is 1 - 0.03 * 1.0877 =
    // 0.9674, slightly past its target of 0.97.
    frame(0.06);
    // Halfway in time: the eased share of the way.
    EXPECT_NEAR(c.scale().x, 1.0 + (0.97 - 1.0) * ease(Ease::back_out, 0.5), 1e-9);
    frame(0.06);
    EXPECT_NEAR(c.scale().x, 0.97, 1e-9);
    EXPECT_TRUE(tree.needs_redraw()) << "the frame that finished it still needs painting";
    EXPECT_EQ(tree.next_wakeup(), std::nullopt) << "but no more frames";
}

TEST_F(TweenTest, SequenceParallelDelayAndCallback) {
    auto& c = tree.root().add<Control>();
    std::vector<std::string> log;
    Tween& t = c.create_tween();
    t.set_parallel(true);
    t.tween_property(c, &Control::opacity, &Control::set_opacity, 1.0, 0.16).from(0.0).set_delay(0.15);
    t.tween_property(c, &Control::scale, &Control::set_scale, Vec2(1, 1), 0.28).from(Vec2(0.92, 0.92)).set_delay(0.15);
    // chain() makes the callback wait for both parallel steps, so it depends on the longer one,
    // which ends at 0.15 + 0.28 = 0.43.
    t.chain().tween_callback([&] { log.push_back("done"); });
    // Sets the start value by hand, so the opacity is 0 during the delay whether or not from() has
    // been applied yet.
    c.set_opacity(0.0);

    frame(0.1);
    EXPECT_EQ(c.opacity(), 0.0) << "waiting out the delay";
    frame(0.1);  // 0.05 s into both
    // With no set_ease the share is linear: 0.05 / 0.16 = 0.3125.
    EXPECT_NEAR(c.opacity(), 0.05 / 0.16, 1e-9);
    EXPECT_NEAR(c.scale().x, 0.92 + 0.08 * 0.05 / 0.28, 1e-9);
    frame(0.2);  // opacity done at 0.31, scale still running
    EXPECT_EQ(c.opacity(), 1.0);
    EXPECT_LT(c.scale().x, 1.0);
    EXPECT_TRUE(log.empty());
    frame(0.05);  // 0.45 > 0.43: both done, then the chained callback
    EXPECT_EQ(c.scale(), Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenTest, EndlessLoopRunsUntilStopped) {
    auto& c = tree.root().add<Control>();
    int rounds = 0;
    Tween& t = c.create_tween().set_loops();
    // The rotation stands at 1 when a round ends, so from(0.0) is what gives each round the same
    // start.
    t.tween_property(c, &Control::rotation, &Control::set_rotation, 1.0, 0.5).from(0.0);
    t.tween_callback([&] { ++rounds; });
    Weak<Tween> handle(t);
    frame(0.25);
    EXPECT_NEAR(c.rotation(), 0.5, 1e-9);
    // The step crosses the end of the round at 0.5, and the 0.25 left over must carry into the
    // next round rather than be lost.
    frame(0.5);  // through the end of round 1 and halfway into round 2
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(c.rotation(), 0.5, 1e-9);
    // The total is now 2.75 s, which is five full rounds of 0.5 s and half of the sixth.
    for (int i = 0; i < 4; ++i) frame(0.5);
    EXPECT_EQ(rounds, 5);

    handle->stop();
    frame(0.25);
    EXPECT_FALSE(handle) << "a stopped tween is deleted";
    EXPECT_NEAR(c.rotation(), 0.5, 1e-9) << "and changes nothing more";
}

TEST_F(TweenTest, TweenDiesWithItsNodeAndSkipsAGoneTarget) {
    auto& owner = tree.root().add<Control>();
    auto& target = tree.root().add<Control>();
    // The tween belongs to the node that created it, not to the one it changes, so the two can be
    // freed separately.
    Tween& t = owner.create_tween();
    t.tween_property(target, &Control::opacity, &Control::set_opacity, 0.0, 1.0);
    Weak<Tween> handle(t);
    frame(0.5);
    EXPECT_NEAR(target.opacity(), 0.5, 1e-9);
    target.queue_free();
    frame(0.1);  // target deleted at the end of this frame
    frame(0.1);  // the step finds it gone and does nothing
    EXPECT_TRUE(handle);
    owner.queue_free();
    frame();
    EXPECT_FALSE(handle);
}

TEST_F(TweenTest, SubclassesTweenTheirBaseProperties) {
    auto& b = tree.root().add<Button>();
    // A Button and the int 0 are passed with Control's getter and setter, so this also checks that
    // the template accepts such a mix.
    b.create_tween().tween_property(b, &Control::opacity, &Control::set_opacity, 0, 0.5);
    frame(0.25);
    EXPECT_NEAR(b.opacity(), 0.5, 1e-9);

    // Any value through a function, guarded by a node.
    double seen = -1.0;
    b.create_tween()
        .tween_method(
            b, [&](double v) { seen = v; }, 10.0, 20, 1.0)
        .set_ease(Ease::cubic_out);
    frame(0.5);
    // cubic_out at half time is 0.875, so the value is 10 + 10 * 0.875 = 18.75.
    EXPECT_NEAR(seen, 10.0 + 10.0 * 0.875, 1e-9);
}

TEST_F(TweenTest, TweensFollowTheTimeScaleUnlessTold) {
    auto& c = tree.root().add<Control>();
    c.create_tween().tween_property(c, &Control::opacity, &Control::set_opacity, 0.0, 1.0);
    auto& d = tree.root().add<Control>();
    d.create_tween().set_ignore_time_scale().tween_property(d, &Control::opacity, &Control::set_opacity, 0.0, 1.0);
    // Set after both tweens exist, so the scale has to be applied as they run. In 0.5 s, c
    // advances by 0.5 * 0.05 = 0.025 and d by the full 0.5.
    tree.set_time_scale(0.05);
    frame(0.5);
    EXPECT_NEAR(c.opacity(), 1.0 - 0.025, 1e-9);
    EXPECT_NEAR(d.opacity(), 0.5, 1e-9);
}

}  // namespace
}  // namespace dolvere::ui::testing
