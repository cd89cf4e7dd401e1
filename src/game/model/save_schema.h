#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dolvere::model {

// The keys of the save dictionary that are not built from a case index or a date.
namespace save_key {
inline constexpr const char* SFX = "sfx";
inline constexpr const char* MUSIC = "music";
inline constexpr const char* REDUCE_MOTION = "reduce_motion";
inline constexpr const char* VOICES = "voices";
inline constexpr const char* TEXT_SIZE = "text_size";
inline constexpr const char* STYLE = "style";
inline constexpr const char* TUTORIAL_DONE = "tuto_proofs_bluff";
inline constexpr const char* ACCUSER_RECORD = "accuser_record";
inline constexpr const char* ACTIVE_TRIAL = "active_trial";
inline constexpr const char* DAILY_PREFIX = "daily_";
}  // namespace save_key

inline constexpr const char* WON = "won";
inline constexpr const char* LOST = "lost";

// Numbers written as integers may come back from the file as reals, and a
// file may hold any number at all: these readers accept both kinds and never
// overflow. Results are limited to +/- 2^53, far beyond any stored count.
inline constexpr long long SAVE_NUMBER_LIMIT = 9007199254740992LL;

// A number with its fraction dropped; nothing for any other value.
std::optional<long long> truncated_number(const nlohmann::json& value);

// A number without fraction (3 or 3.0, not 3.5), clamped to the limit;
// nothing otherwise. Content files are read with content_reader's
// exact_whole_int, which refuses what it cannot hold instead.
std::optional<long long> clamped_whole_number(const nlohmann::json& value);

// Whether the game itself reads or writes the key (a setting, a result, a
// daily result, a record, the checkpoint), as against keys from elsewhere.
bool is_game_key(std::string_view key);

// The value at key when save is an object holding it, else null.
const nlohmann::json& value_at(const nlohmann::json& save, std::string_view key);

// True when the value at key is the text `text`.
bool holds_text(const nlohmann::json& save, std::string_view key, std::string_view text);

}  // namespace dolvere::model
