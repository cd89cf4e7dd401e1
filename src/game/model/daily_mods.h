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
    std::string_view text;
    std::optional<int> win;     // added to the acquittal threshold
    std::optional<int> credit;  // start credit instead of 50
    std::optional<int> trust;   // start confidence instead of 2

    bool empty() const { return name.empty(); }
};

// The daily draw: one per calendar date, the same for every player.
struct DailyRecord {
    std::string date;    // "YYYY-MM-DD", the date of the draw
    int story = 0;       // case index 0..3
    int character = 0;   // cast index of the accused
    int prosecutor = 0;  // cast index of the prosecutor, never `character`
    int mod = 0;         // index in DAILY_MODS

    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

inline constexpr std::array<RuleModifier, 4> DAILY_MODS{{
    {"JURY SÉVÈRE", "le seuil d'acquittement est relevé de 4.", 4, std::nullopt, std::nullopt},
    {"SANS FILET",
     "vous partez sans aucune confiance : pas de bluff avant d'avoir assumé ou réfuté.",
     std::nullopt, std::nullopt, 0},
    {"DOSSIER ENTAMÉ", "vous partez à 44 crédit au lieu de 50.", std::nullopt, 44, std::nullopt},
    {"TÉMOIN DE MORALITÉ", "vous partez avec 4 confiance au lieu de 2.", std::nullopt, std::nullopt, 4},
}};

// The rule of a daily trial: DAILY_MODS[daily->mod] while a daily trial runs,
// else the empty record. A stored index out of range also gives the empty record.
RuleModifier daily_mod(const std::optional<DailyRecord>& daily);

}  // namespace dolvere::model
