#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/stage/shot_overlay.h"

namespace dolvere::stage {
namespace {

// Every character 10 units wide, a space 5: widths are easy to reason about.
double ten_per_char(std::string_view word) { return 10.0 * static_cast<double>(word.size()); }
constexpr double SPACE = 5.0;
const Vec2 STAGE(1000, 600);  // lines up to 780 units

std::vector<ShotWord> lay_out(std::string_view sentence) { return lay_out_shot(sentence, STAGE, ten_per_char, SPACE); }

std::vector<std::vector<std::string>> lines_of(const std::vector<ShotWord>& words) {
    std::vector<std::vector<std::string>> lines;
    double y = -1e9;
    for (const ShotWord& w : words) {
        if (w.p.y != y) {
            lines.emplace_back();
            y = w.p.y;
        }
        lines.back().push_back(w.t);
    }
    return lines;
}

TEST(ShotLayout, FillsLinesGreedilyAndCentresThem) {
    // 30 words of 4 characters: 40 + 5 each, so 17 fit in 780 (17 x 45 = 765
    // before the 18th, whose 40 would reach 805).
    std::string sentence;
    for (int i = 0; i < 30; ++i) {
        if (i) sentence += ' ';
        sentence += "mots";
    }
    const auto words = lay_out(sentence);
    const auto lines = lines_of(words);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 17u);
    EXPECT_EQ(lines[1].size(), 13u);
    // Two lines: the first 21 above 0.46 H, the second 42 below it.
    EXPECT_DOUBLE_EQ(words.front().p.y, 0.46 * 600 - 21);
    EXPECT_DOUBLE_EQ(words.back().p.y, 0.46 * 600 + 21);
    // Centred with the trailing space counted: 17 x 45 = 765.
    EXPECT_DOUBLE_EQ(words.front().p.x, (1000 - 765) / 2.0 + 20);
    EXPECT_DOUBLE_EQ(words.front().w, 40);
}

TEST(ShotLayout, AWordWiderThanTheLineStaysAloneOnIt) {
    const std::string giant(100, 'x');  // 1000 units
    const auto lines = lines_of(lay_out("un " + giant + " deux"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::vector<std::string>{"un"});
    EXPECT_EQ(lines[1], std::vector<std::string>{giant});
    EXPECT_EQ(lines[2], std::vector<std::string>{"deux"});
    EXPECT_EQ(lines_of(lay_out(giant)).size(), 1u) << "alone from the start, it opens no empty line";
}

TEST(ShotLayout, SplitsAtEverySingleSpace) {
    const auto words = lay_out("a  b ");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[1].t, "");
    EXPECT_EQ(words[1].w, 0.0);
    EXPECT_EQ(words[3].t, "");
    EXPECT_EQ(lay_out("").size(), 1u);
}

TEST(ShotLayout, ASentenceAlwaysScattersTheSameWayAndOutward) {
    const std::string claim = "La Grande Muraille de Chine est visible depuis la Lune à l'œil nu.";
    const auto a = lay_out(claim), b = lay_out(claim);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].v, b[i].v);
        EXPECT_EQ(a[i].r, b[i].r);
        const double speed = a[i].v.length();
        EXPECT_GE(speed, 500.0);
        EXPECT_LE(speed, 1000.0);
        EXPECT_GE(a[i].r, -7.0);
        EXPECT_LE(a[i].r, 7.0);
        // Away from the stage's centre, turned by at most half a radian.
        const Vec2 out = a[i].p - STAGE * 0.5;
        const double cosine = (out.x * a[i].v.x + out.y * a[i].v.y) / (out.length() * speed);
        EXPECT_GE(cosine, std::cos(0.5) - 1e-9) << a[i].t;
    }
    const auto other = lay_out(claim + " ");
    EXPECT_NE(other[0].v, a[0].v) << "another sentence, another scatter";
}

}  // namespace
}  // namespace dolvere::stage
