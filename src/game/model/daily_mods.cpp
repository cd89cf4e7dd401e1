/*
 * Holds the table of daily rules and looks up the one a daily record points at, falling back to a
 * rule that changes nothing.
 */
#include "game/model/daily_mods.h"

#include "game/model/trial_state.h"

namespace dolvere::model {

namespace {

constexpr int SEVERE_JURY_BONUS = 4;
constexpr int DAMAGED_FILE_CREDIT = 44;
constexpr int CHARACTER_WITNESS_CONFIDENCE = 4;

std::string number(int n) { return std::to_string(n); }

}  // namespace

// Each rule sets one number and leaves the others at nullopt, meaning no change. An explicit 0, as
// in the second rule, is a real starting value and not an absence.
const std::array<RuleModifier, 4> DAILY_MODS{{
    {"JURY SÉVÈRE", "le seuil d'acquittement est relevé de " + number(SEVERE_JURY_BONUS) + ".", SEVERE_JURY_BONUS,
     std::nullopt, std::nullopt},
    {"SANS FILET", "vous partez sans aucune confiance : pas de bluff avant d'avoir assumé ou réfuté.", std::nullopt,
     std::nullopt, 0},
    {"DOSSIER ENTAMÉ",
     "vous partez à " + number(DAMAGED_FILE_CREDIT) + " crédit au lieu de " + number(START_CREDIT) + ".", std::nullopt,
     DAMAGED_FILE_CREDIT, std::nullopt},
    {"TÉMOIN DE MORALITÉ",
     "vous partez avec " + number(CHARACTER_WITNESS_CONFIDENCE) + " confiance au lieu de " + number(START_CONFIDENCE) +
         ".",
     std::nullopt, std::nullopt, CHARACTER_WITNESS_CONFIDENCE},
}};

RuleModifier daily_mod(const std::optional<DailyRecord>& daily) {
    // The sign is tested before the cast below, which would turn -1 into a huge index.
    if (!daily || daily->mod < 0 || daily->mod >= static_cast<int>(DAILY_MODS.size())) {
        return RuleModifier{};
    }
    return DAILY_MODS[static_cast<std::size_t>(daily->mod)];
}

}  // namespace dolvere::model
