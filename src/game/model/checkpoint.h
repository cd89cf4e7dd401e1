#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/checkpoint_screen.h"
#include "game/model/content.h"
#include "game/model/trial_state.h"

namespace dolvere::model {

class SaveFile;
class Trial;

inline constexpr int CHECKPOINT_VERSION = 1;

// The record of the whole trial state for the screen to reopen, as stored
// under "active_trial". It holds no copy of the case's facts: they come back
// from the loaded case, and the lies from `lie_rounds`.
nlohmann::json checkpoint_record(const TrialState& state, CheckpointScreen screen, std::string_view detail);

// Stores the record in the save and writes it, unless the save on disk holds
// that record already (a write since start-up succeeded, the last one too,
// and the record is unchanged). A practice trial is never
// stored: it returns at once without touching the save, so an earlier
// trial's checkpoint survives it.
void checkpoint(SaveFile& file, const TrialState& state, CheckpointScreen screen, std::string_view detail = "");

// Discards the record and writes the save: abandoning the running trial, or
// replacing a resumable one by a new trial.
void erase_checkpoint(SaveFile& file);

// Whether a stored value is a record that can be resumed against the loaded
// cases: every field has its type and range, the lists agree with their
// counters, the lies fall on incriminating facts already played, the
// cross-examination counters add up, and the screen agrees with the state.
bool valid_checkpoint(const nlohmann::json& value, const std::vector<Story>& stories);

// Whether a record's `daily` field agrees with the record: an empty object,
// or a draw of the same case and accused with a rule 0..3 and a prosecutor
// 0..11. The date is not compared with today's.
bool valid_daily(const nlohmann::json& value, const nlohmann::json& record);

// Where a resumed trial reopens.
struct ResumePoint {
    CheckpointScreen screen = CheckpointScreen::evidence;
    std::string detail;
};

// Rebuilds the trial state from `active_trial` when it is valid: case, modes
// (practice cleared, appeal only when stored as a boolean), accused,
// prosecutor (drawn anew when missing, out of range or the accused), the
// case's facts, counters, snapshot, reaction, choices, lies and histories, and
// the scoreboard's last values; then fires the trial's state hook so the
// stage mirrors it. Returns nothing, and changes nothing, for an absent or
// invalid record. The threshold shown and the screen are the caller's.
std::optional<ResumePoint> resume_trial_state(const nlohmann::json& save, Trial& trial);

}  // namespace dolvere::model
