#include <gtest/gtest.h>

#include <memory>

#include "game/draw/palette.h"
#include "game/widgets/zig_panel.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"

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

// The content, and what a scroll area shows beyond it, stays inside the
// frame's inner line (2 units wide, 13 inside the body).
TEST_F(ZigPanelTree, LaysItsChildOutInsideTheInnerLine) {
    EXPECT_EQ(child->rect(), Rect(30, 22, 600 - 69, 400 - 54));
    const Rect inner_line = ZigPanel::body_rect({600, 400}).grown(-13.0 - 1.0);
    const Rect shown = child->rect();
    const Rect reach(shown.position - ZigPanel::CONTENT_OVERFLOW, shown.size + ZigPanel::CONTENT_OVERFLOW * 2.0);
    EXPECT_GT(reach.left(), inner_line.left());
    EXPECT_GT(reach.top(), inner_line.top());
    EXPECT_LT(reach.right(), inner_line.right());
    EXPECT_LT(reach.bottom(), inner_line.bottom());
}

// A 600 x 500 panel holding a scroll area over one plain control.
class ZigPanelScroll : public ::testing::Test {
protected:
    ZigPanelScroll() {
        platform::ViewMetrics view;
        view.size = {600, 500};
        tree.view_resized(view);
        auto made = std::make_unique<ZigPanel>();
        made->set_rect(Rect(0, 0, 600, 500));
        scroll = &made->add<ui::ScrollArea>();
        content = &scroll->add<ui::Control>();
        panel = &static_cast<ZigPanel&>(tree.root().add_child(std::move(made)));
    }
    ui::SceneTree tree;
    ZigPanel* panel = nullptr;
    ui::ScrollArea* scroll = nullptr;
    ui::Control* content = nullptr;
};

// A fitted panel's frame follows a scroll area's content, between its
// minimum and the whole panel, centred; the content lies inside it.
TEST_F(ZigPanelScroll, AShortContentGetsAShorterCentredFrame) {
    struct Case {
        double content;
        bool fit;
        Rect frame;
    };
    const Case cases[] = {
        {100, false, Rect(0, 0, 600, 500)},   // not fitted: the whole panel
        {100, true, Rect(0, 120, 600, 260)},  // short: the minimum, centred
        {300, true, Rect(0, 73, 600, 354)},   // the content and the margins
        {900, true, Rect(0, 0, 600, 500)},    // tall: the whole panel, scrolling
    };
    for (const Case& c : cases) {
        content->set_custom_minimum_size({0, c.content});
        panel->set_fit_content(c.fit);
        tree.flush_layout();
        EXPECT_EQ(panel->frame_rect(), c.frame) << c.content << (c.fit ? " fitted" : "");
        EXPECT_EQ(scroll->rect().top(), c.frame.top() + ZigPanel::MARGIN_TOP) << c.content;
        EXPECT_EQ(scroll->rect().bottom(), c.frame.bottom() - ZigPanel::MARGIN_BOTTOM) << c.content;
    }
}

// Content scrolled away at an edge fades into the panel there; at the top
// of the content nothing fades above it.
TEST_F(ZigPanelScroll, ScrolledContentFadesAtTheEdgeItRunsOn) {
    content->set_custom_minimum_size({0, 2000});
    content->on_draw = [this](ui::Canvas& c) { c.fill_rect(Rect(Vec2(), content->size()), draw::WHITE); };
    tree.flush_layout();
    auto probe = [this](double y) {
        ui::CairoCanvas canvas(600, 500);
        tree.paint_on(canvas);
        return canvas.color_at(200, static_cast<int>(y));
    };
    const double top = ZigPanel::MARGIN_TOP + 1, bottom = 500 - ZigPanel::MARGIN_BOTTOM - 1;
    EXPECT_GT(probe(top).r, 0.9) << "nothing above: no fade";
    EXPECT_LT(probe(bottom).r, 0.2) << "more below: faded";
    scroll->set_scroll(500);
    EXPECT_LT(probe(top).r, 0.2);
    EXPECT_GT(probe(250).r, 0.9) << "the middle stays clear";
}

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
