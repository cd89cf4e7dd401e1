/*
 * Tests how the scene tree settles requests and changes that involve the game. Close and back
 * requests go to the game's handler first, and its answer decides whether the tree quits. The
 * second test replaces a screen from inside a button's callback and expects layout, focus and
 * hover to be right after one more frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/box_container.h"
#include "ui/button.h"

namespace dolvere::ui::testing {
namespace {

using SceneTreeTest = ToolkitTest;

TEST_F(SceneTreeTest, CloseQuitsUnlessTheGameTakesItAndBackGoesToTheGame) {
    std::vector<InputEvent::Type> seen;
    bool take_close = true;
    // Returning true means the game has taken the event. Back gets false here and still does not
    // quit; close quits only on false.
    tree.on_unhandled_input = [&](const InputEvent& e) {
        seen.push_back(e.type);
        return e.type == InputEvent::Type::close_request && take_close;
    };
    InputEvent back;
    back.type = InputEvent::Type::back_request;
    tree.handle_event(back);
    EXPECT_FALSE(tree.quit_requested()) << "the game decides what back does";
    InputEvent close;
    close.type = InputEvent::Type::close_request;
    tree.handle_event(close);
    EXPECT_FALSE(tree.quit_requested());
    take_close = false;
    tree.handle_event(close);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SceneTreeTest, AScreenBuiltInACallbackIsLaidOutHoveredAndFocusedByTheSameFrame) {
    // The controller's way: a press clears the list, adds the next screen and
    // defers the first focus; one frame later everything is in place.
    auto& list = tree.root().add<VBoxContainer>();
    list.set_size({400, 300});
    auto& first = list.add<Button>("A");
    first.set_custom_minimum_size({0, 50});
    Button* next_first = nullptr;
    first.on_pressed = [&] {
        // This frees the button whose callback is running, so nothing may use first from here on.
        list.free_children();
        auto& disabled = list.add<Button>("X");
        disabled.set_custom_minimum_size({0, 50});
        disabled.set_disabled(true);
        auto& b = list.add<Button>("B");
        b.set_custom_minimum_size({0, 50});
        next_first = &b;
        // Deferred so that the search runs once the new list is complete; it skips the disabled X
        // and focuses B.
        tree.call_deferred([&] {
            for (const auto& child : list.children())
                if (auto* button = dynamic_cast<Button*>(child.get()); button && !button->is_disabled()) {
                    button->grab_focus();
                    break;
                }
        });
    };
    frame();
    click({200, 60});  // below the first button: nothing
    click({200, 20});
    frame();
    ASSERT_NE(next_first, nullptr);
    // X takes 0 to 50 and the list leaves a gap of 4, so B starts at 54.
    EXPECT_EQ(next_first->rect(), Rect(0, 54, 400, 50));
    EXPECT_TRUE(next_first->has_focus());
    // The pointer rests at (200, 20), over the disabled button now.
    EXPECT_EQ(tree.hovered(), &list.child(0));
}

}  // namespace
}  // namespace dolvere::ui::testing
