#include "platform/frame_upload.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dolvere::platform {

bool upload_frame(SDL_Texture* texture, const PixelFrame& frame) {
    void* target = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &target, &pitch) != 0) return false;
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    auto* dst = static_cast<unsigned char*>(target);
    const std::size_t rows = static_cast<std::size_t>(frame.height);
    if (pitch == frame.stride) {
        std::memcpy(dst, src, rows * static_cast<std::size_t>(frame.stride));
    } else {
        const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
        for (std::size_t y = 0; y < rows; ++y) {
            std::memcpy(dst + y * static_cast<std::size_t>(pitch), src + y * static_cast<std::size_t>(frame.stride),
                        row);
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

namespace {

// What one texture update costs beyond its pixels, in pixels: measured in
// the browser's WebGL, where each call is a command to another process.
constexpr std::int64_t CALL_PIXELS = 1024;
// How many of the last rectangles kept a new one may join: the damage comes
// in order of what moved, so neighbours are close in the list.
constexpr std::size_t LOOK_BACK = 8;

std::int64_t area_of(const PixelRect& r) { return static_cast<std::int64_t>(r.width) * r.height; }

PixelRect union_of(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<PixelRect> rects_for_upload(const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> out;
    out.reserve(rects.size());
    for (const PixelRect& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        PixelRect joined = r;
        // A neighbour it overlaps or touches is sent with it when their
        // bounding box costs less than the two calls; what that joins may
        // join an earlier one in turn.
        for (bool again = true; again;) {
            again = false;
            const std::size_t from = out.size() > LOOK_BACK ? out.size() - LOOK_BACK : 0;
            for (std::size_t i = out.size(); i-- > from;) {
                const PixelRect u = union_of(out[i], joined);
                if (area_of(u) <= area_of(out[i]) + area_of(joined) + CALL_PIXELS) {
                    joined = u;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                    again = true;
                    break;
                }
            }
        }
        out.push_back(joined);
    }
    return out;
}

bool upload_frame_rects(SDL_Texture* texture, const PixelFrame& frame, const std::vector<PixelRect>& rects) {
    if (!texture) return false;
    // Each rectangle straight from the frame. Locking a rectangle of a
    // streaming texture would be the same copy for the software renderer,
    // but SDL's OpenGL ES renderer (the browser's WebGL, phones) sends its
    // whole texture to the GPU at every unlock: a frame of 40 changed
    // rectangles would be 40 whole frames.
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    for (const PixelRect& r : rects_for_upload(rects)) {
        const SDL_Rect area{r.x, r.y, r.width, r.height};
        const unsigned char* first = src + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(frame.stride) +
                                     static_cast<std::size_t>(r.x) * 4;
        if (SDL_UpdateTexture(texture, &area, first, frame.stride) != 0) return false;
    }
    return true;
}

}  // namespace dolvere::platform
