#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/checkpoint.h"
#include "game/model/honors.h"
#include "game/model/save_file.h"
#include "game/model/settings.h"
#include "game/model/verdict_record.h"

namespace dolvere::model {

class Trial;

// A stored result: of a case in one mode, or of a date's daily trial.
enum class StoredResult { none, won, lost };

// What the board shows of one case in one mode.
struct CaseRecord {
    StoredResult result = StoredResult::none;
    std::string way;      // the title of the way it was last decided, "" when none
    bool honest = false;  // won without a single lie
    int best = -1;        // the best final credit, -1 when none
    std::vector<std::string> acquitted;
};

// The player's progress and settings as the game reads and changes them,
// over the save file. Each change writes the save once; the keys and the
// stored spellings stay behind this class.
class Progress {
public:
    explicit Progress(SaveFile& file) : _file(&file) {}

    SaveFile& file() { return *_file; }
    // Whether the last write failed.
    bool save_failed() const { return !_file->save_error.ok(); }

    // Results.
    CaseRecord case_record(int case_index, bool appeal) const;
    StoredResult case_result(int case_index, bool appeal) const;
    int cases_won(int cases) const;
    std::vector<std::string> acquitted(int case_index, bool appeal) const;
    std::array<int, 2> accuser_record(std::string_view who) const;
    std::vector<Honor> honors() const;

    // The daily trial: "none" also for a date stored with an empty text.
    StoredResult daily_result(std::string_view date) const;
    int daily_streak(std::chrono::year_month_day today) const;
    int daily_wins() const;

    // The tutorial, once read, sends the player straight to the board.
    bool tutorial_done() const;
    void mark_tutorial_done();

    // The settings as applied: the stored ones normalised (see normalise_settings).
    const Settings& settings() const { return _settings; }
    // Normalises the stored settings and returns them; writes nothing.
    Settings load_settings();
    void store_settings(const Settings& settings);
    // Called after the settings changed, to apply them at once.
    std::function<void(const Settings&)> on_settings_changed;

    // The running trial's checkpoint.
    bool can_resume(const std::vector<Story>& stories) const;
    std::optional<ResumePoint> resume(Trial& trial) const;
    // Stores the checkpoint; writes only when it changed since the last
    // successful write, so a screen shown again costs nothing.
    void checkpoint(const TrialState& state, CheckpointScreen screen, std::string_view detail = "");
    void erase_checkpoint();

    VerdictRecord record_verdict(const Trial& trial);
    // Erases every result and the checkpoint, keeping the settings.
    void reset();

private:
    SaveFile* _file;
    Settings _settings;
};

}  // namespace dolvere::model
