/*
 * Gives cairo objects unique_ptr ownership through one deleter overloaded per type: a handle takes
 * over the reference a cairo create call returns, so a borrowed pointer needs its own cairo
 * reference before it is wrapped.
 */
#pragma once

#include <memory>

#include <cairo.h>

namespace dolvere::ui {

// Owning handles for cairo objects.
struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
    void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using CairoContextPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using CairoRegionPtr = std::unique_ptr<cairo_region_t, CairoDeleter>;

}  // namespace dolvere::ui
