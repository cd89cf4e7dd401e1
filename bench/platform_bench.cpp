// The platform's share of a frame: copying the painted pixels into the
// streaming texture (lock, one memcpy, unlock), against a bare memcpy of the
// same bytes. Runs on SDL's dummy video driver with the software renderer
// unless SDL_VIDEODRIVER says otherwise, so it measures the copy, not a GPU.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frame_buffer.h"
#include "platform/frame_upload.h"
#include "platform/sdl_handles.h"

namespace {

using namespace dolvere::platform;

void upload(benchmark::State& state) {
    const PixelSize size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    WindowPtr window(SDL_CreateWindow("bench", 0, 0, size.width, size.height, SDL_WINDOW_HIDDEN));
    RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    TexturePtr texture(renderer ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STREAMING, size.width, size.height)
                                : nullptr);
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    FrameBuffer frame;
    frame.resize(size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(upload_frame(texture.get(), frame.frame()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.byte_size()));
}

void bare_memcpy(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1)) * 4;
    FrameBuffer from;
    from.resize({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.frame().pixels, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

BENCHMARK(upload)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_memcpy)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
