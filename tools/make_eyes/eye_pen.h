#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/cairo_handles.h"

namespace make_eyes {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// The colours a sheet may hold: the five marker shades that the stage swaps
// for a ramp of the close-up's colour (1 darkest .. 5 lightest), and the ink
// and highlight that stay as painted.
enum class Ink { shade1, shade2, shade3, shade4, shade5, black, white };

// Hard-edged drawing on one sheet: antialiasing is off, so every pixel is
// exactly one of the inks (or transparent) and the shapes keep pixel-art
// edges when the stage scales them up with nearest sampling.
class EyePen {
public:
    EyePen(int width, int height);

    // Moves the origin to the left edge of frame `index` and clips to it.
    void begin_frame(int index, int frame_width, int frame_height);
    void end_frame();

    void fill(const std::vector<Pt>& poly, Ink ink);
    // A polygon with a black rim of `rim` pixels around it.
    void fill_rimmed(const std::vector<Pt>& poly, Ink ink, double rim = 2.0);
    void stroke(const std::vector<Pt>& line, Ink ink, double width, bool round = true);
    void disc(Pt c, double r, Ink ink);
    void rect(double x, double y, double w, double h, Ink ink);

    // Restricts drawing to a polygon until pop_clip().
    void push_clip(const std::vector<Pt>& poly);
    void pop_clip();

    bool write_png(const std::string& path) const;

private:
    void path(const std::vector<Pt>& poly, bool close);
    void set_ink(Ink ink);

    dolvere::ui::CairoSurfacePtr _surface;
    dolvere::ui::CairoContextPtr _cr;
};

// A cubic Bezier sampled into points, for lids and brows.
std::vector<Pt> bezier(Pt a, Pt b, Pt c, Pt d, int steps = 16);
// Concatenation of point runs.
std::vector<Pt> join(std::initializer_list<std::vector<Pt>> runs);

}  // namespace make_eyes
