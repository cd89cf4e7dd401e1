#pragma once

#include <memory>

#include "core/color.h"

namespace dolvere::ui {

class Font;

// What controls use when they name nothing themselves. The toolkit's own
// defaults are plain black and white; the game sets its font and colours at
// start-up. Labels and buttons without a font of their own take the default.
struct Theme {
    std::shared_ptr<Font> default_font;
    double default_font_size = 16.0;
    Color default_font_color{1.0, 1.0, 1.0, 1.0};

    // Tooltips: a box above or below its control after a short hover or
    // focus, or a long press of a finger.
    double tooltip_delay = 0.6;       // real seconds of hover or focus
    double long_press_delay = 0.5;    // real seconds a finger rests
    double long_press_slop = 12.0;    // units a resting finger may wander
    double tooltip_gap = 6.0;         // units between the control and the box
    double tooltip_font_size = 15.0;
    double tooltip_padding = 7.0;
    double tooltip_max_width = 360.0;
    Color tooltip_background{0.0, 0.0, 0.0, 0.94};
    Color tooltip_border{1.0, 1.0, 1.0, 0.6};
    Color tooltip_text{1.0, 1.0, 1.0, 1.0};

    // Scroll areas.
    double scroll_bar_width = 8.0;
    Color scroll_bar_track{1.0, 1.0, 1.0, 0.10};
    Color scroll_bar_thumb{1.0, 1.0, 1.0, 0.45};
    // How far the ends of the track and thumb slant; 0: plain rectangles.
    double scroll_bar_lean = 0.0;
    double scroll_wheel_step = 60.0;  // units per wheel notch
};

}  // namespace dolvere::ui
