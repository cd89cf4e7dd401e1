#pragma once

#include <string>

#include "core/color.h"
#include "ui/text_control.h"

namespace dolvere::ui {

// A block of UTF-8 text in one colour, which can show only its first
// characters (a text typed out) without re-flowing.
class Label : public TextControl {
public:
    Label();
    explicit Label(std::string text);

    Color font_color() const { return _color; }
    void set_font_color(Color color);

    // How much of the text shows; the layout stays that of the whole text.
    int visible_characters() const { return text_block().visible_characters; }
    void set_visible_characters(int count);
    double visible_ratio() const;
    void set_visible_ratio(double ratio);
    int character_count();

protected:
    Color text_color() const override;

private:
    Color _color{1.0, 1.0, 1.0, 1.0};
    bool _color_set = false;
};

}  // namespace dolvere::ui
