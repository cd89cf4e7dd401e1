/*
 * Turns a finished trial into entries of the JSON save and reads those entries back, falling back
 * to defaults where stored data is malformed. record_verdict drives the rest: it drops the
 * checkpoint, counts the prosecutor, then stores either the daily result or a group of keys that
 * share the prefix from result_key, with suffixes such as "_way", "_best" and "_who". The JSON
 * overload changes memory only; the SaveFile overload runs it and then writes the file.
 */
#include "game/model/verdict_record.h"

#include <algorithm>
#include <climits>

#include "game/model/cast.h"
#include "game/model/daily.h"
#include "game/model/save_file.h"
#include "game/model/save_schema.h"
#include "game/model/trial.h"

namespace dolvere::model {

using nlohmann::json;

namespace {

// Counts read from the file stay far enough from INT_MAX that adding one is safe.
constexpr long long COUNT_LIMIT = 1000000000LL;

// The value must already be known to be a number, since the optional is dereferenced unchecked;
// accuser_record tests that first. A stored -3 becomes 0 and 2000000000 becomes 1000000000.
int count_from(const json& value) { return static_cast<int>(std::clamp(*truncated_number(value), 0LL, COUNT_LIMIT)); }

bool is_cast_name(std::string_view name) {
    return std::any_of(ACCUSED.begin(), ACCUSED.end(), [&](const CastRow& row) { return row.name == name; });
}

}  // namespace

std::array<int, 2> accuser_record(const json& save, std::string_view who) {
    const json& table = value_at(save, save_key::ACCUSER_RECORD);
    const json& entry = value_at(table, who);
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) return {0, 0};
    return {count_from(entry[0]), count_from(entry[1])};
}

void count_accuser(json& save, int prosecutor, bool won) {
    if (!is_cast_index(prosecutor)) return;
    if (!save.is_object()) save = json::object();
    const std::string name(ACCUSED[static_cast<std::size_t>(prosecutor)].name);
    // A malformed entry reads as {0, 0}, so an acquittal rewrites it as [0, 1].
    std::array<int, 2> rec = accuser_record(save, name);
    rec[won ? 1 : 0] += 1;
    // The copy carries the other characters' entries along, so putting it back changes this one
    // name only.
    json table = value_at(save, save_key::ACCUSER_RECORD);
    if (!table.is_object()) table = json::object();
    table[name] = json::array({rec[0], rec[1]});
    save[save_key::ACCUSER_RECORD] = std::move(table);
}

std::vector<std::string> acquitted_names(const json& save, int i, bool in_appeal) {
    std::vector<std::string> names;
    const json& list = value_at(save, result_key(i, in_appeal) + "_who");
    if (!list.is_array()) return names;
    for (const json& element : list) {
        if (!element.is_string()) continue;
        const std::string& name = element.get_ref<const std::string&>();
        if (is_cast_name(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

int previous_best(const json& save, std::string_view key) {
    std::string best_key(key);
    best_key += "_best";
    std::optional<long long> n = truncated_number(value_at(save, best_key));
    if (!n) return -1;
    return static_cast<int>(std::clamp(*n, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

VerdictRecord record_verdict(json& save, const Trial& trial) {
    const TrialState& s = trial.state;
    VerdictRecord out;
    out.won = trial.won();
    if (s.practice) return out;
    out.recorded = true;
    // Must come before the erase: erasing by key throws on a JSON value that is not an object.
    if (!save.is_object()) save = json::object();

    save.erase(save_key::ACTIVE_TRIAL);
    count_accuser(save, s.prosecutor, out.won);

    if (s.daily) {
        // The early return leaves the case's own result, best credit and acquitted list untouched.
        record_daily(save, s.daily->date, out.won);
        out.previous_best = -1;
        return out;
    }

    const std::string k = result_key(s.case_index, s.appeal);
    // A case once won is never recorded as lost again; a new win replaces the way.
    if (out.won || !holds_text(save, k, WON)) {
        save[k] = out.won ? WON : LOST;
        save[k + "_way"] = trial.verdict_way(out.won).title;
    }
    // The flag is set here but not cleared, so a later win with bluffs keeps it.
    if (out.won && s.bluffs == 0) save[k + "_honest"] = true;
    // Read before the next line overwrites it. With nothing stored it is -1, so even a first final
    // credit of 0 is kept; a lost trial can raise the best too.
    out.previous_best = previous_best(save, k);
    if (s.credit > out.previous_best) save[k + "_best"] = s.credit;
    if (out.won) {
        std::vector<std::string> names = acquitted_names(save, s.case_index, s.appeal);
        if (is_cast_index(s.accused)) {
            const std::string name(ACCUSED[static_cast<std::size_t>(s.accused)].name);
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        save[k + "_who"] = names;
    }
    return out;
}

VerdictRecord record_verdict(SaveFile& file, const Trial& trial) {
    VerdictRecord out = record_verdict(file.save, trial);
    if (out.recorded) file.write_save();
    return out;
}

}  // namespace dolvere::model
