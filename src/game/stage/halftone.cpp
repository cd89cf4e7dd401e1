#include "game/stage/halftone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dolvere::stage {

std::shared_ptr<ui::Image> make_halftone() {
    auto image = std::make_shared<ui::Image>(HALFTONE_W, HALFTONE_H);
    // White at alpha 0.13, premultiplied.
    const auto a = static_cast<std::uint32_t>(std::lround(0.13 * 255.0));
    const std::uint32_t dot = (a << 24) | (a << 16) | (a << 8) | a;
    for (int cy = 0; cy < HALFTONE_H; cy += HALFTONE_CELL) {
        for (int cx = 0; cx < HALFTONE_W; cx += HALFTONE_CELL) {
            const double k =
                std::clamp(0.5 * (1.0 - cx / double(HALFTONE_W)) + 0.5 * cy / double(HALFTONE_H), 0.0, 1.0);
            const double r = 0.6 + 3.1 * k * k;
            for (int dy = -4; dy <= 4; ++dy) {
                for (int dx = -4; dx <= 4; ++dx) {
                    if (dx * dx + dy * dy > r * r) continue;
                    const int x = cx + 4 + dx, y = cy + 4 + dy;
                    if (x < HALFTONE_W && y < HALFTONE_H) image->set_pixel(x, y, dot);
                }
            }
        }
    }
    return image;
}

}  // namespace dolvere::stage
