#pragma once

#include <nlohmann/json.hpp>

namespace dolvere::model {

// The clean-up run once right after the save is read: result, way, honest
// and daily keys that hold the wrong type are erased, as are the tutorial,
// reduced-motion and voices flags when they are not booleans. The `_best` and
// `_who` keys and every key this game does not know stay: their readers are
// lenient, and a newer version's keys must survive an older one. A save that
// is not an object becomes an empty one.
void sanitize_save(nlohmann::json& save);

}  // namespace dolvere::model
