/*
 * Walks the top level of the save once and erases the entries whose value type `keeps` rejects,
 * judging by the key's name and the value's JSON type, not by what the value says.
 */
#include "game/model/save_sanitize.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/model/save_schema.h"

namespace dolvere::model {

namespace {

// Whether the key's value is of a type the game accepts for that key.
bool keeps(std::string_view key, const nlohmann::json& value) {
    if (key.starts_with("pb_") || key.starts_with("pa_")) {
        if (key.ends_with("_honest")) return value.is_boolean();
        if (key.ends_with("_way")) return value.is_string();
        // A single underscore means the bare result key: `pb_3` must be a string, while
        // `pb_3_best` has two and passes whatever its type.
        if (std::count(key.begin(), key.end(), '_') == 1) return value.is_string();
        return true;
    }
    if (key.starts_with(save_key::DAILY_PREFIX)) return value.is_string();
    if (key == save_key::TUTORIAL_DONE || key == save_key::REDUCE_MOTION || key == save_key::VOICES)
        return value.is_boolean();
    return true;
}

}  // namespace

void sanitize_save(nlohmann::json& save) {
    if (!save.is_object()) {
        save = nlohmann::json::object();
        return;
    }
    for (auto it = save.begin(); it != save.end();) {
        if (keeps(it.key(), it.value())) {
            ++it;
        } else {
            // erase returns the entry after the removed one, so stepping forward here as well
            // would skip an entry.
            it = save.erase(it);
        }
    }
}

}  // namespace dolvere::model
