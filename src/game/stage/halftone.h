#pragma once

#include <memory>

#include "core/geometry.h"
#include "ui/image.h"

namespace dolvere::stage {

// The halftone both backdrops lay over the stage, made for the device: one
// image pixel per device pixel of a view of `view` units shown at
// `pixels_per_unit`. Transparent cells of 16 units each hold a hard-edged
// dot of white at alpha 0.13, centred on a whole pixel, that grows from a
// radius of 1.2 units at the top right to about 7.3 at the bottom left.
// Built from pixels rather than stretched, a dot stays a disc at any scale
// and aspect instead of turning into ellipses and moiré.
inline constexpr double HALFTONE_CELL = 16.0;

std::shared_ptr<ui::Image> make_halftone(Vec2 view, double pixels_per_unit);

}  // namespace dolvere::stage
