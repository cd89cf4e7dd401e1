#include "game/screens/trial/outcome_effects.h"

#include <array>

#include "game/draw/palette.h"

namespace dolvere::screens {

namespace {

using model::Expression;
using model::RoundOutcome;

struct Row {
    RoundOutcome outcome;
    OutcomeEffects effects;
};

// A refutation and an assumed truth flash cyan; a bluff flashes pink and
// looks pink; an error shakes the courtroom and lets the prosecutor gloat.
const std::array<Row, 5> TABLE{{
    {RoundOutcome::refuted, {true, draw::CYAN, false, false, std::nullopt, Expression::determined, 520.0}},
    {RoundOutcome::off_topic, {false, draw::ROSE, true, true, std::nullopt, Expression::shock, 520.0}},
    {RoundOutcome::trapped, {std::nullopt, draw::ROSE, true, true, std::nullopt, Expression::despair, 520.0}},
    {RoundOutcome::assumed, {std::nullopt, draw::CYAN, false, false, std::nullopt, Expression::despair, 520.0}},
    {RoundOutcome::bluffed, {std::nullopt, draw::PINK, false, false, draw::PINK, Expression::smirk, 300.0}},
}};

}  // namespace

const OutcomeEffects& effects_of(RoundOutcome outcome) {
    for (const Row& row : TABLE) {
        if (row.outcome == outcome) return row.effects;
    }
    return TABLE[0].effects;
}

}  // namespace dolvere::screens
