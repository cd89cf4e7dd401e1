#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/geometry.h"
#include "game/stage/versus_bust.h"
#include "ui/retained_layer.h"

namespace dolvere::stage {

struct StagePaint;

// The stage's retained pictures: what does not change from frame to frame
// is painted once at device pixels and composited at whole-pixel offsets,
// so animation moves pictures instead of painting shapes again. Each one is
// painted again when its key (expression, state, colour, text, size)
// changes.
struct StageLayers {
    ui::RetainedLayer ground;  // the whole backdrop, its bands where they drifted to
    ui::RetainedLayer judge;     // the judge's portrait
    ui::RetainedLayer bench;     // the judge's bench and its name plate
    std::array<ui::RetainedLayer, 12> jurors;
    std::array<ui::RetainedLayer, 4> crowd;  // one per shade
    std::array<ui::RetainedLayer, 2> versus_sides;
    std::array<ui::RetainedLayer, 2> versus_busts;  // each side's bust, composited into its picture
    // Each side's bust halftone, kept from one face-off to the next: a byte
    // a pixel of the bust's picture (2 x 360 KiB at 1920x1080).
    std::array<VersusDots, 2> versus_dots;
    ui::RetainedLayer versus_mark;  // the « VS » at the size it settles at
    ui::RetainedLayer versus_slam;  // and larger, while it slams down
    ui::RetainedLayer card_title;  // the round card's title through its tilt
    ui::RetainedLayer card_sub;    // its subtitle's plate
    ui::RetainedLayer card_dots;   // the row of dots on its plate
    // The close-up's caption (the plate, then the words) and each side's
    // eye at each of its three sprite frames (left side first) outlast the
    // close-up, as do the band's dots: the next one, most often in the same
    // colour and mood, then paints none of them (about 4.5 MiB at 1920x1080).
    std::array<ui::RetainedLayer, 2> eyes_caption;
    std::array<ui::RetainedLayer, 6> eyes;
    ui::RetainedLayer eyes_picture;  // the speaker's own picture of their eyes
    std::array<ui::RetainedLayer, 6> eyes_dots;  // the row of dots along the band
    std::vector<ui::RetainedLayer> shot_words;  // each word of the sentence
    ui::RetainedLayer shot_weak;            // what a missed shot says
};

// Paints through `layer` when the stage keeps its pictures (a null layer
// paints directly, as the reference picture does). `bounds` is in the
// current frame; `paint` receives a StagePaint over the layer's canvas in
// that same frame.
void retained(const StagePaint& p, ui::RetainedLayer* layer, const Rect& bounds, const ui::LayerKey& key,
              const std::function<void(const StagePaint&)>& paint);
// The same, composited as if `shown` moved the picture within the current
// frame first (see Canvas::draw_layer_through); a null layer paints
// directly, so moved.
void retained_through(const StagePaint& p, ui::RetainedLayer* layer, const Rect& bounds, const Transform& shown,
                      const ui::LayerKey& key, const std::function<void(const StagePaint&)>& paint);

}  // namespace dolvere::stage
