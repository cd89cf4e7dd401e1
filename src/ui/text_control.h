#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "ui/control.h"
#include "ui/panel_container.h"
#include "ui/text_block.h"

namespace dolvere::ui {

struct Theme;

// What labels and buttons share: one block of UTF-8 text with its style,
// laid out inside content margins, and a minimum size that follows it. With
// wrapping on, the text has no width of its own and is as tall as the
// control's width makes it (so a narrower control grows taller). The colour
// the text is painted in is the subclass's.
class TextControl : public Control {
public:
    const std::string& text() const { return _text.text; }
    void set_text(std::string text);

    // None: the theme's default font.
    const std::shared_ptr<Font>& font() const { return _text.font; }
    void set_font(std::shared_ptr<Font> font);
    // 0 or less: the theme's default size.
    double font_size() const { return _text.font_size; }
    void set_font_size(double size);
    Color outline_color() const { return _text.outline_color; }
    void set_outline_color(Color color);
    double outline_size() const { return _text.outline_size; }
    void set_outline_size(double size);
    void set_outline(Color color, double size);

    bool autowrap() const { return _text.wrap; }
    void set_autowrap(bool wrap);
    Align alignment() const { return _text.align; }
    void set_alignment(Align align);
    VAlign vertical_alignment() const { return _text.valign; }
    void set_vertical_alignment(VAlign align);
    int max_lines() const { return _text.max_lines; }
    void set_max_lines(int lines);
    const Margins& content_margins() const { return _margins; }
    void set_content_margins(const Margins& margins);

    // The current layout (null without a font).
    const TextLayout* layout();
    int line_count();
    // Each line of the text as laid out now, in the control's own frame: from
    // its left end to its right one, from the face's ascent above the
    // baseline to its descent below.
    std::vector<Rect> text_line_boxes();

    void draw(Canvas& canvas) override;

protected:
    explicit TextControl(std::string text);

    // The colour the text is painted in now.
    virtual Color text_color() const = 0;

    const Theme* theme() const;
    TextBlock& text_block() const { return _text; }
    // The width the text lays out in: the control's, less the margins.
    double text_width() const;
    // Where the text lays out: inside the margins.
    Rect text_area() const;

    Vec2 content_minimum_size() const override;
    void resized() override;
    void entered_tree() override;
    void exiting_tree() override;

private:
    void text_changed();

    mutable TextBlock _text;
    Margins _margins;
    double _wrapped_width = -1.0;
};

}  // namespace dolvere::ui
