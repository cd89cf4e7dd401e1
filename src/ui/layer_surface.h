#pragma once

#include "ui/cairo_handles.h"

namespace dolvere::ui {

// A cleared ARGB32 image surface for an offscreen layer. A large one (a
// backdrop, a face-off's side, an overlay's caption: half a megabyte and
// more) has its pixels in a mapping of its own, given back to the system
// when the surface goes. From 2 MiB it is laid on huge pages where the
// system offers them; below, its pages are faulted in together as it is
// mapped. Either way a layer made afresh costs a fraction of the page faults
// it would take one 4 KiB page at a time as it is painted, which on an
// overlay's first frames is milliseconds. Elsewhere, cairo's own surface.
CairoSurfacePtr make_layer_surface(int width, int height);

}  // namespace dolvere::ui
