#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dolvere::model {

// A special rule of the running trial. Every field is optional; the empty
// record (no name) changes nothing.
struct RuleModifier {
    std::string_view name;
    std::string text;                     // what the rule does, as the daily screen says it
    std::optional<int> threshold_bonus;   // added to the acquittal threshold
    std::optional<int> start_credit;      // instead of START_CREDIT
    std::optional<int> start_confidence;  // instead of START_CONFIDENCE

    bool empty() const { return name.empty(); }
};

// The daily draw: one per calendar date, the same for every player. The
// fields carry the names they are stored under.
struct DailyRecord {
    std::string date;    // "YYYY-MM-DD", the date of the draw
    int story = 0;       // case index 0..3
    int character = 0;   // cast index of the accused
    int prosecutor = 0;  // cast index of the prosecutor, never `character`
    int mod = 0;         // the rule: index in DAILY_MODS

    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

// The four daily rules, in draw order.
extern const std::array<RuleModifier, 4> DAILY_MODS;

// The rule of a daily trial: DAILY_MODS[daily->mod] while a daily trial runs,
// else the empty record. A stored index out of range also gives the empty record.
RuleModifier daily_mod(const std::optional<DailyRecord>& daily);

}  // namespace dolvere::model
