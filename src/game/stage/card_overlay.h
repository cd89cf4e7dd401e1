#pragma once

#include <optional>
#include <vector>

#include "game/stage/stage_paint.h"

namespace dolvere::stage {

// The title card's slide: in over its first 18 %, out over its last 18 %.
double title_card_ease(double p);
// Progress through the current card, 0 to 1 (the still moment when reduced).
double card_progress(const StageState& st);

// Whether the card is in the frames it paints the most in: the round card's
// title painted as it slides into view, the face-off's sides and busts as
// they come in and the slam of its « VS » through the sides' clash. The
// stage spares those frames what can wait (the backdrop's band steps): what
// waited then steps in the face-off's first frames that hold still, which
// repaint only what moved.
bool card_paints_most(const StageState& st);

// A round's or the cross-examination's title card: a tilted plate with the
// title that slides in from the left, and the subtitle's plate from the right.
void draw_title_card(const StagePaint& p);

// The face-off card's motion at progress p.
struct VersusMotion {
    double entry = 0.0;    // 0..1, cubic ease-out over the first 26 %
    double exit = 0.0;     // 0..1 over the last 14 %
    Vec2 clash;            // the clash shake
    double vs = 0.0;       // opacity of "VS"
    double vs_zoom = 1.0;  // its scale: from large to 1 coming in, smaller leaving
};
VersusMotion versus_motion(const StageState& st);
// Whether the face-off shows the same picture now as `dt` of card time ago:
// its sides in and still (the clash over), its « VS » down, neither leaving.
bool versus_holds_still(const StageState& st, double dt);

// Where what is drawn under the face-off still shows: the stage's frame less
// the insides of the sides' framed portraits, which their kept pictures
// cover with opaque paint (on whole device pixels, clear of the frames'
// antialiased edges). None when nothing is hidden: no face-off plays, or its
// sides are painted directly.
std::optional<std::vector<Rect>> versus_shows_through(const StagePaint& p);

// The accused against the prosecutor, each on a half of the stage: side by
// side on a landscape stage, one above the other on a portrait one.
void draw_versus_card(const StagePaint& p);

}  // namespace dolvere::stage
