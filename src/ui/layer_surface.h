#pragma once

#include "ui/cairo_handles.h"

namespace dolvere::ui {

// A cleared ARGB32 image surface for an offscreen layer. A large one (a
// backdrop, a face-off's side: megabytes) has its pixels in a mapping of its
// own, given back to the system when the surface goes, and laid on huge
// pages where the system offers them: a layer made afresh then costs a few
// page faults instead of one per 4 KiB, which on a face-off's first frame
// is milliseconds. Elsewhere, cairo's own surface. With `whole_huge_page`,
// one of half a huge page or more is mapped on a whole one too (up to about
// 1 MiB more resident): for a picture painted at once, that would otherwise
// pay hundreds of faults in one frame.
CairoSurfacePtr make_layer_surface(int width, int height, bool whole_huge_page = false);

}  // namespace dolvere::ui
