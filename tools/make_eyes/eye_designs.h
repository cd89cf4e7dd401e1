#pragma once

#include <string_view>

#include "eye_pen.h"

namespace make_eyes {

inline constexpr int FRAME_W = 96;
inline constexpr int FRAME_H = 44;
inline constexpr int FRAMES = 3;

// Paints the viewer's left eye (the nose is towards x = 96; the stage mirrors
// the frame for the right eye) of an expression at an openness in 0..1.
// Returns false for an expression it does not know.
bool paint_eye(EyePen& pen, std::string_view expression, double openness);

}  // namespace make_eyes
