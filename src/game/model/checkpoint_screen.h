#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace dolvere::model {

struct Story;
struct TrialState;

// The trial screens a checkpoint can reopen.
enum class CheckpointScreen { evidence, truth, result, cross, cross_result };

// What the rules know of each screen a checkpoint can reopen: the name stored
// as the checkpoint's `screen` (saves hold it, so it never changes), and
// whether a stored state can stand on that screen at all. A record whose
// state disagrees with its screen is never resumed.
struct CheckpointScreenRow {
    CheckpointScreen screen;
    std::string_view name;
    bool (*agrees)(const TrialState& state, const Story& story);
};

// One row per screen, in the order of the enumeration.
extern const std::array<CheckpointScreenRow, 5> CHECKPOINT_SCREENS;

const CheckpointScreenRow& checkpoint_screen_row(CheckpointScreen screen);
std::string_view checkpoint_screen_name(CheckpointScreen screen);
std::optional<CheckpointScreen> checkpoint_screen_named(std::string_view name);

// Whether the fact at `position` of the case is incriminating; none is
// outside the case.
bool incriminating_at(const Story& story, int position);

}  // namespace dolvere::model
