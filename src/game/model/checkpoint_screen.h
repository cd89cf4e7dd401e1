#pragma once

#include <optional>
#include <string_view>

#include "game/model/enum_names.h"

namespace dolvere::model {

// The trial screens a checkpoint can reopen.
enum class CheckpointScreen { evidence, truth, result, cross, cross_result };

// The names stored as the checkpoint's `screen`.
inline constexpr EnumNames<CheckpointScreen, 5> CHECKPOINT_SCREEN_NAMES{
    {"evidence", "truth", "result", "cross", "cross_result"}};

constexpr std::string_view checkpoint_screen_name(CheckpointScreen screen) {
    return CHECKPOINT_SCREEN_NAMES.of(screen);
}
constexpr std::optional<CheckpointScreen> checkpoint_screen_named(std::string_view name) {
    return CHECKPOINT_SCREEN_NAMES.find(name);
}

}  // namespace dolvere::model
