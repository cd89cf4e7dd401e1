#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/canvas.h"
#include "ui/text/text_layout.h"

namespace dolvere::ui {

struct Theme;

enum class VAlign { top, center, bottom };

// The text of a label or a button: its style, its layout for the width it
// was last given, and its cached picture. The owner changes the fields and
// calls changed(); the layout and the picture are rebuilt only when needed.
class TextBlock {
public:
    std::string text;
    std::shared_ptr<Font> font;  // none: the theme's default font
    double font_size = 0.0;      // 0 or less: the theme's default size
    Color outline_color{0.0, 0.0, 0.0, 1.0};
    double outline_size = 0.0;
    bool wrap = false;  // at word boundaries; inside a word only when it alone is too wide
    Align align = Align::left;
    VAlign valign = VAlign::top;
    int max_lines = 0;            // 0 keeps every line
    int visible_characters = -1;  // -1 shows all; changing it never re-flows

    // Something that changes the layout changed.
    void changed();
    // Only the picture changed (colour, visible characters).
    void repaint() { _layer.invalidate(); }

    // The layout for a box `width` wide (the width matters only when
    // wrapping); null when there is no font to lay out with.
    const TextLayout* layout(const Theme* theme, double width);
    // The size the text needs: with wrapping, no width of its own and the
    // height of the text wrapped at `width` (unwrapped when width is 0).
    Vec2 minimum_size(const Theme* theme, double width);
    // Where the layout's top-left corner goes inside `area` (null without a
    // font); the lines' own offsets are in the layout.
    std::optional<Vec2> origin(const Theme* theme, const Rect& area);
    // Draws the text inside `area` of the local frame.
    void paint(Canvas& canvas, const Theme* theme, const Rect& area, Color fill);
    // Drops the cached pixels (the owner left the screen).
    void release_picture() { _layer.release(); }

private:
    TextStyle style(const Theme* theme) const;

    std::optional<TextLayout> _layout;
    double _layout_width = -1.0;
    LayerCache _layer;
    Vec2 _layer_origin;
    Color _layer_fill;
    int _layer_visible = -2;
};

}  // namespace dolvere::ui
