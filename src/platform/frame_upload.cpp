#include "platform/frame_upload.h"

#include <cstddef>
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

bool upload_frame_rects(SDL_Texture* texture, const PixelFrame& frame, const std::vector<PixelRect>& rects) {
    if (!texture) return false;
    // Each rectangle straight from the frame. Locking a rectangle of a
    // streaming texture would be the same copy for the software renderer,
    // but SDL's OpenGL ES renderer (the browser's WebGL, phones) sends its
    // whole texture to the GPU at every unlock: a frame of 40 changed
    // rectangles would be 40 whole frames.
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    for (const PixelRect& r : rects) {
        const SDL_Rect area{r.x, r.y, r.width, r.height};
        const unsigned char* first = src + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(frame.stride) +
                                     static_cast<std::size_t>(r.x) * 4;
        if (SDL_UpdateTexture(texture, &area, first, frame.stride) != 0) return false;
    }
    return true;
}

}  // namespace dolvere::platform
