#include "game/stage/halftone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dolvere::stage {

std::shared_ptr<ui::Image> make_halftone(Vec2 view, double pixels_per_unit) {
    const double k = pixels_per_unit > 0.0 ? pixels_per_unit : 1.0;
    const int width = std::max(1, static_cast<int>(std::lround(view.x * k)));
    const int height = std::max(1, static_cast<int>(std::lround(view.y * k)));
    auto image = std::make_shared<ui::Image>(width, height);
    if (view.x <= 0.0 || view.y <= 0.0) return image;
    // White at alpha 0.13, premultiplied.
    const auto a = static_cast<std::uint32_t>(std::lround(0.13 * 255.0));
    const std::uint32_t dot = (a << 24) | (a << 16) | (a << 8) | a;
    for (double uy = 0.0; uy < view.y; uy += HALFTONE_CELL) {
        for (double ux = 0.0; ux < view.x; ux += HALFTONE_CELL) {
            const double grow = std::clamp(0.5 * (1.0 - ux / view.x) + 0.5 * uy / view.y, 0.0, 1.0);
            const double r = (1.2 + 6.2 * grow * grow) * k;
            // The centre snaps to a pixel, so the disc is the same across
            // and down whatever the scale.
            const int px = static_cast<int>(std::floor((ux + 8.0) * k));
            const int py = static_cast<int>(std::floor((uy + 8.0) * k));
            const int reach = static_cast<int>(std::ceil(r));
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (dx * dx + dy * dy > r * r) continue;
                    const int x = px + dx, y = py + dy;
                    if (x >= 0 && y >= 0 && x < width && y < height) image->set_pixel(x, y, dot);
                }
            }
        }
    }
    return image;
}

}  // namespace dolvere::stage
