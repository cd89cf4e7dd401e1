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
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    for (const PixelRect& r : rects) {
        const SDL_Rect area{r.x, r.y, r.width, r.height};
        void* target = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &area, &target, &pitch) != 0) return false;
        auto* dst = static_cast<unsigned char*>(target);
        const std::size_t row = static_cast<std::size_t>(r.width) * 4;
        for (int y = 0; y < r.height; ++y) {
            std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch),
                        src + static_cast<std::size_t>(r.y + y) * static_cast<std::size_t>(frame.stride) +
                            static_cast<std::size_t>(r.x) * 4,
                        row);
        }
        SDL_UnlockTexture(texture);
    }
    return true;
}

}  // namespace dolvere::platform
