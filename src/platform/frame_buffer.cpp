/*
 * Picks the size to paint for a drawable, and keeps the pixel memory together with the PixelFrame
 * that describes it. resize() updates storage, metrics and frame as one, so a pixel pointer taken
 * from frame() earlier must be fetched again afterwards.
 */
#include "platform/frame_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace dolvere::platform {

namespace {
constexpr std::size_t PAGE = 4096;
}

PixelSize frame_size_for_drawable(int drawable_width, int drawable_height) {
    const int w = std::max(drawable_width, 1);
    const int h = std::max(drawable_height, 1);
    // The cap follows the orientation: a portrait drawable is capped at
    // 1080 x 1920, a landscape one at 1920 x 1080.
    const bool landscape = w >= h;
    const double max_w = landscape ? MAX_FRAME_LONG_SIDE : MAX_FRAME_SHORT_SIDE;
    const double max_h = landscape ? MAX_FRAME_SHORT_SIDE : MAX_FRAME_LONG_SIDE;
    // The tighter side decides and 1.0 prevents enlarging: 2560 x 1440 gives 0.75, so 1920 x 1080.
    const double k = std::min({1.0, max_w / w, max_h / h});
    if (k >= 1.0) return {w, h};
    return {std::max(1, static_cast<int>(std::lround(w * k))), std::max(1, static_cast<int>(std::lround(h * k)))};
}

void FrameBuffer::FreeDeleter::operator()(std::uint32_t* p) const { std::free(p); }

void FrameBuffer::resize(PixelSize size, Pixels pixels) {
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    const int stride = size.width * 4;  // cairo's stride for ARGB32 at any width
    const std::size_t bytes = static_cast<std::size_t>(stride) * size.height;
    // aligned_alloc wants a multiple of the alignment: 40000 bytes become 40960.
    const std::size_t rounded = (bytes + PAGE - 1) / PAGE * PAGE;
    if (pixels == Pixels::elsewhere) {
        _pixels.reset();
        _capacity = 0;
    } else {
        // Memory only grows here; a smaller frame reuses the block. If allocation fails, the old
        // frame is still intact.
        if (rounded > _capacity) {
            void* memory = std::aligned_alloc(PAGE, rounded);
            if (!memory) throw std::bad_alloc();
            _pixels.reset(static_cast<std::uint32_t*>(memory));
            _capacity = rounded;
        }
        std::memset(_pixels.get(), 0, bytes);
    }
    _metrics = ViewMetrics::for_pixels(size.width, size.height);
    _frame.pixels = _pixels.get();
    _frame.width = size.width;
    _frame.height = size.height;
    _frame.stride = stride;
    _frame.scale = _metrics.scale;
}

}  // namespace dolvere::platform
