/*
 * Loads the game's faces and checks them by identity, by load count and by the pixels they leave
 * on an off-screen canvas. The first tests cover caching: one shared object per face, one attempt
 * per missing file, and separate caches for separate resources. The later ones draw the same text
 * through two faces with draw_ink() and compare the bounds of the ink, which shows the slope of
 * the title face and the origin of the symbols.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/draw/resources.h"
#include "ui/canvas_cairo.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_engine.h"
#include "ui/text/text_layout.h"

namespace dolvere::draw {
namespace {

class FontsTest : public ::testing::Test {
protected:
    // Asks for the title's own file by path, which gives the unsheared face to measure the title
    // against.
    std::shared_ptr<ui::Font> plain_anton() { return fonts.face((fonts.resource_dir() / Fonts::TITLE_FILE).string()); }

    // Must stay declared before fonts, which refers into it: members are initialised in this
    // order. Each test gets a new fixture, so load counts do not carry over.
    Resources drawing{DOLVERE_RESOURCE_DIR};
    Fonts& fonts = drawing.fonts();
};

TEST_F(FontsTest, EachFaceIsLoadedOnceAndShared) {
    const auto title = fonts.title(), body = fonts.body(), mono = fonts.mono(), symbols = fonts.symbols();
    ASSERT_TRUE(title && body && mono && symbols);
    const int loads = fonts.load_count();
    EXPECT_LE(loads, 4) << "anton, barlow, plex and the symbols face, nothing twice";

    EXPECT_EQ(fonts.title(), title);
    EXPECT_EQ(fonts.body(), body);
    EXPECT_EQ(fonts.mono(), mono);
    EXPECT_EQ(fonts.symbols(), symbols);
    EXPECT_EQ(plain_anton(), plain_anton());
    EXPECT_NE(plain_anton(), title) << "the sheared face is cached apart from the plain one";
    // The plain face is first asked for by path just above, yet the count must not move: title()
    // has to have read that file already.
    EXPECT_EQ(fonts.load_count(), loads);

    for (const auto& face : {title, body, mono}) {
        ASSERT_EQ(face->fallbacks().size(), 1u);
        EXPECT_EQ(face->fallbacks().front(), symbols);
    }
    // The chain is one step deep: the symbols face ends the search and cannot lead back to the
    // others.
    EXPECT_TRUE(symbols->fallbacks().empty());
}

TEST_F(FontsTest, MissingFileIsAskedForAndSaidOnce) {
    // Declared before the redirect, whose callback writes into it, so that it is destroyed after
    // it.
    std::vector<std::string> heard;
    LogRedirect capture([&heard](std::string_view m) { heard.emplace_back(m); });
    const std::string path = std::string(DOLVERE_BINARY_DIR) + "/no_such_font.ttf";
    EXPECT_EQ(fonts.face(path), nullptr);
    // Taken after the first failure, so the test leaves open whether a failed attempt counts and
    // requires just that a second request adds nothing.
    const int loads = fonts.load_count();
    EXPECT_EQ(fonts.face(path), nullptr);
    EXPECT_EQ(fonts.load_count(), loads);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard.front().find(path), std::string::npos) << heard.front();
}

// Two sets of resources, as two headless games in one test would have: each
// loads and rasterises on its own, and a face keeps working after its set is
// gone.
TEST(TwoResources, ShareNothingAndTheirFacesOutliveThem) {
    // Held by pointer so that it can be destroyed halfway through, while body keeps its own share
    // of the face.
    auto first = std::make_unique<Resources>(DOLVERE_RESOURCE_DIR);
    Resources second(DOLVERE_RESOURCE_DIR);
    const auto body = first->fonts().body();
    ASSERT_TRUE(body && second.fonts().body());
    EXPECT_NE(body, second.fonts().body());
    EXPECT_NE(&body->engine(), &second.fonts().body()->engine());

    auto draw = [](const std::shared_ptr<ui::Font>& face) {
        auto canvas = std::make_unique<ui::CairoCanvas>(200, 60);
        canvas->draw_string("Verdict ★", ui::TextStyle{face, 30}, {5, 5}, ui::TextPaint{});
        return canvas;
    };
    const auto before = draw(body);
    EXPECT_GT(body->engine().glyphs().rasterised_count(), 0u);
    EXPECT_EQ(second.text().glyphs().rasterised_count(), 0u) << "the other set's glyph cache is untouched";

    // From here on the face has to keep its engine and glyph cache alive by itself.
    first.reset();
    const auto after = draw(body);
    int inked = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Stops at the first difference, rather than reporting up to 12000 pixels.
            ASSERT_EQ(after->pixel(x, y), before->pixel(x, y)) << x << ", " << y;
            if (after->pixel(x, y) != 0) ++inked;
        }
    }
    // Two blank canvases would also match, so some ink is required.
    EXPECT_GT(inked, 100);
}

// The ink of a text drawn in white on a transparent canvas.
struct Ink {
    std::unique_ptr<ui::CairoCanvas> canvas;
    // The bounds start inside out, so the first inked pixel sets all four. A blank canvas keeps
    // right below left, which callers can test for.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;

    // Pixels at half coverage or less are left out, so that faint antialiased edges do not widen
    // the bounds.
    bool inked(int x, int y) const { return canvas->color_at(x, y).a > 0.5; }
    // Topmost inked row in column x, or -1.
    int top_of_column(int x) const {
        for (int y = 0; y < canvas->pixel_height(); ++y)
            if (inked(x, y)) return y;
        return -1;
    }
};

Ink draw_ink(std::string_view text, const std::shared_ptr<ui::Font>& font, double size) {
    Ink ink{std::make_unique<ui::CairoCanvas>(400, 300)};
    ink.canvas->draw_string(text, ui::TextStyle{font, size}, {60, 240}, ui::TextPaint{});
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (ink.inked(x, y)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST_F(FontsTest, TitleGlyphsAreShearedDownToTheRight) {
    // "I" is a plain upright bar in Anton: its top edge is flat, so any slope
    // measured on it comes from the shear.
    const Ink plain = draw_ink("I", plain_anton(), 200);
    const Ink sheared = draw_ink("I", fonts.title(), 200);
    // At least 21 pixels between the edges leaves 15 or more after the 3 pixel inset on each side,
    // so the slope is never divided by zero.
    ASSERT_GT(plain.right - plain.left, 20);
    ASSERT_GT(sheared.right - sheared.left, 20);

    auto slope = [](const Ink& ink) {
        // The inset avoids the softened corners. Rows count downwards, so a top edge 5 rows lower
        // after 50 columns gives +0.1, a fall to the right.
        const int x0 = ink.left + 3, x1 = ink.right - 3;
        return static_cast<double>(ink.top_of_column(x1) - ink.top_of_column(x0)) / (x1 - x0);
    };
    EXPECT_NEAR(slope(plain), 0.0, 0.03);
    EXPECT_NEAR(slope(sheared), Fonts::TITLE_SHEAR, 0.03);
    // Vertical strokes stay vertical: the bar keeps its width.
    EXPECT_NEAR(sheared.right - sheared.left, plain.right - plain.left, 2);
}

TEST_F(FontsTest, TitleKeepsThePlainAdvances) {
    for (const char* text : {"I", "DOLVERE !", "Audience ouverte"}) {
        const double plain = ui::text_width(text, ui::TextStyle{plain_anton(), 64});
        // Guards against two zero widths passing as equal.
        EXPECT_GT(plain, 0.0) << text;
        EXPECT_DOUBLE_EQ(ui::text_width(text, ui::TextStyle{fonts.title(), 64}), plain) << text;
    }
}

TEST_F(FontsTest, SymbolsComeFromTheFallbackFace) {
    // Drawn through a face that lacks them, the symbols are exactly the
    // symbols face's own glyphs (not a missing-glyph box).
    const auto symbols = fonts.symbols();
    for (const char* text : {"★", "✔", "✘", "❚❚"}) {
        const Ink reference = draw_ink(text, symbols, 60);
        // Without ink in the reference, the comparisons below would match blank against blank.
        ASSERT_GE(reference.right, reference.left) << text << " has no ink in the symbols face";
        // The sheared title face is included: its borrowed symbols must have the same bounds as
        // the upright ones, so the shear does not reach the fallback.
        for (const auto& face : {fonts.title(), fonts.body(), fonts.mono()}) {
            const Ink ink = draw_ink(text, face, 60);
            EXPECT_EQ(ink.left, reference.left) << text << " in " << face->family_name();
            EXPECT_EQ(ink.right, reference.right) << text << " in " << face->family_name();
            EXPECT_EQ(ink.top, reference.top) << text << " in " << face->family_name();
            EXPECT_EQ(ink.bottom, reference.bottom) << text << " in " << face->family_name();
        }
    }
}

}  // namespace
}  // namespace dolvere::draw
