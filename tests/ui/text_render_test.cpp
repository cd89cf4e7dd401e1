/*
 * Draws laid-out text on off-screen cairo canvases and checks the pixels, then checks the glyph
 * cache through its counters. A drawing test lays out a string, paints it with a TextPaint and
 * reads the canvas back, either counting ink with inked or comparing it with a second image. The
 * cache belongs to the engine behind the shared fonts, so masks left by one test are still there
 * for the next. Tests that count rasterised masks therefore compare the counter before and after a
 * step, and the order of their draws is what they test.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <cairo.h>
#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "ui/canvas_cairo.h"
#include "ui/text/glyph_cache.h"
#include "ui/text/text_layout.h"

namespace dolvere::ui {
namespace {

// White fill and black outline sit at opposite ends of the red channel, so a pixel's red tells
// which of the two painted it.
const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::Fonts::get().body) << "run scripts/setup.sh to place the fonts"; }
    // Bound before SetUp runs, when the fonts inside may still be null; the check in SetUp comes
    // before any test body uses them.
    const testing::Fonts& fonts = testing::Fonts::get();
    // A close-up's huge title, past the cache's budget on its own.
    void draw_huge_title(double size) {
        const TextLayout huge = layout_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ", TextStyle{fonts.body, size});
        CairoCanvas big(400, 400);
        // Outline and fill have separate masks, so each letter is cached twice here.
        big.draw_text(huge, Vec2(0, 300), TextPaint{white, black, 6});
        // The cache may stay over its budget after a draw; room is only made when a later text
        // needs new masks. This assertion ends the helper alone, and the calling test goes on
        // after it.
        ASSERT_GT(fonts.body->engine().glyphs().bytes(), GlyphCache::byte_budget)
            << "the huge glyphs alone are over budget";
    }
};

// Number of pixels with any ink in a column range.
int inked(const CairoCanvas& canvas, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < canvas.pixel_height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            // Alpha is the top byte. Above 0x40, about a quarter opaque, a pixel counts as ink, so
            // faint antialiased edges do not. Colour is ignored, so the canvas must start
            // transparent. x1 itself is not included.
            count += (canvas.pixel(x, y) >> 24) > 0x40 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TextRenderTest, OutlineSurroundsTheFillByHalfItsSize) {
    CairoCanvas canvas(120, 120);
    const TextLayout layout = layout_text("I", TextStyle{fonts.body, 100});
    canvas.draw_text(layout, Vec2(30, 0), TextPaint{white, black, 8});
    // Walk the row through the middle of the stem: clear, outline, fill, outline, clear.
    const int y = static_cast<int>(layout.lines[0].baseline - 30);
    std::vector<char> kinds;
    int fill_start = -1, outline_start = -1;
    for (int x = 0; x < canvas.pixel_width(); ++x) {
        const Color c = canvas.color_at(x, y);
        // Almost transparent is clear, strong red is fill, opaque with almost no red is outline;
        // whatever lies between is a blended edge.
        const char kind = c.a < 0.1 ? '.' : (c.r > 0.9 ? 'F' : (c.r < 0.1 && c.a > 0.9 ? 'O' : '~'));
        if (kind == '~') {
            continue;  // antialiased transition
        }
        // Only changes of kind are recorded, so a run of equal pixels becomes one letter and the
        // row reads as a short pattern.
        if (kinds.empty() || kinds.back() != kind) {
            kinds.push_back(kind);
            if (kind == 'O' && outline_start < 0) outline_start = x;
            if (kind == 'F' && fill_start < 0) fill_start = x;
        }
    }
    EXPECT_EQ(std::string(kinds.begin(), kinds.end()), ".OFO.");
    // 8 wide centred on the contour: 4 pixels outside the fill's edge.
    EXPECT_NEAR(fill_start - outline_start, 4, 1.5);
}

TEST_F(TextRenderTest, FallbackFaceDrawsStarAndCheckMark) {
    ASSERT_FALSE(fonts.body->has_glyph(U'★'));
    ASSERT_FALSE(fonts.body->has_glyph(U'✔'));
    const TextStyle style{fonts.body, 40};
    const TextLayout layout = layout_text("★✔", style);
    CairoCanvas canvas(120, 60);
    canvas.draw_text(layout, Vec2(4, 4), TextPaint{white});
    const auto& glyphs = layout.lines[0].glyphs;
    // The second glyph's pen position plus the 4 pixels the text was moved by: the column between
    // star and check mark.
    const int split = static_cast<int>(4 + glyphs[1].position.x);
    EXPECT_GT(inked(canvas, 0, split), 150);
    EXPECT_GT(inked(canvas, split, 120), 100);

    // And it is the symbols face's own drawing, on the same baseline.
    CairoCanvas through_fallback(120, 60), direct(120, 60);
    through_fallback.draw_string("★✔", style, Vec2(4, 44), TextPaint{white});
    direct.draw_string("★✔", TextStyle{fonts.symbols, 40}, Vec2(4, 44), TextPaint{white});
    int differing = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            differing += through_fallback.pixel(x, y) != direct.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Two blank canvases would also be identical, so the match only counts if there is ink.
    EXPECT_GT(inked(direct, 0, 120), 250);
}

// Topmost inked row of each column of a glyph.
std::vector<int> top_edge(const CairoCanvas& canvas) {
    // Columns without ink add no entry, so an index is not an x position. front() and back() are
    // the leftmost and rightmost inked columns, and for an "H", whose bar joins the stems, the
    // size is the glyph's width.
    std::vector<int> tops;
    for (int x = 0; x < canvas.pixel_width(); ++x) {
        for (int y = 0; y < canvas.pixel_height(); ++y) {
            if ((canvas.pixel(x, y) >> 24) > 0x80) {
                tops.push_back(y);
                break;
            }
        }
    }
    return tops;
}

TEST_F(TextRenderTest, ShearLowersTheTopEdgeTowardTheRight) {
    const auto sheared = fonts.display->with_transform(GlyphTransform{1, 0, -0.22, 1});
    auto edge_of = [](const std::shared_ptr<Font>& font) {
        CairoCanvas canvas(160, 160);
        canvas.draw_text(layout_text("H", TextStyle{font, 120}), Vec2(20, 10), TextPaint{white});
        return top_edge(canvas);
    };
    const std::vector<int> plain = edge_of(fonts.display);
    const std::vector<int> slanted = edge_of(sheared);
    ASSERT_GT(plain.size(), 20u);
    ASSERT_GT(slanted.size(), 20u);
    // Plain H: both stems start at the same height.
    EXPECT_NEAR(plain.front(), plain.back(), 1);
    // Sheared: the right end is 0.22 of the glyph's width lower.
    const double drop = slanted.back() - slanted.front();
    EXPECT_NEAR(drop, 0.22 * static_cast<double>(slanted.size()), 3.0);
}

TEST_F(TextRenderTest, VisibleCharacterCountRevealsWithoutReflow) {
    const TextLayout layout = layout_text("AB", TextStyle{fonts.body, 40});
    const int split = static_cast<int>(layout.lines[0].glyphs[1].position.x);
    struct Case {
        int visible;
        bool left, right;
    };
    // A negative count shows the whole text, zero shows none, and a count past the end is the same
    // as all.
    for (const Case& c : {Case{-1, true, true}, Case{0, false, false}, Case{1, true, false}, Case{2, true, true},
                          Case{10, true, true}}) {
        CairoCanvas canvas(80, 50);
        canvas.draw_text(layout, Vec2(0, 0), TextPaint{white, black, 3, c.visible});
        // The outline reaches 1.5 pixels past the contour, so the columns next to the split are
        // left out on both sides. B is looked for in the same place each time because the layout
        // never changes.
        EXPECT_EQ(inked(canvas, 0, split - 3) > 0, c.left) << c.visible;
        EXPECT_EQ(inked(canvas, split + 4, 80) > 0, c.right) << c.visible;
    }
}

TEST_F(TextRenderTest, ClipCutsGlyphsButKeepsThoseItTouches) {
    const TextLayout layout = layout_text("WWWW", TextStyle{fonts.body, 40});
    CairoCanvas full(200, 60), clipped(200, 60);
    full.draw_text(layout, Vec2(0, 0), TextPaint{white});
    // Five pixels past the second W's pen position, so the clip edge runs through that glyph.
    const int split = static_cast<int>(layout.lines[0].glyphs[1].position.x) + 5;
    clipped.clip_rect(Rect(split, 0, 200, 60));
    clipped.draw_text(layout, Vec2(0, 0), TextPaint{white});
    EXPECT_EQ(inked(clipped, 0, split), 0);
    // A glyph skipped because it starts left of the clip would leave its visible part out and
    // lower this count.
    EXPECT_EQ(inked(clipped, split, 200), inked(full, split, 200));
}

TEST_F(TextRenderTest, GlyphsAreRasterisedOnceAndScaleWithTheCanvas) {
    const TextLayout layout = layout_text("Verdict", TextStyle{fonts.body, 18});
    CairoCanvas canvas(200, 60);
    canvas.draw_text(layout, Vec2(0, 0), TextPaint{white, black, 2});
    const GlyphCache& cache = fonts.body->engine().glyphs();
    // Read after the first draw, which may find some masks already cached by other tests.
    const std::size_t after_first = cache.rasterised_count();
    // Another position needs no new masks: they depend on font, glyph, size and outline, not on
    // where the text goes.
    canvas.draw_text(layout, Vec2(3, 20), TextPaint{white, black, 2});
    EXPECT_EQ(cache.rasterised_count(), after_first);

    // At twice the pixel density the same layout covers about four times the pixels.
    CairoCanvas single(200, 60), twice(400, 120, 2.0);
    single.draw_text(layout, Vec2(0, 0), TextPaint{white});
    twice.draw_text(layout, Vec2(0, 0), TextPaint{white});
    const double ratio = static_cast<double>(inked(twice, 0, 400)) / inked(single, 0, 200);
    // Twice the density both ways is 2 x 2 = 4. Edge pixels near the ink threshold do not scale
    // exactly: 500 inked pixels may become 1700 to 2300.
    EXPECT_NEAR(ratio, 4.0, 0.6);
}

// Turned text as cairo composites it glyph by glyph: each glyph's mask
// through the turn, the outline's pass and then the fill's, at the pass's
// colour and opacity.
std::vector<std::uint32_t> glyph_by_glyph(const TextLayout& layout, Vec2 at, double turn, const TextPaint& paint,
                                          double opacity, int size, Color ground) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, ground.r, ground.g, ground.b, ground.a);
    cairo_paint(cr);
    // Cairo applies the last transform to points first, so the text turns about its own origin and
    // is then moved to `at`. The test sets up its canvas in the same order.
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, turn);
    // The first glyph's engine serves all glyphs, so the first line must not be empty and its
    // fonts must share that engine.
    GlyphCache& cache = layout.lines.front().glyphs.front().font->engine().glyphs();
    auto pass = [&](Color color, double outline) {
        // Opacity acts on each glyph, so faded outlines build up where neighbours overlap: at 0.55
        // two layers cover 1 - 0.45 x 0.45 = 0.7975. The canvas must give the same build-up.
        cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * opacity);
        for (const PositionedGlyph& g : layout.lines.front().glyphs) {
            const GlyphMask& mask = cache.mask(*g.font, g.glyph, layout.font_size, outline);
            if (mask.empty()) continue;
            // The surface borrows the mask's bytes without copying them, so the mask must stay
            // valid until the surface is destroyed below. The cast is there because cairo takes a
            // non-const pointer, though it only reads here.
            cairo_surface_t* m =
                cairo_image_surface_create_for_data(const_cast<unsigned char*>(mask.coverage.data()), CAIRO_FORMAT_A8,
                                                    mask.width, mask.height, mask.stride);
            // The pen position is rounded to a whole pixel before the mask's offset is added: 12.6
            // with left = -2 puts the mask at 11.
            cairo_mask_surface(cr, m, std::round(g.position.x) + mask.left, std::round(g.position.y) + mask.top);
            cairo_surface_destroy(m);
        }
    };
    // All outlines come before any fill, so no glyph's outline covers its neighbour's fill.
    if (paint.outline_size > 0.0) pass(paint.outline, paint.outline_size);
    pass(paint.fill, 0.0);
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < size; ++y) {
        // Rows are copied one at a time because the stride may be longer than the row of pixels.
        std::copy_n(reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface)), size,
                    out.data() + static_cast<std::size_t>(y) * size);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}

// Turned text is resampled through the turn once for the whole pass; it
// must look as every glyph composited through the turn looked, outlines
// overlapping their neighbours', faded or not, on the pixel grid's edges
// and between them.
TEST_F(TextRenderTest, TurnedTextLooksAsEachGlyphTurnedOnItsOwn) {
    struct Case {
        double turn, opacity;
        Vec2 at;
    };
    const Case cases[] = {
        {0.41, 1.0, {60.0, 70.0}},        {-1.3, 1.0, {70.5, 150.25}}, {2.6, 0.55, {160.0, 140.0}},
        {0.5 * M_PI, 1.0, {140.0, 40.0}}, {-0.07, 0.8, {30.25, 80.5}},
    };
    const Color ground = Color::from_hex(0x3a2a6e);
    const TextLayout layout = layout_text("Wavy", TextStyle{fonts.body, 44});
    const TextPaint paint{white, black, 6};
    constexpr int size = 220;
    for (const Case& c : cases) {
        CairoCanvas canvas(size, size);
        canvas.clear(ground);
        canvas.translate(c.at);
        canvas.rotate(c.turn);
        canvas.multiply_opacity(c.opacity);
        canvas.draw_text(layout, Vec2(), paint);
        const std::vector<std::uint32_t> expected =
            glyph_by_glyph(layout, c.at, c.turn, paint, c.opacity, size, ground);
        int worst = 0, inked_pixels = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t got = canvas.pixel(x, y), want = expected[static_cast<std::size_t>(y) * size + x];
                // The corner pixel stands for the bare ground, so this counts the pixels the
                // canvas changed.
                inked_pixels += got != expected.front() ? 1 : 0;
                // Each of the four 8-bit channels is compared on its own, as a difference of the
                // whole values would mix them.
                for (int shift = 0; shift < 32; shift += 8) {
                    worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xffu) -
                                                     static_cast<int>((want >> shift) & 0xffu)));
                }
            }
        }
        // Text turned off the canvas would leave both images as plain ground and match perfectly,
        // so enough ink is required.
        EXPECT_GT(inked_pixels, 2000) << "turn " << c.turn;
        EXPECT_LE(worst, 2) << "turn " << c.turn << ", opacity " << c.opacity;
    }
}

// A close-up's huge title fills the cache past its budget; the next text
// makes room by dropping the masks used longest ago, and keeps those of a
// text drawn since.
TEST_F(TextRenderTest, HugeGlyphsPushOutTheOldestMasksNotTheRecentOnes) {
    const GlyphCache& cache = fonts.body->engine().glyphs();
    const TextLayout menu = layout_text("Verdict", TextStyle{fonts.body, 18});
    const TextLayout label = layout_text("Appel", TextStyle{fonts.body, 18});
    CairoCanvas small(200, 60);
    small.draw_text(menu, Vec2(0, 0), TextPaint{white});
    draw_huge_title(600);
    small.draw_text(menu, Vec2(0, 0), TextPaint{white});  // used again: the newest
    // Taken after the menu's second draw, so masks it may have had to make again are not counted.
    const std::size_t before = cache.rasterised_count();
    small.draw_text(label, Vec2(0, 0), TextPaint{white});
    EXPECT_LE(cache.bytes(), GlyphCache::byte_budget);
    // Measured, not assumed: "Appel" repeats its p, and its e is shared with "Verdict" at the same
    // size.
    const std::size_t label_masks = cache.rasterised_count() - before;
    small.draw_text(menu, Vec2(0, 0), TextPaint{white});
    EXPECT_EQ(cache.rasterised_count(), before + label_masks) << "the menu's masks were kept";
}

// The menus' small masks, though used before the close-up, outlast its
// huge ones: the next change of screen finds them.
TEST_F(TextRenderTest, HugeGlyphsGoBeforeSmallOnesUsedEarlier) {
    const GlyphCache& cache = fonts.body->engine().glyphs();
    const TextLayout menu = layout_text("Tribunal", TextStyle{fonts.body, 21});
    const TextLayout label = layout_text("Manche", TextStyle{fonts.body, 21});
    CairoCanvas small(200, 60);
    small.draw_text(menu, Vec2(0, 0), TextPaint{white, black, 2});
    // Not the size used in the test above, so these masks have to be made now even if that title
    // is still cached.
    draw_huge_title(610);
    // The menu has not been drawn since the title, so going by last use alone this draw would drop
    // the menu's masks first.
    small.draw_text(label, Vec2(0, 0), TextPaint{white});
    EXPECT_LE(cache.bytes(), GlyphCache::byte_budget);
    // Read after the label's draw, so only the menu's redraw can raise it.
    const std::size_t before = cache.rasterised_count();
    small.draw_text(menu, Vec2(0, 0), TextPaint{white, black, 2});
    EXPECT_EQ(cache.rasterised_count(), before) << "the menu's masks were kept";
}

}  // namespace
}  // namespace dolvere::ui
