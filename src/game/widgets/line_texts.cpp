/*
 * Shapes one-line texts and paints them from a cache. Drawing and measuring both go through
 * layout(), so centring a text, which needs its width first, still shapes it only once.
 */
#include "game/widgets/line_texts.h"

namespace dolvere::widgets {

const ui::TextLayout& LineTexts::layout(std::string_view text, const std::shared_ptr<ui::Font>& font, double size) {
    // The font counts by its address. Colour and outline belong to the paint, so changing them
    // reuses the layout.
    Key key{std::string(text), font.get(), size};
    auto found = _layouts.find(key);
    if (found == _layouts.end()) {
        found = _layouts.emplace(std::move(key), ui::layout_text(text, ui::TextStyle{font, size})).first;
    }
    // Adding to a std::map moves no entries, so references returned earlier stay valid.
    return found->second;
}

void LineTexts::draw(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                     Vec2 baseline_left, const ui::TextPaint& paint) {
    if (!font) return;
    const ui::TextLayout& l = layout(text, font, size);
    // Moves up by the first line's baseline, as callers give the baseline and not the top.
    canvas.draw_text(l, Vec2(baseline_left.x, baseline_left.y - l.lines.front().baseline), paint);
}

void LineTexts::draw_centred(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font,
                             double size, double centre_x, double baseline, const ui::TextPaint& paint) {
    if (!font) return;
    const double w = width(text, font, size);
    draw(canvas, text, font, size, Vec2(centre_x - w / 2.0, baseline), paint);
}

ui::TextPaint text_paint(Color fill, Color outline, double outline_size) {
    ui::TextPaint paint;
    paint.fill = fill;
    paint.outline = outline;
    paint.outline_size = outline_size;
    return paint;
}

}  // namespace dolvere::widgets
