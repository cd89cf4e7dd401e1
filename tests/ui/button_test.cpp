/*
 * Drives one button with pointer, touch and key events and checks what it reports. The fixture's
 * callbacks append a word to a shared log, so comparing the log checks both which notifications
 * came and their order. The log keeps growing through a test unless it is cleared, so later
 * expectations include the earlier entries. The last test instead builds a small screen whose
 * button replaces itself while it is being pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/button.h"

namespace dolvere::ui::testing {
namespace {

class ButtonTest : public ToolkitTest {
protected:
    // The button covers x 100 to 300 and y 100 to 150, so (150, 120) is over it while (400, 400)
    // and (10, 10) are not.
    ButtonTest() {
        button.set_position({100, 100});
        button.set_size({200, 50});
        button.on_pressed = [this] { log.push_back("pressed"); };
        button.on_press_began = [this] { log.push_back("began"); };
        button.on_press_ended = [this] { log.push_back("ended"); };
        button.on_pointer_entered = [this] { log.push_back("enter"); };
        button.on_pointer_exited = [this] { log.push_back("exit"); };
        button.on_focus_entered = [this] { log.push_back("focus in"); };
        button.on_focus_exited = [this] { log.push_back("focus out"); };
    }
    // The tree belongs to the base class and so exists before this initialiser runs; the
    // constructor body can then use the button.
    Button& button = tree.root().add<Button>("OK");
    std::vector<std::string> log;
    using L = std::vector<std::string>;
};

TEST_F(ButtonTest, ReleaseOverTheButtonPresses) {
    move({150, 120});
    press({150, 120});
    EXPECT_EQ(button.state(), Button::State::hover_pressed);
    release({160, 125});
    // The pointer press also takes the focus, after the press has begun, and the hold ends before
    // the action runs.
    EXPECT_EQ(log, (L{"enter", "began", "focus in", "ended", "pressed"}));
    // The button still has the focus here, so hovering takes precedence over it in the reported
    // state.
    EXPECT_EQ(button.state(), Button::State::hovered);
}

TEST_F(ButtonTest, ReleaseOffTheButtonDoesNotPress) {
    move({150, 120});
    press({150, 120});
    move({400, 400});
    EXPECT_EQ(button.state(), Button::State::pressed) << "held, the pointer elsewhere";
    release({400, 400});
    EXPECT_EQ(log, (L{"enter", "began", "focus in", "exit", "ended"}));
    // Coming back after the release does not press either.
    move({150, 120});
    // This release has no press before it, so it must not count as the end of the earlier one.
    release({150, 120});
    EXPECT_EQ(std::count(log.begin(), log.end(), "pressed"), 0);
}

TEST_F(ButtonTest, TouchPressesAndLeavesNoHover) {
    press({150, 120}, true);
    release({150, 120}, true);
    // Without a move first, the touch itself brings the enter, and its release brings the exit,
    // since no pointer stays behind.
    EXPECT_EQ(log, (L{"enter", "began", "focus in", "ended", "pressed", "exit"}));
    EXPECT_FALSE(button.is_hovered());
}

TEST_F(ButtonTest, AcceptHoldsTheFocusedButtonAndPressesOnRelease) {
    tap(Action::accept, platform::key::enter);
    EXPECT_TRUE(log.empty()) << "not focused";
    button.grab_focus();
    key(Action::accept, platform::key::enter);
    EXPECT_EQ(log, (L{"focus in", "began"}));
    EXPECT_TRUE(button.is_held()) << "the key shows the press as the pointer does";
    EXPECT_EQ(button.state(), Button::State::hover_pressed) << "its release presses, as over the button";

    // A held key repeating neither presses nor begins again.
    InputEvent repeat = InputEvent::key_press(platform::key::enter, Action::accept);
    repeat.repeat = true;
    tree.handle_event(repeat);
    key_up(Action::accept, platform::key::enter);
    EXPECT_EQ(log, (L{"focus in", "began", "ended", "pressed"}));
    // The pointer was never over the button, so once the key is up only the focus shows.
    EXPECT_EQ(button.state(), Button::State::focused);
}

TEST_F(ButtonTest, AKeyPressEndsWithoutActionWhenTheFocusMovesAndKeepsThePointerOut) {
    auto& other = tree.root().add<Button>("Autre");
    button.grab_focus();
    key(Action::accept);
    other.grab_focus();  // the release would reach the other button
    key_up(Action::accept);
    // Losing the focus ends the hold first and reports the loss second, with no press in between.
    EXPECT_EQ(log, (L{"focus in", "began", "ended", "focus out"}));
    EXPECT_FALSE(button.is_held());
    EXPECT_FALSE(other.is_held());

    // Under a key press, the pointer neither takes the press over nor ends it.
    log.clear();
    button.grab_focus();
    key(Action::accept);
    press({150, 120});
    release({150, 120});
    EXPECT_TRUE(button.is_held());
    key_up(Action::accept);
    // The pointer adds entries of its own, such as the enter, so the two words that matter are
    // counted instead of comparing the whole log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "pressed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "began"), 1);
}

TEST_F(ButtonTest, DisabledButtonTakesNoInputAndNoFocus) {
    button.set_disabled(true);
    EXPECT_EQ(button.state(), Button::State::disabled);
    click({150, 120});
    button.grab_focus();
    key(Action::accept);
    EXPECT_EQ(log, (L{"enter"})) << "only the hover notification";
    EXPECT_FALSE(button.has_focus());

    // Disabling takes the focus away and ends a held press without action.
    button.set_disabled(false);
    press({150, 120});
    button.set_disabled(true);
    release({150, 120});
    EXPECT_FALSE(button.has_focus());
    // The leading enter dates from the click on the disabled button: the pointer has stayed over
    // it since, so no second one is logged.
    EXPECT_EQ(log, (L{"enter", "began", "focus in", "ended", "focus out"}));
}

TEST_F(ButtonTest, HidingTheButtonDuringAPressCancelsIt) {
    press({150, 120});
    button.hide();
    release({150, 120});
    // Here the focus goes before the hold ends, the reverse of disabling, and no exit is logged.
    EXPECT_EQ(log, (L{"enter", "began", "focus in", "focus out", "ended"}));
}

TEST_F(ButtonTest, TextColourFollowsTheState) {
    const Color normal = Color::from_hex(0xf5f4f2), held_off = Color::from_hex(0x000000),
                disabled = Color::from_hex(0x8a86a0);
    for (auto s : {Button::State::normal, Button::State::hovered, Button::State::focused, Button::State::hover_pressed})
        button.set_font_color(s, normal);
    // Only the state held with the pointer elsewhere gets this colour, so reading it back proves
    // that moving off changed the state.
    button.set_font_color(Button::State::pressed, held_off);
    button.set_font_color(Button::State::disabled, disabled);
    EXPECT_EQ(button.current_font_color(), normal);
    move({150, 120});
    press({150, 120});
    EXPECT_EQ(button.current_font_color(), normal);
    move({10, 10});
    EXPECT_EQ(button.current_font_color(), held_off);
    release({10, 10});
    button.set_disabled(true);
    EXPECT_EQ(button.current_font_color(), disabled);
}

TEST_F(ButtonTest, MinimumSizeIsTheContentMarginsRaisedByTheCustomMinimum) {
    button.set_content_margins({30, 8, 30, 8});
    // Left and right margins make 30 + 30 = 60; the custom minimum can only raise this, as 46 does
    // for the height, where the margins give 8 + 8 = 16.
    EXPECT_EQ(button.minimum_size().x, 60);
    button.set_custom_minimum_size({0, 46});
    EXPECT_EQ(button.minimum_size().y, 46);
}

TEST_F(ButtonTest, APressedButtonCanFreeItsOwnScreen) {
    auto& screen = tree.root().add<VBoxContainer>();
    screen.set_size({400, 300});
    auto& own = screen.add<Button>("SUITE");
    own.set_custom_minimum_size({0, 46});
    bool rebuilt = false;
    own.on_pressed = [&] {
        // The controller's screen change: clear the list, build the next one.
        screen.free_children();
        screen.add<Button>("NEXT").set_custom_minimum_size({0, 46});
        // Writes to the button from inside its own callback, after its parent was cleared, so
        // deletion has to wait until the callback has returned.
        own.set_text("still here");  // the button is not deleted yet
        rebuilt = true;
    };
    // The button gets its place and size only from a layout; before this frame the click at (200,
    // 20) would have nothing to hit.
    frame();
    click({200, 20});
    EXPECT_TRUE(rebuilt);
    frame();
    // Stops the test on a wrong count, because the lines below read child 0 and cast it to a
    // button.
    ASSERT_EQ(screen.child_count(), 1u);
    EXPECT_EQ(static_cast<Button&>(screen.child(0)).text(), "NEXT");
    // The new button sits where the old one was and works.
    EXPECT_EQ(tree.control_at({200, 20}), &screen.child(0));
}

}  // namespace
}  // namespace dolvere::ui::testing
