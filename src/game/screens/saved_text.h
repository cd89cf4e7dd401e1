#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/model/trial.h"

namespace dolvere::screens {

// A text the screens read from the save: "" when the key is absent or holds
// anything but a text, so a damaged value reads as "not played".
inline std::string saved_text(const nlohmann::json& save, const std::string& key) {
    const auto it = save.find(key);
    return it != save.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// How many of the first `cases` cases the normal trial has won.
inline int cases_won(const nlohmann::json& save, int cases) {
    int won = 0;
    for (int i = 0; i < cases; ++i) {
        if (saved_text(save, model::result_key(i, false)) == "won") ++won;
    }
    return won;
}

}  // namespace dolvere::screens
