// Presenting without a renderer, where no GPU stands behind the window: the
// window's own surface (on X11 a shared image the server copies from) is
// the only copy of the frame's pixels. A renderer would keep one more in its
// texture, and copy the frame into it, then into the surface, every frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl_platform.h"

namespace dolvere::platform {

namespace {

// The surface's pixels can be painted as a frame of that size: 32-bit
// pixels laid out as cairo's ARGB32 (whatever the surface makes of the
// alpha byte), on rows cairo can take.
bool paintable(const SDL_Surface& surface, PixelSize size) {
    const Uint32 format = surface.format->format;
    return surface.w == size.width && surface.h == size.height && surface.pixels != nullptr &&
           (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && surface.pitch % 4 == 0 &&
           surface.pitch >= size.width * 4;
}

// Stretches a whole frame of ours onto the whole surface: smoothly when the
// surface has the frame's layout, otherwise by SDL's converting blit.
bool stretch_onto(const PixelFrame& frame, SDL_Surface* surface) {
    const bool same_layout =
        surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.pixels, frame.width, frame.height, 32, frame.stride,
        same_layout ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    if (!source) return false;
    SDL_Rect whole{0, 0, surface->w, surface->h};
    const bool done = same_layout ? SDL_SoftStretchLinear(source, nullptr, surface, &whole) == 0
                                  : SDL_BlitScaled(source, nullptr, surface, &whole) == 0;
    SDL_FreeSurface(source);
    return done;
}

}  // namespace

void SdlPlatform::present_on_surface(Application& app, bool paint) {
    SDL_Surface* surface = SDL_GetWindowSurface(_window.get());
    if (!surface) {
        log_warning(std::string("l'image de la fenêtre ne se crée pas (SDL : ") + SDL_GetError() + ")");
        if (paint && _frame.frame().pixels) app.paint(_frame.frame());
        return;
    }
    std::optional<std::vector<PixelRect>> region;
    const bool direct = paintable(*surface, _frame.size());
    if (direct) {
        // The surface keeps what was painted in it: what a partial paint
        // leaves alone is still the last frame.
        if (_frame.frame().pixels) _frame.resize(_frame.size(), FrameBuffer::Pixels::elsewhere);
        if (paint) {
            const bool locked = !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
            PixelFrame frame = _frame.frame();
            frame.pixels = static_cast<std::uint32_t*>(surface->pixels);
            frame.stride = surface->pitch;
            if (locked) app.paint(frame);
            if (locked && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            if (locked) region = app.painted_region();
        }
    } else {
        if (!_frame.frame().pixels) _frame.resize(_frame.size());
        if (paint) app.paint(_frame.frame());
        if (!stretch_onto(_frame.frame(), surface)) {
            log_warning(std::string("l'image de la fenêtre ne se copie pas (SDL : ") + SDL_GetError() + ")");
        }
    }
    // Only what changed goes to the window, when it shows the rest already.
    if (direct && region && _presented_whole) {
        std::vector<SDL_Rect> rects;
        rects.reserve(region->size());
        for (const PixelRect& r : *region) rects.push_back({r.x, r.y, r.width, r.height});
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(_window.get(), rects.data(), static_cast<int>(rects.size()));
    } else {
        SDL_UpdateWindowSurface(_window.get());
        _presented_whole = true;
    }
}

}  // namespace dolvere::platform
