#include <gtest/gtest.h>

#include "toolkit_fixture.h"
#include "ui/panel_container.h"

namespace dolvere::ui::testing {
namespace {

using PanelTest = ToolkitTest;

TEST_F(PanelTest, ChildFillsTheInsideOfTheContentMargins) {
    auto& panel = tree.root().add<PanelContainer>();
    panel.set_anchors_full_rect({150, 100, 150, 24});
    panel.set_content_margins({30, 20, 30, 16});
    auto& inside = panel.add<Control>();
    auto& layer = panel.add<Control>();  // a background layer is not laid out
    layer.show_behind_parent = true;
    layer.set_anchors_full_rect();
    inside.set_custom_minimum_size({100, 50});
    frame();
    EXPECT_EQ(inside.rect(), Rect(30, 20, 980 - 60, 596 - 36));
    EXPECT_EQ(layer.rect(), Rect(0, 0, 980, 596));
    EXPECT_EQ(panel.minimum_size(), Vec2(160, 86));

    tree.view_resized(platform::ViewMetrics{{1600, 900}, 1.25});
    frame();
    EXPECT_EQ(inside.rect(), Rect(30, 20, 1300 - 60, 776 - 36));
    EXPECT_EQ(layer.size(), Vec2(1300, 776));
}

// Content wider than the anchored panel widens it; once the content needs
// no more, the panel is back to its anchored size.
TEST_F(PanelTest, AnAnchoredPanelGrowsForItsContentAndShrinksBackAfter) {
    auto& panel = tree.root().add<PanelContainer>();
    panel.set_anchors_full_rect({150, 100, 150, 24});
    auto& inside = panel.add<Control>();
    inside.set_custom_minimum_size({1200, 50});
    frame();
    EXPECT_EQ(panel.size(), Vec2(1200, 596));
    inside.set_custom_minimum_size({100, 50});
    frame();
    EXPECT_EQ(panel.size(), Vec2(980, 596));
}

}  // namespace
}  // namespace dolvere::ui::testing
