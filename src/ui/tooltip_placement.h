#pragma once

#include <vector>

#include "core/geometry.h"

namespace dolvere::ui {

// Where a tooltip box of `size` goes for a control whose view bounds are
// `anchor`: `gap` below it, or above it when below is worse, inside `view`,
// and over none of the `avoid` boxes (other controls' text) where any place
// allows. Among the places that cover nothing it keeps the side (below
// first), then the one whose middle is nearest `preferred_x`. When every
// place covers some text, the one that covers the least.
Rect place_tooltip(Vec2 size, const Rect& anchor, double preferred_x, const Rect& view,
                   const std::vector<Rect>& avoid, double gap);

}  // namespace dolvere::ui
