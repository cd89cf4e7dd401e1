#include <string>

#include <gtest/gtest.h>

#include "game/model/json_reader.h"

namespace dolvere::model {
namespace {

TEST(JsonReader, NestingDepthCountsOnlyStructure) {
    struct Case {
        const char* text;
        int depth;
    };
    const Case cases[] = {
        {"1", 0},
        {"{}", 1},
        {"[[],{\"a\":[1]}]", 3},
        {"{\"a\":\"[[[[\"}", 1},
        {"{\"a\":\"\\\"[[[\"}", 1},   // an escaped quote does not end the string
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

}  // namespace
}  // namespace dolvere::model
