#include "ui/button.h"

#include <algorithm>

#include "ui/scene_tree.h"

namespace dolvere::ui {

using platform::Action;
using platform::InputEvent;
using platform::PointerButton;

Button::Button() : Button(std::string()) {}

Button::Button(std::string text) : TextControl(std::move(text)) {
    mouse_filter = MouseFilter::stop;
    focus_mode = FocusMode::all;
    text_block().align = Align::center;
    text_block().valign = VAlign::center;
    _colors.fill(Color{1.0, 1.0, 1.0, 1.0});
    _colors[static_cast<std::size_t>(State::disabled)] = Color{0.6, 0.6, 0.6, 1.0};
}

void Button::set_font_color(State state, Color color) {
    _colors[static_cast<std::size_t>(state)] = color;
    queue_redraw();
}

void Button::set_disabled(bool disabled) {
    if (disabled == _disabled) return;
    _disabled = disabled;
    if (disabled) {
        // A disabled button takes no input: a held press ends without action
        // and the keyboard focus goes elsewhere.
        if (is_held()) {
            _holder = Holder::none;
            emit_press_ended();
        }
        release_focus();
    }
    status_updated();
}

Button::State Button::state() const {
    if (_disabled) return State::disabled;
    // A key's press fires on release wherever the pointer is: it looks like
    // a press with the pointer over the button.
    if (is_held()) return _hovered || _holder == Holder::key ? State::hover_pressed : State::pressed;
    if (_hovered) return State::hovered;
    if (has_visible_focus()) return State::focused;
    return State::normal;
}

void Button::activate() {
    if (!_disabled) emit_pressed();
}

void Button::emit_pressed() {
    pressed();
    if (on_pressed) on_pressed();
}

void Button::emit_press_began() {
    press_began();
    if (on_press_began) on_press_began();
}

void Button::emit_press_ended() {
    press_ended();
    if (on_press_ended) on_press_ended();
}

void Button::status_updated() {
    status_changed();
    queue_redraw();
}

bool Button::gui_input(const InputEvent& event) {
    if (_disabled) return false;
    switch (event.type) {
        case InputEvent::Type::pointer_down:
            if (event.button != PointerButton::left) return false;
            if (is_held()) return true;  // the key holds it already
            _holder = Holder::pointer;
            status_updated();
            emit_press_began();
            return true;
        case InputEvent::Type::pointer_motion: return _holder == Holder::pointer;
        case InputEvent::Type::pointer_up: {
            if (_holder != Holder::pointer || event.button != PointerButton::left) return false;
            _holder = Holder::none;
            const bool over = Rect(Vec2(), size()).contains(event.position);
            status_updated();
            emit_press_ended();
            // The press may have disabled or freed things on the way.
            if (over && !_disabled) emit_pressed();
            return true;
        }
        case InputEvent::Type::key_down:
            if (event.action != Action::accept) return false;
            // A held key repeating, or a key while the pointer holds: taken, nothing more.
            if (is_held()) return true;
            if (event.repeat) return false;
            _holder = Holder::key;
            status_updated();
            emit_press_began();
            return true;
        case InputEvent::Type::key_up:
            if (event.action != Action::accept || _holder != Holder::key) return false;
            _holder = Holder::none;
            status_updated();
            emit_press_ended();
            if (!_disabled) emit_pressed();
            return true;
        default: return false;
    }
}

void Button::cancel_press() {
    if (!is_held()) return;
    _holder = Holder::none;
    status_updated();
    emit_press_ended();
}

void Button::pointer_cancelled() {
    if (_holder == Holder::pointer) cancel_press();
}

void Button::exiting_tree() {
    TextControl::exiting_tree();
    _hovered = false;
    _holder = Holder::none;
}

void Button::pointer_entered() {
    _hovered = true;
    status_updated();
}

void Button::pointer_exited() {
    _hovered = false;
    status_updated();
}

void Button::focus_entered() { status_updated(); }

void Button::focus_visibility_changed() { status_updated(); }

void Button::focus_exited() {
    // The key's release would go to the control that has the focus now.
    if (_holder == Holder::key) {
        cancel_press();
        return;
    }
    status_updated();
}

}  // namespace dolvere::ui
