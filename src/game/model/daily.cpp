/*
 * Turns a calendar date into a reproducible trial setup and keeps the outcome of each date under
 * its own key in the save's JSON object. The streak and the win count are not stored: they are
 * recomputed from those keys, where anything but the text WON counts as not won. Recording a
 * result is the one step here that changes the save, and it also trims old dates.
 */
#include "game/model/daily.h"

#include <algorithm>
#include <vector>

#include "core/utf8.h"
#include "game/model/calendar.h"
#include "game/model/cast.h"
#include "game/model/fnv1a.h"
#include "game/model/pcg32.h"
#include "game/model/save_schema.h"
#include "game/model/trial.h"

namespace dolvere::model {

std::string daily_key(std::string_view date) {
    std::string key(save_key::DAILY_PREFIX);
    key += date;
    return key;
}

DailyRecord daily_draw(std::string_view date) {
    std::string seed_text = "dolvere-";
    seed_text += date;
    Pcg32 rng(fnv1a_32(seed_text));
    DailyRecord d;
    d.date = std::string(date);
    d.story = rng.range(0, DAILY_CASE_COUNT - 1);
    d.character = rng.range(0, static_cast<int>(CAST_SIZE) - 1);
    // Drawn as a distance from the accused, neither 0 nor a whole turn, so no redraw is needed. In
    // a cast of 12, accused 10 and offset 5 give prosecutor (10 + 5) % 12 = 3.
    int offset = rng.range(1, static_cast<int>(CAST_SIZE) - 1);
    d.mod = rng.range(0, static_cast<int>(DAILY_MODS.size()) - 1);
    d.prosecutor = (d.character + offset) % static_cast<int>(CAST_SIZE);
    return d;
}

int daily_streak(const nlohmann::json& save, std::chrono::year_month_day today) {
    auto won = [&](std::chrono::year_month_day date) { return holds_text(save, daily_key(format_date(date)), WON); };
    // A today that is lost or not yet played does not end the streak: wins on the 8th and 9th give
    // 2 on the 10th, and 3 once the 10th is won.
    std::chrono::year_month_day date = won(today) ? today : previous_day(today);
    int count = 0;
    while (count < DAILY_STREAK_LIMIT && won(date)) {
        ++count;
        date = previous_day(date);
    }
    return count;
}

int daily_wins(const nlohmann::json& save) {
    if (!save.is_object()) return 0;
    int wins = 0;
    for (auto it = save.begin(); it != save.end(); ++it) {
        // The type test comes first because get_ref throws on a value that is not a string.
        if (it.key().starts_with(save_key::DAILY_PREFIX) && it.value().is_string() &&
            it.value().get_ref<const std::string&>() == WON)
            ++wins;
    }
    return wins;
}

void record_daily(nlohmann::json& save, std::string_view date, bool won) {
    if (!save.is_object()) save = nlohmann::json::object();
    const std::string key = daily_key(date);
    if (won || !holds_text(save, key, WON)) save[key] = won ? WON : LOST;

    // Text order is date order for "YYYY-MM-DD"; the object's keys are
    // already sorted, but sorting here does not rely on that.
    std::vector<std::string> keys;
    // Keys are gathered before any erasing, which would invalidate an iterator standing on the
    // erased entry.
    for (auto it = save.begin(); it != save.end(); ++it) {
        if (it.key().starts_with(save_key::DAILY_PREFIX)) keys.push_back(it.key());
    }
    if (keys.size() <= DAILY_KEYS_KEPT) return;
    std::sort(keys.begin(), keys.end());
    // With two keys too many, i takes 0 and 1, so the two earliest dates go, even if one of them
    // was just recorded.
    for (std::size_t i = 0; i + DAILY_KEYS_KEPT < keys.size(); ++i) save.erase(keys[i]);
}

std::string daily_share(const Trial& trial) {
    const TrialState& s = trial.state;
    const int threshold = trial.win_threshold();
    const bool won = s.credit >= threshold;
    std::string date = s.daily ? s.daily->date : std::string();

    std::string text = "DOLVERE ! — Procès du jour " + date + "\n";
    text += trial.story().title + " · règle : " + std::string(trial.rule().name) + "\n";
    text += (won ? utf8::to_upper(acquitted_word(s.accused)) : std::string("COUPABLE")) + " · " +
            std::to_string(s.credit) + " / " + std::to_string(threshold) + "\n";
    for (const RoundEntry& entry : s.trial_history) text += entry.error ? "🟥" : "🟩";
    // A count of zero errors is left out, while zero bluffs gets its own words below.
    if (s.errors > 0) text += "  ❌×" + std::to_string(s.errors);
    if (s.bluffs > 0) {
        text += "  🎭×" + std::to_string(s.bluffs);
    } else {
        text += "  sans mentir";
    }
    return text;
}

nlohmann::json daily_to_json(const DailyRecord& record) {
    return nlohmann::json{{"date", record.date},
                          {"story", record.story},
                          {"character", record.character},
                          {"prosecutor", record.prosecutor},
                          {"mod", record.mod}};
}

}  // namespace dolvere::model
