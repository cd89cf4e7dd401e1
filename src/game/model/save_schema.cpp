/*
 * Reads values out of a save whose JSON types cannot be relied on: a missing key reads as null,
 * and a value of the wrong type gives an empty optional or false. Both number readers end in
 * truncated_number, which picks its clamp by the stored JSON type.
 */
#include "game/model/save_schema.h"

#include <cmath>

namespace dolvere::model {

namespace {

long long limited(long long n) {
    if (n > SAVE_NUMBER_LIMIT) return SAVE_NUMBER_LIMIT;
    if (n < -SAVE_NUMBER_LIMIT) return -SAVE_NUMBER_LIMIT;
    return n;
}

// Reals outside the limit are clamped before the conversion, which would
// otherwise be undefined.
long long limited_real(double x) {
    // 2^53 is exact as a double, so the comparisons lose nothing. Infinities stop here too, but
    // NaN would pass both tests, so the caller rules it out first.
    if (x >= static_cast<double>(SAVE_NUMBER_LIMIT)) return SAVE_NUMBER_LIMIT;
    if (x <= -static_cast<double>(SAVE_NUMBER_LIMIT)) return -SAVE_NUMBER_LIMIT;
    return static_cast<long long>(x);
}

}  // namespace

bool is_game_key(std::string_view key) {
    if (key.starts_with("pb_") || key.starts_with("pa_") || key.starts_with(save_key::DAILY_PREFIX)) return true;
    for (std::string_view known :
         {save_key::SFX, save_key::MUSIC, save_key::REDUCE_MOTION, save_key::VOICES, save_key::TEXT_SIZE,
          save_key::STYLE, save_key::TUTORIAL_DONE, save_key::ACCUSER_RECORD, save_key::ACTIVE_TRIAL}) {
        if (key == known) return true;
    }
    return false;
}

std::optional<long long> truncated_number(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer: return limited(value.get<long long>());
        case nlohmann::json::value_t::number_unsigned: {
            auto n = value.get<unsigned long long>();
            // Compared while still unsigned: a value above the signed range could turn negative if
            // converted first.
            return n > static_cast<unsigned long long>(SAVE_NUMBER_LIMIT) ? SAVE_NUMBER_LIMIT
                                                                          : static_cast<long long>(n);
        }
        case nlohmann::json::value_t::number_float: {
            double x = value.get<double>();
            if (std::isnan(x)) return std::nullopt;
            return limited_real(std::trunc(x));
        }
        default: return std::nullopt;
    }
}

std::optional<long long> clamped_whole_number(const nlohmann::json& value) {
    if (value.is_number_float()) {
        double x = value.get<double>();
        // Without this test 3.5 would come back as 3. Infinity is refused here, although
        // truncated_number alone would clamp it.
        if (!std::isfinite(x) || std::trunc(x) != x) return std::nullopt;
    }
    return truncated_number(value);
}

const nlohmann::json& value_at(const nlohmann::json& save, std::string_view key) {
    // Static, so the reference returned for a missing key outlives the call; a found value's
    // reference points into the save itself.
    static const nlohmann::json null_value;
    if (!save.is_object()) return null_value;
    auto it = save.find(key);
    return it == save.end() ? null_value : *it;
}

bool holds_text(const nlohmann::json& save, std::string_view key, std::string_view text) {
    const nlohmann::json& value = value_at(save, key);
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

}  // namespace dolvere::model
