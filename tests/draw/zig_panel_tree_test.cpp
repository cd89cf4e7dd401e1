#include <gtest/gtest.h>

#include <memory>

#include "game/widgets/zig_panel.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace dolvere::widgets {
namespace {

class ZigPanelTree : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ViewMetrics view;
        view.size = {800, 600};
        tree.view_resized(view);
        auto made = std::make_unique<ZigPanel>();
        made->set_rect(Rect(20, 10, 600, 400));
        child = &made->add<ui::Control>();
        panel = &static_cast<ZigPanel&>(tree.root().add_child(std::move(made)));
        tree.flush_layout();
    }
    void paint() {
        ui::CairoCanvas canvas(800, 600);
        tree.paint_on(canvas);
        last = canvas.color_at(320, 210);
    }

    ui::SceneTree tree;
    ZigPanel* panel = nullptr;
    ui::Control* child = nullptr;
    Color last;
};

TEST_F(ZigPanelTree, LaysItsChildOutInsideItsMargins) { EXPECT_EQ(child->rect(), Rect(30, 20, 600 - 60, 400 - 36)); }

TEST_F(ZigPanelTree, RepaintsItsFrameOnlyWhenResizedOrRecoloured) {
    paint();
    paint();
    tree.advance(1.0);
    paint();
    EXPECT_EQ(panel->paint_count(), 1);
    EXPECT_NEAR(last.r, 0x08 / 255.0, 0.01);

    panel->set_size({640, 420});
    paint();
    EXPECT_EQ(panel->paint_count(), 2);

    panel->fill = Color::from_hex(0x204060);
    paint();
    EXPECT_EQ(panel->paint_count(), 3);
    EXPECT_EQ(last.to_hex(), 0x204060u);
}

}  // namespace
}  // namespace dolvere::widgets
