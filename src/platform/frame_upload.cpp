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

}  // namespace dolvere::platform
