/*
 * Checks when a SceneTree runs timers and deferred calls, stepping the time by hand with
 * ToolkitTest's frame. Within a frame, due timers fire first, then nodes update, then deferred
 * calls run, and queued frees come last. The callbacks write to local counters and logs, which the
 * tests read between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/node.h"

namespace dolvere::ui::testing {
namespace {

using TimerTest = ToolkitTest;

TEST_F(TimerTest, ScaledTimersSlowDownAndRealTimersDoNot) {
    int scaled = 0, real = 0;
    // The callback can be set after the timer is created because nothing fires before the next
    // frame.
    tree.create_timer(0.1).on_timeout = [&] { ++scaled; };
    tree.create_timer(0.1, true).on_timeout = [&] { ++real; };
    tree.set_time_scale(0.05);                      // a hit stop
    for (int i = 0; i < 6; ++i) frame(1.0 / 60.0);  // 0.1 s of real time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);

    // 0.005 s of scaled time went by; 0.095 s remain, 1.9 s at this scale.
    ASSERT_TRUE(tree.next_wakeup().has_value());
    EXPECT_NEAR(*tree.next_wakeup(), 0.095 / 0.05, 1e-9);

    tree.set_time_scale(1.0);
    // Leaves 0.001 s of the 0.095 s, so the next 0.002 s crosses the end.
    frame(0.094);
    EXPECT_EQ(scaled, 0);
    frame(0.002);
    EXPECT_EQ(scaled, 1);
    frame(1.0);
    EXPECT_EQ(scaled, 1) << "one-shot";
    EXPECT_EQ(tree.next_wakeup(), std::nullopt) << "nothing left to wait for";
}

TEST_F(TimerTest, CancelledAndGuardedTimersDoNotFire) {
    int fired = 0;
    Timer& cancelled = tree.create_timer(0.1);
    cancelled.on_timeout = [&] { ++fired; };
    // The plain reference dangles once the tree deletes the timer; the weak handle can still be
    // asked.
    Weak<Timer> handle(cancelled);
    auto& owner = tree.root().add<Node>();
    tree.create_timer(0.1).guard_with(owner).on_timeout = [&] { ++fired; };
    handle->cancel();
    owner.queue_free();
    frame(0.2);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(handle) << "a finished timer is deleted";
}

TEST_F(TimerTest, TimerStartedByATimeoutCountsFromTheNextFrame) {
    std::vector<std::string> log;
    tree.create_timer(0.1).on_timeout = [&] {
        log.push_back("first");
        tree.create_timer(0.1).on_timeout = [&] { log.push_back("second"); };
    };
    frame(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // The second timer has 0.05 s of its 0.1 s. Had the first frame's 0.05 s overshoot been
    // credited to it, it would fire here.
    frame(0.05);
    EXPECT_EQ(log.size(), 1u);
    frame(0.06);
    EXPECT_EQ(log.back(), "second");
}

TEST_F(TimerTest, DeferredCallsRunAfterUpdatesAndBeforeFreesAndLayout) {
    std::vector<std::string> log;
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(double) override { log->push_back("update"); }
    };
    auto& n = tree.root().add<Updating>();
    // update writes through this pointer, so it must be set before the first frame.
    n.log = &log;
    n.set_process(true);
    auto& doomed = tree.root().add<Node>();
    Weak<Node> doomed_ref(doomed);

    tree.call_deferred([&] {
        log.push_back("deferred");
        // Still alive while the deferred calls run, gone after.
        doomed.queue_free();
        log.push_back(doomed_ref ? "alive" : "gone");
        // Queued from a deferred call: still this frame.
        tree.call_deferred([&] { log.push_back("nested"); });
    });
    tree.create_timer(0.0).on_timeout = [&] { log.push_back("timer"); };
    EXPECT_TRUE(log.empty()) << "nothing runs before the frame";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "update", "deferred", "alive", "nested"}));
    EXPECT_FALSE(doomed_ref);
}

TEST_F(TimerTest, DeferredCallWithADeletedGuardIsSkipped) {
    auto orphan = std::make_unique<Node>();
    bool ran = false;
    tree.call_deferred(*orphan, [&] { ran = true; });
    orphan.reset();
    frame();
    EXPECT_FALSE(ran);

    // Freed earlier in the same frame: still in memory, but skipped all the
    // same (a button of a screen that was cleared meanwhile).
    auto& screen = tree.root().add<Node>();
    auto& button = screen.add<Node>();
    tree.call_deferred(button, [&] { ran = true; });
    // Only the parent is queued; its child's deferred call must be skipped too.
    screen.queue_free();
    frame();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace dolvere::ui::testing
