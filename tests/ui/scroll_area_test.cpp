#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/canvas_cairo.h"
#include "ui/scroll_area.h"

namespace dolvere::ui::testing {
namespace {

class ScrollTest : public ToolkitTest {
protected:
    ScrollTest() {
        area.set_position({100, 100});
        area.set_size({400, 200});
        list.set_separation(10);
    }
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            Button& b = list.add<Button>();
            b.set_custom_minimum_size({0, 40});
            b.on_pressed = [this, i] { pressed.push_back(i); };
            buttons.push_back(&b);
        }
        frame();
    }
    ScrollArea& area = tree.root().add<ScrollArea>();
    VBoxContainer& list = area.add<VBoxContainer>();
    std::vector<Button*> buttons;
    std::vector<int> pressed;
};

// A full-width child zoomed about its centre keeps its ends: the area clips
// only where its content scrolls, above and below (past a few units).
TEST_F(ScrollTest, AZoomedChildKeepsItsEndsButScrolledContentIsHidden) {
    fill(8);
    Button& first = *buttons.front();
    first.set_pivot(first.size() * 0.5);
    first.set_scale({1.03, 1.03});
    first.on_draw = [&first](Canvas& c) { c.fill_rect(Rect(Vec2(), first.size()), Color{1, 0, 0, 1}); };
    buttons[7]->on_draw = [b = buttons[7]](Canvas& c) { c.fill_rect(Rect(Vec2(), b->size()), Color{0, 1, 0, 1}); };
    frame();
    CairoCanvas canvas(600, 400);
    tree.paint_on(canvas);
    // 1.5% of its width past each end: past the area's left edge.
    const Rect zoomed = first.global_bounds();
    ASSERT_LT(zoomed.left(), 100 - 4);
    EXPECT_EQ(canvas.color_at(static_cast<int>(zoomed.left()) + 1, 120).to_hex(), 0xff0000u);
    EXPECT_EQ(canvas.color_at(static_cast<int>(zoomed.left()) - 2, 120).a, 0.0);
    // The last button lies below the area: none of it shows past the overflow.
    for (int y = 300 + static_cast<int>(ScrollArea::END_OVERFLOW) + 1; y < 400; ++y) {
        EXPECT_EQ(canvas.color_at(300, y).a, 0.0) << y;
    }
}

TEST_F(ScrollTest, ScrollBarOnlyWhenTheContentIsTaller) {
    fill(3);  // 140 tall
    EXPECT_FALSE(area.is_scroll_bar_visible());
    EXPECT_EQ(list.rect(), Rect(0, 0, 400, 200)) << "the content fills the area's width and height";
    fill(3);  // 290 tall
    EXPECT_TRUE(area.is_scroll_bar_visible());
    EXPECT_EQ(list.size(), Vec2(400 - tree.theme().scroll_bar_width, 290));
    EXPECT_EQ(area.max_scroll(), 90);
}

TEST_F(ScrollTest, WheelScrollsWithinTheLimitsAndPassesOnAtTheEnds) {
    fill(10);               // 490 tall: 290 of scrolling
    wheel({300, 200}, -1);  // over a button: the wheel still reaches the area
    EXPECT_EQ(area.scroll(), tree.theme().scroll_wheel_step);
    for (int i = 0; i < 10; ++i) wheel({300, 200}, -1);
    EXPECT_EQ(area.scroll(), 290);
    EXPECT_EQ(list.position().y, -290);
    area.scroll_to_top();
    EXPECT_EQ(area.scroll(), 0);
    EXPECT_EQ(list.position().y, 0);
}

TEST_F(ScrollTest, DraggingTheContentScrollsAndCancelsThePressUnderneath) {
    fill(10);
    std::vector<std::string> log;
    buttons[1]->on_press_ended = [&] { log.push_back("ended"); };
    // Button 1 spans 50..90 in the content: view y 150..190.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        area.scroll_to_top();
        log.clear();
        press({300, 180}, touch);
        move({300, 170}, touch);  // 10 units: past the threshold
        EXPECT_EQ(log, (std::vector<std::string>{"ended"})) << "the press was taken over";
        move({300, 120}, touch);
        EXPECT_EQ(area.scroll(), 60);
        release({300, 120}, touch);
        EXPECT_TRUE(pressed.empty()) << "a drag never presses";
    }
    // A press that barely moves is still a click.
    press({300, 170});
    move({300, 166});
    release({300, 166});
    EXPECT_EQ(pressed, (std::vector<int>{2})) << "scrolled by 60: button 2 is under the pointer";
}

TEST_F(ScrollTest, ClippedContentOutsideTheWindowIsNotHit) {
    fill(10);
    // Button 6 spans 300..340 in the content: below the window of 0..200.
    EXPECT_EQ(tree.control_at({300, 100 + 310}), nullptr);
    area.set_scroll(200);
    EXPECT_EQ(tree.control_at({300, 100 + 110}), buttons[6]);
}

}  // namespace
}  // namespace dolvere::ui::testing
