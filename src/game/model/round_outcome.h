#pragma once

#include <optional>
#include <string_view>

#include "game/model/enum_names.h"

namespace dolvere::model {

// How a round ended.
enum class RoundOutcome {
    refuted,    // an invented claim contradicted by a valid piece
    off_topic,  // an invented claim answered by a piece that does not contradict it
    trapped,    // an invented claim accepted as true
    assumed,    // a true claim assumed
    bluffed,    // a true claim denied by a lie
};

// The headers shown over the result and stored as a history entry's `result`.
inline constexpr EnumNames<RoundOutcome, 5> OUTCOME_HEADERS{
    {"RÉFUTÉ !", "HORS SUJET !", "PIÉGÉ !", "J'ASSUME.", "DOLVERE !"}};

constexpr std::string_view outcome_header(RoundOutcome outcome) { return OUTCOME_HEADERS.of(outcome); }
constexpr std::optional<RoundOutcome> outcome_with_header(std::string_view header) {
    return OUTCOME_HEADERS.find(header);
}

// Whether the outcome itself is an error of the defence.
constexpr bool is_error(RoundOutcome outcome) {
    return outcome == RoundOutcome::off_topic || outcome == RoundOutcome::trapped;
}

}  // namespace dolvere::model
