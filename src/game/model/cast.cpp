/*
 * Joins the cast tables by position into one self-contained Look. A row is first turned into its
 * index by name, and an unknown row's -1 ends as the empty record.
 */
#include "game/model/cast.h"

namespace dolvere::model {

int cast_index(const CastRow& row) {
    for (std::size_t i = 0; i < CAST_SIZE; ++i) {
        if (ACCUSED[i].name == row.name) return static_cast<int>(i);
    }
    return -1;
}

Look look_of(int index) {
    // Must come before the cast: -1 as a size_t would index far past the tables.
    if (!is_cast_index(index)) return Look{};
    const auto i = static_cast<std::size_t>(index);
    const LookRow& row = LOOKS[i];
    Look look;
    look.skin = row.skin;
    look.hair = std::string(row.hair);
    look.hair_colour = row.hair_colour;
    look.accessory = std::string(row.accessory);
    look.suit = row.suit;
    look.colour = ACCUSED[i].colour;
    look.seed = index * 0.7;
    look.id = std::string(IDS[i]);
    return look;
}

Look look_of(const CastRow& row) { return look_of(cast_index(row)); }

}  // namespace dolvere::model
