/*
 * Checks the life of nodes in the tree: the order of enter and exit calls, deferred deletion, weak
 * references, and which nodes get update(). Logged nodes write their events into a vector owned by
 * the test, so an order can be compared as a list of strings. Freeing has two steps that the tests
 * tell apart: the node leaves the tree during queue_free(), and is deleted when frame() runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "toolkit_fixture.h"
#include "ui/node.h"

namespace dolvere::ui::testing {
namespace {

// Writes its enter, exit and deletion into a shared log.
class Logged : public Node {
public:
    Logged(std::vector<std::string>& log, std::string n) : _log(log) { name = std::move(n); }
    ~Logged() override { _log.push_back("delete " + name); }

protected:
    void entered_tree() override { _log.push_back("enter " + name); }
    void exiting_tree() override { _log.push_back("exit " + name); }

private:
    // Held by reference, so a node must be deleted before the vector is. The tree belongs to the
    // fixture and outlives the test body, so a test has to take its Logged nodes out, or free them
    // and run a frame, before it returns.
    std::vector<std::string>& _log;
};

using NodeTest = ToolkitTest;

TEST_F(NodeTest, EnterGoesParentFirstAndExitChildFirst) {
    std::vector<std::string> log;
    auto detached = std::make_unique<Logged>(log, "a");
    detached->add<Logged>(log, "b");
    EXPECT_TRUE(log.empty()) << "outside a tree nothing enters";

    Node& a = tree.root().add_child(std::move(detached));
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    log.clear();

    // Ownership comes back to the caller, so the subtree stays alive and can still be inspected.
    // Being declared after log, it is also destroyed before it.
    auto back = tree.root().remove_child(a);
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit a"}));
    EXPECT_FALSE(back->is_inside_tree());
    EXPECT_FALSE(back->child(0).is_inside_tree());
}

// A call about a node that is not there does nothing, and says so once per
// kind of call in a debug build (release builds stay quiet).
TEST_F(NodeTest, CallsOnANodeThatIsNotThereChangeNothingAndAreReportedOnce) {
    std::vector<std::string> warnings;
    LogRedirect redirect([&warnings](std::string_view line) { warnings.emplace_back(line); });
    Node& a = tree.root().add<Node>();
    Node& b = tree.root().add<Node>();
    Node stranger;
    // The second round must change nothing and add no further warning.
    for (int twice = 0; twice < 2; ++twice) {
        // b is a sibling of a, not its child, so there is nothing to hand back.
        EXPECT_EQ(a.remove_child(b), nullptr);
        a.move_child(stranger, 0);
    }
    EXPECT_EQ(tree.root().child_count(), 2u);
    EXPECT_EQ(&tree.root().child(1), &b);
#ifdef NDEBUG
    EXPECT_TRUE(warnings.empty());
#else
    EXPECT_EQ(warnings, (std::vector<std::string>{"remove_child on a node that is not there: nothing done",
                                                  "move_child on a node that is not there: nothing done"}));
#endif
}

TEST_F(NodeTest, FreeingLeavesAtOnceAndDeletesAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    auto& a = tree.root().add<Logged>(log, "a");
    a.add<Logged>(log, "b");
    Weak<Node> weak(a);
    // Drops the enter lines, so that only what the freeing causes is compared.
    log.clear();

    a.queue_free();
    EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit a"}));
    EXPECT_EQ(tree.root().child_count(), 0u);
    EXPECT_TRUE(weak) << "still alive until the frame ends";

    frame();
    EXPECT_FALSE(weak);
    // The destructor of a logs first, then its Node base releases the children, which puts "delete
    // b" last.
    EXPECT_EQ(log.back(), "delete b") << "children go with their parent";
}

TEST_F(NodeTest, ANodeCanFreeItsOwnScreenFromItsOwnCallback) {
    // A screen whose callback frees the screen and then still reads itself.
    auto& screen = tree.root().add<Node>();
    auto& item = screen.add<Node>();
    item.name = "item";
    std::string seen;
    item.on_exiting_tree = [&] { seen = item.name; };
    tree.call_deferred(item, [&] {
        // Runs the exit callback at once, so seen is already "item" when the next line appends to
        // it.
        screen.queue_free();
        seen += " then " + item.name;  // the node is still there to read
    });
    frame();
    EXPECT_EQ(seen, "item then item");
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST_F(NodeTest, FreeChildrenEmptiesAListForANewScreen) {
    auto& list = tree.root().add<Node>();
    for (int i = 0; i < 5; ++i) list.add<Node>();
    list.free_children();
    EXPECT_EQ(list.child_count(), 0u);
    // Added while the five old nodes may still await deletion: the frame must remove those and
    // leave this one.
    list.add<Node>();
    frame();
    EXPECT_EQ(list.child_count(), 1u);
}

TEST_F(NodeTest, WeakReferencesDieWithTheirTarget) {
    Weak<Node> empty;
    EXPECT_FALSE(empty);
    auto owned = std::make_unique<Node>();
    Weak<Node> weak(*owned);
    EXPECT_EQ(weak.get(), owned.get());
    owned.reset();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(NodeTest, OnlyProcessingNodesUpdateAndTheyFollowTheTimeScale) {
    struct Ticker : Node {
        double total = 0.0;
        void update(double dt) override { total += dt; }
    };
    auto& idle = tree.root().add<Ticker>();
    auto& busy = tree.root().add<Ticker>();
    busy.set_process(true);
    EXPECT_EQ(tree.next_wakeup(), 0.0) << "a processing node needs frames";
    tree.set_time_scale(0.5);
    frame(0.2);
    // The step is scaled before it reaches the node: 0.2 * 0.5 = 0.1.
    EXPECT_DOUBLE_EQ(busy.total, 0.1);
    EXPECT_EQ(idle.total, 0.0);

    busy.set_process(false);
    tree.flush_layout();
    frame();
    // An empty optional differs from 0.0 too, so both no wakeup and a later one pass.
    EXPECT_NE(tree.next_wakeup(), std::optional<double>(0.0));
}

}  // namespace
}  // namespace dolvere::ui::testing
