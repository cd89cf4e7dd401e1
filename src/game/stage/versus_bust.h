#pragma once

#include <cstdint>
#include <optional>

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/zig.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/alpha_mask.h"
#include "ui/canvas.h"

namespace dolvere::stage {

// A bust's halftone as coverage, one mask pixel per pixel of the picture
// the bust is painted into, cut to its frame. Its dots depend only on the
// frame's size and side and the pixel scale, not on who stands in it, so
// one mask serves every face-off at that size: its ~350 discs, each
// rasterised through a clip, cost a bust about half its painting.
struct VersusDots {
    std::uint64_t key = 0;
    std::optional<ui::AlphaMask> mask;
};

// What fills a face-off frame when no illustration is loaded: the side's
// colour darkened, a halftone and speed lines, and the character's drawn bust
// large enough that the frame cuts its shoulders, all clipped to the frame.
// With `dots`, the picture being painted covers `bounds` (its pixel (0, 0)
// on the corner) and the halftone is filled through the mask kept there,
// made first when the size or the scale changed.
void draw_versus_bust(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, const model::Look& look,
                      model::Expression expression, Color col, bool left, VersusDots* dots = nullptr,
                      const Rect& bounds = Rect());

// The mask `dots` holds: a picture of `bounds` at `pixels_per_unit`,
// the halftone of `frame` (the parallelogram of `box`) on it.
ui::AlphaMask make_versus_dots(const draw::Points& frame, const Rect& box, bool left, const Rect& bounds,
                               double pixels_per_unit);

}  // namespace dolvere::stage
