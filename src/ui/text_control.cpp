/*
 * Connects a block of text to a control: setters store a value and refresh what depends on it.
 * Changes that can alter the text's size go through text_changed(), which drops the layout and
 * updates the minimum size; the others only redraw. Measuring, drawing and line boxes use the same
 * width inside the margins, so they can share one cached layout.
 */
#include "ui/text_control.h"

#include <algorithm>

#include "ui/scene_tree.h"

namespace dolvere::ui {

TextControl::TextControl(std::string text) { _text.text = std::move(text); }

// Null outside a tree, where text without a font of its own has no layout.
const Theme* TextControl::theme() const { return tree() ? &tree()->theme() : nullptr; }

// Margins wider than the control give 0, which the block takes as no wrapping.
double TextControl::text_width() const { return std::max(0.0, size().x - _margins.left - _margins.right); }

void TextControl::text_changed() {
    _text.changed();
    update_minimum_size();
}

void TextControl::set_text(std::string text) {
    if (text == _text.text) return;
    _text.text = std::move(text);
    text_changed();
}

void TextControl::set_font(std::shared_ptr<Font> font) {
    _text.font = std::move(font);
    text_changed();
}

void TextControl::set_font_size(double size) {
    if (size == _text.font_size) return;
    _text.font_size = size;
    text_changed();
}

void TextControl::set_outline_color(Color color) {
    _text.outline_color = color;
    _text.repaint();
    queue_redraw();
}

void TextControl::set_outline_size(double size) {
    _text.outline_size = std::max(0.0, size);
    _text.repaint();
    queue_redraw();
}

void TextControl::set_outline(Color color, double size) {
    set_outline_color(color);
    set_outline_size(size);
}

void TextControl::set_autowrap(bool wrap) {
    if (wrap == _text.wrap) return;
    _text.wrap = wrap;
    text_changed();
}

// Line offsets are stored in the layout, so it must be rebuilt, but the minimum size does not
// depend on them.
void TextControl::set_alignment(Align align) {
    _text.align = align;
    _text.changed();
    queue_redraw();
}

// The block's origin() applies this, so the layout stays valid.
void TextControl::set_vertical_alignment(VAlign align) {
    _text.valign = align;
    _text.repaint();
    queue_redraw();
}

void TextControl::set_max_lines(int lines) {
    _text.max_lines = std::max(0, lines);
    text_changed();
}

void TextControl::set_content_margins(const Margins& margins) {
    _margins = margins;
    text_changed();
}

const TextLayout* TextControl::layout() { return _text.layout(theme(), text_width()); }

int TextControl::line_count() {
    const TextLayout* l = layout();
    return l ? static_cast<int>(l->lines.size()) : 0;
}

Vec2 TextControl::content_minimum_size() const {
    const Vec2 text = _text.minimum_size(theme(), text_width());
    return text + Vec2(_margins.left + _margins.right, _margins.top + _margins.bottom);
}

void TextControl::resized() {
    // A wrapped text is as tall as its width makes it.
    if (_text.wrap && size().x != _wrapped_width) {
        // Stored before the update, so a resize it causes at the same width stops at the check
        // above.
        _wrapped_width = size().x;
        update_minimum_size();
    }
}

void TextControl::entered_tree() {
    Control::entered_tree();
    // The theme's font may be what the text lays out with.
    text_changed();
}

void TextControl::exiting_tree() {
    Control::exiting_tree();
    _text.release_picture();
}

Rect TextControl::text_area() const {
    return Rect(_margins.left, _margins.top, text_width(), std::max(0.0, size().y - _margins.top - _margins.bottom));
}

std::vector<Rect> TextControl::text_line_boxes() {
    std::vector<Rect> boxes;
    const Rect area = text_area();
    const std::optional<Vec2> origin = _text.origin(theme(), area);
    const TextLayout* l = _text.layout(theme(), area.size.x);
    // Empty text still has one laid-out line, which must not yield a box.
    if (!origin || !l || _text.text.empty()) return boxes;
    for (const TextLine& line : l->lines) {
        // With ascent 12, descent 4 and line height 20, the second baseline is 34 and its box runs
        // from 22 to 38 below the origin.
        boxes.emplace_back(*origin + Vec2(line.x, line.baseline - l->ascent), Vec2(line.width, l->ascent + l->descent));
    }
    return boxes;
}

void TextControl::draw(Canvas& canvas) { _text.paint(canvas, theme(), text_area(), text_color()); }

}  // namespace dolvere::ui
