#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/content.h"
#include "game/model/daily_mods.h"
#include "game/model/expression.h"
#include "game/model/round_outcome.h"

namespace dolvere::model {

// The acquittal threshold of each case, in case order.
inline constexpr std::array<int, CASE_COUNT> WIN_BY_CASE{60, 60, 60, 65};
inline constexpr int MAX_CREDIT = 100;
inline constexpr int MAX_CONFIDENCE = 5;
inline constexpr int START_CREDIT = 50;
inline constexpr int START_CONFIDENCE = 2;
inline constexpr int REFUTE_GAIN = 6;
inline constexpr int REFUTE_CONFIDENCE_GAIN = 1;
inline constexpr int ERROR_COST = 6;
inline constexpr int CONFESS_COST = 3;
inline constexpr int CONFESS_GAIN = 2;  // confidence, up to the maximum
inline constexpr int LIE_GAIN = 6;
inline constexpr int LIE_COST = 2;
inline constexpr int AVOW_PENALTY = 8;
inline constexpr int APPEAL_BONUS = 8;
inline constexpr int JURY_SIZE = 12;
inline constexpr int JURY_MAJORITY = 7;

// Cross entry actions.
inline constexpr std::string_view ACTION_MAINTAINED = "Maintenu";
inline constexpr std::string_view ACTION_AVOWED = "Rétracté";

// Credit and confidence at the start of the current round or cross item.
struct Snap {
    int credit = 0;
    int confidence = 0;
    friend bool operator==(const Snap&, const Snap&) = default;
};

// What the accused says after the last decision, and with which face.
struct Reaction {
    std::string line;
    Expression expression = Expression::smug;
    friend bool operator==(const Reaction&, const Reaction&) = default;
};

// One finished round, as the history lists it.
struct RoundEntry {
    std::string topic;
    RoundOutcome outcome = RoundOutcome::refuted;  // stored as its header, under "result"
    int credit = 0;                                // the round's real credit change, within the limits
    int confidence = 0;                            // the round's real confidence change; stored as "trust"
    int total = 0;                                 // credit after the round
    std::string choice;                            // the round's choice lines joined by "\n"
    std::string reason;                            // the outcome message
    std::string truth;
    std::string source;
    bool error = false;
    friend bool operator==(const RoundEntry&, const RoundEntry&) = default;
};

// One examined lie.
struct CrossEntry {
    std::string topic;
    std::string action;  // ACTION_MAINTAINED or ACTION_AVOWED
    int credit = 0;      // 0, or minus the credit actually lost by the avowal
    int confidence = 0;  // minus the confidence spent, or 0; stored as "trust"
    friend bool operator==(const CrossEntry&, const CrossEntry&) = default;
};

// What the last scoreboard ended on: the next one animates from there. This
// is the view's memory, kept with the trial only so a resumed trial shows its
// scoreboard without animating from values of another run.
struct LastShown {
    int credit = 0;
    int confidence = 0;
    friend bool operator==(const LastShown&, const LastShown&) = default;
};

// The whole state of a trial, mode flags included. Characters are cast
// indices (0..11); -1 means "none" for the prosecutor. Where a checkpoint
// stores a field under another name, the checkpoint's field table says so.
struct TrialState {
    // Mode flags: set by whoever launches a trial, before start_trial.
    bool practice = false;
    bool appeal = false;
    std::optional<DailyRecord> daily;  // empty outside a daily trial

    int case_index = 0;  // the current case (index into Content::stories)

    int accused = 0;
    int prosecutor = -1;
    std::vector<Fact> facts;  // the rounds, a copy of the case's facts (or the practice facts)

    int round_index = 0;  // rounds finished; the current round's fact is facts[round_index]
    int credit = 0;       // 0..MAX_CREDIT
    int confidence = 0;   // 0..MAX_CONFIDENCE
    int refutations = 0;  // invented claims refuted
    int errors = 0;
    int confessions = 0;  // truths assumed
    int bluffs = 0;
    std::vector<Fact> lies;       // bluffed facts, in round order
    std::vector<int> lie_rounds;  // round number (from 1) of each bluff, parallel to `lies`
    int maintained = 0;
    int avowed = 0;
    int cross_index = 0;  // lies answered in the cross-examination
    int cross_penalty = 0;
    int credit_before_cross = 0;
    // The current round holds an objection to a true statement: the round
    // counts as an error however it then ends.
    bool objected_to_truth = false;

    Snap snap;
    Reaction reaction;
    std::vector<std::string> round_choices;
    std::vector<RoundEntry> trial_history;
    std::vector<CrossEntry> cross_history;

    LastShown last_shown;
};

}  // namespace dolvere::model
