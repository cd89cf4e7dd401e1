#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/grid_container.h"
#include "ui/scroll_area.h"

namespace dolvere::ui::testing {
namespace {

class FocusTest : public ToolkitTest {
protected:
    std::vector<Button*> buttons;
    Button& add_button(Node& parent, Vec2 min = {100, 40}) {
        Button& b = parent.add<Button>();
        b.set_custom_minimum_size(min);
        buttons.push_back(&b);
        return b;
    }
};

TEST_F(FocusTest, TabCyclesOverUsableVisibleButtonsInTreeOrder) {
    auto& box = tree.root().add<VBoxContainer>();
    for (int i = 0; i < 5; ++i) add_button(box);
    buttons[1]->set_disabled(true);
    buttons[3]->hide();
    buttons[4]->focus_mode = FocusMode::click;  // pointer only
    frame();

    key(Action::focus_next);
    EXPECT_EQ(tree.focused(), buttons[0]) << "nothing focused: the first";
    key(Action::focus_next);
    EXPECT_EQ(tree.focused(), buttons[2]);
    key(Action::focus_next);
    EXPECT_EQ(tree.focused(), buttons[0]) << "wraps";
    key(Action::focus_prev);
    EXPECT_EQ(tree.focused(), buttons[2]);
}

TEST_F(FocusTest, ArrowsMoveByGeometry) {
    // A 3 x 2 grid of buttons.
    auto& grid = tree.root().add<GridContainer>();
    grid.set_columns(3);
    for (int i = 0; i < 6; ++i) add_button(grid);
    frame();
    buttons[0]->grab_focus();
    struct Step {
        Action action;
        int expected;
    };
    const Step steps[] = {{Action::focus_right, 1}, {Action::focus_right, 2}, {Action::focus_down, 5},
                          {Action::focus_left, 4},  {Action::focus_up, 1},    {Action::focus_left, 0}};
    for (const Step& s : steps) {
        key(s.action);
        EXPECT_EQ(tree.focused(), buttons[static_cast<std::size_t>(s.expected)]);
    }
    // Nothing further left: the arrow is not used and reaches the game.
    bool unhandled = false;
    tree.on_unhandled_input = [&](const InputEvent&) { return unhandled = true; };
    key(Action::focus_left);
    EXPECT_TRUE(unhandled);
    EXPECT_EQ(tree.focused(), buttons[0]);
}

TEST_F(FocusTest, HiddenOrFreedControlLosesTheFocus) {
    auto& box = tree.root().add<VBoxContainer>();
    auto& row = box.add<HBoxContainer>();
    add_button(row);
    add_button(box);
    frame();
    buttons[0]->grab_focus();
    row.hide();  // an ancestor hides
    EXPECT_EQ(tree.focused(), nullptr);

    buttons[1]->grab_focus();
    buttons[1]->queue_free();
    EXPECT_EQ(tree.focused(), nullptr) << "at once, not at the end of the frame";
    frame();
    key(Action::focus_next);
    EXPECT_EQ(tree.focused(), nullptr) << "the hidden row's button is not reachable";
}

TEST_F(FocusTest, KeysGoToTheFocusedControlThenToTheGame) {
    std::vector<int> seen;
    struct Eater : Button {
        bool gui_input(const InputEvent& e) override { return e.keycode == '1'; }
    };
    auto& b = tree.root().add<Eater>();
    b.grab_focus();
    tree.on_unhandled_input = [&](const InputEvent& e) {
        seen.push_back(e.keycode);
        return true;
    };
    key(Action::none, '1');
    key(Action::none, '2');
    key(Action::cancel, platform::key::escape);
    EXPECT_EQ(seen, (std::vector<int>{'2', platform::key::escape}));
}

TEST_F(FocusTest, ScrollAreaFollowsTheFocusOnceLaidOut) {
    auto& area = tree.root().add<ScrollArea>();
    area.set_size({400, 200});
    auto& list = area.add<VBoxContainer>();
    list.set_separation(10);
    for (int i = 0; i < 10; ++i) add_button(list, {0, 40});  // 490 tall
    // Focus before the first layout, as a screen's first focus does.
    tree.call_deferred([&] { buttons[7]->grab_focus(); });
    frame();
    // Button 7 spans 350..390: scrolled so its bottom meets the area's.
    EXPECT_EQ(area.scroll(), 190);
    buttons[2]->grab_focus();  // 100..140, above the window
    frame();
    EXPECT_EQ(area.scroll(), 100);
    buttons[4]->grab_focus();  // 200..240: already in view, no move
    frame();
    EXPECT_EQ(area.scroll(), 100);
}

}  // namespace
}  // namespace dolvere::ui::testing
