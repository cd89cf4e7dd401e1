#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/model/daily_mods.h"
#include "game/model/trial_state.h"

namespace dolvere::model {

class Trial;

// Daily results kept after each daily verdict; older dates are erased.
inline constexpr std::size_t DAILY_KEYS_KEPT = 400;
// The streak stops counting here, however many won dates are stored.
inline constexpr int DAILY_STREAK_LIMIT = 3650;
// How many cases the draw picks from: one threshold per case.
inline constexpr int DAILY_CASE_COUNT = static_cast<int>(WIN_BY_CASE.size());

// The save key of a date's daily result: "daily_" + date.
std::string daily_key(std::string_view date);

// The draw of a date: case, accused, prosecutor (never the accused) and rule,
// from a PCG32 seeded with the FNV-1a hash of "dolvere-" + date, drawn in that
// order. The same date gives the same record on every machine, forever.
DailyRecord daily_draw(std::string_view date);

// Consecutive won dates ending today when today is won, else yesterday; at
// most DAILY_STREAK_LIMIT.
int daily_streak(const nlohmann::json& save, std::chrono::year_month_day today);

// The number of dates whose key holds "won".
int daily_wins(const nlohmann::json& save);

// Stores the result of the daily trial of `date`: a win is never replaced by
// a loss. Then only the DAILY_KEYS_KEPT latest daily keys are kept.
void record_daily(nlohmann::json& save, std::string_view date, bool won);

// The four-line summary of the running or just finished daily trial that the
// player can share; no final line feed.
std::string daily_share(const Trial& trial);

// DailyRecord as stored in a checkpoint.
nlohmann::json daily_to_json(const DailyRecord& record);

}  // namespace dolvere::model
