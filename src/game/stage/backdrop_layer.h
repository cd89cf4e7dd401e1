#pragma once

#include <memory>

#include "game/stage/stage_paint.h"
#include "ui/image.h"

namespace dolvere::stage {

// The stage's backdrop: the painted one when the key has an illustration,
// the drawn courtroom otherwise. Both stretch the halftone texture, built
// once, over the whole stage.
class BackdropLayer {
public:
    BackdropLayer();

    void draw(const StagePaint& p);
    void draw_drawn(const StagePaint& p);
    void draw_painted(const StagePaint& p, const ui::Image& picture);

    const ui::Image& halftone() const { return *_dots; }

    // The halftone is the backdrop's costliest part and never changes: it is
    // kept at the view's size in an offscreen layer and copied pixel for
    // pixel, whenever the scene sits on whole pixels (so the picture is the
    // same as drawing it afresh). Off, it is always drawn afresh.
    bool cache_halftone = true;

private:
    void draw_halftone(const StagePaint& p, double alpha);
    void draw_rings(const StagePaint& p, double alpha0, double alpha_step, bool with_yellow) const;
    void draw_scan_line(const StagePaint& p) const;

    std::shared_ptr<ui::Image> _dots;
    ui::LayerCache _dots_layer;
};

}  // namespace dolvere::stage
