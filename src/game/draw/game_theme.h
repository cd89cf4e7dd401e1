#pragma once

namespace dolvere::ui {
struct Theme;
}

namespace dolvere::draw {

class Fonts;

// The toolkit's theme in the game's faces and colours: the body face for any
// text that names none, tooltips and scroll bars from the palette.
void apply_game_theme(ui::Theme& theme, Fonts& fonts);

}  // namespace dolvere::draw
