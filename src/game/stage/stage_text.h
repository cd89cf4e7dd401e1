#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/canvas.h"
#include "ui/text/font.h"
#include "ui/text/text_layout.h"

namespace dolvere::stage {

// Text for the stage's layers. The stage draws the same few texts every
// frame, so their layouts are shaped once and kept.
class StageText {
public:
    StageText(std::shared_ptr<ui::Font> title, std::shared_ptr<ui::Font> body);

    const std::shared_ptr<ui::Font>& title() const { return _title; }
    const std::shared_ptr<ui::Font>& body() const { return _body; }

    // The layout of a text in a face at a size; wrapped to max_width and
    // cut to max_lines when those are above 0.
    const ui::TextLayout& layout(std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                                 double max_width = 0.0, ui::Align align = ui::Align::left, int max_lines = 0);
    double width(std::string_view text, const std::shared_ptr<ui::Font>& font, double size);
    // The advance of one space (a text's measured width leaves trailing
    // spaces out).
    double space_width(const std::shared_ptr<ui::Font>& font, double size);

    // The text with its first baseline starting at `baseline_left`.
    void draw(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
              Vec2 baseline_left, const ui::TextPaint& paint);
    void draw(ui::Canvas& canvas, const ui::TextLayout& layout, Vec2 baseline_left, const ui::TextPaint& paint);

    // The stage's outlined text: a BLACK outline of size 6 under the text in
    // col, at the baseline point p. A width of -1 is unbounded; centred, the
    // text is centred in `width` units from p. The body face when none given.
    void outlined(ui::Canvas& canvas, Vec2 p, std::string_view text, double size, Color col,
                  const std::shared_ptr<ui::Font>& font = nullptr, double width = -1.0,
                  ui::Align align = ui::Align::left);

    // The overlays' shouted text at the baseline point tp: a copy in
    // shadow_col moved by `shadow`, then the text in fill over its BLACK
    // outline of outline_size. `alpha` fades all three.
    void shadowed(ui::Canvas& canvas, std::string_view text, const std::shared_ptr<ui::Font>& font, double size,
                  Vec2 tp, Vec2 shadow, Color shadow_col, double outline_size, Color fill, double alpha = 1.0);

    std::size_t cached_layouts() const { return _layouts.size(); }

private:
    std::shared_ptr<ui::Font> _title;
    std::shared_ptr<ui::Font> _body;
    std::unordered_map<std::string, ui::TextLayout> _layouts;
};

}  // namespace dolvere::stage
