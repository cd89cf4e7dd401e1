#pragma once

#include <cstdint>
#include <memory>

#include "platform/application.h"

namespace dolvere::platform {

// The largest frame painted, in pixels, long side by short side. Beyond it the
// frame is scaled up by the GPU: painting more pixels costs more than it shows.
inline constexpr int MAX_FRAME_LONG_SIDE = 1920;
inline constexpr int MAX_FRAME_SHORT_SIDE = 1080;

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// The frame size for a drawable of the given size: the same size when it fits
// the cap, otherwise shrunk to fit with the drawable's aspect kept. Never
// smaller than 1 x 1.
PixelSize frame_size_for_drawable(int drawable_width, int drawable_height);

// One page-aligned ARGB32 pixel buffer the application paints into. Aligned
// rows make the copy into a locked texture a single fast memcpy.
class FrameBuffer {
public:
    // Where the frame's pixels are: in this buffer, or elsewhere (a texture
    // painted in place), the buffer only describing the frame's size.
    enum class Pixels { own, elsewhere };

    // Resizes (contents undefined afterwards, cleared to transparent black)
    // and sets the frame's scale from the view metrics of the new size.
    // Elsewhere, the buffer's own pixels go and frame() has none.
    void resize(PixelSize size, Pixels pixels = Pixels::own);

    PixelFrame& frame() { return _frame; }
    const PixelFrame& frame() const { return _frame; }
    PixelSize size() const { return {_frame.width, _frame.height}; }
    ViewMetrics metrics() const { return _metrics; }
    std::size_t byte_size() const { return static_cast<std::size_t>(_frame.stride) * _frame.height; }

private:
    struct FreeDeleter {
        void operator()(std::uint32_t* p) const;
    };
    std::unique_ptr<std::uint32_t[], FreeDeleter> _pixels;
    std::size_t _capacity = 0;
    PixelFrame _frame;
    ViewMetrics _metrics;
};

}  // namespace dolvere::platform
