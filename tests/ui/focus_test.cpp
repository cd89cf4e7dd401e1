/*
 * Checks where the keyboard focus goes: by tab order, by arrows, when its control disappears, and
 * how a scroll area follows it. The tests build a small tree of containers, run a frame so that
 * the buttons have their places, then send keys and compare the tree's focused control with the
 * expected button. Keys that no control uses are caught through the tree's unhandled input
 * callback. The later tests state whole screens as tables of single arrow steps, each starting
 * from a button focused afresh, so one wrong step does not upset the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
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
    // Buttons in the order they were added, which the tests use as their numbering. The pointers
    // do not own: the tree does, so an entry must not be used once its button has been freed.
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

    // Only buttons 0 and 2 can be reached by tab, since 1 is disabled, 3 hidden and 4 takes focus
    // by click alone. The sequence is therefore 0, 2, 0 going forward, then 2 again by wrapping
    // backwards from the first.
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
    // Three columns put buttons 0, 1, 2 in the top row and 3, 4, 5 below them, so down from 2 is 5
    // and up from 4 is 1.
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
    // The assignment's value is also the return value, so the callback notes the event and reports
    // it as handled in one go.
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
    // No frame runs between the hide and this check, so the focus has to be dropped within hide()
    // itself.
    EXPECT_EQ(tree.focused(), nullptr);

    buttons[1]->grab_focus();
    buttons[1]->queue_free();
    EXPECT_EQ(tree.focused(), nullptr) << "at once, not at the end of the frame";
    // The queued button may be deleted during this frame, so buttons[1] is not touched after it.
    frame();
    key(Action::focus_next);
    EXPECT_EQ(tree.focused(), nullptr) << "the hidden row's button is not reachable";
}

TEST_F(FocusTest, KeysGoToTheFocusedControlThenToTheGame) {
    std::vector<int> seen;
    // Uses the '1' key and declines the rest. Replacing gui_input also keeps Button's own key
    // handling out of the test, so what reaches the callback depends on this one comparison.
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
    // Each button starts 50 below the one before, so button i spans 50i to 50i + 40, and the list
    // is 10 * 40 + 9 * 10 = 490. For button 7 the bottom at 390 less the area's height of 200
    // gives a scroll of 190.
    for (int i = 0; i < 10; ++i) add_button(list, {0, 40});  // 490 tall
    // Focus before the first layout, as a screen's first focus does.
    tree.call_deferred([&] { buttons[7]->grab_focus(); });
    frame();
    // Button 7 spans 350..390: scrolled so its bottom meets the area's.
    EXPECT_EQ(area.scroll(), 190);
    // At scroll 190 the window shows 190..390. Button 2 lies above it, so the shortest move brings
    // its top to the window's top, scroll 100; the window then shows 100..300, which already holds
    // button 4.
    buttons[2]->grab_focus();  // 100..140, above the window
    frame();
    EXPECT_EQ(area.scroll(), 100);
    buttons[4]->grab_focus();  // 200..240: already in view, no move
    frame();
    EXPECT_EQ(area.scroll(), 100);
}

// Arrows on the shapes the game's screens take, built from the toolkit's
// containers: each step starts from a named button and says where it lands
// ("" when the arrow finds nothing and goes on to the game).
class DirectionTest : public FocusTest {
protected:
    std::map<std::string, Button*> named;

    VBoxContainer& page() {
        auto& list = tree.root().add<VBoxContainer>();
        list.set_rect(Rect(60, 40, 1160, 640));
        list.set_separation(10);
        return list;
    }
    Button& named_button(Node& parent, const std::string& name, Vec2 min = {0, 56}) {
        Button& b = add_button(parent, min);
        named[name] = &b;
        return b;
    }
    static void expanding(Control& c) { c.set_size_flags_horizontal(SizeFlags{true, true}); }
    HBoxContainer& row(Node& parent) {
        auto& r = parent.add<HBoxContainer>();
        r.set_separation(12);
        return r;
    }
    // Two buttons side by side sharing the row, each named.
    void pair(Node& parent, const std::string& left, const std::string& right) {
        auto& r = row(parent);
        expanding(named_button(r, left));
        expanding(named_button(r, right));
    }
    // Takes up height as a heading or text would. It is a plain control with no name, and the
    // walks expect arrows to pass over it.
    void filler(Node& parent, double height) { parent.add<Control>().set_custom_minimum_size({0, height}); }

    struct Step {
        std::string from;
        Action action;
        std::string to;
    };
    // Tries each step on its own: focuses the starting button, sends one arrow and turns the
    // focused control back into a name. The frame comes first because arrows go by geometry, which
    // needs the layout done.
    void walk(const std::vector<Step>& steps) {
        frame();
        for (const Step& s : steps) {
            // Guards the lookup below: operator[] would insert a null pointer for a misspelt name.
            // It ends this walk only, not the test that called it.
            ASSERT_TRUE(named.count(s.from)) << s.from;
            named[s.from]->grab_focus();
            key(s.action);
            const Control* now = tree.focused();
            // Empty means the focus stayed put. "?" remains when it moved to a control without a
            // name or was lost, so neither can pass for an arrow that found nothing.
            std::string landed = now == named[s.from] ? "" : "?";
            for (const auto& [name, b] : named)
                if (b == now && now != named[s.from]) landed = name;
            EXPECT_EQ(landed, s.to) << "from " << s.from << " by " << static_cast<int>(s.action);
        }
    }
};

TEST_F(DirectionTest, TutorialLastPageKeepsRowNeighboursBeforeTheWideButtonBelow) {
    auto& list = page();
    filler(list, 200);  // the heading and the paragraph
    // The two share the row evenly, so both centres are equally far from the middle of the wide
    // button below. Going up from it is a tie, which the walk expects the left one to win.
    pair(list, "previous", "understood");
    named_button(list, "practice");
    walk({
        {"previous", Action::focus_right, "understood"},
        {"understood", Action::focus_left, "previous"},
        {"previous", Action::focus_down, "practice"},
        {"understood", Action::focus_down, "practice"},
        {"practice", Action::focus_up, "previous"},
        {"understood", Action::focus_right, ""},
        {"practice", Action::focus_right, ""},
        {"practice", Action::focus_down, ""},
    });
}

TEST_F(DirectionTest, BoardGoesDownItsCasesAndAcrossToTheirAppeals) {
    auto& list = page();
    filler(list, 40);  // the heading
    for (int i = 1; i <= 4; ++i) {
        auto& r = row(list);
        // The case takes what the appeal leaves: 1160 - 12 - 170 = 978 in rows 1 and 3, and the
        // full 1160 in rows 2 and 4. That is why down from an appeal meets the next case directly,
        // and why both honors and daily have case 4 above them.
        expanding(named_button(r, "case " + std::to_string(i), {0, 96}));
        // Cases 1 and 3 were won: their appeal sits at the row's end.
        if (i % 2 == 1) named_button(r, "appeal " + std::to_string(i), {170, 96});
    }
    filler(list, 30);  // the board's line of totals
    pair(list, "honors", "daily");
    walk({
        {"case 1", Action::focus_down, "case 2"},
        {"case 1", Action::focus_right, "appeal 1"},
        {"appeal 1", Action::focus_left, "case 1"},
        // No appeal on the next row: the case beside, not the far-off daily button.
        {"appeal 1", Action::focus_down, "case 2"},
        {"case 2", Action::focus_right, ""},
        {"case 2", Action::focus_down, "case 3"},
        {"appeal 3", Action::focus_up, "case 2"},
        {"case 4", Action::focus_down, "honors"},
        {"honors", Action::focus_right, "daily"},
        {"daily", Action::focus_left, "honors"},
        {"daily", Action::focus_up, "case 4"},
        {"honors", Action::focus_up, "case 4"},
        {"case 1", Action::focus_up, ""},
    });
}

TEST_F(DirectionTest, RoundStepsThroughItsPiecesInOrder) {
    auto& list = page();
    filler(list, 120);  // the claim, the prosecutor's line and the question
    // A single column of full rows: up and down visit neighbours without skipping, and sideways
    // arrows have nothing to find.
    for (int i = 1; i <= 3; ++i) named_button(list, "piece " + std::to_string(i), {0, 56});
    named_button(list, "true", {0, 54});
    walk({
        {"piece 1", Action::focus_down, "piece 2"},
        {"piece 2", Action::focus_down, "piece 3"},
        {"piece 3", Action::focus_down, "true"},
        {"true", Action::focus_up, "piece 3"},
        {"piece 2", Action::focus_up, "piece 1"},
        {"piece 1", Action::focus_up, ""},
        {"true", Action::focus_down, ""},
        {"piece 2", Action::focus_right, ""},
        {"piece 2", Action::focus_left, ""},
    });
}

}  // namespace
}  // namespace dolvere::ui::testing
