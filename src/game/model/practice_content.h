#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/model/content.h"

namespace dolvere::model {

// The two facts of the guided practice trial (never rotated).
extern const std::vector<Fact> PRACTICE;
// Their argument entries, merged into the argument table at load.
extern const ArgumentTable PRACTICE_ARGUMENTS;
// Coaching lines by key: round index from 0 followed by the screen's name
// ("0evidence", "1truth", ...), and "cross".
extern const std::map<std::string, std::string, std::less<>> COACH;

// The line to show for a coach key during practice, "" when there is none.
std::string coach_line(std::string_view key);

// Where a practice screen asks for its coaching line.
enum class CoachHook { evidence, truth, result, cross };
// The line of a hook on round `round` (from 0; the cross-examination has
// one line for every lie), "" when there is none.
std::string coach_line(CoachHook hook, int round);

}  // namespace dolvere::model
