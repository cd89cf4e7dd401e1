/*
 * Turns raw SDL events into the game's InputEvent values and drops those that mean nothing to it.
 * translate() switches on the event type and hands keys to translate_key() and fingers to
 * translate_finger(), while mouse, wheel, controller and window events are finished in place.
 * Positions come out in view units, so set_window() has to be given the current window and view
 * sizes before positions are right. The only memory between events is those sizes and the finger
 * that currently acts as the pointer. Key and button meanings come from free functions that hold
 * no state.
 */
#include "platform/event_translator.h"

namespace dolvere::platform {

namespace {

// Each KMOD mask used here covers both the left and the right key, so either one sets the flag.
Modifiers modifiers_of(Uint16 mod) {
    Modifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    m.gui = (mod & KMOD_GUI) != 0;
    return m;
}

// Buttons beyond these three come back as none, which translate() takes as a reason to drop the
// event.
PointerButton button_of(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return PointerButton::left;
        case SDL_BUTTON_MIDDLE: return PointerButton::middle;
        case SDL_BUTTON_RIGHT: return PointerButton::right;
        default: return PointerButton::none;
    }
}

// The keys the game names without SDL are SDL's own.
static_assert(key::enter == SDLK_RETURN && key::escape == SDLK_ESCAPE && key::backspace == SDLK_BACKSPACE &&
              key::tab == SDLK_TAB && key::space == SDLK_SPACE);
static_assert(key::digit_1 == SDLK_1 && key::digit_2 == SDLK_2 && key::digit_3 == SDLK_3 && key::digit_4 == SDLK_4);
static_assert(key::scancode_mask == SDLK_SCANCODE_MASK && key::f11 == SDLK_F11 && key::right == SDLK_RIGHT &&
              key::left == SDLK_LEFT && key::down == SDLK_DOWN && key::up == SDLK_UP);
static_assert(key::keypad_enter == SDLK_KP_ENTER && key::keypad_1 == SDLK_KP_1 && key::keypad_4 == SDLK_KP_4 &&
              key::android_back == SDLK_AC_BACK);

// Which answer a key chooses: 0 to 3, or -1.
int choice_of_key(SDL_Keycode keycode, SDL_Scancode scancode) {
    // The number row is matched by position, so it also works on layouts where those keys give
    // other characters without Shift. A caller that passes only SDLK_1 and leaves the scancode
    // unknown gets no choice.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_4) return scancode - SDL_SCANCODE_1;
    // Keypad digits are matched by keycode: SDLK_KP_3 gives 2, the third answer.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_4) return keycode - SDLK_KP_1;
    return -1;
}

}  // namespace

// Choices are tested first, then the fixed keys, so a key in the choice range never reaches the
// switch.
Action action_for_key(SDL_Keycode keycode, Uint16 modifiers, SDL_Scancode scancode) {
    if (const int choice = choice_of_key(keycode, scancode); choice >= 0) {
        // Ctrl, Alt or Gui with a digit is not an answer. Shift is let through, since some layouts
        // need it to type digits.
        if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return Action::none;
        // Relies on choose_1 to choose_4 being consecutive in Action: a choice of 2 becomes
        // choose_1 + 2.
        return static_cast<Action>(static_cast<int>(Action::choose_1) + choice);
    }
    switch (keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return Action::accept;
        case SDLK_ESCAPE: return Action::cancel;
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? Action::focus_prev : Action::focus_next;
        case SDLK_LEFT: return Action::focus_left;
        case SDLK_RIGHT: return Action::focus_right;
        case SDLK_UP: return Action::focus_up;
        case SDLK_DOWN: return Action::focus_down;
        default: return Action::none;
    }
}

// Buttons not listed give none, and translate() then sends no event at all. Keys differ: they are
// sent on even without an action.
Action action_for_controller_button(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Action::accept;
        case SDL_CONTROLLER_BUTTON_B: return Action::cancel;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::focus_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::focus_right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::focus_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::focus_down;
        default: return Action::none;
    }
}

// Looks only at the key and modifiers, not at whether it went down or up, so callers that act on
// the shortcut must check the type themselves.
bool is_fullscreen_shortcut(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    if (sym == SDLK_F11) return (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    // Alt is required and Ctrl or Gui rules it out, so Ctrl+Alt+Enter stays an ordinary key for
    // the game.
    return enter && (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_GUI));
}

void EventTranslator::set_window(Vec2 window_points, ViewMetrics view) {
    // A zero or negative side becomes 1, because window_to_view() divides by these values.
    _window_points = Vec2(window_points.x > 0 ? window_points.x : 1.0, window_points.y > 0 ? window_points.y : 1.0);
    _view = view;
}

// Scales each axis on its own: with a window 1280 wide and a view 1920 wide, x = 640 becomes 960.
// The result is not clamped, so a point outside the window stays outside the view.
Vec2 EventTranslator::window_to_view(double x, double y) const {
    return {x / _window_points.x * _view.size.x, y / _window_points.y * _view.size.y};
}

std::optional<InputEvent> EventTranslator::translate(const SDL_Event& event) {
    InputEvent out;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger events are translated
            // themselves, so passing these too would report one touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEvent::Type::pointer_motion;
            out.position = window_to_view(event.motion.x, event.motion.y);
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const PointerButton b = button_of(event.button.button);
            if (b == PointerButton::none) return std::nullopt;
            out.type =
                event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::pointer_down : InputEvent::Type::pointer_up;
            out.position = window_to_view(event.button.x, event.button.y);
            out.button = b;
            return out;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // With flipped scrolling SDL reports the opposite sign, and this turns it back: a
            // flipped preciseY of -1.5 becomes 1.5.
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            out.type = InputEvent::Type::wheel;
            out.position = window_to_view(event.wheel.mouseX, event.wheel.mouseY);
            // SDL: +y is a turn away from the user, which scrolls towards the start.
            out.wheel = Vec2(event.wheel.preciseX * flip, event.wheel.preciseY * flip);
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return translate_finger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return translate_key(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // A controller event carries only an action, so a button without one would tell the
            // game nothing.
            const Action action = action_for_controller_button(event.cbutton.button);
            if (action == Action::none) return std::nullopt;
            out.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::key_down : InputEvent::Type::key_up;
            out.action = action;
            return out;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                out.type = InputEvent::Type::close_request;
                return out;
            }
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                out.type = InputEvent::Type::pointer_left;
                return out;
            }
            // Resizing, focus changes and other window events are not input.
            return std::nullopt;
        case SDL_QUIT:
            // Only signals raise it: the platform turns off SDL's quit on the
            // last window's close, which arrives as the window event above.
            out.type = InputEvent::Type::close_request;
            return out;
        default: return std::nullopt;
    }
}

std::optional<InputEvent> EventTranslator::translate_key(const SDL_KeyboardEvent& key) const {
    // Tested before anything else, so pressing Alt+Enter does not also reach the game as an
    // accept.
    if (is_fullscreen_shortcut(key)) return std::nullopt;
    InputEvent out;
    if (key.keysym.sym == SDLK_AC_BACK) {
        // The system back request is one event, raised when the key goes down.
        if (key.type != SDL_KEYDOWN || key.repeat) return std::nullopt;
        out.type = InputEvent::Type::back_request;
        return out;
    }
    // Every other key is passed on, even when its action is none, with its codes and modifiers for
    // handlers that need the key itself.
    out.type = key.type == SDL_KEYDOWN ? InputEvent::Type::key_down : InputEvent::Type::key_up;
    out.scancode = key.keysym.scancode;
    // Copied without conversion. The static_asserts above keep the key:: constants equal to SDL's,
    // so the game can compare against them directly.
    out.keycode = key.keysym.sym;
    out.modifiers = modifiers_of(key.keysym.mod);
    out.repeat = key.repeat != 0;
    out.action = action_for_key(key.keysym.sym, key.keysym.mod, key.keysym.scancode);
    return out;
}

std::optional<InputEvent> EventTranslator::translate_finger(const SDL_TouchFingerEvent& finger) {
    InputEvent out;
    out.touch = true;
    out.button = PointerButton::left;
    // SDL gives finger positions as fractions of the window, so the window size is not needed: 0.5
    // across a view 1920 wide is 960.
    out.position = Vec2(finger.x * _view.size.x, finger.y * _view.size.y);
    // Both the finger and its touch device must match. This is worked out before the switch, while
    // a lifting finger is still the remembered one.
    const bool is_pointer = _pointer_finger && *_pointer_finger == finger.fingerId && _pointer_touch == finger.touchId;
    switch (finger.type) {
        case SDL_FINGERDOWN:
            // A finger that lands while another is the pointer stays ignored for its whole touch,
            // even if the first one lifts before it.
            if (_pointer_finger) return std::nullopt;
            _pointer_finger = finger.fingerId;
            _pointer_touch = finger.touchId;
            out.type = InputEvent::Type::pointer_down;
            return out;
        case SDL_FINGERMOTION:
            if (!is_pointer) return std::nullopt;
            out.type = InputEvent::Type::pointer_motion;
            return out;
        case SDL_FINGERUP:
            if (!is_pointer) return std::nullopt;
            // Frees the pointer role for the next finger that goes down. The touch id may stay, as
            // it is compared only while a finger is set.
            _pointer_finger.reset();
            out.type = InputEvent::Type::pointer_up;
            return out;
        default: return std::nullopt;
    }
}

}  // namespace dolvere::platform
