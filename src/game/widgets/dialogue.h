#pragma once

#include <string>

#include "core/color.h"
#include "game/model/cast.h"
#include "game/widgets/band.h"

namespace dolvere::ui {
class Label;
class Node;
}  // namespace dolvere::ui

namespace dolvere::widgets {

// What every band of a screen takes from the settings and the game.
// What every band of a screen takes from the settings and the game.
using DialogueSettings = WidgetContext;

// Font size of a label of nominal size `size`: round(size x 1.3 x text scale).
double label_font_size(double size, double text_scale);

// A label as the screens make them: that font size, the colour, a pure black
// outline 4 wide, wrapped at word boundaries. Added at the end of `parent`.
ui::Label& add_label(ui::Node& parent, std::string text, double size, Color color, double text_scale);

// A panel's heading, the same on every screen: the text in capitals in the
// sheared title face, with the stage cards' black outline. Without fonts it
// is a plain label in capitals.
ui::Label& add_heading(ui::Node& parent, const std::string& text, double size, Color color, double text_scale,
                       draw::Fonts* fonts);

// A band saying `text`, added at the end of `list`: `who` on the plate, the
// speaker's colour and expression, an optional small yellow note under the
// line, and the look drawn (the prosecutor's when `look` is empty). When
// `typing` is set and motion is not reduced, the line types out after 0.15 s
// in min(1.4, 0.014 x its characters) seconds.
Band& dialogue(ui::Node& list, const std::string& who, const std::string& text, Color colour,
               const DialogueSettings& settings, model::Expression expr = model::Expression::smug,
               const std::string& sub = "", bool typing = true, const model::Look& look = {});

// How long a line of `characters` characters takes to type.
double typing_seconds(std::size_t characters);

}  // namespace dolvere::widgets
