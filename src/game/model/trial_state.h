#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/content.h"
#include "game/model/daily_mods.h"

namespace dolvere::model {

inline constexpr std::array<int, 4> WIN_BY_STORY{60, 60, 60, 65};
inline constexpr int MAX_TRUST = 5;
inline constexpr int START_CREDIT = 50;
inline constexpr int START_TRUST = 2;
inline constexpr int REFUTE_GAIN = 6;
inline constexpr int ERROR_COST = 6;
inline constexpr int CONFESS_COST = 3;
inline constexpr int LIE_GAIN = 6;
inline constexpr int LIE_COST = 2;
inline constexpr int AVOW_PENALTY = 8;
inline constexpr int APPEAL_BONUS = 8;

// Outcome headers: shown on screen and used as keys.
inline constexpr std::string_view HEAD_REFUTED = "RÉFUTÉ !";
inline constexpr std::string_view HEAD_OFF_TOPIC = "HORS SUJET !";
inline constexpr std::string_view HEAD_TRAPPED = "PIÉGÉ !";
inline constexpr std::string_view HEAD_ASSUMED = "J'ASSUME.";
inline constexpr std::string_view HEAD_BLUFFED = "DOLVERE !";

// Cross entry actions.
inline constexpr std::string_view ACTION_MAINTAINED = "Maintenu";
inline constexpr std::string_view ACTION_AVOWED = "Rétracté";

// Credit and confidence at the start of the current round or cross item.
struct Snap {
    int sway = 0;
    int trust = 0;
    friend bool operator==(const Snap&, const Snap&) = default;
};

// What the accused says after the last decision, and with which face.
struct Reaction {
    std::string line;
    std::string expression = "smug";
    friend bool operator==(const Reaction&, const Reaction&) = default;
};

// One finished round, as the history lists it.
struct RoundEntry {
    std::string topic;
    std::string result;  // one of the outcome headers
    int credit = 0;      // the round's real credit change, within the limits
    int trust = 0;       // the round's real confidence change
    int total = 0;       // credit after the round
    std::string choice;  // the round's choice lines joined by "\n"
    std::string reason;  // the outcome message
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
    int trust = 0;       // minus the confidence spent, or 0
    friend bool operator==(const CrossEntry&, const CrossEntry&) = default;
};

// The whole state of a trial, mode flags included. Characters are cast
// indices (0..11); -1 means "none" for the prosecutor.
struct TrialState {
    // Mode flags: set by whoever launches a trial, before start_trial.
    bool practice = false;
    bool appeal = false;
    std::optional<DailyRecord> daily;  // empty outside a daily trial

    int story_i = 0;  // the current case (index into Content::stories)

    int accused = 0;
    int prosecutor = -1;
    std::vector<Fact> facts;  // the rounds, a copy of the case's facts (or the practice facts)

    int round_i = 0;
    int sway = 0;   // credit 0..100
    int trust = 0;  // confidence 0..MAX_TRUST
    int truths = 0;
    int errors = 0;
    int confessions = 0;
    int perjuries = 0;
    std::vector<Fact> lies;       // bluffed facts, in round order
    std::vector<int> lie_rounds;  // round number (from 1) of each bluff, parallel to `lies`
    int maintained = 0;
    int avowed = 0;
    int cross_i = 0;
    int cross_penalty = 0;
    int credit_before_cross = 0;

    Snap snap;
    Reaction reaction;
    std::vector<std::string> round_choices;
    std::vector<RoundEntry> trial_history;
    std::vector<CrossEntry> cross_history;

    int hud_prev = 0;   // the credit the last scoreboard ended on
    int hud_trust = 0;  // the confidence the last scoreboard ended on
};

}  // namespace dolvere::model
