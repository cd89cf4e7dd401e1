#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/frame_buffer.h"
#include "platform/frame_upload.h"
#include "platform/sdl_handles.h"

using namespace dolvere::platform;

namespace {

// A hidden window with SDL's software renderer, a streaming texture of the
// frame's size, and what the renderer shows of it.
struct SoftwareTarget {
    SdlSubsystems video{SDL_INIT_VIDEO};
    PixelSize size;
    WindowPtr window;
    RendererPtr renderer;
    TexturePtr texture;

    explicit SoftwareTarget(PixelSize frame_size) : size(frame_size) {
        if (!video.ok()) return;
        window.reset(SDL_CreateWindow("upload", 0, 0, size.width, size.height, SDL_WINDOW_HIDDEN));
        if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (renderer) {
            texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            size.width, size.height));
        }
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    }
    bool ok() const { return texture != nullptr; }

    // The texture as presented, row after row; empty when it cannot be read.
    std::vector<Uint32> shown() const {
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        std::vector<Uint32> back(static_cast<std::size_t>(size.width) * size.height);
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, back.data(), size.width * 4) != 0) {
            back.clear();
        }
        return back;
    }
};

Uint32& pixel_at(PixelFrame& f, int x, int y) { return f.pixels[y * (f.stride / 4) + x]; }

}  // namespace

// The copy into the texture and SDL's presentation keep every pixel where
// the game painted it (a wrong row pitch would shear the picture).
TEST(FrameUpload, PixelsReachTheRendererUnchanged) {
    for (PixelSize size : {PixelSize{1280, 720}, PixelSize{333, 101}}) {
        SoftwareTarget target(size);
        ASSERT_TRUE(target.ok()) << SDL_GetError();
        FrameBuffer frame;
        frame.resize(size);
        PixelFrame& f = frame.frame();
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                pixel_at(f, x, y) =
                    0xff000000u | static_cast<Uint32>((x & 0xff) << 16) | static_cast<Uint32>((y & 0xff) << 8) | 0x5au;
            }
        }
        ASSERT_TRUE(upload_frame(target.texture.get(), f));
        const std::vector<Uint32> back = target.shown();
        ASSERT_FALSE(back.empty()) << SDL_GetError();
        for (auto [x, y] : {std::pair{0, 0}, std::pair{size.width - 1, 0}, std::pair{17, size.height - 1},
                            std::pair{size.width - 1, size.height - 1}}) {
            EXPECT_EQ(back[static_cast<std::size_t>(y) * size.width + x], pixel_at(f, x, y))
                << size.width << "x" << size.height << " at " << x << "," << y;
        }
    }
    EXPECT_FALSE(upload_frame(nullptr, PixelFrame{}));
}

// Changed rectangles land where they were painted, and the texture keeps
// the rest of the last frame (a rectangle's offset or row pitch taken wrong
// would smear it or touch pixels outside it). Two of them are close enough
// to go in one copy.
TEST(FrameUpload, RectanglesReplaceOnlyTheirPixels) {
    const PixelSize size{333, 101};
    SoftwareTarget target(size);
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    FrameBuffer frame;
    frame.resize(size);
    PixelFrame& f = frame.frame();
    const auto old_pixel = [](int x, int y) { return 0xff000000u | static_cast<Uint32>(((x + y) & 0xff) << 8); };
    const auto new_pixel = [](int x, int y) {
        return 0xff000000u | static_cast<Uint32>((x & 0xff) << 16) | static_cast<Uint32>(y & 0xff);
    };
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) pixel_at(f, x, y) = old_pixel(x, y);
    }
    ASSERT_TRUE(upload_frame(target.texture.get(), f));

    const std::vector<PixelRect> rects{
        {0, 0, 7, 3}, {100, 40, 50, 20}, {150, 44, 20, 20}, {size.width - 9, size.height - 5, 9, 5}};
    const auto inside = [&](int x, int y) {
        for (const PixelRect& r : rects) {
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        }
        return false;
    };
    // The next paint, inside the rectangles only.
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (inside(x, y)) pixel_at(f, x, y) = new_pixel(x, y);
        }
    }
    ASSERT_TRUE(upload_frame_rects(target.texture.get(), f, rects));
    const std::vector<Uint32> back = target.shown();
    ASSERT_FALSE(back.empty()) << SDL_GetError();
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Uint32 want = inside(x, y) ? new_pixel(x, y) : old_pixel(x, y);
            const Uint32 got = back[static_cast<std::size_t>(y) * size.width + x];
            if (got != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", expected " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(upload_frame_rects(nullptr, f, rects));
}

// Close rectangles go in one copy, far ones in their own, and every pixel
// asked for is sent: the GPU's cost is per call as much as per pixel.
TEST(FrameUpload, CloseRectanglesAreSentTogether) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        std::size_t sent;  // at most; exactly, for the far ones
    };
    // Columns of a slanted edge, side by side, as the stage's bands damage.
    std::vector<PixelRect> columns;
    for (int i = 0; i < 20; ++i) columns.push_back({i * 24, 100 + i * 3, 24, 12});
    const std::vector<Case> cases{
        {"one", {{5, 5, 10, 10}}, 1},
        {"overlapping", {{0, 0, 126, 134}, {65, 0, 126, 134}}, 1},
        {"touching", {{0, 0, 20, 20}, {20, 0, 20, 20}}, 1},
        {"far apart", {{0, 0, 20, 20}, {600, 400, 20, 20}}, 2},
        {"wide and far", {{0, 0, 1280, 12}, {0, 600, 1280, 71}}, 2},
        {"a slanted edge's twenty columns", columns, 5},
        {"empty ones dropped", {{0, 0, 0, 10}, {3, 3, 10, 0}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> sent = rects_for_upload(c.rects);
        EXPECT_LE(sent.size(), c.sent) << c.what;
        if (c.sent == 2) {
            EXPECT_EQ(sent.size(), 2u) << c.what;
        }
        for (const PixelRect& r : c.rects) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    const bool covered = std::any_of(sent.begin(), sent.end(), [&](const PixelRect& s) {
                        return x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height;
                    });
                    if (!covered) {
                        ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " is not sent";
                        return;
                    }
                }
            }
        }
    }
}
