#include "game/stage/versus_bust.h"

#include <algorithm>
#include <cmath>

#include "game/draw/palette.h"
#include "game/draw/portrait.h"

namespace dolvere::stage {

namespace {

// Whether the disc lies inside the convex polygon and a margin clear of its
// edges, so that a clip to the polygon leaves every one of its pixels whole.
bool clear_inside(const draw::Points& convex, Vec2 centre, double radius, double margin) {
    double area = 0.0;
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const Vec2 a = convex[i], b = convex[(i + 1) % convex.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const double side = area < 0.0 ? -1.0 : 1.0;
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const Vec2 a = convex[i], e = convex[(i + 1) % convex.size()] - a;
        const double length = e.length();
        if (length <= 0.0) continue;
        if (side * (e.x * (centre.y - a.y) - e.y * (centre.x - a.x)) / length < radius + margin) return false;
    }
    return true;
}

// Dots that grow towards the corner under the character's back, on a grid
// fixed to the box so they hold still while the card slides: those clear
// of the frame's slanted edges (`inner`), or the others, which need its clip.
// The dots never touch, so the order they are drawn in does not show.
void halftone(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, Color ink, bool left, bool inner) {
    const double cell = box.size.x / 22.0;
    const Vec2 corner = left ? Vec2(box.left(), box.bottom()) : Vec2(box.right(), box.bottom());
    const double reach = box.size.x * 1.1;
    const double pixels = canvas.pixels_per_unit();
    const double margin = pixels > 0.0 ? 2.0 / pixels : 2.0;
    for (double y = box.top() + cell / 2; y < box.bottom(); y += cell) {
        for (double x = box.left() + cell / 2; x < box.right(); x += cell) {
            const double k = 1.0 - (Vec2(x, y) - corner).length() / reach;
            if (k <= 0.05) continue;
            const double r = 0.46 * cell * k;
            if (clear_inside(frame, Vec2(x, y), r, margin) == inner) canvas.fill_disc(Vec2(x, y), r, ink);
        }
    }
}

// Streaks rushing past behind the character, leaning like the frame.
void speed_lines(ui::Canvas& canvas, const Rect& box, Color ink, bool left) {
    const double dir = left ? 1.0 : -1.0;
    for (int i = 0; i < 9; ++i) {
        const double y = box.top() + box.size.y * (0.08 + 0.1 * i);
        const double len = box.size.x * (0.35 + 0.25 * ((i * 7) % 5) / 4.0);
        const double x0 = left ? box.left() - 10 + 18.0 * (i % 3) : box.right() + 10 - 18.0 * (i % 3);
        canvas.line(Vec2(x0, y), Vec2(x0 + dir * len, y - 0.18 * len), ink, 3.0 + (i % 3) * 2.0);
    }
}

}  // namespace

void draw_versus_bust(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, const model::Look& look,
                      model::Expression expression, Color col, bool left) {
    // A clip to a slanted outline costs every shape drawn through it a mask:
    // the dots inside it are drawn without.
    const Color dots = col.darkened(0.2).at_alpha(0.55);
    {
        ui::CanvasStateSaver clipped(canvas);
        canvas.clip_polygon(frame);
        canvas.fill_polygon(frame, col.darkened(0.55));
    }
    halftone(canvas, frame, box, dots, left, true);
    ui::CanvasStateSaver saved(canvas);
    canvas.clip_polygon(frame);
    halftone(canvas, frame, box, dots, left, false);
    speed_lines(canvas, box, col.lightened(0.3).at_alpha(0.35), left);
    // The hair's top (56 portrait units above the anchor) just under the
    // frame's top, the shoulders running out of its bottom.
    const double scale = box.size.y / 110.0;
    const Vec2 anchor(box.center().x + (left ? 0.05 : -0.05) * box.size.x, box.top() + 60.0 * scale);
    if (!look.empty()) draw::Portrait::draw(canvas, anchor, scale, look, expression, 0.0, false);
}

}  // namespace dolvere::stage
