#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/palette.h"
#include "game/model/cast.h"
#include "game/model/expression.h"

namespace dolvere::stage {

// The face-off that sets the accused (left) against the prosecutor (right).
// Every field is optional; a side without a colour shows pure white.
struct VersusSide {
    model::Look look;
    std::string name;
    Color col = draw::PURE_WHITE;
    std::string role;
    std::string quote;  // "" draws no quote
};

struct Versus {
    VersusSide left;
    VersusSide right;
};

// One word of the claim shot: its text, width, the centre of its baseline at
// rest, its flying velocity (units per second) and spin (radians per second).
struct ShotWord {
    std::string t;
    double w = 0.0;
    Vec2 p;
    Vec2 v;
    double r = 0.0;
};

// One piece of the acquittal confetti: start position and velocity, delay
// before it flies, spin rate, width and colour.
struct ConfettiPiece {
    Vec2 p;
    Vec2 v;
    double d = 0.0;
    double spin = 0.0;
    double w = 0.0;
    Color c;
};

// Everything the stage's layers read. The controller's values come first,
// then the overlays' clocks and contents, then the stage's own.
struct StageState {
    // Written by the controller.
    double credit = 50.0;  // the trial's credit, 0 to 100, that the jurors follow
    int win_threshold = 60;
    double flash = 0.0;  // 0..1, decays by itself
    Color flash_col = draw::PURE_WHITE;
    double shake = 0.0;  // 0..1, decays by itself
    double cheer = 0.0;  // 0..1, decays by itself
    Color accused_col = draw::YELLOW;
    bool avatar_shown = true;  // the accused's diamond at the bottom
    model::Look accused_look;
    std::string bg_key;
    bool reduced = false;
    std::string eyes_id;           // whose eyes the next close-up shows
    std::optional<Versus> versus;  // waiting for the next title card

    // Eyes close-up: seconds since it started, -1 when none runs.
    double eyes_t = -1.0;
    double eyes_dur = 0.9;
    Color eyes_col = draw::PURE_WHITE;
    std::string eyes_text;
    model::Expression eyes_emo = model::Expression::determined;

    // Title or face-off card.
    double card_t = -1.0;
    double card_dur = 1.25;
    std::string card_title;
    std::string card_sub;
    Color card_col = draw::PURE_WHITE;
    int card_pips = 0;
    std::optional<Versus> vs;  // the face-off on show

    // Claim shot.
    double shot_t = -1.0;
    double shot_dur = 0.75;
    bool shot_hit = true;
    Color shot_col = draw::PURE_WHITE;
    std::vector<ShotWord> shot_words;

    // Verdict celebration: runs until stopped.
    double verdict_t = -1.0;
    bool verdict_won = true;
    std::vector<ConfettiPiece> confetti;

    // The stage's own clock (still under reduced motion), the credit shown
    // (which catches up with `credit`) and the last gavel strike.
    double t = 0.0;
    double shown = 50.0;
    double gavel_at = -10.0;
};

// The accent colour of a backdrop key: the drawn backdrop's stripe and the
// crowd's outlines. Keys without an entry use MAGENTA.
Color accent_of(std::string_view bg_key);

}  // namespace dolvere::stage
