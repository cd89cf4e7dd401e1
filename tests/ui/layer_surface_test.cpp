#include <gtest/gtest.h>

#include <cstdint>

#include "ui/layer_surface.h"

namespace dolvere::ui {
namespace {

// Every size a layer's pixels are mapped in, with and without a whole huge
// page: each surface is its size, clear, and holds what is written to every
// one of its pixels (a mapping shorter than its pixels would fault).
TEST(LayerSurface, EveryKindOfMappingIsClearAndHoldsAllItsPixels) {
    struct Case {
        int width, height;
        bool whole_huge_page;
    };
    const Case cases[] = {
        {64, 32, false},     {64, 32, true},      // small: cairo's own
        {600, 500, false},   {600, 500, true},    // 1.1 MiB: on a whole huge page when asked
        {1125, 1140, false}, {1125, 1140, true},  // 4.9 MiB: on huge pages either way
    };
    for (const Case& c : cases) {
        const CairoSurfacePtr surface = make_layer_surface(c.width, c.height, c.whole_huge_page);
        ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(surface.get()), c.width);
        ASSERT_EQ(cairo_image_surface_get_height(surface.get()), c.height);
        unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        bool clear = true;
        for (int y = 0; y < c.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < c.width; ++x) {
                clear = clear && row[x] == 0;
                row[x] = 0xff000000u | static_cast<std::uint32_t>(x ^ y);
            }
        }
        EXPECT_TRUE(clear) << c.width << " x " << c.height;
        const auto* last =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(c.height - 1) * stride);
        EXPECT_EQ(last[c.width - 1], 0xff000000u | static_cast<std::uint32_t>((c.width - 1) ^ (c.height - 1)));
    }
}

}  // namespace
}  // namespace dolvere::ui
