#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace dolvere::platform {

// Key codes are SDL's values (printable keys are their character: '1' is 0x31),
// so the toolkit and the game never include SDL to name a key. The platform
// checks each against SDL when it builds.
namespace key {
inline constexpr std::int32_t unknown = 0;
inline constexpr std::int32_t enter = '\r';
inline constexpr std::int32_t escape = 0x1B;
inline constexpr std::int32_t backspace = '\b';
inline constexpr std::int32_t tab = '\t';
inline constexpr std::int32_t space = ' ';
inline constexpr std::int32_t digit_1 = '1';
inline constexpr std::int32_t digit_2 = '2';
inline constexpr std::int32_t digit_3 = '3';
inline constexpr std::int32_t digit_4 = '4';
inline constexpr std::int32_t scancode_mask = 1 << 30;
inline constexpr std::int32_t f11 = 68 | scancode_mask;
inline constexpr std::int32_t right = 79 | scancode_mask;
inline constexpr std::int32_t left = 80 | scancode_mask;
inline constexpr std::int32_t down = 81 | scancode_mask;
inline constexpr std::int32_t up = 82 | scancode_mask;
inline constexpr std::int32_t keypad_enter = 88 | scancode_mask;
inline constexpr std::int32_t keypad_1 = 89 | scancode_mask;
inline constexpr std::int32_t keypad_4 = 92 | scancode_mask;
inline constexpr std::int32_t android_back = 270 | scancode_mask;  // SDLK_AC_BACK
}  // namespace key

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool gui = false;
    constexpr bool operator==(const Modifiers&) const = default;
};

// What a key or a game-controller button means to the game, decided once by
// the platform so every screen agrees on it.
enum class Action : std::uint8_t {
    none,
    accept,      // Enter, keypad Enter, Space, controller A
    cancel,      // Escape, controller B
    focus_next,  // Tab
    focus_prev,  // Shift+Tab
    focus_left,  // arrows, controller d-pad
    focus_right,
    focus_up,
    focus_down,
    // The keys 1 to 4 choose answers: the top-row key by its position (so a
    // French layout needs no Shift) or the keypad's, without Ctrl, Alt or
    // the system key.
    choose_1,
    choose_2,
    choose_3,
    choose_4,
};

// 0 to 3 for the actions that choose an answer, -1 for the others.
constexpr int choice_of(Action action) {
    switch (action) {
        case Action::choose_1: return 0;
        case Action::choose_2: return 1;
        case Action::choose_3: return 2;
        case Action::choose_4: return 3;
        default: return -1;
    }
}

enum class PointerButton : std::uint8_t { none, left, middle, right };

struct InputEvent {
    enum class Type : std::uint8_t {
        pointer_motion,
        pointer_down,
        pointer_up,
        wheel,
        key_down,
        key_up,
        back_request,   // the system's back gesture or key (handhelds)
        close_request,  // the window's close button
        pointer_left,   // the pointer left the window
    };

    Type type = Type::pointer_motion;

    // Pointer events, in view units. Finger events arrive as the pointer with
    // `touch` set.
    Vec2 position;
    PointerButton button = PointerButton::none;
    bool touch = false;
    Vec2 wheel;  // +y scrolls content up (towards the start)

    // Key events: the physical key (SDL scancode), the produced key (SDL
    // keycode), modifiers, auto-repeat, and the action they stand for.
    std::int32_t scancode = 0;
    std::int32_t keycode = key::unknown;
    Modifiers modifiers;
    bool repeat = false;
    Action action = Action::none;

    static InputEvent pointer(Type type, Vec2 at, PointerButton b = PointerButton::left) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = b;
        return e;
    }
    static InputEvent key_press(std::int32_t keycode, Action action = Action::none, Modifiers m = {}) {
        InputEvent e;
        e.type = Type::key_down;
        e.keycode = keycode;
        e.action = action;
        e.modifiers = m;
        return e;
    }
};

}  // namespace dolvere::platform
