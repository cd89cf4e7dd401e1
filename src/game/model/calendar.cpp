/*
 * Supplies calendar dates through a replaceable source and converts them to and from fixed-width
 * text. today() calls its source once and formats the answer, so a pinned source makes the result
 * repeatable. Parsing refuses bad text by returning nothing rather than throwing.
 */
#include "game/model/calendar.h"

#include <cstdio>
#include <ctime>

namespace dolvere::model {

using namespace std::chrono;

LocalDateSource system_local_date() {
    return [] {
        // localtime_r, unlike localtime, need not look at the time zone again:
        // without tzset a change of zone while the game runs would never be seen.
        tzset();
        std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) {
            // No time zone information: the UTC date is the best we have.
            return year_month_day{floor<days>(system_clock::now())};
        }
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 become February 2024.
        return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    };
}

LocalDateSource fixed_local_date(year_month_day date) {
    return [date] { return date; };
}

std::string format_date(year_month_day date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<year_month_day> parse_date(std::string_view text) {
    // The length is tested first, which keeps the separator checks and all the digit reads below
    // inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // Signs and spaces are refused too, so "+024" is no year.
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    auto y = digits(0, 4);
    auto m = digits(5, 2);
    auto d = digits(8, 2);
    if (!y || !m || !d) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Digits alone are not enough: 2023-02-29 gets this far and is refused here.
    if (!date.ok()) return std::nullopt;
    return date;
}

// Going through a day count carries across months: 2024-03-01 less one day is 2024-02-29. The date
// passed in must be a valid one.
year_month_day previous_day(year_month_day date) { return year_month_day{sys_days{date} - days{1}}; }

year_month_day next_day(year_month_day date) { return year_month_day{sys_days{date} + days{1}}; }

std::string today(const LocalDateSource& clock) { return format_date(clock()); }

}  // namespace dolvere::model
