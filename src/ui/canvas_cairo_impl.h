#pragma once

#include <cmath>
#include <vector>

#include "ui/cairo_handles.h"
#include "ui/canvas.h"
#include "ui/canvas_cairo.h"

namespace dolvere::ui {

// The cairo canvas's state, shared by its source files.
struct CairoCanvasState {
    Transform local;  // local frame -> view units
    double opacity = 1.0;
    Filter default_filter = Filter::bilinear;
    // The local frame was flattened (a scale of 0): nothing can be seen.
    bool degenerate = false;
};

struct CairoCanvasImpl {
    CairoSurfacePtr surface;
    CairoContextPtr cr;
    double device_scale = 1.0;
    CairoCanvasState state;
    std::vector<CairoCanvasState> stack;

    // Local frame -> device pixels.
    Transform device() const { return Transform::scaling(Vec2(device_scale, device_scale)) * state.local; }
    void apply_matrix() const;
    void set_source(Color color) const;
    bool drawable() const { return state.opacity > 0.0 && !state.degenerate; }
};

struct CairoCanvas::Impl : CairoCanvasImpl {};

// A map that only scales, by the same positive factor on both axes, and
// translates.
inline bool axis_aligned(const Transform& m) {
    return m.xy == 0.0 && m.yx == 0.0 && m.xx > 0.0 && m.yy > 0.0 && std::abs(m.xx - m.yy) <= 1e-9 * m.xx;
}

// cairo's matrix for one of ours (same layout).
cairo_matrix_t to_cairo(const Transform& t);

}  // namespace dolvere::ui
