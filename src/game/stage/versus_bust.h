#pragma once

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/zig.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/canvas.h"

namespace dolvere::stage {

// What fills a face-off frame when no illustration is loaded: the side's
// colour darkened, a halftone and speed lines, and the character's drawn bust
// large enough that the frame cuts its shoulders, all clipped to the frame.
void draw_versus_bust(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, const model::Look& look,
                      model::Expression expression, Color col, bool left);

}  // namespace dolvere::stage
