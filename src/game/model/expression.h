#pragma once

#include <optional>
#include <string_view>

#include "game/model/enum_names.h"

namespace dolvere::model {

// A character's face: portraits, eye close-ups and illustration files all
// come in these eight.
enum class Expression { smug, smirk, happy, laugh, determined, shock, angry, despair };

// The names saved in checkpoints and used in the eye sheets' file names.
inline constexpr EnumNames<Expression, 8> EXPRESSION_NAMES{
    {"smug", "smirk", "happy", "laugh", "determined", "shock", "angry", "despair"}};

inline constexpr auto EXPRESSIONS = EXPRESSION_NAMES.values();

constexpr std::string_view expression_name(Expression expression) { return EXPRESSION_NAMES.of(expression); }
constexpr std::optional<Expression> expression_named(std::string_view name) { return EXPRESSION_NAMES.find(name); }

}  // namespace dolvere::model
