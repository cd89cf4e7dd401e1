/*
 * Checks the limits on JSON text from outside: its size, its nesting depth and its syntax. The
 * depth is measured on the raw text, parse_bounded_json gives a value or nothing, and
 * read_bounded_json adds the reason for a refusal.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/json_reader.h"

namespace dolvere::model {
namespace {

TEST(JsonReader, NestingDepthCountsOnlyStructure) {
    struct Case {
        const char* text;
        int depth;
    };
    // In the third row the outer array is level 1, the object level 2 and the array inside it
    // level 3. The closed empty array adds nothing to the deepest level.
    const Case cases[] = {
        {"1", 0},
        {"{}", 1},
        {"[[],{\"a\":[1]}]", 3},
        {"{\"a\":\"[[[[\"}", 1},
        {"{\"a\":\"\\\"[[[\"}", 1},          // an escaped quote does not end the string
        {"{\"a\":\"\\\\\",\"b\":[[]]}", 3},  // an escaped backslash does
    };
    for (const Case& c : cases) EXPECT_EQ(json_nesting_depth(c.text, 64), c.depth) << c.text;
}

TEST(JsonReader, RefusesWhatIsTooDeepOrTooLarge) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parse_bounded_json(nested(MAX_JSON_DEPTH)));
    EXPECT_FALSE(parse_bounded_json(nested(MAX_JSON_DEPTH + 1)));
    // Far deeper than any stack could recurse through.
    EXPECT_FALSE(parse_bounded_json(nested(1000000)));

    // The two quotes bring the text to exactly MAX_JSON_BYTES. The extra space below is valid JSON
    // but puts it one byte over.
    std::string big = "\"" + std::string(MAX_JSON_BYTES - 2, 'a') + "\"";
    EXPECT_TRUE(parse_bounded_json(big));
    EXPECT_FALSE(parse_bounded_json(big + " "));
}

TEST(JsonReader, RefusesWhatIsNotJsonWithoutThrowing) {
    const char* bad[] = {"", "{", "{\"a\":}", "nul", "[1,]", "\"\xff\"", "1e999999", "{\"a\":1}x", "\"\\ud800\""};
    for (const char* text : bad) EXPECT_FALSE(parse_bounded_json(text)) << text;
    auto ok = parse_bounded_json("{\"n\":1.0,\"u\":18446744073709551615}");
    ASSERT_TRUE(ok);
    EXPECT_TRUE((*ok)["n"].is_number_float());
}

TEST(JsonReader, SaysWhyItRefusedTheText) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Size and depth are reported ahead of syntax: the blank text and the unclosed brackets are
    // invalid JSON too. Columns count from 1, so the text of 11 characters that ends too soon is
    // reported at column 12.
    const std::vector<Case> cases = {
        {"{\"a\":1}", ""},
        {std::string(MAX_JSON_BYTES + 1, ' '), "dépasse 4194304 octets"},
        {std::string(MAX_JSON_DEPTH + 1, '['), "s'imbrique sur plus de 64 niveaux"},
        {"{\n\"a\":}", "n'est pas du JSON valide : syntaxe incorrecte ligne 2, colonne 5"},
        {"{\"a\": [1, 2", "n'est pas du JSON valide : le texte s'arrête trop tôt ligne 1, colonne 12"},
    };
    for (const Case& c : cases) {
        const JsonReading reading = read_bounded_json(c.text);
        EXPECT_EQ(reading.problem, c.problem) << c.text.substr(0, 20);
        EXPECT_EQ(reading.value.has_value(), c.problem.empty());
    }
}

}  // namespace
}  // namespace dolvere::model
