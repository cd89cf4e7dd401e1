#pragma once

#include <SDL.h>

#include <optional>

#include "platform/application.h"
#include "platform/input_event.h"

namespace dolvere::platform {

// The meaning of a key press, decided from its produced key, its position and
// the modifiers.
Action action_for_key(SDL_Keycode keycode, Uint16 modifiers, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);
// The meaning of a game-controller button.
Action action_for_controller_button(Uint8 button);
// F11 and Alt+Enter toggle fullscreen; the platform keeps these keys for itself.
bool is_fullscreen_shortcut(const SDL_KeyboardEvent& key);

// Turns SDL events into the game's input events, in view units. Pure apart
// from remembering which finger acts as the pointer, so tests feed it
// synthetic SDL events without a window.
class EventTranslator {
public:
    // The window's size in SDL's window coordinates (points, not pixels on
    // HiDPI screens) and the view the frame shows; the frame covers the
    // whole window.
    void set_window(Vec2 window_points, ViewMetrics view);

    // The input event an SDL event stands for, or none when it means nothing
    // to the game (window management, SDL's mouse events synthesised from
    // touch, a second finger, the fullscreen shortcut).
    std::optional<InputEvent> translate(const SDL_Event& event);

private:
    Vec2 window_to_view(double x, double y) const;
    std::optional<InputEvent> translate_key(const SDL_KeyboardEvent& key) const;
    std::optional<InputEvent> translate_finger(const SDL_TouchFingerEvent& finger);

    Vec2 _window_points{1280.0, 720.0};
    ViewMetrics _view;
    // The finger that acts as the pointer until it lifts; other fingers are
    // ignored so a second touch cannot drag the pointer across the screen.
    std::optional<SDL_FingerID> _pointer_finger;
    SDL_TouchID _pointer_touch = 0;
};

}  // namespace dolvere::platform
