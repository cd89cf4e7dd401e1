/*
 * Pins the palette to exact hex values, so that a changed shade or a change in how colours are
 * lightened, darkened or rounded shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/draw/palette.h"

namespace dolvere::draw {
namespace {

TEST(Palette, NamedColoursHaveTheirValuesAndAreOpaque) {
    struct Case {
        const char* name;
        Color colour;
        std::uint32_t hex;
    };
    const Case cases[] = {
        {"PINK", PINK, 0xff19d8},
        {"MAGENTA", MAGENTA, 0xff19d8},
        {"YELLOW", YELLOW, 0xfbea00},
        {"CYAN", CYAN, 0x00e9f5},
        {"GREEN", GREEN, 0x30f000},
        {"ROSE", ROSE, 0xe83981},
        {"ROSE_ALERT", ROSE_ALERT, 0xe83981},
        {"VIOLET", VIOLET, 0x40136d},
        {"BLACK", BLACK, 0x08080e},
        {"WHITE", WHITE, 0xf5f4f2},
        {"SKIN", SKIN, 0xefe2d4},
        {"PURE_BLACK", PURE_BLACK, 0x000000},
        {"PURE_WHITE", PURE_WHITE, 0xffffff},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.colour.to_hex(), c.hex) << c.name;
        EXPECT_EQ(c.colour.a, 1.0) << c.name;
    }
}

TEST(Palette, PaletteBlackAndWhiteAreNotThePureOnes) {
    EXPECT_NE(BLACK, PURE_BLACK);
    EXPECT_NE(WHITE, PURE_WHITE);
    EXPECT_EQ(PURE_WHITE.r, 1.0);
    EXPECT_EQ(PURE_BLACK.r, 0.0);
}

TEST(Palette, DerivedButtonShades) {
    // Lightening moves each channel towards 255 and darkening scales it towards 0, then rounds:
    // red 64 + 0.15 x 191 = 92.65 gives 93, or 5d, and green 233 x 0.55 = 128.15 gives 128, or 80.
    EXPECT_EQ(VIOLET.lightened(0.15).to_hex(), 0x5d3683u);
    EXPECT_EQ(CYAN.darkened(0.45).to_hex(), 0x008087u);
}

}  // namespace
}  // namespace dolvere::draw
