#pragma once

#include <memory>
#include <string>

#include "core/color.h"
#include "ui/control.h"
#include "ui/text_block.h"

namespace dolvere::ui {

// A block of UTF-8 text. Its minimum size comes from the text: with wrapping
// on, the height of the text wrapped at the label's current width (so a
// narrower label grows taller) and no width of its own.
class Label : public Control {
public:
    Label();
    explicit Label(std::string text);

    const std::string& text() const { return _text.text; }
    void set_text(std::string text);

    // None: the theme's default font.
    const std::shared_ptr<Font>& font() const { return _text.font; }
    void set_font(std::shared_ptr<Font> font);
    // 0 or less: the theme's default size.
    double font_size() const { return _text.font_size; }
    void set_font_size(double size);
    Color font_color() const { return _color; }
    void set_font_color(Color color);
    Color outline_color() const { return _text.outline_color; }
    void set_outline_color(Color color);
    double outline_size() const { return _text.outline_size; }
    void set_outline_size(double size);

    bool autowrap() const { return _text.wrap; }
    void set_autowrap(bool wrap);
    Align alignment() const { return _text.align; }
    void set_alignment(Align align);
    VAlign vertical_alignment() const { return _text.valign; }
    void set_vertical_alignment(VAlign align);
    int max_lines() const { return _text.max_lines; }
    void set_max_lines(int lines);

    // How much of the text shows; the layout stays that of the whole text.
    int visible_characters() const { return _text.visible_characters; }
    void set_visible_characters(int count);
    double visible_ratio() const;
    void set_visible_ratio(double ratio);
    int character_count();

    // The current layout (null without a font).
    const TextLayout* layout();
    int line_count();

    void draw(Canvas& canvas) override;

protected:
    Vec2 content_minimum_size() const override;
    void resized() override;
    void entered_tree() override;
    void exiting_tree() override;

private:
    const Theme* theme() const;
    void text_changed();

    mutable TextBlock _text;
    Color _color{1.0, 1.0, 1.0, 1.0};
    bool _color_set = false;
    double _wrapped_width = -1.0;
};

}  // namespace dolvere::ui
