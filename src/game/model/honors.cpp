/*
 * Works out the list of honors from the save alone, each time it is asked for. Nothing is stored
 * as earned, so an honor holds exactly as long as the saved results behind it do. The list always
 * has the same entries in the same order, earned or not, and the count is taken from that list.
 */
#include "game/model/honors.h"

#include <algorithm>

#include "game/model/cast.h"
#include "game/model/daily.h"
#include "game/model/save_schema.h"
#include "game/model/trial.h"
#include "game/model/verdict_record.h"

namespace dolvere::model {

using nlohmann::json;

namespace {

// The honor texts below speak of four cases, so they depend on this number.
constexpr int CASES = 4;

// How many of the four cases satisfy the test.
template <typename Test>
int cases_where(Test test) {
    int n = 0;
    for (int i = 0; i < CASES; ++i) n += test(i) ? 1 : 0;
    return n;
}

}  // namespace

std::vector<Honor> honors(const json& save) {
    auto won = [&](int i, bool appeal) { return holds_text(save, result_key(i, appeal), WON); };
    auto honest = [&](int i) {
        // Read from the normal trial's key, so appeals do not count here. The value must be a JSON
        // boolean: a stored 1 or "true" is not accepted.
        const json& v = value_at(save, result_key(i, false) + "_honest");
        return v.is_boolean() && v.get<bool>();
    };
    const int cases_won = cases_where([&](int i) { return won(i, false); });
    const int cases_honest = cases_where(honest);
    const int appeals_won = cases_where([&](int i) { return won(i, true); });
    // The full cast must be acquitted in one single case: six names in one case and six others in
    // another do not add up.
    const bool all_twelve = cases_where([&](int i) { return acquitted_names(save, i).size() == CAST_SIZE; }) > 0;
    long long best = 0;
    for (int i = 0; i < CASES; ++i) {
        // A missing best score counts as 0 and cannot lower the maximum.
        best = std::max(best, truncated_number(value_at(save, result_key(i, false) + "_best")).value_or(0));
    }
    // One cast member whose record holds 0 at index 1 is enough to withhold this honor.
    const bool every_prosecutor_beaten = std::all_of(
        ACCUSED.begin(), ACCUSED.end(), [&](const CastRow& row) { return accuser_record(save, row.name)[1] > 0; });

    return {
        {"PREMIER ACQUITTEMENT", "Gagner un procès.", cases_won >= 1},
        {"LA COUR EST CONVAINCUE", "Gagner les quatre procès.", cases_won == CASES},
        {"★ SANS MENTIR", "Être acquitté sans un seul dolvere.", cases_honest >= 1},
        {"★ CONSCIENCE TRANQUILLE", "Gagner les quatre procès sans mentir.", cases_honest == CASES},
        {"RECOURS GAGNÉ", "Gagner un procès en appel.", appeals_won >= 1},
        {"IRRÉPROCHABLE ? PAS VRAIMENT", "Gagner les quatre procès en appel.", appeals_won == CASES},
        {"AVOCAT DES DOUZE", "Faire acquitter les douze accusés à un même procès.", all_twelve},
        {"PLAIDOIRIE D'OR", "Finir un procès avec 80 de crédit ou plus.", best >= 80},
        {"HABITUÉ DU PRÉTOIRE", "Gagner trois procès du jour.", daily_wins(save) >= 3},
        {"TOUS À LA BARRE", "Être acquitté face à chacun des douze accusateurs.", every_prosecutor_beaten},
    };
}

int earned_honors(const std::vector<Honor>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Honor& h) { return h.earned; }));
}

}  // namespace dolvere::model
