/*
 * Fills a mask with a grid of dots, laid out in view units and scaled to pixels one by one.
 */
#include "game/stage/halftone.h"

#include <algorithm>
#include <cmath>

namespace dolvere::stage {

ui::AlphaMask make_halftone(Vec2 view, double pixels_per_unit) {
    const double k = pixels_per_unit > 0.0 ? pixels_per_unit : 1.0;
    const int width = std::max(1, static_cast<int>(std::lround(view.x * k)));
    const int height = std::max(1, static_cast<int>(std::lround(view.y * k)));
    ui::AlphaMask mask(width, height);
    // A view without area still gets a mask, at least one pixel each way, but no dots; returning
    // here also avoids dividing by zero below.
    if (view.x <= 0.0 || view.y <= 0.0) return mask;
    for (double uy = 0.0; uy < view.y; uy += HALFTONE_CELL) {
        for (double ux = 0.0; ux < view.x; ux += HALFTONE_CELL) {
            // The top left corner has grow = 0.5, so its radius is 1.2 + 6.2 * 0.25 = 2.75 units.
            // The limit at grow = 1 is 7.4, under half a cell.
            const double grow = std::clamp(0.5 * (1.0 - ux / view.x) + 0.5 * uy / view.y, 0.0, 1.0);
            const double r = (1.2 + 6.2 * grow * grow) * k;
            // The centre snaps to a pixel, so the disc is the same across
            // and down whatever the scale.
            const int px = static_cast<int>(std::floor((ux + 8.0) * k));
            const int py = static_cast<int>(std::floor((uy + 8.0) * k));
            const int reach = static_cast<int>(std::ceil(r));
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (dx * dx + dy * dy <= r * r) mask.set(px + dx, py + dy, HALFTONE_COVERAGE);
                }
            }
        }
    }
    return mask;
}

}  // namespace dolvere::stage
