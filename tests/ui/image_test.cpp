/*
 * Checks images at three points: building the mipmap chain, reading pixels from a buffer of the
 * right or wrong size, and loading PNG files. The PNG test draws through a CairoCanvas, writes a
 * file into the build directory and loads it back, so it covers the writer and the loader
 * together. Pixels are compared as 32-bit premultiplied values with alpha in the top byte.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "canvas_test_support.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"

namespace dolvere::ui {
namespace {

TEST(Image, MipmapChainHalvesEachSideDownToOnePixel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    const std::vector<Case> cases{
        {8, 8, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},  // odd sides round down
        {16, 2, {{16, 2}, {8, 1}, {4, 1}, {2, 1}, {1, 1}}},
        {1, 1, {{1, 1}}},
    };
    for (const Case& c : cases) {
        const auto image = Image(c.width, c.height).with_mipmaps();
        // Fatal on purpose: the loop below indexes c.levels by the image's own level count and
        // would run past its end if the two differed.
        ASSERT_EQ(image->level_count(), static_cast<int>(c.levels.size())) << c.width << "x" << c.height;
        for (int i = 0; i < image->level_count(); ++i) {
            EXPECT_EQ(image->level(i).width(), c.levels[i].first) << c.width << "x" << c.height << " level " << i;
            EXPECT_EQ(image->level(i).height(), c.levels[i].second) << c.width << "x" << c.height << " level " << i;
        }
    }
}

TEST(Image, MipmapLevelsAverageTheirFourSourcePixels) {
    // Columns alternate opaque white and transparent: every 2x2 block is half covered.
    std::vector<std::uint32_t> pixels(4 * 4);
    for (int i = 0; i < 16; ++i) {
        pixels[i] = (i % 2 == 0) ? 0xffffffffu : 0u;
    }
    const auto image = Image::from_pixels(4, 4, pixels)->with_mipmaps();
    // Two pixels of 0xff and two of 0 average to 127.5 in each channel, which rounds up to 0x80.
    EXPECT_EQ(image->level(1).pixel(0, 0), 0x80808080u);  // premultiplied half white
    EXPECT_EQ(image->level(2).pixel(0, 0), 0x80808080u);
    EXPECT_EQ(image->pixel(0, 0), 0xffffffffu);  // level 0 untouched
}

TEST(Image, WrongSizedPixelBufferBecomesTransparent) {
    // Four pixels are given where 3 x 3 needs nine.
    const auto image = Image::from_pixels(3, 3, std::vector<std::uint32_t>(4, 0xffffffffu));
    EXPECT_EQ(image->pixel(0, 0), 0u);
    EXPECT_EQ(image->pixel(-1, 0), 0u);  // outside reads as transparent
}

TEST(Image, PngRoundTripKeepsPixelsAndBadFilesAreErrors) {
    const std::string path = std::string(DOLVERE_BINARY_DIR) + "/image_test_roundtrip.png";
    {
        CairoCanvas canvas(6, 4);
        canvas.fill_rect(Rect(0, 0, 3, 4), Color{1, 0, 0, 1});
        canvas.fill_rect(Rect(3, 0, 3, 4), Color{0, 0, 1, 0.5});
        ASSERT_TRUE(canvas.write_png(path).ok());
    }
    auto loaded = Image::load_png(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ((*loaded)->width(), 6);
    EXPECT_EQ((*loaded)->height(), 4);
    EXPECT_EQ((*loaded)->pixel(1, 1), 0xffff0000u);
    // Half alpha does not fit a byte exactly (0.5 * 255 = 127.5), hence a comparison with
    // tolerance.
    EXPECT_COLOR_NEAR((*loaded)->color_at(4, 2), (Color{0, 0, 1, 0.5}));
    // The removal also sets up the next check, which loads the same path again.
    std::filesystem::remove(path);

    EXPECT_FALSE(Image::load_png(path).ok());  // missing
    const std::string junk = std::string(DOLVERE_BINARY_DIR) + "/image_test_junk.png";
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a png at all", f);
        std::fclose(f);
    }
    auto bad = Image::load_png(junk);
    EXPECT_FALSE(bad.ok());
    // The message has to name the file, so that a failed load can be traced.
    EXPECT_NE(bad.error().find(junk), std::string::npos);
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace dolvere::ui
