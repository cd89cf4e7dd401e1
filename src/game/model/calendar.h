#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dolvere::model {

// Gives the local calendar date of "now". The game uses the system clock in
// the local time zone; tests pin it.
using LocalDateSource = std::function<std::chrono::year_month_day()>;
LocalDateSource system_local_date();

// A source that always answers the same date.
LocalDateSource fixed_local_date(std::chrono::year_month_day date);

// "YYYY-MM-DD".
std::string format_date(std::chrono::year_month_day date);

// The date of a "YYYY-MM-DD" text (exactly that form, a real date), else nothing.
std::optional<std::chrono::year_month_day> parse_date(std::string_view text);

// The calendar day before and after, across month and year ends and leap days.
std::chrono::year_month_day previous_day(std::chrono::year_month_day date);
std::chrono::year_month_day next_day(std::chrono::year_month_day date);

// The local date as text, as the daily trial keys it.
std::string today(const LocalDateSource& clock = system_local_date());

}  // namespace dolvere::model
