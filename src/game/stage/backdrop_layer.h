#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/stage/stage_paint.h"
#include "ui/alpha_mask.h"
#include "ui/image.h"

namespace dolvere::stage {

// The backdrop's tilted bands drift up and down by this much at stage time t.
double band_drift(double t);

// The drift each of the bands' four edges (the violet band's top and
// bottom, then the accent band's) is drawn at, at stage time t on a device
// of `pixels_per_unit`: each band moves by whole device pixels, stepping
// half a pixel of drift out of step with the other, so that the bands cross
// their pixels on different frames and a frame repaints along two edges
// rather than four. Each stays within a pixel of the drift. Without pixels
// (0), the drift itself.
std::array<double, 4> band_edge_drifts(double t, double pixels_per_unit);

// What moving the bands' edges from one set of drifts to another changes:
// thin rectangles along each edge that moved, from one side of the stage's
// overhang to the other, so a move of a pixel costs a sliver of the stage
// rather than all of it. The bands' insides do not change, only where their
// edges pass.
std::vector<Rect> band_edges(Vec2 size, const std::array<double, 4>& drift_from, const std::array<double, 4>& drift_to);

// The stage's backdrop: the painted one when the key has an illustration,
// the drawn courtroom otherwise. Both lay the halftone over the whole stage,
// one mask pixel per device pixel.
class BackdropLayer {
public:
    BackdropLayer();

    void draw(const StagePaint& p);
    // Whether draw() paints every pixel of the stage opaque even moved by up
    // to `reach` units: the drawn backdrop through its kept picture, which
    // overhangs the stage on every side. Nothing under it then shows.
    // A picture too large for a layer is cut off: it covers no stage then.
    bool covers_stage(const StagePaint& p, double reach) const {
        return covers_stage(p.layers != nullptr, p.art, p.st, p.size, p.canvas.pixels_per_unit(), reach);
    }
    bool covers_stage(bool retained, const StageArt& art, const StageState& st, Vec2 size, double pixels_per_unit,
                      double reach) const;
    void draw_drawn(const StagePaint& p);
    // While held, a band's step waits as it does through a shake (see
    // drifts_to_show): a step repaints the picture along the band's edges,
    // which the frames an overlay paints the most in cannot spare.
    void hold_band_steps(bool held) { _steps_held = held; }
    void draw_painted(const StagePaint& p, const ui::Image& picture);
    // The drifts the drawn backdrop last showed its bands' edges at (see
    // band_edge_drifts): where a frame's step moves them from.
    const std::array<double, 4>& shown_drifts() const { return _ground_drifts; }

private:
    // Where the bands' edges are shown this frame, the clock putting them
    // at `drifts`. While the stage shakes or flashes every frame is painted
    // whole: a step of a band then waits, a pixel at most, rather than
    // paint the picture's strips again under a frame that moves it all; so
    // too while held.
    std::array<double, 4> drifts_to_show(const StagePaint& p, const std::array<double, 4>& drifts) const;
    // The halftone is the backdrop's costliest part and only changes with
    // the view's size or the device's scale: its mask is made again then,
    // and kept (a quarter of a frame's memory) for the backdrop's picture
    // to paint its still parts from wherever the bands' edges pass.
    void draw_halftone(const StagePaint& p, double alpha);
    const ui::AlphaMask& halftone_for(Vec2 view, double pixels_per_unit);
    void draw_rings(const StagePaint& p, double alpha0, double alpha_step, bool with_yellow) const;
    void draw_scan_line(const StagePaint& p) const;

    std::optional<ui::AlphaMask> _dots;
    Vec2 _dots_view;
    double _dots_scale = 0.0;
    // The drifts the bands' edges were last drawn at.
    std::array<double, 4> _ground_drifts{};
    bool _steps_held = false;
};

}  // namespace dolvere::stage
