/*
 * Checks the cast tables, the colour arithmetic and the short number texts against literal values.
 * Looks are reached by index and by cast row, and both ways have to agree; an unknown index or row
 * gives an empty look or -1 rather than an error. The colour tests compare mixed shades after
 * rounding to eight bits per channel, and the text tests cover signs, left-out parts and accented
 * capitals.
 */
#include <gtest/gtest.h>

#include "core/color.h"
#include "game/model/cast.h"
#include "game/model/text_format.h"

using namespace dolvere;
using namespace dolvere::model;

TEST(Cast, LookOfCopiesTheRowAndAddsColourSeedAndId) {
    struct Row {
        int index;
        std::uint32_t colour;
        std::uint32_t skin;
        const char* hair;
        const char* accessory;
        std::uint32_t suit;
        double seed;
        const char* id;
    };
    const std::vector<Row> rows = {
        {0, 0xff2f92, 0xefd8c4, "slick", "glasses", 0x1a1a2e, 0.0, "corbin"},
        {1, 0x00e9f5, 0xf3e3d6, "short", "veil", 0x08080e, 0.7, "agnes"},
        {2, 0x5ab0ff, 0xe2c2a4, "short", "beard", 0xf5f4f2, 1.4, "vasseur"},
        {3, 0xffe14d, 0xf0d2b8, "spiky", "", 0x7a1fd0, 2.1, "lou"},
        {10, 0xff9bd0, 0xf6dcc8, "bob", "headphones", 0x2a2440, 7.0, "zelie"},
        {11, 0xffb347, 0xe8c8a8, "wavy", "moustache", 0x5a1a2a, 7.7, "lemoine"},
    };
    for (const Row& row : rows) {
        const Look look = look_of(row.index);
        SCOPED_TRACE(row.id);
        EXPECT_EQ(look.colour.to_hex(), row.colour);
        EXPECT_EQ(look.skin.to_hex(), row.skin);
        EXPECT_EQ(look.hair, row.hair);
        EXPECT_EQ(look.accessory, row.accessory);
        EXPECT_EQ(look.suit.to_hex(), row.suit);
        EXPECT_DOUBLE_EQ(look.seed, row.seed);
        EXPECT_EQ(look.id, row.id);
        EXPECT_EQ(look_of(ACCUSED[static_cast<std::size_t>(row.index)]).id, row.id);
    }
    EXPECT_TRUE(look_of(-1).empty());
    EXPECT_TRUE(look_of(12).empty());
    EXPECT_EQ(LOOKS[9].hair_colour.to_hex(), 0x1a1420u);
}

TEST(Cast, TheFeminineRowsAreTheFiveOfTheTable) {
    std::vector<int> feminine;
    for (std::size_t i = 0; i < CAST_SIZE; ++i) {
        if (ACCUSED[i].feminine) feminine.push_back(static_cast<int>(i));
        EXPECT_EQ(cast_index(ACCUSED[i]), static_cast<int>(i));
    }
    EXPECT_EQ(feminine, (std::vector<int>{1, 5, 7, 9, 10}));
    EXPECT_EQ(cast_index(CastRow{"Personne", "", {}, false}), -1);
}

TEST(Color, ColourRulesGiveTheKnownShades) {
    const Color pink = Color::from_hex(0xff19d8);
    EXPECT_DOUBLE_EQ(pink.r, 1.0);
    EXPECT_DOUBLE_EQ(pink.g, 25.0 / 255.0);
    EXPECT_DOUBLE_EQ(pink.a, 1.0);
    EXPECT_EQ(pink.to_hex(), 0xff19d8u);
    // Lightening moves each channel toward 255: 0x40 is 64, and 64 + 191 * 0.15 = 92.65 rounds to
    // 93, 0x5d. Darkening scales it: 233 * 0.55 = 128.15 gives 0x80.
    EXPECT_EQ(Color::from_hex(0x40136d).lightened(0.15).to_hex(), 0x5d3683u);
    EXPECT_EQ(Color::from_hex(0x00e9f5).darkened(0.45).to_hex(), 0x008087u);
    const Color faded = pink.at_alpha(0.25);
    EXPECT_DOUBLE_EQ(faded.a, 0.25);
    // to_hex leaves alpha out, so fading does not change the hex value.
    EXPECT_EQ(faded.to_hex(), 0xff19d8u);
    EXPECT_DOUBLE_EQ(pink.at_alpha(0.5).lightened(0.3).a, 0.5);
    // Fails the build if from_hex stops being usable at compile time.
    static_assert(Color::from_hex(0x08080e).b == 14.0 / 255.0);
}

TEST(TextFormat, SignedNumbersAndCreditChanges) {
    EXPECT_EQ(signed_int(0), "+0");
    EXPECT_EQ(signed_int(6), "+6");
    EXPECT_EQ(signed_int(-3), "-3");
    EXPECT_EQ(change_text(-3, 2), "-3 crédit, +2 confiance");
    EXPECT_EQ(change_text(-3, 0), "-3 crédit");
    // Confidence is written for a gain of 2 but not for 0 or -1, while credit is written even at
    // +0.
    EXPECT_EQ(change_text(0, -1), "+0 crédit");
    EXPECT_EQ(capitalized("acquittée"), "Acquittée");
    // The accented letter takes two bytes in UTF-8, so raising the first byte alone would not do.
    EXPECT_EQ(capitalized("élan"), "Élan");
    EXPECT_EQ(capitalized(""), "");
}
