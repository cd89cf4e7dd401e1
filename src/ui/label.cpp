/*
 * Adds a colour and a cut-off character count to a text control. The count and the ratio are two
 * views of one value in the text block, where -1 means the whole text.
 */
#include "ui/label.h"

#include <algorithm>
#include <cmath>

#include "ui/theme.h"

namespace dolvere::ui {

Label::Label() : Label(std::string()) {}

Label::Label(std::string text) : TextControl(std::move(text)) { mouse_filter = MouseFilter::ignore; }

void Label::set_font_color(Color color) {
    _color = color;
    _color_set = true;
    text_block().repaint();
    queue_redraw();
}

// A colour set explicitly wins, then the theme's, then the initial white.
Color Label::text_color() const {
    if (_color_set) return _color;
    const Theme* t = theme();
    return t ? t->default_font_color : _color;
}

void Label::set_visible_characters(int count) {
    count = std::max(-1, count);
    if (count == text_block().visible_characters) return;
    text_block().visible_characters = count;
    text_block().repaint();
    queue_redraw();
}

int Label::character_count() {
    const TextLayout* l = layout();
    return l ? l->character_count : 0;
}

double Label::visible_ratio() const {
    const int visible = text_block().visible_characters;
    if (visible < 0) return 1.0;
    const TextLayout* l = text_block().layout(theme(), text_width());
    // Text with no layout or no characters counts as fully shown, which also avoids dividing by
    // zero.
    if (!l || l->character_count == 0) return 1.0;
    return std::min(1.0, static_cast<double>(visible) / l->character_count);
}

void Label::set_visible_ratio(double ratio) {
    if (ratio >= 1.0) {
        // Stored as -1 rather than the current count, so text that grows later still shows whole.
        set_visible_characters(-1);
        return;
    }
    // Rounds down: half of seven characters shows three.
    set_visible_characters(static_cast<int>(std::floor(std::max(0.0, ratio) * character_count())));
}

}  // namespace dolvere::ui
