#pragma once

#include <string>
#include <vector>

#include "game/model/trial.h"

namespace helpers {

// A random source that always draws `value` and records the ranges asked.
struct ScriptedDraw {
    int value = 0;
    std::vector<std::pair<int, int>> asked;
    dolvere::model::RandomSource source() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return value;
        };
    }
};

inline dolvere::model::RandomSource fixed_draw(int value) {
    return [value](int, int) { return value; };
}

// Checks every rule that must hold between the trial's fields after any step.
void expect_invariants(const dolvere::model::Trial& trial, const std::string& where);

}  // namespace helpers
