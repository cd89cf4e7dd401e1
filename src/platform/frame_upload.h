#pragma once

#include <SDL.h>

#include <vector>

#include "platform/application.h"

namespace dolvere::platform {

// Copies a painted frame into a streaming ARGB8888 texture of the same size:
// one lock, one memcpy when the texture's rows are packed like the frame's
// (the usual case), a copy per row otherwise. False when the texture cannot
// be locked.
bool upload_frame(SDL_Texture* texture, const PixelFrame& frame);
// Copies these rectangles of the frame into the texture. Outside them the
// frame must still hold what the texture was last given (the application
// painted only inside them): close rectangles go in one copy of their
// bounding box where that costs less than a copy each.
bool upload_frame_rects(SDL_Texture* texture, const PixelFrame& frame, const std::vector<PixelRect>& rects);
// The rectangles that copy sends: every pixel of `rects` is in one of them.
std::vector<PixelRect> rects_for_upload(const std::vector<PixelRect>& rects);

}  // namespace dolvere::platform
