#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "platform/frame_buffer.h"

namespace dolvere::bench {

// A frame the size of the window's pixels, and the buffer the platform
// copies it to.
struct Frame {
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> target;
    platform::PixelFrame frame;
    Frame(int w, int h) : pixels(static_cast<std::size_t>(w) * h), target(pixels.size()) {
        frame = platform::PixelFrame{pixels.data(), w, h, w * 4, platform::ViewMetrics::for_pixels(w, h).scale};
    }
};

// The floor under any frame: touching every pixel once (a memset) and
// handing the frame on (a memcpy). Arguments: width, height.
inline void frame_floor(benchmark::State& state) {
    Frame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::memset(f.pixels.data(), 0, f.pixels.size() * 4);
        std::memcpy(f.target.data(), f.pixels.data(), f.pixels.size() * 4);
        benchmark::DoNotOptimize(f.target.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace dolvere::bench
