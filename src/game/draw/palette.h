#pragma once

#include "core/color.h"

namespace dolvere::draw {

// The game's eight neon colours on near-black. Every drawing names its colours
// from here so the shades never drift between classes.
inline constexpr Color PINK = Color::from_hex(0xff19d8);
inline constexpr Color MAGENTA = PINK;  // the stage's and the jury vote's name for it
inline constexpr Color YELLOW = Color::from_hex(0xfbea00);
inline constexpr Color CYAN = Color::from_hex(0x00e9f5);
inline constexpr Color GREEN = Color::from_hex(0x30f000);
inline constexpr Color ROSE = Color::from_hex(0xe83981);
inline constexpr Color ROSE_ALERT = ROSE;  // the stage's name for it
inline constexpr Color VIOLET = Color::from_hex(0x40136d);
inline constexpr Color BLACK = Color::from_hex(0x08080e);
inline constexpr Color WHITE = Color::from_hex(0xf5f4f2);

// The light skin tone: the prosecutor's and the portraits' default skin.
inline constexpr Color SKIN = Color::from_hex(0xefe2d4);

// Drop shadows and the outlines of buttons, stamps, plates and text use pure
// black and white; they are not the palette's BLACK and WHITE.
inline constexpr Color PURE_BLACK = Color::from_hex(0x000000);
inline constexpr Color PURE_WHITE = Color::from_hex(0xffffff);

// A disabled control fades to greys cast in violet: its body, its edge, its text.
inline constexpr Color DISABLED_FILL = Color::from_hex(0x22202c);
inline constexpr Color DISABLED_EDGE = Color::from_hex(0x4a4658);
inline constexpr Color DISABLED_TEXT = Color::from_hex(0x8a86a0);

}  // namespace dolvere::draw
