/*
 * Recolours an eye sprite sheet by swapping its marker pixels for shades of one colour, and can
 * mirror each frame in the same pass over the pixels.
 */
#include "game/draw/eye_sheet.h"

#include <cstdint>

namespace dolvere::draw {

// Any value outside 1 to 4 takes the lightest shade.
Color eye_ramp(Color c, int blue) {
    switch (blue) {
        case 1: return c.darkened(0.7);
        case 2: return c.darkened(0.4);
        case 3: return c;
        case 4: return c.lightened(0.35);
        default: return c.lightened(0.7);
    }
}

std::shared_ptr<ui::Image> tint_eye_sheet(const ui::Image& sheet, Color c, bool mirrored) {
    const int w = sheet.width(), h = sheet.height();
    // The five shades are worked out once, as opaque premultiplied pixels.
    std::uint32_t shades[6] = {};
    for (int blue = 1; blue <= 5; ++blue) shades[blue] = 0xff000000u | eye_ramp(c, blue).to_hex();

    auto out = std::make_shared<ui::Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = sheet.pixel(x, y);
            const Color straight = ui::unpremultiplied(p);
            const std::uint32_t rgb = straight.to_hex();
            const std::uint32_t blue = rgb & 0xffu;
            if (straight.a > 0.9 && (rgb & 0xffff00u) == 0xff0000u && blue >= 1 && blue <= 5) {
                p = shades[blue];
            }
            int to = x;
            // A sheet narrower than its frames mirrors as one frame.
            if (mirrored) {
                const int frame_w = w >= FW ? FW : w;
                const int frame = x / frame_w;
                // On a 288-pixel sheet, x = 100 is in frame 1, whose last column is 191, so it
                // goes to 191 - 4 = 187. Columns of a cut-off last frame stay put, as mirroring
                // them could write past the sheet's edge.
                const int right = frame * frame_w + frame_w - 1;
                to = right < w ? right - (x - frame * frame_w) : x;
            }
            out->set_pixel(to, y, p);
        }
    }
    return out;
}

}  // namespace dolvere::draw
