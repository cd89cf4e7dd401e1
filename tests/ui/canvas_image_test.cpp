#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "ui/alpha_mask.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"

namespace dolvere::ui {
namespace {

const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};

// A 2 x 2 image: red, green on top; blue, white below.
std::shared_ptr<Image> quadrants() {
    return Image::from_pixels(2, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu});
}

TEST(CanvasImage, NearestScalingKeepsHardQuadrants) {
    CairoCanvas canvas(40, 40);
    canvas.draw_image(*quadrants(), Rect(0, 0, 40, 40), std::nullopt, white, Filter::nearest);
    EXPECT_COLOR_NEAR(canvas.color_at(19, 5), red);
    EXPECT_COLOR_NEAR(canvas.color_at(20, 5), green);
    EXPECT_COLOR_NEAR(canvas.color_at(5, 20), blue);
    EXPECT_COLOR_NEAR(canvas.color_at(35, 35), white);
}

TEST(CanvasImage, BilinearBlendsAcrossTheBoundary) {
    CairoCanvas canvas(40, 40);
    canvas.draw_image(*quadrants(), Rect(0, 0, 40, 40), std::nullopt, white, Filter::bilinear);
    const Color mid = canvas.color_at(20, 5);  // between red and green
    EXPECT_GT(mid.r, 0.3);
    EXPECT_GT(mid.g, 0.3);
}

TEST(CanvasImage, FilterComesFromTheCallThenTheImageThenTheCanvas) {
    auto image = quadrants();
    CairoCanvas canvas(40, 40);
    canvas.set_default_filter(Filter::nearest);
    canvas.draw_image(*image, Rect(0, 0, 40, 40));
    EXPECT_COLOR_NEAR(canvas.color_at(20, 5), green);  // canvas default: hard edge

    image->set_filter(Filter::bilinear);
    canvas.clear();
    canvas.draw_image(*image, Rect(0, 0, 40, 40));
    EXPECT_GT(canvas.color_at(20, 5).r, 0.3);  // the image's own filter wins

    canvas.clear();
    canvas.draw_image(*image, Rect(0, 0, 40, 40), std::nullopt, white, Filter::nearest);
    EXPECT_COLOR_NEAR(canvas.color_at(20, 5), green);  // the call wins

    // The default is part of the saved state.
    canvas.save();
    canvas.set_default_filter(Filter::bilinear);
    canvas.restore();
    EXPECT_EQ(canvas.default_filter(), Filter::nearest);
}

TEST(CanvasImage, RegionAndModulate) {
    CairoCanvas canvas(20, 20);
    // Only the white pixel, tinted half-transparent cyan.
    canvas.draw_image(*quadrants(), Rect(0, 0, 20, 20), Rect(1, 1, 1, 1), Color{0, 1, 1, 0.5}, Filter::bilinear);
    EXPECT_COLOR_NEAR(canvas.color_at(2, 2), (Color{0, 1, 1, 0.5}));
    EXPECT_COLOR_NEAR(canvas.color_at(18, 18), (Color{0, 1, 1, 0.5}));  // no bleed from neighbours
}

TEST(CanvasImage, TexturedPolygonMapsVertexCoordinates) {
    CairoCanvas canvas(60, 60);
    // The image mirrored left to right inside a 40 x 40 square at (10, 10).
    const std::vector<Vec2> points{{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    const std::vector<Vec2> uvs{{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    canvas.fill_polygon_textured(points, uvs, *quadrants(), white, Filter::nearest);
    EXPECT_COLOR_NEAR(canvas.color_at(15, 15), green);
    EXPECT_COLOR_NEAR(canvas.color_at(45, 15), red);
    EXPECT_COLOR_NEAR(canvas.color_at(15, 45), white);
    EXPECT_COLOR_NEAR(canvas.color_at(45, 45), blue);
    EXPECT_COLOR_NEAR(canvas.color_at(5, 5), (Color{0, 0, 0, 0}));  // outside the polygon
}

TEST(CanvasImage, TexturedTriangleCoversOnlyItself) {
    CairoCanvas canvas(60, 60);
    // The image's top-left quarter (red) stretched over a triangle.
    const std::vector<Vec2> points{{0, 0}, {60, 0}, {0, 60}};
    const std::vector<Vec2> uvs{{0, 0}, {0.5, 0}, {0, 0.5}};
    canvas.fill_polygon_textured(points, uvs, *quadrants(), white, Filter::nearest);
    EXPECT_COLOR_NEAR(canvas.color_at(20, 20), red);
    EXPECT_COLOR_NEAR(canvas.color_at(50, 50), (Color{0, 0, 0, 0}));
}

TEST(CanvasImage, MipmappedDownscaleAveragesFinePatterns) {
    // A one-pixel checkerboard of black and white, drawn at 1/8 size: the
    // mipmapped result is an even grey, while nearest picks single texels.
    const int n = 64;
    std::vector<std::uint32_t> pixels(n * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            pixels[y * n + x] = ((x + y) % 2 == 0) ? 0xffffffffu : 0xff000000u;
        }
    }
    const auto image = Image::from_pixels(n, n, pixels)->with_mipmaps();
    CairoCanvas canvas(8, 8);
    canvas.draw_image(*image, Rect(0, 0, 8, 8), std::nullopt, white, Filter::mipmapped);
    for (int x = 1; x < 7; ++x) {
        const Color c = canvas.color_at(x, 4);
        EXPECT_NEAR(c.r, 0.5, 0.05) << "x " << x;
    }
    CairoCanvas hard(8, 8);
    hard.draw_image(*image, Rect(0, 0, 8, 8), std::nullopt, white, Filter::nearest);
    const double r = hard.color_at(4, 4).r;
    EXPECT_TRUE(r < 0.05 || r > 0.95);
}

TEST(CanvasImage, MipmappedBlendsBetweenTheTwoNearestLevels) {
    // Level 0 is white, every smaller level black: a size halfway (in
    // log2) between level 0 and level 1 must come out between the two.
    const int n = 16;
    auto image = Image::from_pixels(n, n, std::vector<std::uint32_t>(n * n, 0xffffffffu))->with_mipmaps();
    for (int level = 1; level < image->level_count(); ++level) {
        auto& l = const_cast<Image&>(image->level(level));
        for (int y = 0; y < l.height(); ++y) {
            for (int x = 0; x < l.width(); ++x) {
                l.set_pixel(x, y, 0xff000000u);
            }
        }
    }
    CairoCanvas canvas(16, 16);
    const double side = n / std::sqrt(2.0);  // lod 0.5
    canvas.draw_image(*image, Rect(0, 0, side, side), std::nullopt, white, Filter::mipmapped);
    EXPECT_NEAR(canvas.color_at(5, 5).r, 0.5, 0.08);
}

TEST(CanvasImage, MaskFillsItsColourByCoverageAsTheSameImageDrawn) {
    // A mask laid one pixel per device pixel must give exactly what an
    // image of that colour at that coverage gives: the stage swaps one for
    // the other to save memory and its pictures must not change.
    struct Case {
        std::uint8_t coverage;
        double alpha;  // of the colour
        double opacity;
    };
    for (const Case c : {Case{33, 1.0, 1.0}, Case{33, 0.5, 1.0}, Case{255, 1.0, 0.4}, Case{128, 0.7, 0.6}}) {
        AlphaMask mask(3, 2);
        mask.set(1, 0, c.coverage);
        const auto a = static_cast<std::uint32_t>(c.coverage);
        auto image = Image::from_pixels(3, 2, {0u, (a << 24) | (a << 16) | (a << 8) | a, 0u, 0u, 0u, 0u});
        CairoCanvas masked(6, 4), drawn(6, 4);
        for (CairoCanvas* canvas : {&masked, &drawn}) {
            canvas->fill_rect(Rect(0, 0, 6, 4), Color{0.3, 0.1, 0.5, 1.0});
            canvas->multiply_opacity(c.opacity);
        }
        masked.fill_mask(mask, Rect(2, 1, 3, 2), Color{1, 1, 1, c.alpha}, Filter::nearest);
        drawn.draw_image(*image, Rect(2, 1, 3, 2), std::nullopt, Color{1, 1, 1, c.alpha}, Filter::nearest);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const std::uint32_t m = masked.pixel(x, y), d = drawn.pixel(x, y);
                for (int shift : {0, 8, 16, 24}) {
                    const int diff = static_cast<int>((m >> shift) & 0xffu) - static_cast<int>((d >> shift) & 0xffu);
                    EXPECT_LE(std::abs(diff), 1) << int(c.coverage) << " at " << x << "," << y;
                }
                if (x != 3 || y != 1) {
                    EXPECT_EQ(m, masked.pixel(0, 0)) << "only the covered pixel changes";
                }
            }
        }
        EXPECT_NE(masked.pixel(3, 1), masked.pixel(0, 0));
    }
}

TEST(CanvasImage, MaskStretchesOverItsDestination) {
    AlphaMask mask(2, 1);
    mask.set(1, 0, 255);
    EXPECT_EQ(mask.at(1, 0), 255);
    EXPECT_EQ(mask.at(2, 0), 0) << "outside the mask";
    CairoCanvas canvas(8, 4);
    canvas.fill_mask(mask, Rect(0, 0, 8, 4), red, Filter::nearest);
    EXPECT_COLOR_NEAR(canvas.color_at(3, 2), (Color{0, 0, 0, 0}));
    EXPECT_COLOR_NEAR(canvas.color_at(4, 0), red);
    EXPECT_COLOR_NEAR(canvas.color_at(7, 3), red);
}

}  // namespace
}  // namespace dolvere::ui
