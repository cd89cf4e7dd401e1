/*
 * Tests the two steps that gather scattered rectangles of a frame into one compact image. Packing
 * gives each non-empty rectangle a place in an atlas of bounded size, or gives no atlas when they
 * cannot fit; copying then moves the pixels to those places. The first test checks only the
 * geometry of the packing, and the second feeds a packed atlas to the copy and compares pixel by
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/upload_atlas.h"

using namespace dolvere::platform;

namespace {

// Rectangles that only share an edge do not overlap: one 50 wide at x 0 and another at x 50 fail
// the test 50 < 50. The "exactly full" case depends on this.
bool overlap(const AtlasPlacement& a, const AtlasPlacement& b) {
    return a.x < b.x + b.from.width && b.x < a.x + a.from.width && a.y < b.y + b.from.height &&
           b.y < a.y + a.from.height;
}

struct PackCase {
    std::string name;
    std::vector<PixelRect> rects;
    int width;
    int max_height;
    bool fits;
    int placed;  // the rectangles that are not empty
};

}  // namespace

// The checks hold for whatever arrangement the packer picks, so its strategy may change without
// touching the table. In "too tall", two 60 x 60 squares need 120 units side by side or stacked,
// and only 100 are there either way.
TEST(UploadAtlas, PlacesEveryRectangleApartInsideTheAtlasOrSaysItCannot) {
    const std::vector<PackCase> cases = {
        {"one row of small ones", {{0, 0, 10, 5}, {50, 50, 20, 8}, {90, 10, 30, 3}}, 100, 100, true, 3},
        {"shelves when a row is full",
         {{0, 0, 60, 10}, {0, 20, 60, 12}, {0, 40, 60, 7}, {5, 5, 40, 30}},
         100,
         100,
         true,
         4},
        {"a rectangle as wide as the atlas", {{0, 0, 100, 4}, {3, 3, 3, 3}}, 100, 100, true, 2},
        {"empty rectangles are left out", {{0, 0, 0, 10}, {1, 1, 5, 0}, {2, 2, 4, 4}}, 100, 100, true, 1},
        {"too tall", {{0, 0, 60, 60}, {0, 0, 60, 60}}, 100, 100, false, 0},
        {"too wide", {{0, 0, 120, 1}}, 100, 100, false, 0},
        {"exactly full", {{0, 0, 50, 50}, {0, 0, 50, 50}, {0, 0, 50, 50}, {0, 0, 50, 50}}, 100, 100, true, 4},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto atlas = pack_upload_atlas(c.rects, c.width, c.max_height);
        ASSERT_EQ(atlas.has_value(), c.fits);
        if (!atlas) continue;
        ASSERT_EQ(static_cast<int>(atlas->placements.size()), c.placed);
        EXPECT_LE(atlas->width, c.width);
        EXPECT_LE(atlas->height, c.max_height);
        for (std::size_t i = 0; i < atlas->placements.size(); ++i) {
            const AtlasPlacement& p = atlas->placements[i];
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.from.width, atlas->width);
            EXPECT_LE(p.y + p.from.height, atlas->height);
            // Comparing with the earlier placements alone visits each pair once.
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(p, atlas->placements[j])) << i << " and " << j;
        }
    }
}

TEST(UploadAtlas, CopiesEachRectangleOfTheFrameToItsPlace) {
    // A frame whose pixels name their own place, with rows longer than it
    // is wide, as a frame's may be.
    constexpr int width = 40, height = 30, stride_pixels = 48;
    std::vector<std::uint32_t> frame_pixels(static_cast<std::size_t>(stride_pixels) * height);
    for (int y = 0; y < height; ++y) {
        // The 8 pixels past the width are filled too, so a copy that took rows for 40 long would
        // read wrong values: for (3, 4) it would read index 163, which holds 3019 instead of 4003.
        for (int x = 0; x < stride_pixels; ++x)
            frame_pixels[static_cast<std::size_t>(y * stride_pixels + x)] = y * 1000 + x;
    }
    const PixelFrame frame{frame_pixels.data(), width, height, stride_pixels * 4};
    // The second and third reach the frame's edges and overlap each other in the frame; each still
    // gets its own copy.
    const std::vector<PixelRect> rects = {{3, 4, 10, 6}, {30, 0, 10, 30}, {0, 25, 40, 5}, {20, 12, 1, 1}};
    const auto atlas = pack_upload_atlas(rects, width, 100);
    ASSERT_TRUE(atlas.has_value());
    std::vector<std::uint32_t> pixels;
    copy_into_atlas(frame, *atlas, pixels);
    // Atlas rows are packed tight, with no padding as in the frame.
    const int row = atlas->width;
    ASSERT_GE(pixels.size(), static_cast<std::size_t>(row) * atlas->height);
    for (const AtlasPlacement& p : atlas->placements) {
        for (int y = 0; y < p.from.height; ++y) {
            for (int x = 0; x < p.from.width; ++x) {
                ASSERT_EQ(pixels[static_cast<std::size_t>((p.y + y) * row + p.x + x)],
                          static_cast<std::uint32_t>((p.from.y + y) * 1000 + p.from.x + x));
            }
        }
    }
}
