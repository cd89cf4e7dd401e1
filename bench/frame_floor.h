#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/application.h"

namespace dolvere::bench {

// A frame's pixels and the buffer the platform copies them to.
struct BenchFrame {
    int width, height;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> target;
    BenchFrame(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h), target(pixels.size()) {}
    // The view is 1280 units wide at any of the window's sizes.
    platform::PixelFrame pixel_frame() {
        return platform::PixelFrame{pixels.data(), width, height, width * 4, width / 1280.0};
    }
};

// The floor under any frame: touching every pixel once, a memset and a
// memcpy of a frame of range(0) x range(1) pixels.
inline void run_frame_floor(benchmark::State& state) {
    BenchFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::memset(frame.pixels.data(), 0, frame.pixels.size() * 4);
        std::memcpy(frame.target.data(), frame.pixels.data(), frame.pixels.size() * 4);
        benchmark::DoNotOptimize(frame.target.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace dolvere::bench
