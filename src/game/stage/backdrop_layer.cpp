#include "game/stage/backdrop_layer.h"

#include <cmath>

#include "game/stage/halftone.h"

namespace dolvere::stage {

namespace {

constexpr Color SLASH = Color::from_hex(0x12082a);
constexpr Color SILHOUETTE = Color::from_hex(0x0b0618);
constexpr Color CAPITAL = Color::from_hex(0x1a0e30);

}  // namespace

BackdropLayer::BackdropLayer() = default;

void BackdropLayer::draw(const StagePaint& p) {
    if (const draw::Texture picture = p.art.backdrop(p.st.bg_key)) {
        draw_painted(p, *picture);
    } else {
        draw_drawn(p);
    }
}

void BackdropLayer::draw_drawn(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const double W = p.W(), H = p.H(), cx = W / 2.0, t = p.st.t;
    const double dr = 10.0 * std::sin(0.3 * t);

    const Color accent = accent_of(p.st.bg_key);
    auto bands = [&](ui::Canvas& b, double drift) {
        b.fill_polygon(std::vector<Vec2>{{-40, 0.72 * H + drift},
                                         {W + 40, 0.12 * H + drift},
                                         {W + 40, 0.44 * H + drift},
                                         {-40, 1.06 * H + drift}},
                       draw::VIOLET);
        b.fill_polygon(std::vector<Vec2>{{-40, 0.6 * H + drift},
                                         {W + 40, 0.02 * H + drift},
                                         {W + 40, 0.07 * H + drift},
                                         {-40, 0.65 * H + drift}},
                       accent);
    };
    // What stands still: the slash, the halftone and the courthouse (its
    // pediment, eight columns and their capitals).
    // Painted into a picture of their own, the halftone's image is needed
    // again only when that picture is: it is not kept.
    auto still = [&](const StagePaint& q, bool into_picture) {
        ui::Canvas& s = q.canvas;
        s.fill_polygon(std::vector<Vec2>{{0.62 * W, H + 10}, {0.8 * W, -10}, {0.86 * W, -10}, {0.68 * W, H + 10}},
                       SLASH);
        draw_halftone(q, 1.0, into_picture ? Halftone::drop : Halftone::keep);
        s.fill_polygon(std::vector<Vec2>{{cx - 340, 74}, {cx, -10}, {cx + 340, 74}}, SILHOUETTE);
        for (int i = 0; i < 8; ++i) {
            const double x = cx - 300 + 86 * i;
            s.fill_rect(Rect(x, 80, 34, H), SILHOUETTE);
            s.fill_rect(Rect(x - 5, 80, 44, 10), CAPITAL);
        }
    };
    if (!p.layers) {
        bands(c, dr);
        still(p, false);
    } else {
        // One opaque picture, copied each frame: the ground, the bands at
        // their drift in whole device pixels, and the still parts over them
        // (a picture of their own, painted once). The bounds leave room for
        // the shake.
        const double k = c.pixels_per_unit();
        const double drift = k > 0.0 ? std::round(dr * k) / k : dr;
        const Rect bounds(-40, -40, W + 80, H + 80);
        p.layers->ground.set_opaque(true);
        retained(p, &p.layers->ground, bounds, ui::LayerKey().add(p.size).add(accent).add(drift),
                 [&](const StagePaint& q) {
                     q.canvas.fill_rect(bounds, draw::BLACK);
                     bands(q.canvas, drift);
                     retained(q, &p.layers->backdrop, Rect(-20, -20, W + 40, H + 40), ui::LayerKey().add(p.size),
                              [&](const StagePaint& r) { still(r, true); });
                 });
    }
    draw_rings(p, 0.55, 0.12, true);

    const Vec2 dial(cx, H / 2.0);
    for (int i = 0; i < 36; ++i) {
        const double a = TURN * i / 36.0 + 0.05 * t;
        const Vec2 u(std::cos(a), std::sin(a));
        c.line(dial + u * 396.0, dial + u * (i % 3 == 0 ? 414.0 : 404.0), draw::CYAN.at_alpha(0.25), 2.0);
    }
    draw_scan_line(p);
}

void BackdropLayer::draw_painted(const StagePaint& p, const ui::Image& picture) {
    ui::Canvas& c = p.canvas;
    const double t = p.st.t;
    const Vec2 d = Vec2(std::sin(0.21 * t), std::sin(0.17 * t)) * 10.0;
    // The picture overhangs every edge by 14 units, more than its drift.
    const Rect destination(-d - Vec2(14, 14), p.size + Vec2(28, 28));
    c.draw_image(picture, destination, draw::ArtStyle::cover(picture, destination.size));
    c.fill_rect(Rect(Vec2(), p.size), draw::BLACK.at_alpha(0.28));
    draw_halftone(p, 0.5, Halftone::keep);
    draw_rings(p, 0.4, 0.1, false);
    draw_scan_line(p);
}

const ui::Image& BackdropLayer::halftone_for(Vec2 view, double pixels_per_unit) {
    if (!_dots || _dots_view != view || _dots_scale != pixels_per_unit) {
        _dots = make_halftone(view, pixels_per_unit);
        _dots_view = view;
        _dots_scale = pixels_per_unit;
        _dots_layer.invalidate();
    }
    return *_dots;
}

void BackdropLayer::draw_halftone(const StagePaint& p, double alpha, Halftone after) {
    ui::Canvas& c = p.canvas;
    const Rect whole(Vec2(), p.size);
    const Transform m = c.transform();
    const double k = c.pixels_per_unit();
    // Made at the device's own scale, so a zoom or a turn of the scene
    // resamples the image rather than making it again.
    const double scale = m.scale_factor();
    const double device = scale > 0.0 ? k / scale : k;
    const ui::Image& dots = halftone_for(p.size, device);
    const Rect pixels(Vec2(), Vec2(dots.width() / device, dots.height() / device));
    auto whole_pixels = [k](double units) {
        const double px = units * k;
        return std::abs(px - std::round(px)) < 1e-9;
    };
    const bool on_pixels =
        m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0 && whole_pixels(m.x0) && whole_pixels(m.y0);
    if (!on_pixels || !cache_halftone || after == Halftone::drop) {
        if (on_pixels) {
            c.draw_image(dots, pixels, std::nullopt, draw::PURE_WHITE.at_alpha(alpha), ui::Filter::nearest);
        } else {
            c.draw_image(dots, pixels, std::nullopt, draw::PURE_WHITE.at_alpha(alpha));
        }
        if (after == Halftone::drop) {
            _dots.reset();
            _dots_layer.release();
        }
        return;
    }
    ui::CanvasStateSaver saved(c);
    c.multiply_opacity(alpha);
    c.draw_layer(_dots_layer, whole, [&dots, pixels](ui::Canvas& inner) {
        inner.draw_image(dots, pixels, std::nullopt, draw::PURE_WHITE, ui::Filter::nearest);
    });
}

void BackdropLayer::draw_rings(const StagePaint& p, double alpha0, double alpha_step, bool with_yellow) const {
    const Vec2 centre(p.W() / 2.0, 40.0);
    for (int k = 0; k < 3; ++k) {
        const double r = 66.0 + 34.0 * k;
        double a0 = p.st.t * (0.6 + 0.3 * k);
        if (k == 1) a0 = -a0;  // the middle ring turns the other way
        p.canvas.stroke_polyline(arc_points(centre, r, a0, a0 + 0.62 * TURN, 40),
                                 draw::CYAN.at_alpha(alpha0 - alpha_step * k), 3.0);
        if (with_yellow) {
            p.canvas.stroke_polyline(arc_points(centre, r, a0 + 0.7 * TURN, a0 + 0.78 * TURN, 10),
                                     draw::YELLOW.at_alpha(0.8), 3.0);
        }
    }
}

void BackdropLayer::draw_scan_line(const StagePaint& p) const {
    // Down the stage at 90 units a second, from 30 units above the top.
    double y = std::fmod(90.0 * p.st.t, p.H() + 60.0);
    if (y < 0.0) y += p.H() + 60.0;
    p.canvas.fill_rect(Rect(0, y - 30.0, p.W(), 3.0), draw::CYAN.at_alpha(0.1));
}

}  // namespace dolvere::stage
