/*
 * Reads and changes the player's record through one shared SaveFile, translating between typed
 * results and the stored keys and texts. Reads go to the JSON in memory each time; only the
 * settings have a second copy, _settings, which load_settings refreshes. Changes made here edit
 * that JSON first and then write the file, while checkpoints and verdicts are handed to model
 * functions along with the whole SaveFile.
 */
#include "game/model/progress.h"

#include "game/model/daily.h"
#include "game/model/reset.h"
#include "game/model/save_schema.h"
#include "game/model/trial.h"

namespace dolvere::model {

using nlohmann::json;

namespace {

// A value that is neither text reads as none, whereas daily_result counts such a value as a loss.
StoredResult result_at(const json& save, const std::string& key) {
    if (holds_text(save, key, WON)) return StoredResult::won;
    if (holds_text(save, key, LOST)) return StoredResult::lost;
    return StoredResult::none;
}

std::string text_at(const json& save, const std::string& key) {
    const json& value = value_at(save, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// The result, the way and the honest flag share one base key, the last two with a suffix, so the
// key must come from result_key for the same case and mode.
CaseRecord Progress::case_record(int case_index, bool appeal) const {
    const json& save = _file->save;
    const std::string key = result_key(case_index, appeal);
    CaseRecord r;
    r.result = result_at(save, key);
    r.way = text_at(save, key + "_way");
    // The type is tested before get, which throws on anything but a boolean; other values read as
    // false.
    const json& honest = value_at(save, key + "_honest");
    r.honest = honest.is_boolean() && honest.get<bool>();
    r.best = previous_best(save, key);
    r.acquitted = acquitted_names(save, case_index, appeal);
    return r;
}

StoredResult Progress::case_result(int case_index, bool appeal) const {
    return result_at(_file->save, result_key(case_index, appeal));
}

// Counts normal trials only, over indices 0 to cases - 1; a count of zero or less gives 0.
int Progress::cases_won(int cases) const {
    int won = 0;
    for (int i = 0; i < cases; ++i) won += case_result(i, false) == StoredResult::won ? 1 : 0;
    return won;
}

std::vector<std::string> Progress::acquitted(int case_index, bool appeal) const {
    return acquitted_names(_file->save, case_index, appeal);
}

// The model:: prefix is needed because the member's own name hides the free function inside the
// class.
std::array<int, 2> Progress::accuser_record(std::string_view who) const {
    return model::accuser_record(_file->save, who);
}

std::vector<Honor> Progress::honors() const { return model::honors(_file->save); }

StoredResult Progress::daily_result(std::string_view date) const {
    const json& save = _file->save;
    const std::string key = daily_key(date);
    const json& value = value_at(save, key);
    // Absent, or a text that is empty: not played yet. Any other value
    // that is not a win counts as a loss the player can make up for.
    if (!save.is_object() || !save.contains(key) || (value.is_string() && value.get_ref<const std::string&>().empty()))
        return StoredResult::none;
    // For example, a stored number 3 gives lost, while an empty text has already returned none
    // above.
    return holds_text(save, key, WON) ? StoredResult::won : StoredResult::lost;
}

int Progress::daily_streak(std::chrono::year_month_day today) const { return model::daily_streak(_file->save, today); }

int Progress::daily_wins() const { return model::daily_wins(_file->save); }

bool Progress::tutorial_done() const {
    const json& done = value_at(_file->save, save_key::TUTORIAL_DONE);
    return done.is_boolean() && done.get<bool>();
}

void Progress::mark_tutorial_done() {
    // In nlohmann-json, this access turns a null save into an object but throws on any other
    // non-object.
    _file->save[save_key::TUTORIAL_DONE] = true;
    _file->write_save();
}

Settings Progress::load_settings() {
    _settings = normalise_settings(_file->save);
    return _settings;
}

// The values go into the save and come back through load_settings, so the callback receives the
// normalised settings, not the argument. It runs after the write whether or not that succeeded;
// save_failed tells which.
void Progress::store_settings(const Settings& settings) {
    json& save = _file->save;
    save[save_key::SFX] = settings.sfx;
    save[save_key::MUSIC] = settings.music;
    save[save_key::REDUCE_MOTION] = settings.reduce_motion;
    save[save_key::VOICES] = settings.voices;
    save[save_key::TEXT_SIZE] = settings.text_size;
    load_settings();
    _file->write_save();
    if (on_settings_changed) on_settings_changed(_settings);
}

bool Progress::can_resume(const std::vector<Story>& stories) const {
    return valid_checkpoint(value_at(_file->save, save_key::ACTIVE_TRIAL), stories);
}

std::optional<ResumePoint> Progress::resume(Trial& trial) const { return resume_trial_state(_file->save, trial); }

void Progress::checkpoint(const TrialState& state, CheckpointScreen screen, std::string_view detail) {
    model::checkpoint(*_file, state, screen, detail);
}

void Progress::erase_checkpoint() { model::erase_checkpoint(*_file); }

VerdictRecord Progress::record_verdict(const Trial& trial) { return model::record_verdict(*_file, trial); }

// Clears the JSON in memory, then writes once. _settings needs no reload, since the stored
// settings are kept.
void Progress::reset() {
    reset_progress(_file->save);
    _file->write_save();
}

}  // namespace dolvere::model
