#pragma once

#include <memory>

#include "ui/image.h"

namespace dolvere::stage {

// The halftone texture both backdrops stretch over the stage: 640 x 360
// pixels of transparent cells of 8 x 8, each holding a hard-edged dot of
// white at alpha 0.13 that grows from a single pixel at the top right to a
// disc of radius about 3.6 at the bottom left.
inline constexpr int HALFTONE_W = 640;
inline constexpr int HALFTONE_H = 360;
inline constexpr int HALFTONE_CELL = 8;

std::shared_ptr<ui::Image> make_halftone();

}  // namespace dolvere::stage
