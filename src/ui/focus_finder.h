#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/geometry.h"

namespace dolvere::ui {

enum class Direction { left, right, up, down };

// Where an arrow key or a d-pad press goes from the control at `from`: the
// nearest of `candidates` that lies in that direction, preferring one in
// line with it (overlapping it across the direction) over a diagonal one
// that is not much nearer. A candidate that only stretches past the current
// control (a wide button under two narrow ones) is not to their side. Ties
// go to the earlier candidate. Rects are in one frame (the view's).
std::optional<std::size_t> nearest_in_direction(const Rect& from, const std::vector<Rect>& candidates,
                                                Direction direction);

}  // namespace dolvere::ui
