#include "game/stage/versus_bust.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "ui/retained_layer.h"

namespace dolvere::stage {

namespace {

// 1 for a polygon wound clockwise on screen, -1 the other way.
double winding(const draw::Points& polygon) {
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area < 0.0 ? -1.0 : 1.0;
}

// Whether the disc lies inside the convex polygon and a margin clear of its
// edges, so that a clip to the polygon leaves every one of its pixels whole.
bool clear_inside(const draw::Points& convex, Vec2 centre, double radius, double margin) {
    const double side = winding(convex);
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const Vec2 a = convex[i], e = convex[(i + 1) % convex.size()] - a;
        const double length = e.length();
        if (length <= 0.0) continue;
        if (side * (e.x * (centre.y - a.y) - e.y * (centre.x - a.x)) / length < radius + margin) return false;
    }
    return true;
}

// Dots that grow towards the corner under the character's back, on a grid
// fixed to the box so they hold still while the card slides. The dots never
// touch, so the order they are drawn in does not show.
template <typename Dot>
void for_each_dot(const Rect& box, bool left, const Dot& dot) {
    const double cell = box.size.x / 22.0;
    const Vec2 corner = left ? Vec2(box.left(), box.bottom()) : Vec2(box.right(), box.bottom());
    const double reach = box.size.x * 1.1;
    for (double y = box.top() + cell / 2; y < box.bottom(); y += cell) {
        for (double x = box.left() + cell / 2; x < box.right(); x += cell) {
            const double k = 1.0 - (Vec2(x, y) - corner).length() / reach;
            if (k > 0.05) dot(Vec2(x, y), 0.46 * cell * k);
        }
    }
}

// The dots clear of the frame's slanted edges (`inner`), or the others,
// which need its clip.
void halftone(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, Color ink, bool left, bool inner) {
    const double pixels = canvas.pixels_per_unit();
    const double margin = pixels > 0.0 ? 2.0 / pixels : 2.0;
    for_each_dot(box, left, [&](Vec2 centre, double r) {
        if (clear_inside(frame, centre, r, margin) == inner) canvas.fill_disc(centre, r, ink);
    });
}

// Rows of a disc's coverage are sampled this many times a pixel, each
// sample's span across the row exact: as fine as the rasteriser's own
// antialiasing.
constexpr int SUBROWS = 16;

// Coverage of the pixel whose corner is (px, py) by the convex polygon `q`
// (in pixels, wound either way): each edge cuts it linearly by the centre's
// distance to it. Only pixels near the slanted edges are cut, and the
// frame's outline is stroked over those.
double polygon_coverage(const draw::Points& q, double side, double px, double py) {
    double cover = 1.0;
    for (std::size_t i = 0; i < q.size() && cover > 0.0; ++i) {
        const Vec2 a = q[i], e = q[(i + 1) % q.size()] - a;
        const double length = e.length();
        if (length <= 0.0) continue;
        const double d = side * (e.x * (py + 0.5 - a.y) - e.y * (px + 0.5 - a.x)) / length;
        cover *= std::clamp(d + 0.5, 0.0, 1.0);
    }
    return cover;
}

int pixels_for(double extent) { return std::max(1, static_cast<int>(std::ceil(extent - 1e-6))); }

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

ui::AlphaMask make_versus_dots(const draw::Points& frame, const Rect& box, bool left, const Rect& bounds,
                               double pixels_per_unit) {
    const double k = pixels_per_unit > 0.0 ? pixels_per_unit : 1.0;
    ui::AlphaMask mask(pixels_for(bounds.size.x * k), pixels_for(bounds.size.y * k));
    draw::Points q = frame;
    for (Vec2& v : q) v = (v - bounds.position) * k;
    const double side = winding(q);
    const double margin = 2.0 / k;
    // Per row of pixels: the partly covered ends of each sample's span go
    // straight in, the whole pixels between them through a running sum.
    std::vector<double> cover, whole;
    for_each_dot(box, left, [&](Vec2 centre, double radius) {
        const bool cut = !clear_inside(frame, centre, radius, margin);
        const Vec2 c = (centre - bounds.position) * k;
        const double r = radius * k;
        const int x0 = static_cast<int>(std::floor(c.x - r)), x1 = static_cast<int>(std::floor(c.x + r)) + 1;
        const int y0 = static_cast<int>(std::floor(c.y - r)), y1 = static_cast<int>(std::floor(c.y + r)) + 1;
        const auto w = static_cast<std::size_t>(x1 - x0);
        for (int py = y0; py < y1; ++py) {
            cover.assign(w, 0.0);
            whole.assign(w + 1, 0.0);
            for (int s = 0; s < SUBROWS; ++s) {
                const double dy = py + (s + 0.5) / SUBROWS - c.y;
                if (std::abs(dy) >= r) continue;
                const double half = std::sqrt(r * r - dy * dy);
                const double xa = c.x - half - x0, xb = c.x + half - x0;
                const auto ia = static_cast<std::size_t>(std::floor(xa)), ib = static_cast<std::size_t>(std::floor(xb));
                if (ia == ib) {
                    cover[ia] += xb - xa;
                    continue;
                }
                cover[ia] += static_cast<double>(ia + 1) - xa;
                if (ib < w) cover[ib] += xb - static_cast<double>(ib);
                whole[ia + 1] += 1.0;
                whole[std::min(ib, w)] -= 1.0;
            }
            double run = 0.0;
            for (std::size_t i = 0; i < w; ++i) {
                run += whole[i];
                double v = (cover[i] + run) / SUBROWS;
                if (v <= 0.0) continue;
                const int px = x0 + static_cast<int>(i);
                if (cut) v *= polygon_coverage(q, side, px, py);
                const auto level = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
                if (level > mask.at(px, py)) mask.set(px, py, level);
            }
        }
    });
    return mask;
}

void draw_versus_bust(ui::Canvas& canvas, const draw::Points& frame, const Rect& box, const model::Look& look,
                      model::Expression expression, Color col, bool left, VersusDots* dots, const Rect& bounds) {
    // A clip to a slanted outline costs every shape drawn through it a mask:
    // the dots inside it are drawn without, or all of them come from the
    // kept mask.
    const Color ink = col.darkened(0.2).at_alpha(0.55);
    {
        ui::CanvasStateSaver clipped(canvas);
        canvas.clip_polygon(frame);
        canvas.fill_polygon(frame, col.darkened(0.55));
    }
    const bool masked = dots != nullptr && ui::on_whole_pixels(canvas, bounds.position);
    if (masked) {
        const double k = canvas.pixels_per_unit();
        ui::LayerKey key;
        key.add(left).add(k).add(box.position - bounds.position).add(box.size).add(bounds.size);
        if (!dots->mask || dots->key != key.value()) {
            dots->mask = make_versus_dots(frame, box, left, bounds, k);
            dots->key = key.value();
        }
        const ui::AlphaMask& mask = *dots->mask;
        canvas.fill_mask(mask, Rect(bounds.position, Vec2(mask.width() / k, mask.height() / k)), ink,
                         ui::Filter::nearest);
    } else {
        halftone(canvas, frame, box, ink, left, true);
    }
    ui::CanvasStateSaver saved(canvas);
    canvas.clip_polygon(frame);
    if (!masked) halftone(canvas, frame, box, ink, left, false);
    speed_lines(canvas, box, col.lightened(0.3).at_alpha(0.35), left);
    // The hair's top (56 portrait units above the anchor) just under the
    // frame's top, the shoulders running out of its bottom.
    const double scale = box.size.y / 110.0;
    const Vec2 anchor(box.center().x + (left ? 0.05 : -0.05) * box.size.x, box.top() + 60.0 * scale);
    if (!look.empty()) draw::Portrait::draw(canvas, anchor, scale, look, expression, 0.0, false);
}

}  // namespace dolvere::stage
