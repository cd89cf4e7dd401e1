#include "game/model/daily_mods.h"

namespace dolvere::model {

RuleModifier daily_mod(const std::optional<DailyRecord>& daily) {
    if (!daily || daily->mod < 0 || daily->mod >= static_cast<int>(DAILY_MODS.size())) {
        return RuleModifier{};
    }
    return DAILY_MODS[static_cast<std::size_t>(daily->mod)];
}

}  // namespace dolvere::model
