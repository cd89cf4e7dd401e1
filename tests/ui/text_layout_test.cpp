/*
 * Checks how layout_text cuts UTF-8 text into lines of positioned glyphs: widths, break places,
 * alignment, line caps and the font picked for each character. Most tests compare whole lines as
 * strings, which line_texts rebuilds by decoding the source again and slicing it with each line's
 * first_character and character_count, so those fields count code points, not bytes. Expected
 * widths are measured with the same style through text_width or an unwrapped layout, so no font
 * metric is written down here. The two Font tests go to the shared text engine directly, and the
 * last test drives the layout with seeded random input.
 */
#include <string>

#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "core/utf8.h"
#include "ui/text/text_layout.h"

namespace dolvere::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to lay out
        // text with a null font.
        ASSERT_TRUE(testing::Fonts::get().body) << "run scripts/setup.sh to place the fonts";
        style = TextStyle{testing::Fonts::get().body, 22.0};
    }

    // The characters of each line, as UTF-8.
    static std::vector<std::string> line_texts(const std::string& text, const TextLayout& layout) {
        // The slices are only right if this decoding yields the same characters as the layout's
        // own. "é" is two bytes but one code point, so slicing the raw string would drift after
        // the first accent.
        const auto cps = utf8::decode(text);
        std::vector<std::string> out;
        for (const TextLine& line : layout.lines) {
            // Half-open range: an empty line gives an empty string. Characters dropped by a line
            // cap belong to no line and so are missing from the result.
            std::vector<char32_t> part(cps.begin() + line.first_character,
                                       cps.begin() + line.first_character + line.character_count);
            out.push_back(utf8::encode(part));
        }
        return out;
    }

    TextStyle style;
};

// The accented letters make byte offsets and character offsets differ.
const std::string sentence = "Le témoin affirme avoir vu l'accusé quitter la salle avant minuit, sans son manteau.";

TEST_F(TextLayoutTest, NarrowerWidthGivesMoreLinesAndMoreHeight) {
    // Without a width nothing wraps here, so size.x is the natural width of the whole sentence.
    const double full = layout_text(sentence, style).size.x;
    int previous_lines = 1;
    // One pixel more than the natural width keeps the text on one line, which gives the starting
    // height to go with previous_lines = 1.
    double previous_height = layout_text(sentence, style, full + 1).size.y;
    for (double fraction : {0.7, 0.45, 0.25}) {
        const TextLayout layout = layout_text(sentence, style, full * fraction);
        // The count may stay equal here, but the strict height check below asks for real growth,
        // since height is line_height times the number of lines.
        EXPECT_GE(static_cast<int>(layout.lines.size()), previous_lines) << fraction;
        EXPECT_GT(layout.size.y, previous_height) << fraction;
        for (const TextLine& line : layout.lines) {
            // The small tolerance absorbs floating-point error from summing the advances. Trailing
            // spaces are not part of line.width.
            EXPECT_LE(line.width, full * fraction + 1e-9) << fraction;
        }
        previous_lines = static_cast<int>(layout.lines.size());
        previous_height = layout.size.y;
    }
}

TEST_F(TextLayoutTest, WordsBreakInsideOnlyWhenTheyAloneOverflow) {
    const std::string text = "un anticonstitutionnellement deux";
    const double long_word = text_width("anticonstitutionnellement", style);
    {
        // The long word fits alone: it moves to its own line, whole.
        const TextLayout layout = layout_text(text, style, long_word + 2);
        // The space at a break stays at the end of the line before it. It is not counted in that
        // line's width, so it needs no room of its own.
        EXPECT_EQ(line_texts(text, layout), (std::vector<std::string>{"un ", "anticonstitutionnellement ", "deux"}));
    }
    {
        // Too wide for any line: cut inside, every piece within the width.
        const double width = long_word * 0.4;
        const TextLayout layout = layout_text(text, style, width);
        // The long word starts on a fresh line even though it has to be cut anyway; its first
        // letters do not fill the room left after "un ".
        EXPECT_EQ(line_texts(text, layout).front(), "un ");
        EXPECT_GE(layout.lines.size(), 4u);
        std::string rejoined;
        for (const std::string& part : line_texts(text, layout)) {
            rejoined += part;
        }
        EXPECT_EQ(rejoined, text);  // nothing lost or doubled
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, width + 1e-9);
            // A line without characters would mean the cutting made no progress.
            EXPECT_GT(line.character_count, 0);
        }
    }
}

TEST_F(TextLayoutTest, MaxLinesDropsTheRest) {
    const double full = layout_text(sentence, style).size.x;
    const TextLayout all = layout_text(sentence, style, full / 4);
    // The cap of two below only cuts something if the uncapped text needs more than two lines.
    ASSERT_GT(all.lines.size(), 2u);
    EXPECT_FALSE(all.truncated);
    const TextLayout two = layout_text(sentence, style, full / 4, Align::left, 2);
    EXPECT_EQ(two.lines.size(), 2u);
    EXPECT_TRUE(two.truncated);
    // The height covers only the lines kept, not those the text would have needed.
    EXPECT_DOUBLE_EQ(two.size.y, 2 * two.line_height);
    // The cap must not change where the kept lines break: the last one holds the same characters
    // as in the uncapped layout.
    EXPECT_EQ(line_texts(sentence, two)[1], line_texts(sentence, all)[1]);
}

TEST_F(TextLayoutTest, LineBreaksAreMandatory) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Each line keeps its own terminator, and "\r\n" is a single break made of two characters.
    // Empty text still gives one empty line, and a final break opens an empty line after it, so
    // both have a height.
    const std::vector<Case> cases{
        {"", {""}},
        {"un\ndeux", {"un\n", "deux"}},
        {"un\r\ndeux", {"un\r\n", "deux"}},
        {"un\n\ntrois", {"un\n", "\n", "trois"}},
        {"fin\n", {"fin\n", ""}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = layout_text(c.text, style);
        EXPECT_EQ(line_texts(c.text, layout), c.lines) << c.text;
        EXPECT_DOUBLE_EQ(layout.size.y, layout.line_height * c.lines.size()) << c.text;
    }
    // Separators draw nothing.
    const TextLayout layout = layout_text("a\nb", style);
    // This line holds two characters, "a" and the break, but only one glyph, so glyph counts and
    // character counts must not be mixed up.
    EXPECT_EQ(layout.lines[0].glyphs.size(), 1u);
    EXPECT_EQ(layout.lines[1].glyphs.size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const double width = 300;
    for (Align align : {Align::left, Align::center, Align::right}) {
        const TextLayout layout = layout_text("Objection !", style, width, align);
        const TextLine& line = layout.lines.front();
        const double expected = align == Align::left     ? 0.0
                                : align == Align::center ? (width - line.width) / 2
                                                         : width - line.width;
        EXPECT_NEAR(line.x, expected, 1e-9);
        // Glyph positions already include line.x; adding it again when drawing would shift the
        // text twice.
        EXPECT_NEAR(line.glyphs.front().position.x, expected, 2.0);  // within the side bearing
    }
    // Trailing spaces do not push right-aligned text off its edge.
    const TextLayout spaced = layout_text("Objection !   ", style, width, Align::right);
    EXPECT_NEAR(spaced.lines.front().width, layout_text("Objection !", style).size.x, 1e-9);
}

TEST_F(TextLayoutTest, CharactersAreCodePointsAndMissingOnesComeFromTheFallback) {
    const auto& fonts = testing::Fonts::get();
    // If the body font had the star itself, the checks below would not show the fallback at work.
    ASSERT_FALSE(fonts.body->has_glyph(U'★'));
    ASSERT_TRUE(fonts.symbols->has_glyph(U'★'));
    const TextLayout layout = layout_text("é★✔a", style);
    // Four code points, though the string is nine bytes long (2 + 3 + 3 + 1).
    ASSERT_EQ(layout.character_count, 4);
    const auto& glyphs = layout.lines.front().glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].font, fonts.body.get());
    EXPECT_EQ(glyphs[1].font, fonts.symbols.get());
    EXPECT_EQ(glyphs[2].font, fonts.symbols.get());
    EXPECT_EQ(glyphs[3].font, fonts.body.get());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glyphs[i].character, i);
        EXPECT_NE(glyphs[i].glyph, 0u) << i;  // no missing-glyph box
    }
    EXPECT_LT(glyphs[1].position.x, glyphs[2].position.x);

    // Spaces after a symbol and variation selectors never show as boxes.
    for (const char* text : {"★ ✔ a", "✔\uFE0F ok", "a \u00a0★"}) {
        const TextLayout layout = layout_text(text, style);
        for (const PositionedGlyph& g : layout.lines.front().glyphs) {
            EXPECT_NE(g.glyph, 0u) << text << ": character " << g.character;
        }
    }
    // The variation selector is a character of its own after the check mark. It must not pull the
    // mark away from the font that can draw it.
    const TextLayout emoji = layout_text("✔\uFE0F ok", style);
    EXPECT_EQ(emoji.lines.front().glyphs.front().font, fonts.symbols.get());
}

TEST_F(TextLayoutTest, SizeScalesTheLayoutAndAShearKeepsTheAdvances) {
    const TextLayout small = layout_text("Coupable", style);
    const TextLayout big = layout_text("Coupable", TextStyle{style.font, style.size * 2});
    // Exact doubling only holds if advances are not rounded to whole pixels: 10.4 would round to
    // 10, but 20.8 to 21.
    EXPECT_NEAR(big.size.x, small.size.x * 2, 1e-6);
    EXPECT_NEAR(big.line_height, small.line_height * 2, 1e-9);

    const auto sheared = style.font->with_transform(GlyphTransform{1, 0, -0.22, 1});
    const TextLayout slanted = layout_text("Coupable", TextStyle{sheared, style.size});
    // The transform changes the drawn shapes only. Advances stay exactly equal, so slanted text
    // wraps like plain text, and the derived font keeps the same fallbacks.
    EXPECT_DOUBLE_EQ(slanted.size.x, small.size.x);
    EXPECT_EQ(sheared->fallbacks(), style.font->fallbacks());
}

// French is typed with plain spaces before » ! ? : ; after « and inside
// numbers, between a number and its unit, after "n°" and before a number that
// closes a sentence; at every width the line must not break at those spaces. Words
// around them still break normally, and the text itself is not changed.
TEST_F(TextLayoutTest, FrenchSpacesNeverBreakALine) {
    struct Case {
        std::string text;
        std::string glued;  // what must stay on one line
    };
    const std::vector<Case> cases{
        {"Vous mentez, voyons !", "voyons !"},
        {"Et alors, qui croire ?", "croire ?"},
        {"Il reste une chose : la vérité", "chose :"},
        {"Le témoin hésite ; puis il avoue", "hésite ;"},
        {"Il a crié « Objection » devant tous", "« Objection »"},
        {"La lumière va à 299 792 458 mètres par seconde", "299 792 458"},
        {"Une amende de 17 500 euros", "17 500"},
        {"Chaque aveu coûte 6 crédit. Puis on repart", "6 crédit."},
        {"Le jury suit à 70 % les preuves", "70 %"},
        {"Le témoin n° 8 se lève enfin", "n° 8"},
        {"Au premier procès, tu pars de 50.", "de 50."},
    };
    for (const Case& c : cases) {
        const double full = text_width(c.text, style);
        const double glued = text_width(c.glued, style);
        // Without this the width loop below would have no width to try.
        ASSERT_GT(full, glued) << c.text;
        bool wrapped = false;
        // Starts just above the glued part's own width, since anything narrower would force a cut
        // inside it, and stops below the full width, where nothing has to wrap.
        for (double width = glued + 1.0; width < full; width += 2.0) {
            const TextLayout layout = layout_text(c.text, style, width);
            const std::vector<std::string> lines = line_texts(c.text, layout);
            // Remembers that some width did wrap the text. If none had, the glued part would be
            // whole in each layout for no reason worth testing.
            wrapped = wrapped || lines.size() > 1;
            bool whole = false;
            for (const std::string& line : lines) whole = whole || line.find(c.glued) != std::string::npos;
            EXPECT_TRUE(whole) << "\"" << c.glued << "\" split at width " << width << ": "
                               << ::testing::PrintToString(lines);
            // The pieces are slices of the source, so this proves that the line ranges cover it
            // without gap or overlap.
            std::string rejoined;
            for (const std::string& line : lines) rejoined += line;
            EXPECT_EQ(rejoined, c.text);
        }
        EXPECT_TRUE(wrapped) << c.text;
    }
    // Other spaces next to digits and punctuation still break.
    const std::string text = "Manche 3 sur 8";
    // A number before a word like "sur" is not held to it the way "6 crédit" is, so the line may
    // end right after the 3.
    const TextLayout narrow = layout_text(text, style, text_width("Manche 3", style) + 1.0);
    EXPECT_EQ(line_texts(text, narrow).front(), "Manche 3 ");
}

TEST(Font, MissingOrBrokenFilesAreErrors) {
    TextEngine& engine = *testing::text_engine();
    auto missing = engine.load_font("/nonexistent/font.ttf");
    ASSERT_FALSE(missing.ok());
    // The message names the path, so a failed load can be traced to its file.
    EXPECT_NE(missing.error().find("/nonexistent/font.ttf"), std::string::npos);
    // This file exists and can be read but is not a font, so the failure comes from its content,
    // not from opening it.
    EXPECT_FALSE(engine.load_font(std::string(DOLVERE_SOURCE_DIR) + "/CMakeLists.txt").ok());
}

TEST(Font, FallbackCyclesAreAskedOnce) {
    auto a = testing::text_engine()->load_font(testing::font_path("barlow_condensed_bold.ttf"));
    auto b = testing::text_engine()->load_font(testing::font_path("symbols_fallback.ttf"));
    ASSERT_TRUE(a && b);
    (*a)->set_fallbacks({*b, *a});  // itself is dropped
    (*b)->set_fallbacks({*a});      // a cycle
    EXPECT_EQ((*a)->fallbacks().size(), 1u);
    // The chain starts with the font itself and lists each font once, although b's fallbacks lead
    // back to a.
    EXPECT_EQ((*a)->chain(), (std::vector<const Font*>{a->get(), b->get()}));
    // The star is looked up while the cycle is in place, so this layout must end and give one
    // glyph per character.
    const TextLayout layout = layout_text("a★", TextStyle{*a, 20});
    EXPECT_EQ(layout.lines.front().glyphs.size(), 2u);
    (*b)->set_fallbacks({});  // break the cycle so both are freed
}

}  // namespace
}  // namespace dolvere::ui

namespace dolvere::ui {
namespace {

// Seeded random texts mixing words, spaces, breaks, symbols from the
// fallback, marks and invalid bytes: every character lands on exactly one
// line, in order, and no line but a single-cluster one overflows.
TEST_F(TextLayoutTest, RandomTextsKeepEveryCharacterOnceAndWithinTheWidth) {
    // The escaped pieces include a combining mark, a lone invalid byte and a sequence cut short.
    // Joined at random, a mark can follow a break or open the text, with no letter to attach to.
    const std::vector<std::string> pieces{"a",    "é",        "mot", "anticonstitutionnellement",
                                          " ",    "  ",       "\n",  "\r\n",
                                          "-",    "★",        "✔",   "\xcc\x81",
                                          "\xff", "\xe2\x82", "!",   "\xc2\xa0",
                                          "\t",   "«"};
    // A fixed seed gives the same texts on each run, so a failing round can be replayed.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly (the lowest has a period of at most
        // two), so they are dropped before the % below.
        return seed >> 8;
    };
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        // 0 to 29 pieces. An empty text is a valid round and must still give a line.
        const int count = static_cast<int>(next() % 30);
        for (int i = 0; i < count; ++i) {
            text += pieces[next() % pieces.size()];
        }
        const double width = static_cast<double>(next() % 200);  // 0 = no wrapping
        const int max_lines = static_cast<int>(next() % 4);
        const TextLayout layout = layout_text(text, style, width, Align::center, max_lines);
        SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(width));
        ASSERT_FALSE(layout.lines.empty());
        if (max_lines > 0) {
            EXPECT_LE(static_cast<int>(layout.lines.size()), max_lines);
        }
        int expected_start = 0;
        for (const TextLine& line : layout.lines) {
            // Each line starts where the one before ended: after lines of 3 and 5 characters the
            // next must start at 8.
            EXPECT_EQ(line.first_character, expected_start);
            expected_start += line.character_count;
            if (width > 0 && line.width > width) {
                // Only a lone cluster (and the spaces after it) may be wider than the line.
                const auto cps = utf8::decode(text);
                int ink_characters = 0, last = -1;
                for (const PositionedGlyph& g : line.glyphs) {
                    const char32_t c = cps[static_cast<std::size_t>(g.character)];
                    // One character may give several glyphs in a row, so it is counted at its
                    // first glyph only.
                    if (g.character != last && c != U' ' && c != U'\t') {
                        ++ink_characters;
                    }
                    last = g.character;
                }
                // Two leaves room for a letter and a combining mark that keep separate glyphs.
                EXPECT_LE(ink_characters, 2) << "line of " << line.character_count << " characters";
            }
            for (const PositionedGlyph& g : line.glyphs) {
                EXPECT_GE(g.character, line.first_character);
                EXPECT_LT(g.character, line.first_character + line.character_count);
            }
        }
        if (!layout.truncated) {
            // character_count covers the whole text, dropped lines included, so comparing it with
            // the sum of the lines shows whether the truncated flag tells the truth.
            EXPECT_EQ(expected_start, layout.character_count);
        } else {
            EXPECT_LT(expected_start, layout.character_count);
        }
    }
}

}  // namespace
}  // namespace dolvere::ui
