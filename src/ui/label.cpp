#include "ui/label.h"

#include <algorithm>
#include <cmath>

#include "ui/scene_tree.h"

namespace dolvere::ui {

Label::Label() { mouse_filter = MouseFilter::ignore; }

Label::Label(std::string text) : Label() { _text.text = std::move(text); }

const Theme* Label::theme() const { return tree() ? &tree()->theme() : nullptr; }

void Label::text_changed() {
    _text.changed();
    update_minimum_size();
}

void Label::set_text(std::string text) {
    if (text == _text.text) return;
    _text.text = std::move(text);
    text_changed();
}

void Label::set_font(std::shared_ptr<Font> font) {
    _text.font = std::move(font);
    text_changed();
}

void Label::set_font_size(double size) {
    if (size == _text.font_size) return;
    _text.font_size = size;
    text_changed();
}

void Label::set_font_color(Color color) {
    _color = color;
    _color_set = true;
    _text.repaint();
    queue_redraw();
}

void Label::set_outline_color(Color color) {
    _text.outline_color = color;
    _text.repaint();
    queue_redraw();
}

void Label::set_outline_size(double size) {
    _text.outline_size = std::max(0.0, size);
    _text.repaint();
    queue_redraw();
}

void Label::set_autowrap(bool wrap) {
    if (wrap == _text.wrap) return;
    _text.wrap = wrap;
    text_changed();
}

void Label::set_alignment(Align align) {
    _text.align = align;
    _text.changed();
    queue_redraw();
}

void Label::set_vertical_alignment(VAlign align) {
    _text.valign = align;
    _text.repaint();
    queue_redraw();
}

void Label::set_max_lines(int lines) {
    _text.max_lines = std::max(0, lines);
    text_changed();
}

void Label::set_visible_characters(int count) {
    count = std::max(-1, count);
    if (count == _text.visible_characters) return;
    _text.visible_characters = count;
    _text.repaint();
    queue_redraw();
}

int Label::character_count() {
    const TextLayout* l = layout();
    return l ? l->character_count : 0;
}

double Label::visible_ratio() const {
    if (_text.visible_characters < 0) return 1.0;
    const TextLayout* l = _text.layout(theme(), size().x);
    if (!l || l->character_count == 0) return 1.0;
    return std::min(1.0, static_cast<double>(_text.visible_characters) / l->character_count);
}

void Label::set_visible_ratio(double ratio) {
    if (ratio >= 1.0) {
        set_visible_characters(-1);
        return;
    }
    set_visible_characters(static_cast<int>(std::floor(std::max(0.0, ratio) * character_count())));
}

const TextLayout* Label::layout() { return _text.layout(theme(), size().x); }

int Label::line_count() {
    const TextLayout* l = layout();
    return l ? static_cast<int>(l->lines.size()) : 0;
}

Vec2 Label::content_minimum_size() const { return _text.minimum_size(theme(), size().x); }

void Label::resized() {
    // A wrapped text is as tall as its width makes it.
    if (_text.wrap && size().x != _wrapped_width) {
        _wrapped_width = size().x;
        update_minimum_size();
    }
}

void Label::entered_tree() {
    Control::entered_tree();
    // The theme's font may be what this label lays out with.
    text_changed();
}

void Label::exiting_tree() {
    Control::exiting_tree();
    _text.release_picture();
}

void Label::draw(Canvas& canvas) {
    const Color fill = _color_set ? _color : (tree() ? tree()->theme().default_font_color : _color);
    _text.paint(canvas, theme(), Rect(Vec2(), size()), fill);
}

}  // namespace dolvere::ui
