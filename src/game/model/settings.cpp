/*
 * Reads the five settings into a Settings first, then writes them back over the same keys, so the
 * save and the returned struct agree afterwards.
 */
#include "game/model/settings.h"

#include <algorithm>
#include <optional>

#include "game/model/save_schema.h"

namespace dolvere::model {

namespace {

int level(const nlohmann::json& save, const char* key, long long high, int fallback) {
    std::optional<long long> n = truncated_number(value_at(save, key));
    // Clamped as long long before the narrowing: a stored 1e30 arrives as 2^53 and becomes `high`,
    // and -5 becomes 0.
    return n ? static_cast<int>(std::clamp(*n, 0LL, high)) : fallback;
}

}  // namespace

Settings normalise_settings(nlohmann::json& save) {
    Settings s;
    if (!save.is_object()) return s;
    s.sfx = level(save, save_key::SFX, 2, 2);
    s.music = level(save, save_key::MUSIC, 2, 2);
    const nlohmann::json& motion = value_at(save, save_key::REDUCE_MOTION);
    s.reduce_motion = motion.is_boolean() && motion.get<bool>();
    const nlohmann::json& voices = value_at(save, save_key::VOICES);
    // Absence needs contains, because value_at gives null both for a missing key (voices on) and
    // for a stored null (voices off).
    s.voices = !save.contains(save_key::VOICES) || (voices.is_boolean() && voices.get<bool>());
    s.text_size = level(save, save_key::TEXT_SIZE, 1, 0);

    save[save_key::SFX] = s.sfx;
    save[save_key::MUSIC] = s.music;
    save[save_key::REDUCE_MOTION] = s.reduce_motion;
    save[save_key::VOICES] = s.voices;
    save[save_key::TEXT_SIZE] = s.text_size;
    return s;
}

}  // namespace dolvere::model
