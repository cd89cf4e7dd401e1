#pragma once

#include "core/color.h"

namespace dolvere::screens {

// The screens' colours beyond the palette's eight, one name each so the
// shades never drift between screens.
inline constexpr Color EVIDENCE_VIOLET = Color::from_hex(0x5321a0);  // evidence and case buttons
inline constexpr Color DARK_CYAN = Color::from_hex(0x0a7f8a);        // the honest answers, the way back
inline constexpr Color BLUFF_RED = Color::from_hex(0xd0186a);        // bluffing and maintaining a lie
inline constexpr Color HINT_GREY = Color::from_hex(0xc9b8d4);        // hints, sub-lines and statistics
inline constexpr Color WON_GREEN = Color::from_hex(0x1f7a10);        // a won case, the practice, sharing
inline constexpr Color LOST_WINE = Color::from_hex(0x8a1a4a);        // a lost case, an appeal not yet won
inline constexpr Color MUTED_VIOLET = Color::from_hex(0x34284a);     // ways back, a setting that is off
inline constexpr Color UNEARNED_GREY = Color::from_hex(0x8a86a0);    // an honor not yet earned
inline constexpr Color LIE_PINK = Color::from_hex(0xff8fc0);         // the invention quoted, the cross summary
// What cannot be undone (abandoning, erasing): a hot orange-red, far from
// the pink and rose of the safe choice beside it.
inline constexpr Color DESTRUCTIVE_RED = Color::from_hex(0xe2401c);

}  // namespace dolvere::screens
