/*
 * Writes the body face and palette colours over the theme's font, tooltip and scroll bar fields;
 * fetching the face may load font files on first use.
 */
#include "game/draw/game_theme.h"

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "ui/theme.h"

namespace dolvere::draw {

void apply_game_theme(ui::Theme& theme, Fonts& fonts) {
    theme.default_font = fonts.body();
    theme.tooltip_background = BLACK.at_alpha(0.94);
    theme.tooltip_border = WHITE.at_alpha(0.6);
    theme.tooltip_text = WHITE;
    theme.scroll_bar_width = 10.0;
    theme.scroll_bar_track = VIOLET;
    theme.scroll_bar_thumb = PINK;
    theme.scroll_bar_lean = 8.0;
}

}  // namespace dolvere::draw
