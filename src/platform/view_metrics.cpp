#include <algorithm>

#include "platform/application.h"

namespace dolvere::platform {

ViewMetrics ViewMetrics::for_pixels(int width, int height) {
    ViewMetrics m;
    if (width <= 0 || height <= 0) return m;
    // The design size fits inside the frame; the view grows in the other
    // dimension so it fills the frame without letterboxing.
    m.scale = std::min(width / design_size.x, height / design_size.y);
    m.size = Vec2(width / m.scale, height / m.scale);
    return m;
}

}  // namespace dolvere::platform
