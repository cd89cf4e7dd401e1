/*
 * Lays out, measures, places and paints one piece of text, keeping two caches: the layout and the
 * layer picture drawn from it. Measuring, placing and painting all go through layout(), which
 * rebuilds only after changed() or for another wrap width. A rebuilt layout also invalidates the
 * picture, so the two stay in step.
 */
#include "ui/text_block.h"

#include <cmath>

#include "ui/theme.h"

namespace dolvere::ui {

void TextBlock::changed() {
    _layout.reset();
    _layer.invalidate();
}

TextStyle TextBlock::style(const Theme* theme) const {
    TextStyle s;
    s.font = font ? font : (theme ? theme->default_font : nullptr);
    s.size = font_size > 0.0 ? font_size : (theme ? theme->default_font_size : 16.0);
    return s;
}

// The cache is keyed by width alone: a new text, style or theme is seen only after changed().
// Unwrapped text uses 0, so every width shares one layout. The pointer holds until the next
// rebuild or changed().
const TextLayout* TextBlock::layout(const Theme* theme, double width) {
    const TextStyle s = style(theme);
    if (!s.font) return nullptr;
    const double w = wrap ? std::max(0.0, width) : 0.0;
    if (!_layout || w != _layout_width) {
        _layout = layout_text(text, s, w, align, max_lines);
        _layout_width = w;
        _layer.invalidate();
    }
    return &*_layout;
}

Vec2 TextBlock::minimum_size(const Theme* theme, double width) {
    const TextLayout* l = layout(theme, width);
    if (!l) return {};
    if (wrap) return {0.0, l->size.y};
    return l->size;
}

std::optional<Vec2> TextBlock::origin(const Theme* theme, const Rect& area) {
    const TextLayout* l = layout(theme, area.size.x);
    if (!l) return std::nullopt;
    // An unwrapped layout 80 wide centred in 200 shifts by 60; a wrapped one already fills a
    // positive width, so it shifts by 0 and its lines carry the alignment.
    const double along = align == Align::center ? 0.5 : (align == Align::right ? 1.0 : 0.0);
    const double down = valign == VAlign::center ? 0.5 : (valign == VAlign::bottom ? 1.0 : 0.0);
    return Vec2(area.left() + std::round((area.size.x - l->box_width) * along),
                area.top() + std::round((area.size.y - l->size.y) * down));
}

void TextBlock::paint(Canvas& canvas, const Theme* theme, const Rect& area, Color fill) {
    if (text.empty()) return;
    const std::optional<Vec2> placed = origin(theme, area);
    if (!placed) return;
    const TextLayout* l = layout(theme, area.size.x);
    const Vec2 origin = *placed;
    // Outline changes are not compared here, so they need repaint().
    if (origin != _layer_origin || !(fill == _layer_fill) || visible_characters != _layer_visible) {
        _layer.invalidate();
        _layer_origin = origin;
        _layer_fill = fill;
        _layer_visible = visible_characters;
    }
    // Room for the outline and for glyphs that reach past their line box.
    const double margin = std::ceil(outline_size + l->font_size * 0.35 + 2.0);
    const Rect bounds(origin.x - margin, origin.y - margin, std::max(l->size.x, l->box_width) + 2 * margin,
                      l->size.y + 2 * margin);
    TextPaint p;
    p.fill = fill;
    p.outline = outline_color;
    p.outline_size = outline_size;
    p.visible_characters = visible_characters;
    canvas.draw_layer(_layer, bounds, [&](Canvas& c) { c.draw_text(*l, origin, p); });
}

}  // namespace dolvere::ui
