/*
 * Holds, for each screen a checkpoint can reopen, its stored name and a test of whether a trial
 * state can stand on it. The table is indexed by the enumeration's value when a screen is known,
 * and scanned by name when one comes from a save. A static_assert ties the two orders together, so
 * a new screen needs its row at its enumerator's position.
 */
#include "game/model/checkpoint_screen.h"

#include "game/model/trial_state.h"

namespace dolvere::model {

// The truth options answer an incriminating claim of a round still to
// play; the result follows a played round; the cross-examination stands on
// a lie still unanswered, its summary on every lie answered.
constexpr std::array<CheckpointScreenRow, 5> CHECKPOINT_SCREENS{{
    {CheckpointScreen::evidence, "evidence",
     [](const TrialState& s, const Story&) { return s.round_index < FACTS_PER_CASE; }},
    {CheckpointScreen::truth, "truth",
     [](const TrialState& s, const Story& story) {
         // With `round_index` at 8 all rounds are played, so the first test already fails.
         return s.round_index < FACTS_PER_CASE && incriminating_at(story, s.round_index);
     }},
    {CheckpointScreen::result, "result", [](const TrialState& s, const Story&) { return s.round_index > 0; }},
    {CheckpointScreen::cross, "cross", [](const TrialState& s, const Story&) { return s.cross_index < s.bluffs; }},
    {CheckpointScreen::cross_result, "cross_result",
     [](const TrialState& s, const Story&) { return s.cross_index == s.bluffs && s.bluffs > 0; }},
}};

namespace {

constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < CHECKPOINT_SCREENS.size(); ++i) {
        if (CHECKPOINT_SCREENS[i].screen != static_cast<CheckpointScreen>(i)) return false;
    }
    return true;
}
static_assert(rows_in_order(), "a screen's row is found by its value");

}  // namespace

const CheckpointScreenRow& checkpoint_screen_row(CheckpointScreen screen) {
    // `at` throws std::out_of_range for a value beyond the table.
    return CHECKPOINT_SCREENS.at(static_cast<std::size_t>(screen));
}

std::string_view checkpoint_screen_name(CheckpointScreen screen) { return checkpoint_screen_row(screen).name; }

std::optional<CheckpointScreen> checkpoint_screen_named(std::string_view name) {
    // The match is exact, case included.
    for (const CheckpointScreenRow& row : CHECKPOINT_SCREENS) {
        if (row.name == name) return row.screen;
    }
    return std::nullopt;
}

bool incriminating_at(const Story& story, int position) {
    // The lower bound is tested before the cast, so a negative position never becomes a huge
    // index.
    return position >= 0 && position < static_cast<int>(story.facts.size()) &&
           story.facts[static_cast<std::size_t>(position)].incriminating;
}

}  // namespace dolvere::model
