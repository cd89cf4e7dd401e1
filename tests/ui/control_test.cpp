#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/control.h"

namespace dolvere::ui::testing {
namespace {

// Records the pointer events it receives, in its own frame.
class Probe : public Control {
public:
    std::vector<InputEvent::Type> seen;
    Vec2 last;
    bool consume = true;
    bool gui_input(const InputEvent& e) override {
        seen.push_back(e.type);
        last = e.position;
        return consume;
    }
};

using ControlTest = ToolkitTest;

TEST_F(ControlTest, HitTestingGoesThroughRotationScaleAndPivot) {
    auto& c = tree.root().add<Control>();
    c.set_position({100, 100});
    c.set_size({200, 100});
    c.set_pivot({100, 50});  // centre: turns about (200, 150) in the view
    c.set_rotation(std::numbers::pi / 2);
    c.set_scale({0.5, 0.5});
    // Turned a quarter and halved: now 50 wide and 100 tall about (200, 150).
    struct Case {
        Vec2 at;
        bool inside;
    };
    const Case cases[] = {
        {{200, 150}, true},  {{200, 105}, true},  {{200, 195}, true},  {{180, 150}, true},
        {{230, 150}, false}, {{150, 150}, false}, {{110, 110}, false}, {{290, 190}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.has_point(k.at), k.inside) << k.at.x << "," << k.at.y;
        EXPECT_EQ(tree.control_at(k.at) == &c, k.inside) << k.at.x << "," << k.at.y;
    }
    // Local coordinates come back through the inverse: 40 units above the
    // centre in the view is 80 local units left of it (turned, halved).
    const Vec2 local = c.to_local({200, 110});
    EXPECT_NEAR(local.x, 20.0, 1e-9);
    EXPECT_NEAR(local.y, 50.0, 1e-9);
}

TEST_F(ControlTest, ScaleZeroIsNeverHit) {
    auto& c = tree.root().add<Control>();
    c.set_size({100, 100});
    c.set_scale({0, 0});
    EXPECT_EQ(tree.control_at({0, 0}), nullptr);
}

TEST_F(ControlTest, MouseFiltersDecideWhoIsHitAndWhoHearsTheRest) {
    auto& parent = tree.root().add<Probe>();
    parent.set_size({300, 300});
    auto& child = parent.add<Probe>();
    child.set_position({100, 100});
    child.set_size({100, 100});
    child.consume = false;

    // Stop: an unused press ends at the child.
    press({150, 150});
    EXPECT_EQ(child.seen.size(), 1u);
    EXPECT_TRUE(parent.seen.empty());
    EXPECT_EQ(child.last, Vec2(50, 50));

    // Pass: it goes on to the parent, in the parent's frame.
    child.mouse_filter = MouseFilter::pass;
    press({150, 150});
    EXPECT_EQ(parent.seen.size(), 1u);
    EXPECT_EQ(parent.last, Vec2(150, 150));

    // Ignore: the child is never hit, the parent is.
    child.mouse_filter = MouseFilter::ignore;
    EXPECT_EQ(tree.control_at({150, 150}), &parent);

    // Hidden controls are never hit; later siblings are on top.
    child.mouse_filter = MouseFilter::stop;
    auto& sibling = parent.add<Probe>();
    sibling.set_position({150, 150});
    sibling.set_size({100, 100});
    EXPECT_EQ(tree.control_at({160, 160}), &sibling);
    sibling.hide();
    EXPECT_EQ(tree.control_at({160, 160}), &child);
}

TEST_F(ControlTest, ClippedChildrenAreHitOnlyInsideTheParent) {
    auto& parent = tree.root().add<Control>();
    parent.set_size({100, 100});
    parent.clip_contents = true;
    auto& child = parent.add<Control>();
    child.set_position({50, 50});
    child.set_size({100, 100});
    EXPECT_EQ(tree.control_at({75, 75}), &child);
    EXPECT_EQ(tree.control_at({125, 125}), nullptr);
}

TEST_F(ControlTest, FullRectAnchorsFollowTheParentAndTheView) {
    auto& screen = tree.root().add<Control>();
    screen.set_anchors_full_rect();
    EXPECT_EQ(screen.rect(), Rect(0, 0, 1280, 720));
    auto& panel = screen.add<Control>();
    panel.set_anchors_full_rect({150, 100, 150, 24});
    EXPECT_EQ(panel.rect(), Rect(150, 100, 980, 596));

    // A wider window widens the view; both follow.
    tree.view_resized(platform::ViewMetrics{{1600, 720}, 1.0});
    EXPECT_EQ(screen.size(), Vec2(1600, 720));
    EXPECT_EQ(panel.rect(), Rect(150, 100, 1300, 596));
}

TEST_F(ControlTest, OpacityAndVisibilityOfAncestorsCount) {
    auto& a = tree.root().add<Control>();
    auto& b = a.add<Control>();
    EXPECT_TRUE(b.is_visible_in_tree());
    a.hide();
    EXPECT_TRUE(b.is_visible());
    EXPECT_FALSE(b.is_visible_in_tree());
    b.set_opacity(1.5);
    EXPECT_EQ(b.opacity(), 1.0);
}

TEST_F(ControlTest, ChangesAskForARedrawAndAnIdleTreeAsksForNothing) {
    auto& c = tree.root().add<Control>();
    c.set_size({10, 10});
    frame();
    // Painting clears the request; nothing changes afterwards.
    std::vector<std::uint32_t> pixels(64 * 64);
    platform::PixelFrame f{pixels.data(), 64, 64, 64 * 4, 1.0};
    tree.paint(f);
    frame();
    EXPECT_FALSE(tree.needs_redraw());
    EXPECT_EQ(tree.next_wakeup(), std::nullopt);

    c.set_rotation(0.1);
    EXPECT_TRUE(tree.needs_redraw());
}

}  // namespace
}  // namespace dolvere::ui::testing
