/*
 * Checks case conversion, validation, decoding and length on UTF-8 text, counting code points
 * rather than bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

namespace dolvere::utf8 {
namespace {

TEST(Utf8, UpperCaseKeepsFrenchAccentsAndSpellsOutSharpS) {
    struct Case {
        const char* text;
        const char* upper;
    };
    // Upper-casing can lengthen the text: the six letters of Straße become seven. Digits and
    // symbols pass through unchanged.
    const Case cases[] = {
        {"Sœur Agnès", "SŒUR AGNÈS"},
        {"le procès des ondes", "LE PROCÈS DES ONDES"},
        {"déjà ça, où, naïf, cœur, æther, ÿ", "DÉJÀ ÇA, OÙ, NAÏF, CŒUR, ÆTHER, Ÿ"},
        {"Straße", "STRASSE"},
        {"« 12 h 30 ! » ★ −1", "« 12 H 30 ! » ★ −1"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(to_upper(c.text), c.upper) << c.text;
    EXPECT_EQ(to_lower("SŒUR AGNÈS"), "sœur agnès");
}

TEST(Utf8, InvalidBytesBecomeOneReplacementCharacterEach) {
    const std::string broken = "a\xff\xc3";  // a stray byte, then a cut two-byte sequence
    EXPECT_FALSE(is_valid(broken));
    EXPECT_EQ(decode(broken), (std::vector<char32_t>{U'a', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(length(broken), 3u);
    // The valid letter is still converted, while each bad byte comes out as a replacement
    // character.
    EXPECT_EQ(to_upper(broken), "A\uFFFD\uFFFD");

    EXPECT_TRUE(is_valid("Sœur ★"));
    EXPECT_EQ(encode(decode("Sœur ★")), "Sœur ★");
    // Nine bytes but six code points: œ takes two bytes and ★ three.
    EXPECT_EQ(length("Sœur ★"), 6u);
}

}  // namespace
}  // namespace dolvere::utf8
