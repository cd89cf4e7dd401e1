#include "game/stage/backdrop_layer.h"

#include <cmath>

#include "game/stage/halftone.h"

namespace dolvere::stage {

namespace {

constexpr Color SLASH = Color::from_hex(0x12082a);
constexpr Color SILHOUETTE = Color::from_hex(0x0b0618);
constexpr Color CAPITAL = Color::from_hex(0x1a0e30);

// The bands reach this far past each side of the stage, so a shake never
// shows their ends.
constexpr double OVERHANG = 40.0;

// A band between two tilted edges, each from the stage's left to its right:
// heights as fractions of the stage's height.
struct BandShape {
    double top_left, top_right, bottom_left, bottom_right;
};
constexpr BandShape VIOLET_BAND{0.72, 0.12, 1.06, 0.44};
constexpr BandShape ACCENT_BAND{0.6, 0.02, 0.65, 0.07};

std::vector<Vec2> band_polygon(const BandShape& b, double W, double H, double top_drift, double bottom_drift) {
    return {{-OVERHANG, b.top_left * H + top_drift},
            {W + OVERHANG, b.top_right * H + top_drift},
            {W + OVERHANG, b.bottom_right * H + bottom_drift},
            {-OVERHANG, b.bottom_left * H + bottom_drift}};
}

// When each edge steps, in pixels of drift ahead of the drift's own
// rounding: a band's two edges together, the two bands half a pixel apart.
// Each edge lies on whole pixels and within 3/4 of a pixel of the drift. (A
// band whose edges step apart is no longer its own picture moved: cairo
// then rounds the coverage along the edge that stayed differently, and a
// clipped repaint of the other leaves it some levels off a whole paint.)
constexpr std::array<double, 4> EDGE_PHASE{-0.25, -0.25, 0.25, 0.25};

// Columns this wide keep each edge's rectangles a few units tall.
constexpr double EDGE_COLUMN = 24.0;

}  // namespace

double band_drift(double t) { return 10.0 * std::sin(0.3 * t); }

std::array<double, 4> band_edge_drifts(double t, double pixels_per_unit) {
    const double dr = band_drift(t), k = pixels_per_unit;
    std::array<double, 4> out{};
    for (std::size_t e = 0; e < out.size(); ++e) {
        out[e] = k > 0.0 ? std::round(dr * k + EDGE_PHASE[e]) / k : dr;
    }
    return out;
}

std::vector<Rect> band_edges(Vec2 size, const std::array<double, 4>& drift_from,
                             const std::array<double, 4>& drift_to) {
    const double W = size.x, H = size.y;
    const double x_from = -OVERHANG, x_to = W + OVERHANG;
    const std::array<std::pair<double, double>, 4> edges{std::pair{VIOLET_BAND.top_left, VIOLET_BAND.top_right},
                                                         std::pair{VIOLET_BAND.bottom_left, VIOLET_BAND.bottom_right},
                                                         std::pair{ACCENT_BAND.top_left, ACCENT_BAND.top_right},
                                                         std::pair{ACCENT_BAND.bottom_left, ACCENT_BAND.bottom_right}};
    std::vector<Rect> out;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (drift_from[e] == drift_to[e]) continue;
        const double lo = std::min(drift_from[e], drift_to[e]), hi = std::max(drift_from[e], drift_to[e]);
        const double left = edges[e].first, right = edges[e].second;
        auto y = [&](double x) { return (left + (right - left) * (x - x_from) / (x_to - x_from)) * H; };
        for (double x0 = x_from; x0 < x_to; x0 += EDGE_COLUMN) {
            const double x1 = std::min(x_to, x0 + EDGE_COLUMN);
            const double top = std::min(y(x0), y(x1)) + lo - 1.0;
            const double bottom = std::max(y(x0), y(x1)) + hi + 1.0;
            out.emplace_back(x0, top, x1 - x0, bottom - top);
        }
    }
    return out;
}

BackdropLayer::BackdropLayer() = default;

void BackdropLayer::draw(const StagePaint& p) {
    if (const draw::Texture picture = p.art.backdrop(p.st.bg_key)) {
        draw_painted(p, *picture);
    } else {
        draw_drawn(p);
    }
}

bool BackdropLayer::covers_stage(bool retained, const StageArt& art, const StageState& st, Vec2 size,
                                 double pixels_per_unit, double reach) const {
    const double most = ui::LAYER_MAX_SIDE;
    const bool fits = (size.x + 2 * OVERHANG) * pixels_per_unit <= most &&
                      (size.y + 2 * OVERHANG) * pixels_per_unit <= most;
    return retained && fits && reach <= OVERHANG && !art.backdrop(st.bg_key);
}

void BackdropLayer::draw_drawn(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const double W = p.W(), H = p.H(), cx = W / 2.0, t = p.st.t;
    const double dr = band_drift(t);

    const Color accent = accent_of(p.st.bg_key);
    auto bands = [&](ui::Canvas& b, const std::array<double, 4>& drifts) {
        b.fill_polygon(band_polygon(VIOLET_BAND, W, H, drifts[0], drifts[1]), draw::VIOLET);
        b.fill_polygon(band_polygon(ACCENT_BAND, W, H, drifts[2], drifts[3]), accent);
    };
    // What stands still: the slash, the halftone and the courthouse (its
    // pediment, eight columns and their capitals).
    auto still = [&](const StagePaint& q) {
        ui::Canvas& s = q.canvas;
        s.fill_polygon(std::vector<Vec2>{{0.62 * W, H + 10}, {0.8 * W, -10}, {0.86 * W, -10}, {0.68 * W, H + 10}},
                       SLASH);
        draw_halftone(q, 1.0);
        s.fill_polygon(std::vector<Vec2>{{cx - 340, 74}, {cx, -10}, {cx + 340, 74}}, SILHOUETTE);
        for (int i = 0; i < 8; ++i) {
            const double x = cx - 300 + 86 * i;
            s.fill_rect(Rect(x, 80, 34, H), SILHOUETTE);
            s.fill_rect(Rect(x - 5, 80, 44, 10), CAPITAL);
        }
    };
    const std::array<double, 4> drifts = band_edge_drifts(t, c.pixels_per_unit());
    if (!p.layers) {
        bands(c, {dr, dr, dr, dr});
        still(p);
        _ground_drifts = drifts;
    } else {
        // One opaque picture, copied each frame: the ground, the bands'
        // edges at their drifts in whole device pixels, and the still parts
        // over them. The bounds leave room for the shake. An edge's step of
        // a pixel paints again only where it passed.
        const Rect bounds(-OVERHANG, -OVERHANG, W + 2 * OVERHANG, H + 2 * OVERHANG);
        p.layers->ground.set_opaque(true);
        const std::array<double, 4> shown = drifts_to_show(p, drifts);
        if (shown != _ground_drifts) {
            p.layers->ground.invalidate_parts(band_edges(p.size, _ground_drifts, shown));
            _ground_drifts = shown;
        }
        retained(p, &p.layers->ground, bounds, ui::LayerKey().add(p.size).add(accent), [&](const StagePaint& q) {
            q.canvas.fill_rect(bounds, draw::BLACK);
            bands(q.canvas, _ground_drifts);
            still(q);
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
    draw_halftone(p, 0.5);
    draw_rings(p, 0.4, 0.1, false);
    draw_scan_line(p);
}

std::array<double, 4> BackdropLayer::drifts_to_show(const StagePaint& p, const std::array<double, 4>& drifts) const {
    if (p.st.reduced || (!_steps_held && p.st.shake <= 0.0 && p.st.flash <= 0.0)) return drifts;
    // Each band's two edges step together, and each band on frames of its
    // own: a band that would lag more than a pixel steps, the other waits.
    const double pixel = 1.0 / p.canvas.pixels_per_unit();
    std::array<double, 4> out = _ground_drifts;
    for (std::size_t e = 0; e < out.size(); e += 2) {
        const bool far = std::abs(drifts[e] - out[e]) > pixel * (1.0 + 1e-6) ||
                         std::abs(drifts[e + 1] - out[e + 1]) > pixel * (1.0 + 1e-6);
        if (far) out[e] = drifts[e], out[e + 1] = drifts[e + 1];
    }
    return out;
}

const ui::AlphaMask& BackdropLayer::halftone_for(Vec2 view, double pixels_per_unit) {
    if (!_dots || _dots_view != view || _dots_scale != pixels_per_unit) {
        _dots = make_halftone(view, pixels_per_unit);
        _dots_view = view;
        _dots_scale = pixels_per_unit;
    }
    return *_dots;
}

void BackdropLayer::draw_halftone(const StagePaint& p, double alpha) {
    ui::Canvas& c = p.canvas;
    const Transform m = c.transform();
    const double k = c.pixels_per_unit();
    // Made at the device's own scale, so a zoom or a turn of the scene
    // resamples the mask rather than making it again.
    const double scale = m.scale_factor();
    const double device = scale > 0.0 ? k / scale : k;
    const ui::AlphaMask& dots = halftone_for(p.size, device);
    const Rect pixels(Vec2(), Vec2(dots.width() / device, dots.height() / device));
    const bool on_pixels = ui::on_whole_pixels(c, Vec2());
    c.fill_mask(dots, pixels, draw::PURE_WHITE.at_alpha(alpha),
                on_pixels ? std::optional<ui::Filter>(ui::Filter::nearest) : std::nullopt);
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
