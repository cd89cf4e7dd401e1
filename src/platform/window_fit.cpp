/*
 * Shrinks a window to the room left inside its frame, then centres the framed whole and reports
 * the inner corner.
 */
#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>

namespace dolvere::platform {

WindowPlacement fit_window(int width, int height, int usable_x, int usable_y, int usable_width, int usable_height,
                           FrameExtents frame) {
    WindowPlacement out;
    const int room_w = usable_width - frame.left - frame.right;
    const int room_h = usable_height - frame.top - frame.bottom;
    double k = 1.0;
    if (width > 0 && height > 0 && room_w > 0 && room_h > 0) {
        // The 1.0 forbids enlarging. With a title bar 30 high, 1280 x 720 in a 1280 x 720 area
        // gives k = 690 / 720, so width 1226.
        k = std::min({1.0, static_cast<double>(room_w) / width, static_cast<double>(room_h) / height});
    }
    out.width = std::max(1, static_cast<int>(std::floor(width * k)));
    out.height = std::max(1, static_cast<int>(std::floor(height * k)));
    const int outer_w = out.width + frame.left + frame.right;
    const int outer_h = out.height + frame.top + frame.bottom;
    // A framed window larger than the area starts at its edge, not before it.
    out.x = usable_x + std::max(0, (usable_width - outer_w) / 2) + frame.left;
    out.y = usable_y + std::max(0, (usable_height - outer_h) / 2) + frame.top;
    return out;
}

}  // namespace dolvere::platform
