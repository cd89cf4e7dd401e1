#include "ui/button.h"

#include <algorithm>

#include "ui/scene_tree.h"

namespace dolvere::ui {

using platform::Action;
using platform::InputEvent;
using platform::PointerButton;

Button::Button() {
    mouse_filter = MouseFilter::stop;
    focus_mode = FocusMode::all;
    _text.align = Align::center;
    _text.valign = VAlign::center;
    _colors.fill(Color{1.0, 1.0, 1.0, 1.0});
    _colors[static_cast<std::size_t>(State::disabled)] = Color{0.6, 0.6, 0.6, 1.0};
}

Button::Button(std::string text) : Button() { _text.text = std::move(text); }

const Theme* Button::theme() const { return tree() ? &tree()->theme() : nullptr; }

double Button::text_width() const { return std::max(0.0, size().x - _margins.left - _margins.right); }

void Button::set_text(std::string text) {
    if (text == _text.text) return;
    _text.text = std::move(text);
    _text.changed();
    update_minimum_size();
}

void Button::set_font(std::shared_ptr<Font> font) {
    _text.font = std::move(font);
    _text.changed();
    update_minimum_size();
}

void Button::set_font_size(double size) {
    if (size == _text.font_size) return;
    _text.font_size = size;
    _text.changed();
    update_minimum_size();
}

void Button::set_font_color(State state, Color color) {
    _colors[static_cast<std::size_t>(state)] = color;
    queue_redraw();
}

void Button::set_outline(Color color, double size) {
    _text.outline_color = color;
    _text.outline_size = std::max(0.0, size);
    _text.repaint();
    queue_redraw();
}

void Button::set_autowrap(bool wrap) {
    if (wrap == _text.wrap) return;
    _text.wrap = wrap;
    _text.changed();
    update_minimum_size();
}

void Button::set_alignment(Align align) {
    _text.align = align;
    _text.changed();
    queue_redraw();
}

void Button::set_content_margins(const Margins& margins) {
    _margins = margins;
    _text.changed();
    update_minimum_size();
}

void Button::set_disabled(bool disabled) {
    if (disabled == _disabled) return;
    _disabled = disabled;
    if (disabled) {
        // A disabled button takes no input: a held press ends without action
        // and the keyboard focus goes elsewhere.
        if (_held) {
            _held = false;
            emit_press_ended();
        }
        release_focus();
    }
    status_updated();
}

Button::State Button::state() const {
    if (_disabled) return State::disabled;
    if (_held) return _hovered ? State::hover_pressed : State::pressed;
    if (_hovered) return State::hovered;
    if (has_focus()) return State::focused;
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
            _held = true;
            status_updated();
            emit_press_began();
            return true;
        case InputEvent::Type::pointer_motion:
            return _held;
        case InputEvent::Type::pointer_up: {
            if (!_held || event.button != PointerButton::left) return false;
            _held = false;
            const bool over = Rect(Vec2(), size()).contains(event.position);
            status_updated();
            emit_press_ended();
            // The press may have disabled or freed things on the way.
            if (over && !_disabled) emit_pressed();
            return true;
        }
        case InputEvent::Type::key_down:
            if (event.action != Action::accept || event.repeat) return false;
            emit_pressed();
            return true;
        default:
            return false;
    }
}

void Button::pointer_cancelled() {
    if (!_held) return;
    _held = false;
    status_updated();
    emit_press_ended();
}

Vec2 Button::content_minimum_size() const {
    const Vec2 text = _text.minimum_size(theme(), text_width());
    return text + Vec2(_margins.left + _margins.right, _margins.top + _margins.bottom);
}

void Button::resized() {
    if (_text.wrap && size().x != _wrapped_width) {
        _wrapped_width = size().x;
        update_minimum_size();
    }
}

void Button::entered_tree() {
    Control::entered_tree();
    _text.changed();
    update_minimum_size();
}

void Button::exiting_tree() {
    Control::exiting_tree();
    _hovered = false;
    _held = false;
    _text.release_picture();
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
void Button::focus_exited() { status_updated(); }

Rect Button::text_area() const {
    return Rect(_margins.left, _margins.top, text_width(), std::max(0.0, size().y - _margins.top - _margins.bottom));
}

std::vector<Rect> Button::text_line_boxes() {
    std::vector<Rect> boxes;
    const Rect area = text_area();
    const std::optional<Vec2> origin = _text.origin(theme(), area);
    const TextLayout* l = _text.layout(theme(), area.size.x);
    if (!origin || !l || _text.text.empty()) return boxes;
    for (const TextLine& line : l->lines) {
        boxes.emplace_back(*origin + Vec2(line.x, line.baseline - l->ascent), Vec2(line.width, l->ascent + l->descent));
    }
    return boxes;
}

void Button::draw(Canvas& canvas) { _text.paint(canvas, theme(), text_area(), current_font_color()); }

}  // namespace dolvere::ui
