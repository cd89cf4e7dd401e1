#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dolvere::model {

struct Honor {
    std::string title;
    std::string description;
    bool earned = false;
};

inline constexpr int HONOR_COUNT = 10;

// The ten honors in their order, each earned or not, computed from the save
// alone; nothing about them is stored. Only normal trials count for the
// results, acquittals and best credit, appeals for the two appeal honors,
// daily wins for the daily honor.
std::vector<Honor> honors(const nlohmann::json& save);

// How many of them are earned.
int earned_honors(const std::vector<Honor>& list);

}  // namespace dolvere::model
