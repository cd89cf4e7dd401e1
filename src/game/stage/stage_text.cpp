/*
 * Lays out and paints the stage's text, keeping finished layouts in one map shared by measuring
 * and drawing. Calls that take a string go through layout(), which returns a reference into that
 * map; the draw() that takes a layout does the painting. A later layout() call may empty the map,
 * so a returned reference is for use before the next one.
 */
#include "game/stage/stage_text.h"

#include <cstdio>

#include "game/draw/palette.h"

namespace dolvere::stage {

namespace {

// Quotes and captions change with every trial; the cache is emptied rather
// than allowed to grow with them.
constexpr std::size_t MAX_LAYOUTS = 256;

}  // namespace

StageText::StageText(std::shared_ptr<ui::Font> title, std::shared_ptr<ui::Font> body)
    : _title(std::move(title)), _body(std::move(body)) {}

const ui::TextLayout& StageText::layout(std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                                        double max_width, ui::Align align, int max_lines) {
    char head[96];
    std::snprintf(head, sizeof head, "%p|%.3f|%.3f|%d|%d|", static_cast<const void*>(font.get()), size, max_width,
                  static_cast<int>(align), max_lines);
    // The text goes last, so a '|' inside it can't be mistaken for a field separator. Sizes that
    // agree to three decimals share an entry.
    std::string key = head;
    key.append(text);
    if (auto it = _layouts.find(key); it != _layouts.end()) return it->second;
    // Emptied before the insert, so the reference returned below stays valid: the 257th distinct
    // key leaves a map of one.
    if (_layouts.size() >= MAX_LAYOUTS) _layouts.clear();
    const ui::TextStyle style{font, size};
    return _layouts.emplace(std::move(key), ui::layout_text(text, style, max_width, align, max_lines)).first->second;
}

double StageText::width(std::string_view text, const std::shared_ptr<ui::Font>& font, double size) {
    return layout(text, font, size).size.x;
}

double StageText::space_width(const std::shared_ptr<ui::Font>& font, double size) {
    // The pen position of a glyph that follows one space.
    const ui::TextLayout& laid = layout(" x", font, size);
    const auto& glyphs = laid.lines.front().glyphs;
    // Measured from the line's own x; 0 when shaping gives fewer than two glyphs.
    return glyphs.size() >= 2 ? glyphs[1].position.x - laid.lines.front().x : 0.0;
}

void StageText::draw(ui::Canvas& canvas, const ui::TextLayout& laid, Vec2 baseline_left, const ui::TextPaint& paint) {
    if (laid.lines.empty()) return;
    // Moves the layout up by its first baseline: with a baseline of 24, a point at y 100 puts the
    // origin at 76.
    canvas.draw_text(laid, Vec2(baseline_left.x, baseline_left.y - laid.lines.front().baseline), paint);
}

void StageText::draw(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                     Vec2 baseline_left, const ui::TextPaint& paint) {
    if (!font) return;
    draw(canvas, layout(text, font, size), baseline_left, paint);
}

void StageText::shadowed(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                         Vec2 tp, Vec2 shadow, Color shadow_col, double outline_size, Color fill, double alpha) {
    ui::TextPaint under;
    under.fill = shadow_col.at_alpha(alpha);
    // The shadow goes first so the text covers it; the second draw reuses the same cached layout.
    draw(canvas, text, font, size, tp + shadow, under);
    ui::TextPaint over;
    over.fill = fill.at_alpha(alpha);
    over.outline = draw::BLACK.at_alpha(alpha);
    over.outline_size = outline_size;
    draw(canvas, text, font, size, tp, over);
}

void StageText::outlined(ui::Canvas& canvas, Vec2 p, std::string_view text, double size, Color col,
                         const std::shared_ptr<ui::Font>& font, double width, ui::Align align) {
    const std::shared_ptr<ui::Font>& face = font ? font : _body;
    if (!face) return;
    const ui::TextLayout& laid = layout(text, face, size);
    Vec2 at = p;
    // In a width of 200, a text 120 wide moves right by 40 centred or 80 right-aligned. A wider
    // text gets a negative shift and overhangs.
    if (width >= 0.0) {
        if (align == ui::Align::center) at.x += (width - laid.size.x) / 2.0;
        if (align == ui::Align::right) at.x += width - laid.size.x;
    }
    ui::TextPaint paint;
    paint.fill = col;
    paint.outline = draw::BLACK;
    paint.outline_size = 6.0;
    draw(canvas, laid, at, paint);
}

}  // namespace dolvere::stage
