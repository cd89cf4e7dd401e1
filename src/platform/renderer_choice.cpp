#include "platform/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace dolvere::platform {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without including GL headers
using GetString = const unsigned char* (*)(unsigned);

// The OpenGL renderer string of the context an OpenGL renderer made current;
// empty for the other backends (Direct3D, Metal) and when it cannot be read.
std::string gl_renderer_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    if (!SDL_GL_GetCurrentContext()) return {};
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return {};
    const unsigned char* text = get_string(GL_RENDERER_NAME);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string name_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// False where no GPU can stand behind OpenGL: a Linux machine without any
// device under /dev/dri, or one told to render in software.
bool may_have_gpu() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) return false;
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error);
#else
    return true;
#endif
}

ChosenRenderer software(ChosenRenderer out) {
    // SDL would otherwise present the window's surface through an
    // accelerated renderer again: the very rasteriser avoided.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.renderer.reset();
    out.software = true;
    return out;
}

}  // namespace

bool is_software_rasteriser(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    constexpr std::array<std::string_view, 3> SOFTWARE{"llvmpipe", "softpipe", "swrast"};
    return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

ChosenRenderer choose_renderer(SDL_Window* window) {
    ChosenRenderer out;
    if (!may_have_gpu()) {
        // Not even worth loading the GL driver to ask it: it could only be
        // a software rasteriser, which stays in memory once loaded.
        out.description = "software (no GPU device)";
        return software(std::move(out));
    }
    out.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (out.renderer) {
        const std::string gl = gl_renderer_of(out.renderer.get());
        if (!is_software_rasteriser(gl)) {
            out.description = name_of(out.renderer.get()) + (gl.empty() ? "" : " on " + gl);
            return out;
        }
        out.renderer.reset();
        out.description = "software (the accelerated renderer is " + gl + ")";
    } else {
        out.description = "software (no accelerated renderer)";
    }
    return software(std::move(out));
}

}  // namespace dolvere::platform
