#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/sdl_handles.h"

namespace dolvere::platform {

// True when an OpenGL renderer string names one of Mesa's software
// rasterisers (llvmpipe, softpipe, swrast): presenting through it costs more
// CPU and memory than SDL's own software renderer.
bool is_software_rasteriser(std::string_view gl_renderer);

// The renderer for the window and what was chosen, for the log.
struct ChosenRenderer {
    RendererPtr renderer;
    // True when the frame is presented in software, through the window's
    // own surface and without a renderer (null then). It has no vsync: the
    // frame loop paces itself.
    bool software = false;
    std::string description;
};

// The accelerated renderer with vsync where a real GPU stands behind it;
// software where the accelerated one is only a software rasteriser or none
// can be had. The renderer is null in software, and when an accelerated
// renderer was chosen but could not be made.
ChosenRenderer choose_renderer(SDL_Window* window);

}  // namespace dolvere::platform
