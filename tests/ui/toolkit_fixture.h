/*
 * Lets a test drive a SceneTree without a window: the shorthands build input events and hand them
 * to the tree at once, while time moves only when frame is called. Timers, updates and deferred
 * calls therefore wait for a frame, but input does not. gtest builds a new fixture for each test,
 * so no tree state is carried over.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input_event.h"
#include "ui/canvas_test_support.h"
#include "ui/scene_tree.h"
#include "ui/text/font.h"

namespace dolvere::ui::testing {

using platform::Action;
using platform::InputEvent;

// A scene tree with a 1280 x 720 view and shorthands for input.
class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() { tree.view_resized(platform::ViewMetrics{}); }

    void move(Vec2 at, bool touch = false) { pointer(InputEvent::Type::pointer_motion, at, touch); }
    void press(Vec2 at, bool touch = false) { pointer(InputEvent::Type::pointer_down, at, touch); }
    void release(Vec2 at, bool touch = false) { pointer(InputEvent::Type::pointer_up, at, touch); }
    void click(Vec2 at) {
        // The motion comes first, so the tree knows the pointer is there before the press.
        move(at);
        press(at);
        release(at);
    }
    void wheel(Vec2 at, double notches) {
        InputEvent e = InputEvent::pointer(InputEvent::Type::wheel, at, platform::PointerButton::none);
        e.wheel = {0.0, notches};
        tree.handle_event(e);
    }
    void key(Action action, std::int32_t keycode = platform::key::unknown) {
        tree.handle_event(InputEvent::key_press(keycode, action));
    }
    void key_up(Action action, std::int32_t keycode = platform::key::unknown) {
        InputEvent e = InputEvent::key_press(keycode, action);
        // Made from a press and then retyped, so the release carries the same key code and action.
        e.type = InputEvent::Type::key_up;
        tree.handle_event(e);
    }
    // A key pressed and let go.
    void tap(Action action, std::int32_t keycode = platform::key::unknown) {
        key(action, keycode);
        key_up(action, keycode);
    }
    // One frame of `dt` real seconds, layout included.
    void frame(double dt = 1.0 / 60.0) { tree.advance(dt); }

    SceneTree tree;

private:
    void pointer(InputEvent::Type type, Vec2 at, bool touch) {
        InputEvent e = InputEvent::pointer(type, at);
        e.touch = touch;
        tree.handle_event(e);
    }
};

// The game's body font, placed by the set-up script.
inline std::shared_ptr<Font> body_font() {
    // Loaded once and shared by later calls. A failed load is kept too, as null, so callers must
    // check the result.
    static std::shared_ptr<Font> font = [] {
        auto loaded = text_engine()->load_font(font_path("barlow_condensed_bold.ttf"));
        return loaded.ok() ? loaded.value() : nullptr;
    }();
    return font;
}

}  // namespace dolvere::ui::testing
