#include <gtest/gtest.h>

#include "platform/frame_buffer.h"

using namespace dolvere;
using namespace dolvere::platform;

TEST(ViewMetrics, KeepsTheDesignSizeInsideOrPinsAPortraitWidthAndExpandsToTheAspect) {
    struct Case {
        int w, h;
        double scale, view_w, view_h;
    };
    const Case cases[] = {
        {1280, 720, 1.0, 1280, 720},           // the design size itself
        {2560, 1440, 2.0, 1280, 720},          // HiDPI: same view, twice the pixels
        {1920, 1200, 1.5, 1280, 800},          // 16:10 grows the view downwards
        {2560, 1080, 1.5, 1706.667, 720},      // ultra-wide grows it sideways
        {640, 360, 0.5, 1280, 720},            // a small window shrinks the scale only
        {800, 1000, 800.0 / 720.0, 720, 900},  // portrait: the short side is 720 units
        {1080, 1920, 1.5, 720, 1280},          // a portrait phone
        {1000, 1000, 0.78125, 1280, 1280},     // square still holds the design size
    };
    for (const Case& c : cases) {
        const ViewMetrics m = ViewMetrics::for_pixels(c.w, c.h);
        EXPECT_NEAR(m.scale, c.scale, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(m.size.x, c.view_w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(m.size.y, c.view_h, 1e-3) << c.w << "x" << c.h;
        // The view always fills the frame exactly: no letterbox.
        EXPECT_NEAR(m.size.x * m.scale, c.w, 1e-6);
        EXPECT_NEAR(m.size.y * m.scale, c.h, 1e-6);
    }
}

TEST(ViewMetrics, DegenerateFrameGivesTheDesignView) {
    const ViewMetrics m = ViewMetrics::for_pixels(0, -5);
    EXPECT_EQ(m.size, ViewMetrics::design_size);
    EXPECT_EQ(m.scale, 1.0);
}

TEST(FrameSize, CapsAtFullHdKeepingTheAspect) {
    struct Case {
        int w, h;
        PixelSize expected;
    };
    const Case cases[] = {
        {1280, 720, {1280, 720}},
        {1920, 1080, {1920, 1080}},
        {3840, 2160, {1920, 1080}},
        {2560, 1600, {1728, 1080}},  // 16:10 is bounded by its height
        {5120, 1440, {1920, 540}},   // very wide is bounded by its width
        {1440, 3040, {909, 1920}},   // portrait phones get the cap turned round
        {0, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame_size_for_drawable(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(FrameBuffer, IsPageAlignedClearedAndScaledToItsSize) {
    FrameBuffer buffer;
    buffer.resize({1920, 1080});
    const PixelFrame& f = buffer.frame();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(f.pixels) % 4096, 0u);
    EXPECT_EQ(f.stride, 1920 * 4);
    EXPECT_DOUBLE_EQ(f.scale, 1.5);
    f.pixels[1920 * 1080 - 1] = 0xffffffffu;  // the last pixel is inside the buffer
    buffer.resize({640, 360});                // shrinking reuses and clears it
    EXPECT_EQ(buffer.frame().pixels[640 * 360 - 1], 0u);
    EXPECT_DOUBLE_EQ(buffer.frame().scale, 0.5);
    EXPECT_EQ(buffer.byte_size(), 640u * 360u * 4u);
}
