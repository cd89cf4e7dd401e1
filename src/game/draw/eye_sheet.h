#pragma once

#include <memory>

#include "core/color.h"
#include "ui/image.h"

namespace dolvere::draw {

// An eye sprite sheet: three frames of FW x FH pixels side by side, frame f
// at x = FW * f, painted in marker colours (red 255, green 0, blue 1 to 5)
// where the close-up's colour goes.
inline constexpr int FW = 96;
inline constexpr int FH = 44;
inline constexpr int EYE_FRAMES = 3;

// Shade `blue` (1 = darkest .. 5 = lightest) of the tint ramp built on c.
Color eye_ramp(Color c, int blue);

// The sheet with every marker pixel (alpha above 0.9) replaced by its ramp
// shade of c; other pixels are kept. Mirrored, each frame is flipped left to
// right in place, the frames keeping their order.
std::shared_ptr<ui::Image> tint_eye_sheet(const ui::Image& sheet, Color c, bool mirrored);

}  // namespace dolvere::draw
