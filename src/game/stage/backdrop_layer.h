#pragma once

#include <memory>
#include <vector>

#include "game/stage/stage_paint.h"
#include "ui/image.h"

namespace dolvere::stage {

// The backdrop's tilted bands drift up and down by this much at stage time t.
double band_drift(double t);

// What moving the bands from one drift to another changes: thin rectangles
// along each band's edges, from one side of the stage's overhang to the
// other, so a move of a pixel costs a sliver of the stage rather than all
// of it. The bands' insides do not change, only where their edges pass.
std::vector<Rect> band_edges(Vec2 size, double drift_from, double drift_to);

// The stage's backdrop: the painted one when the key has an illustration,
// the drawn courtroom otherwise. Both lay the halftone over the whole stage,
// drawn one image pixel per device pixel.
class BackdropLayer {
public:
    BackdropLayer();

    void draw(const StagePaint& p);
    // Whether draw() paints every pixel of the stage opaque even moved by up
    // to `reach` units: the drawn backdrop through its kept picture, which
    // overhangs the stage on every side. Nothing under it then shows.
    bool covers_stage(const StagePaint& p, double reach) const;
    void draw_drawn(const StagePaint& p);
    void draw_painted(const StagePaint& p, const ui::Image& picture);

    // The halftone is the backdrop's costliest part and only changes with
    // the view's size or the device's scale: its image is made again then,
    // and kept in an offscreen layer copied pixel for pixel whenever the
    // scene sits on whole pixels (so the picture is the same as drawing it
    // afresh). Off, it is always drawn afresh. When the stage keeps the
    // still backdrop as a picture of its own, the halftone is drawn into
    // that picture and its image let go: a frame's worth of pixels twice
    // over, needed again only with a new size.
    bool cache_halftone = true;

private:
    // Whether the halftone's image is kept for the next frame or let go
    // once drawn.
    enum class Halftone { keep, drop };
    void draw_halftone(const StagePaint& p, double alpha, Halftone after);
    const ui::Image& halftone_for(Vec2 view, double pixels_per_unit);
    void draw_rings(const StagePaint& p, double alpha0, double alpha_step, bool with_yellow) const;
    void draw_scan_line(const StagePaint& p) const;

    std::shared_ptr<ui::Image> _dots;
    Vec2 _dots_view;
    double _dots_scale = 0.0;
    ui::LayerCache _dots_layer;
    // The drift the whole backdrop's picture shows its bands at.
    double _ground_drift = 0.0;
};

}  // namespace dolvere::stage
