#pragma once

#include <SDL.h>

#include <memory>

namespace dolvere::platform {

// Owning pointers for SDL's handles: each frees its handle with the matching
// SDL call.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;
using HapticPtr = std::unique_ptr<SDL_Haptic, SdlDeleter>;

// SDL_Init and SDL_Quit as a pair: a subsystem initialised here is shut down
// when the guard dies.
class SdlSubsystems {
public:
    explicit SdlSubsystems(Uint32 flags) : _flags(flags), _ok(SDL_InitSubSystem(flags) == 0) {}
    ~SdlSubsystems() {
        if (_ok) SDL_QuitSubSystem(_flags);
    }
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;
    bool ok() const { return _ok; }

private:
    Uint32 _flags;
    bool _ok;
};

// Shuts SDL down as a whole (its D-Bus connection and other global state)
// when it dies; the first member of the object that owns SDL, so it goes last.
struct SdlShutdown {
    SdlShutdown() = default;
    ~SdlShutdown() { SDL_Quit(); }
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
};

}  // namespace dolvere::platform
