#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/geometry.h"
#include "ui/canvas.h"
#include "ui/text/font.h"
#include "ui/text/text_layout.h"

namespace dolvere::widgets {

// The one-line texts of a widget that repaints every frame (names, figures,
// captions), each shaped once and kept: a repaint only draws cached glyphs.
// Texts that change while the widget lives (a counting figure) are few and
// short, so nothing is ever dropped.
class LineTexts {
public:
    const ui::TextLayout& layout(std::string_view text, const std::shared_ptr<ui::Font>& font, double size);
    double width(std::string_view text, const std::shared_ptr<ui::Font>& font, double size) {
        return layout(text, font, size).size.x;
    }
    // The text with the left end of its baseline at `baseline_left`.
    void draw(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
              Vec2 baseline_left, const ui::TextPaint& paint);
    // The text centred on x = centre_x, baseline at `baseline`.
    void draw_centred(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                      double centre_x, double baseline, const ui::TextPaint& paint);

    std::size_t size() const { return _layouts.size(); }

private:
    using Key = std::tuple<std::string, const ui::Font*, double>;
    std::map<Key, ui::TextLayout, std::less<>> _layouts;
};

// Paint for a text filled with `fill` and, when `outline_size` > 0, outlined.
ui::TextPaint text_paint(Color fill, Color outline = Color{0.0, 0.0, 0.0, 1.0}, double outline_size = 0.0);

}  // namespace dolvere::widgets
