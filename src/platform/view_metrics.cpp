#include <algorithm>

#include "platform/application.h"

namespace dolvere::platform {

ViewMetrics ViewMetrics::for_pixels(int width, int height) {
    ViewMetrics m;
    if (width <= 0 || height <= 0) return m;
    // A landscape frame holds the design size and the view grows in the
    // other dimension, so it fills the frame without letterboxing. A portrait
    // frame pins its width, the short side, to the design's short side: the
    // 1280 layout scaled down into it would leave text a few pixels tall.
    if (height > width) {
        m.scale = width / design_size.y;
    } else {
        m.scale = std::min(width / design_size.x, height / design_size.y);
    }
    m.size = Vec2(width / m.scale, height / m.scale);
    return m;
}

}  // namespace dolvere::platform
