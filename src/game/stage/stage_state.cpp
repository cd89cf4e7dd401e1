/*
 * Finds a backdrop key's accent colour by scanning a small constant table.
 */
#include "game/stage/stage_state.h"

namespace dolvere::stage {

Color accent_of(std::string_view bg_key) {
    struct Accent {
        std::string_view key;
        Color col;
    };
    static constexpr Accent ACCENTS[] = {
        {"proces_1", draw::CYAN},
        {"proces_2", draw::MAGENTA},
        {"proces_3", draw::GREEN},
        {"proces_4", draw::YELLOW},
        {"contre_interrogatoire", draw::ROSE_ALERT},
        {"verdict_acquitte", draw::GREEN},
        {"verdict_coupable", draw::MAGENTA},
    };
    // Keys must match whole and in case: "proces_10" or an empty key reaches the fallback below.
    for (const Accent& a : ACCENTS) {
        if (a.key == bg_key) return a.col;
    }
    return draw::MAGENTA;
}

}  // namespace dolvere::stage
