#pragma once

#include <array>

#include <nlohmann/json.hpp>

namespace dolvere::model {

// Names of the levels 0, 1 and 2 of the sound-effect and music settings, and
// of the text sizes 0 and 1 with their scale factors.
inline constexpr std::array<const char*, 3> LEVEL_NAMES = {"COUPÉ", "FAIBLE", "NORMAL"};
inline constexpr std::array<const char*, 2> TEXT_NAMES = {"NORMALE", "GRANDE"};
inline constexpr std::array<double, 2> TEXT_SCALE = {1.0, 1.15};

// The settings as the game applies them.
struct Settings {
    int sfx = 2;
    int music = 2;
    bool reduce_motion = false;
    bool voices = true;
    int text_size = 0;
};

// The save side of applying the settings: each settings key of the save is
// replaced by its normalised value (a number truncated and limited to its
// range, anything else the default; reduced motion only for a true boolean;
// voices on when absent, off for a value that is not a boolean), and the
// values are returned. Writes nothing to disk; the callers do. A save that
// is not an object is left alone and the defaults are returned.
Settings normalise_settings(nlohmann::json& save);

}  // namespace dolvere::model
