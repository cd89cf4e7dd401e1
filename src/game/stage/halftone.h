#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "ui/alpha_mask.h"

namespace dolvere::stage {

// The halftone both backdrops lay over the stage, made for the device: one
// mask pixel per device pixel of a view of `view` units shown at
// `pixels_per_unit`, filled with white. Clear cells of 16 units each hold a
// hard-edged dot of coverage 0.13, centred on a whole pixel, that grows
// from a radius of 1.2 units at the top right to about 7.3 at the bottom
// left. Built from pixels rather than stretched, a dot stays a disc at any
// scale and aspect instead of turning into ellipses and moiré. A mask
// rather than an image: it is a frame's worth of pixels, and one colour.
inline constexpr double HALFTONE_CELL = 16.0;
inline constexpr std::uint8_t HALFTONE_COVERAGE = 33;  // 0.13 of 255

ui::AlphaMask make_halftone(Vec2 view, double pixels_per_unit);

}  // namespace dolvere::stage
