/*
 * Builds small trees of boxes and bare controls, runs a layout and compares the resulting
 * rectangles and minimum sizes with figures worked out by hand. Settings reach the children's
 * rectangles only once frame() or flush_layout() has run, whereas minimum_size() answers straight
 * away. The table-driven test builds a tree of its own for each case; the others hang their boxes
 * on the fixture's tree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/control.h"

namespace dolvere::ui::testing {
namespace {

class BoxTest : public ToolkitTest {
protected:
    // Sets the same flags on both axes, so one helper serves horizontal and vertical boxes. A test
    // that needs the axes to differ replaces one of them afterwards.
    Control& child(BoxContainer& box, Vec2 min, bool expand = false, double ratio = 1.0) {
        Control& c = box.add<Control>();
        c.set_custom_minimum_size(min);
        c.set_size_flags_horizontal({.expand = expand, .stretch_ratio = ratio});
        c.set_size_flags_vertical({.expand = expand, .stretch_ratio = ratio});
        return c;
    }
};

TEST_F(BoxTest, ExpandingChildrenShareTheFreeWidthByRatio) {
    struct Case {
        const char* name;
        double width;
        // The four vectors run in parallel, one entry per child. The loops take their length from
        // mins, so a shorter neighbour would be read past its end.
        std::vector<double> mins;
        std::vector<bool> expand;
        std::vector<double> ratios;
        std::vector<Rect> expected;
    };
    // Gaps of 10 and the fixed children's minimums come off the width before the expanders divide
    // it: 500 - 10 - 100 leaves 390 for a lone expander, 410 - 20 gives three times 130, and 310 -
    // 10 splits 1:2 into 100 and 200.
    const std::vector<Case> cases = {
        {"fixed children pack at the start",
         500,
         {100, 50},
         {false, false},
         {1, 1},
         {{0, 0, 100, 30}, {110, 0, 50, 30}}},
        {"one expander takes everything left",
         500,
         {100, 50},
         {false, true},
         {1, 1},
         {{0, 0, 100, 30}, {110, 0, 390, 30}}},
        {"equal ratios split evenly",
         410,
         {0, 0, 0},
         {true, true, true},
         {1, 1, 1},
         {{0, 0, 130, 30}, {140, 0, 130, 30}, {280, 0, 130, 30}}},
        {"ratio 2 gets twice the share", 310, {0, 0}, {true, true}, {1, 2}, {{0, 0, 100, 30}, {110, 0, 200, 30}}},
        // 400 - 20 separation = 380 to share: 126 + 126 + 128 (the last one
        // takes the units lost to rounding so the row ends on the edge).
        {"leftover units go to the last expander",
         400,
         {0, 0, 0},
         {true, true, true},
         {1, 1, 1},
         {{0, 0, 126, 30}, {136, 0, 126, 30}, {272, 0, 128, 30}}},
        // The second child's share (195) is below its minimum (300): it keeps
        // 300 and the first one gets the rest.
        {"a minimum larger than the share is kept",
         400,
         {0, 300},
         {true, true},
         {1, 1},
         {{0, 0, 90, 30}, {100, 0, 300, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree local;
        local.view_resized(platform::ViewMetrics{});
        auto& box = local.root().add<HBoxContainer>();
        box.set_separation(10);
        box.set_size({c.width, 30});
        std::vector<Control*> kids;
        for (std::size_t i = 0; i < c.mins.size(); ++i) {
            Control& k = box.add<Control>();
            // The minimum height is 0, so the expected height of 30 can only come from the box
            // filling its cross axis.
            k.set_custom_minimum_size({c.mins[i], 0});
            k.set_size_flags_horizontal({.expand = c.expand[i], .stretch_ratio = c.ratios[i]});
            kids.push_back(&k);
        }
        local.flush_layout();
        for (std::size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->rect(), c.expected[i]) << "child " << i;
    }
}

TEST_F(BoxTest, MinimumSizeSumsChildrenAndSeparationAndFollowsChanges) {
    auto& box = tree.root().add<VBoxContainer>();
    box.set_separation(4);
    Control& a = child(box, {120, 40});
    child(box, {80, 46});
    // Heights add up along the box, 40 + 4 + 46 = 90; across it the widest child counts, 120
    // against 80.
    EXPECT_EQ(box.minimum_size(), Vec2(120, 90));

    // Children tell their parent: a bigger child, a hidden child.
    a.set_custom_minimum_size({200, 50});
    EXPECT_EQ(box.minimum_size(), Vec2(200, 100));
    a.hide();
    // A hidden child takes its gap with it: 46 is left, not 50.
    EXPECT_EQ(box.minimum_size(), Vec2(80, 46));

    // Nested: the outer box hears about the inner box's growth.
    auto& outer = tree.root().add<HBoxContainer>();
    auto& inner = outer.add<VBoxContainer>();
    Control& leaf = inner.add<Control>();
    leaf.set_custom_minimum_size({10, 10});
    EXPECT_EQ(outer.minimum_size(), Vec2(10, 10));
    leaf.set_custom_minimum_size({30, 70});
    EXPECT_EQ(outer.minimum_size(), Vec2(30, 70));
}

TEST_F(BoxTest, VerticalBoxFillsTheCrossAxisUnlessTheChildShrinks) {
    auto& box = tree.root().add<VBoxContainer>();
    box.set_separation(4);
    box.set_size({300, 200});
    Control& full = child(box, {50, 20});
    Control& centred = child(box, {50, 20});
    // With fill off the child keeps its minimum width of 50, and shrink decides where it sits
    // within the 300.
    centred.set_size_flags_horizontal({.fill = false, .shrink = SizeFlags::Shrink::center});
    Control& stretch = child(box, {0, 30}, true);
    frame();
    EXPECT_EQ(full.rect(), Rect(0, 0, 300, 20));
    // Across, (300 - 50) / 2 = 125; down, the first child's 20 plus the gap of 4.
    EXPECT_EQ(centred.rect(), Rect(125, 24, 50, 20));
    // Starts at 24 + 20 + 4 = 48 and expands over what remains, 200 - 48 = 152.
    EXPECT_EQ(stretch.rect(), Rect(0, 48, 300, 152));
}

TEST_F(BoxTest, LayoutIsDeferredToTheFrameAndRerunsOnChanges) {
    auto& box = tree.root().add<HBoxContainer>();
    // Without a gap, equal ratios cut the width into exact halves: 100 each out of 200, 150 each
    // out of 300.
    box.set_separation(0);
    box.set_size({200, 10});
    Control& a = child(box, {50, 10}, true);
    Control& b = child(box, {50, 10}, true);
    EXPECT_EQ(a.size(), Vec2()) << "nothing is laid out before the frame";
    frame();
    EXPECT_EQ(b.rect(), Rect(100, 0, 100, 10));

    box.set_size({300, 10});
    frame();
    EXPECT_EQ(b.rect(), Rect(150, 0, 150, 10));

    // Reordering and freeing move the others.
    box.move_child(b, 0);
    frame();
    EXPECT_EQ(b.rect(), Rect(0, 0, 150, 10));
    // The freed child's half goes to the one left, so a widens from 150 to 300. The reference b is
    // not used after this.
    b.queue_free();
    frame();
    EXPECT_EQ(a.rect(), Rect(0, 0, 300, 10));
}

// No separation is set here, so the height shows the default gap: 40 + 4 + 40 = 84.
TEST_F(BoxTest, BoxOutsideAContainerGrowsToItsMinimum) {
    auto& box = tree.root().add<VBoxContainer>();
    box.set_size({10, 10});
    child(box, {100, 40});
    child(box, {60, 40});
    frame();
    EXPECT_EQ(box.size(), Vec2(100, 84));
}

}  // namespace
}  // namespace dolvere::ui::testing

namespace dolvere::ui::testing {
namespace {

// Changes that reach the layout after it ran: a size flag set by code, and
// minimum sizes that parents hear of once per frame, only when they changed.
TEST_F(BoxTest, LateChangesReachTheLayoutOncePerFrameAndOnlyWhenTheyMatter) {
    auto& box = tree.root().add<HBoxContainer>();
    box.set_size({300, 40});
    Control& left = child(box, {50, 40});
    Control& right = child(box, {50, 40});
    frame();
    // The default gap of 4 puts the second child at 50 + 4. The later figures build on this
    // layout, so a mismatch stops the test.
    ASSERT_EQ(right.rect(), Rect(54, 0, 50, 40));

    right.set_size_flags_horizontal({.expand = true});
    frame();
    EXPECT_EQ(right.rect(), Rect(54, 0, 246, 40)) << "a flag set after layout lays the box out again";

    int heard = 0;
    left.on_minimum_size_changed = [&] { ++heard; };
    for (double w : {60.0, 70.0, 80.0}) left.set_custom_minimum_size({w, 40});
    EXPECT_EQ(heard, 0) << "nothing is told before the layout";
    // 80 + 4 + 50 = 134: the last of the three widths already counts, before any frame.
    EXPECT_EQ(box.minimum_size(), Vec2(134, 40)) << "but what is asked is fresh";
    frame();
    EXPECT_EQ(heard, 1) << "three changes in a frame, told once";
    // The expander starts at 80 + 4 = 84 and gives up the width its neighbour gained: 300 - 84 =
    // 216.
    EXPECT_EQ(right.rect(), Rect(84, 0, 216, 40));

    // What counts is the value when the frame runs, compared with the 80 told before; the detour
    // through 90 goes unheard.
    left.set_custom_minimum_size({90, 40});
    left.set_custom_minimum_size({80, 40});  // back where it was by the end of the frame
    frame();
    EXPECT_EQ(heard, 1) << "no change by the end of the frame, nothing told";
}

}  // namespace
}  // namespace dolvere::ui::testing
