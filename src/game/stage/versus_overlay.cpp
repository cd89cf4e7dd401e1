#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utf8.h"
#include "game/draw/zig.h"
#include "game/stage/card_overlay.h"
#include "game/stage/versus_bust.h"

namespace dolvere::stage {

namespace {

constexpr Color NIGHT = Color::from_hex(0x1a0830);
constexpr double NAME_SIZE = 46.0;
// The « VS » slams down from 2.4 times its size: above SLAM_FROM times it is
// shown from a picture painted SLAM_SIZE times larger.
constexpr double SLAM_FROM = 1.2;
constexpr double SLAM_SIZE = 1.4;
// The face-off's progress where its sides are in, where their clash ends
// and where they start to leave.
constexpr double ENTERED = 0.26;
constexpr double CLASHED = 0.36;
constexpr double LEAVING = 0.86;
// How far the portrait's frame leans: its top edge starts this far in.
constexpr double FRAME_SKEW = 36.0;

Color mixed(Color a, Color b, double k) {
    return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a};
}

// Where one side's parts go. A landscape stage sets the sides next to each
// other; a portrait one stacks them, the accused above.
struct SideLayout {
    draw::Points region;  // the side's share of the stage
    Rect box;             // the portrait's frame
    double role_baseline = 0.0;
    double plate_top = 0.0;
    double name_size = NAME_SIZE;
    // The name plate and the quote run from this x, leftwards when `from_right`.
    double text_x = 0.0;
    bool from_right = false;
    double quote_top = 0.0;
    double quote_width = 460.0;
};

SideLayout landscape_layout(const StagePaint& p, bool left) {
    const double W = p.W(), H = p.H(), m = W / 2;
    // The 720-unit composition, centred in a taller view.
    const double y0 = std::max(0.0, (H - 720.0) / 2.0);
    SideLayout l;
    l.region = left ? draw::Points{{0, 0}, {m + 70, 0}, {m - 70, H}, {0, H}}
                    : draw::Points{{m + 70, 0}, {W, 0}, {W, H}, {m - 70, H}};
    l.box = Rect(left ? 70 : W - 470, 120 + y0, 400, 400);
    l.role_baseline = 109 + y0;
    l.plate_top = 548 + y0;
    l.text_x = left ? l.box.left() : l.box.right();
    l.from_right = !left;
    l.quote_top = 650 + y0;
    return l;
}

SideLayout portrait_layout(const StagePaint& p, bool left, double name_width) {
    const double W = p.W(), H = p.H(), m = H / 2;
    SideLayout l;
    l.region = left ? draw::Points{{0, 0}, {W, 0}, {W, m - 60}, {0, m + 60}}
                    : draw::Points{{0, m + 60}, {W, m - 60}, {W, H}, {0, H}};
    const double s = std::clamp(std::min(0.5 * W, m - 130.0), 120.0, 400.0);
    l.box = left ? Rect(40, 80, s, s) : Rect(W - 40 - s, H - 40 - s, s, s);
    l.role_baseline = l.box.top() - 12;
    // Name and quote beside the frame, on the side away from it.
    const double room = W - s - 100.0;
    l.name_size = std::min(NAME_SIZE, NAME_SIZE * room / std::max(1.0, name_width + 60.0));
    l.from_right = !left;
    l.text_x = left ? l.box.right() + 24 : l.box.left() - 24;
    l.plate_top = l.box.top() + 0.18 * s;
    l.quote_top = l.plate_top + 100;
    l.quote_width = room;
    return l;
}

Vec2 side_offset(const StagePaint& p, bool left, const VersusMotion& motion) {
    const double dir = left ? -1.0 : 1.0;
    return Vec2(dir * ((1.0 - motion.entry) + motion.exit) * 0.62 * p.W(), 0) + motion.clash;
}

SideLayout side_layout(const StagePaint& p, const VersusSide& side, bool left) {
    if (p.H() <= p.W()) return landscape_layout(p, left);
    return portrait_layout(p, left, p.text.width(utf8::to_upper(side.name), p.text.title(), NAME_SIZE));
}

model::Expression side_expression(bool left) { return left ? model::Expression::determined : model::Expression::smug; }

ui::LayerKey bust_key(const VersusSide& side, bool left, const Rect& box) {
    ui::LayerKey key;
    key.add(left).add(side.col).add(box.position).add(box.size);
    key.add(side.look.id).add(side.look.skin).add(side.look.hair).add(side.look.hair_colour);
    key.add(side.look.accessory).add(side.look.suit).add(side.look.colour);
    return key;
}

// What a side's picture covers. A landscape stage's sides stand next to each
// other, a portrait one's above each other, each with room for its texts and
// shadow.
Rect side_bounds(const StagePaint& p, bool left) {
    const double W = p.W(), H = p.H();
    if (H > W) {
        const double m = H / 2;
        return left ? Rect(-20, -20, W + 40, m + 100) : Rect(-20, m - 80, W + 40, H - m + 100);
    }
    const double m = W / 2;
    return left ? Rect(-20, -20, m + 110, H + 40) : Rect(m - 90, -20, W - m + 110, H + 40);
}

// What the bust's own picture covers: its frame and a margin, from a whole
// pixel of the side's picture, so that it is composited there where it
// would have been drawn, not up to half a pixel away.
Rect bust_bounds(const StagePaint& p, bool left, const Rect& box) {
    const Rect side = side_bounds(p, left);
    const double k = p.canvas.pixels_per_unit();
    auto snapped = [k](double v, double origin) { return k > 0.0 ? origin + std::floor((v - origin) * k) / k : v; };
    const Vec2 at(snapped(box.left() - 2, side.left()), snapped(box.top() - 2, side.top()));
    return Rect(at, Vec2(box.right() + 2, box.bottom() + 2) - at);
}

// The drawn bust fills its frame clipped to it: `bust_bounds` holds it.
// Painted into its picture there, its halftone comes from the kept `dots`.
void paint_bust(const StagePaint& p, ui::Canvas& c, const VersusSide& side, bool left, const Rect& box,
                VersusDots* dots) {
    draw_versus_bust(c, draw::Zig::para(box, FRAME_SKEW), box, side.look, side_expression(left), side.col, left, dots,
                     bust_bounds(p, left, box));
}

// The side's region, frame and texts, moved by `off`. With `bust`, a drawn
// bust is composited from that picture, its halftone from `dots`.
void draw_side(const StagePaint& p, const VersusSide& side, bool left, Vec2 off, ui::RetainedLayer* bust = nullptr,
               VersusDots* dots = nullptr) {
    ui::Canvas& c = p.canvas;
    const double W = p.W(), H = p.H();
    const auto& face = p.text.title();
    const std::string name = utf8::to_upper(side.name);
    const SideLayout l = side_layout(p, side, left);
    const Color col = side.col;
    auto moved = [&off](draw::Points pts) {
        for (Vec2& q : pts) q += off;
        return pts;
    };

    const draw::Points region = moved(l.region);
    c.fill_polygon(region, mixed(col, NIGHT, 0.45).at_alpha(0.97));
    {
        ui::CanvasStateSaver clipped(c);
        c.clip_polygon(region);
        for (double y = 40; y < H + 60; y += 38) {
            c.line(Vec2(-60, y) + off, Vec2(W + 60, y - 60 - 0.09 * W) + off, col.at_alpha(0.12), 6);
        }
    }

    const Rect box = l.box.moved(off);
    c.fill_polygon(draw::Zig::para(box.moved(Vec2(12, 12)), 36), draw::BLACK);
    const draw::Points frame = draw::Zig::para(box, FRAME_SKEW);
    if (const draw::Texture picture = p.art.portrait(side.look, side_expression(left))) {
        c.fill_polygon(frame, col);
        const Rect inner = box.grown(-8);
        draw::ArtStyle::fill_polygon(c, draw::Zig::para(inner, 32), inner, picture);
    } else if (bust != nullptr) {
        bust->draw(c, bust_bounds(p, left, box), bust_key(side, left, box),
                   [&](ui::Canvas& b) { paint_bust(p, b, side, left, box, dots); });
    } else {
        paint_bust(p, c, side, left, box, nullptr);
    }
    c.stroke_polyline(frame, draw::WHITE, 5, true);

    const double ns = l.name_size;
    const double nw = p.text.width(name, face, ns);
    const double nx = (l.from_right ? l.text_x - nw - 40 : l.text_x) + off.x;
    const double plate_h = 64 * ns / NAME_SIZE;
    const Rect plate(nx - 10, l.plate_top + off.y, nw + 60 * ns / NAME_SIZE, plate_h);
    c.fill_polygon(draw::Zig::para(plate.moved(Vec2(8, 8)), 18), draw::BLACK);
    c.fill_polygon(draw::Zig::para(plate, 18), draw::YELLOW);
    ui::TextPaint ink;
    ink.fill = draw::BLACK;
    p.text.draw(c, name, face, ns, Vec2(nx + 20 * ns / NAME_SIZE, plate.top() + 50 * ns / NAME_SIZE), ink);

    if (!side.quote.empty()) {
        const ui::TextLayout& quote = p.text.layout("« " + side.quote + " »", p.text.body(), 21, l.quote_width,
                                                    l.from_right ? ui::Align::right : ui::Align::left, 3);
        const double qx = (l.from_right ? l.text_x - l.quote_width : l.text_x) + off.x;
        p.text.draw(c, quote, Vec2(qx + 2, l.quote_top + 2 + off.y), ink);
        ui::TextPaint white;
        white.fill = draw::WHITE;
        p.text.draw(c, quote, Vec2(qx, l.quote_top + off.y), white);
    }

    const double rw = p.text.width(side.role, face, 26);
    const double rx = left ? box.left() : box.right() - rw - 24;
    const double ry = l.role_baseline + off.y;
    c.fill_rect(Rect(rx - 8, ry - 27, rw + 24, 34), draw::BLACK);
    ui::TextPaint role;
    role.fill = col.lightened(0.35);
    p.text.draw(c, side.role, face, 26, Vec2(rx + 4, ry), role);
}

// Whether a side's share of the stage, moved by `off`, lies across the
// stage's width at all (with a pixel or so for its antialiased edges).
bool reaches_stage(const StagePaint& p, const draw::Points& region, Vec2 off) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const Vec2& q : region) lo = std::min(lo, q.x + off.x), hi = std::max(hi, q.x + off.x);
    return hi > -2.0 && lo < p.W() + 2.0;
}

// The pieces of each of `rects` outside `hole`.
std::vector<Rect> outside(const std::vector<Rect>& rects, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& r : rects) {
        const double top = std::max(r.top(), hole.top()), bottom = std::min(r.bottom(), hole.bottom());
        const double left = std::max(r.left(), hole.left()), right = std::min(r.right(), hole.right());
        if (top >= bottom || left >= right) {
            out.push_back(r);
            continue;
        }
        if (r.top() < top) out.emplace_back(r.left(), r.top(), r.size.x, top - r.top());
        if (bottom < r.bottom()) out.emplace_back(r.left(), bottom, r.size.x, r.bottom() - bottom);
        if (r.left() < left) out.emplace_back(r.left(), top, left - r.left(), bottom - top);
        if (right < r.right()) out.emplace_back(right, top, r.right() - right, bottom - top);
    }
    return out;
}

// What a side's kept picture shows.
ui::LayerKey side_key(const StagePaint& p, const VersusSide& side, bool left) {
    ui::LayerKey key;
    key.add(p.size).add(left).add(side.name).add(side.col).add(side.role).add(side.quote);
    key.add(side.look.id).add(side.look.skin).add(side.look.hair).add(side.look.hair_colour);
    key.add(side.look.accessory).add(side.look.suit).add(side.look.colour);
    return key;
}

// A side into its kept picture (`q` paints there, without the stage's
// layers), its bust through its own.
void paint_side(const StagePaint& q, StageLayers& layers, const VersusSide& side, bool left) {
    draw_side(q, side, left, Vec2(), &layers.versus_busts[left ? 0 : 1], &layers.versus_dots[left ? 0 : 1]);
}

}  // namespace

std::optional<std::vector<Rect>> versus_shows_through(const StagePaint& p) {
    if (!p.layers || !p.st.vs || p.st.card_t < 0.0) return std::nullopt;
    const Transform m = p.canvas.transform();
    const double k = p.canvas.pixels_per_unit();
    if (!(k > 0.0) || m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0) return std::nullopt;
    const VersusMotion motion = versus_motion(p.st);
    const Vec2 origin(m.x0, m.y0);
    std::vector<Rect> shown{Rect(Vec2(), p.size)};
    bool hidden = false;
    for (const bool left : {true, false}) {
        const VersusSide& side = left ? p.st.vs->left : p.st.vs->right;
        if (side.col.a < 1.0) continue;
        // The side's picture is laid with its corner on a whole pixel; its
        // frame is filled opaque between its slanted edges.
        const Rect bounds = side_bounds(p, left);
        const Rect box = side_layout(p, side, left).box;
        const Vec2 at = (origin + bounds.position + side_offset(p, left, motion)) * k;
        const double x = std::round(at.x) - bounds.left() * k, y = std::round(at.y) - bounds.top() * k;
        const double x0 = std::ceil(x + (box.left() + FRAME_SKEW) * k + 1.0);
        const double x1 = std::floor(x + (box.right() - FRAME_SKEW) * k - 1.0);
        const double y0 = std::ceil(y + box.top() * k + 1.0), y1 = std::floor(y + box.bottom() * k - 1.0);
        if (x1 <= x0 || y1 <= y0) continue;
        shown = outside(shown, Rect(Vec2(x0, y0) / k - origin, Vec2(x1 - x0, y1 - y0) / k));
        hidden = true;
    }
    if (!hidden) return std::nullopt;
    return shown;
}

VersusMotion versus_motion(const StageState& st) {
    const double p = card_progress(st);
    VersusMotion m;
    m.entry = 1.0 - std::pow(1.0 - std::clamp(p / ENTERED, 0.0, 1.0), 3.0);
    m.exit = std::clamp((p - LEAVING) / (1.0 - LEAVING), 0.0, 1.0);
    if (!st.reduced && p > ENTERED && p < CLASHED) {
        m.clash = Vec2(std::sin(90 * st.t), std::cos(70 * st.t)) * (8.0 * (CLASHED - p) / (CLASHED - ENTERED));
    }
    const double in = std::clamp((p - 0.24) / 0.1, 0.0, 1.0);
    m.vs = in * (1.0 - m.exit);
    // It slams down from large and, leaving, shrinks away: grown again it
    // would spread over whatever comes next.
    m.vs_zoom = (2.4 - 1.4 * in * in) * (1.0 - 0.6 * m.exit);
    return m;
}

bool versus_holds_still(const StageState& st, double dt) {
    if (!st.vs || st.card_t < 0.0 || st.reduced || !(st.card_dur > 0.0)) return false;
    // The « VS » is down before the clash ends.
    const auto still = [](double p) { return p >= CLASHED && p <= LEAVING; };
    return still((st.card_t - dt) / st.card_dur) && still(card_progress(st));
}

void draw_versus_card(const StagePaint& p) {
    if (!p.st.vs) return;
    ui::Canvas& c = p.canvas;
    const Versus& vs = *p.st.vs;
    const double W = p.W(), H = p.H();
    const bool portrait = H > W;
    const VersusMotion motion = versus_motion(p.st);

    // The dim, not under what the sides hide.
    const Color dim = draw::BLACK.at_alpha(0.7 * motion.entry * (1.0 - motion.exit));
    if (const auto shows = versus_shows_through(p)) {
        for (const Rect& r : *shows) c.fill_rect(r, dim);
    } else {
        c.fill_rect(Rect(Vec2(), p.size), dim);
    }
    // Whether this frame painted a part of a picture: what is painted ahead
    // waits for a frame that did not, so that no frame pays for both.
    bool painted_part = false;
    for (const bool left : {true, false}) {
        const VersusSide& side = left ? vs.left : vs.right;
        const Vec2 off = side_offset(p, left, motion);
        // A side whose share of the stage is still wholly off it shows
        // nothing: its picture is not made yet. (It comes in from beyond the
        // frame's edge, where its picture's margin would show first.)
        if (!reaches_stage(p, side_layout(p, side, left).region, off)) continue;
        if (!p.layers) {
            draw_side(p, side, left, off);
            continue;
        }
        // Each side is one picture that slides in, shakes and slides out.
        ui::CanvasStateSaver moved(c);
        c.translate(off);
        // Painting a side at once costs more than a frame: it is painted as
        // it comes into view, a strip a frame while it slides in.
        ui::RetainedLayer& layer = p.layers->versus_sides[left ? 0 : 1];
        layer.set_painted_as_shown(true);
        // Painted at once, ahead or as it first shows.
        p.layers->versus_busts[left ? 0 : 1].set_whole_huge_page(true);
        retained(p, &layer, side_bounds(p, left), side_key(p, side, left), [&](const StagePaint& q) {
            painted_part = true;
            paint_side(q, *p.layers, side, left);
        });
    }

    // On the way out nothing of the sides comes into view that their
    // pictures do not hold: the busts' own pictures go, as the close-up the
    // face-off leaves under makes its own.
    if (p.layers && motion.exit > 0.0) {
        for (ui::RetainedLayer& bust : p.layers->versus_busts) bust.release();
    }
    if (p.layers && motion.entry < 1.0 && !painted_part) {
        // The drawn busts cost the most of the sides, and would be paid in
        // every strip of a side that cuts them: each is painted ahead in
        // three bands, all of one in a frame where the sides painted no
        // strip. The sides' first strips come in every other frame, and
        // reach the busts in the fifth.
        for (int band = 0; band < 3; ++band) {
            bool more = false;
            for (const bool left : {true, false}) {
                const VersusSide& side = left ? vs.left : vs.right;
                if (p.art.portrait(side.look, side_expression(left))) continue;
                const Rect box = side_layout(p, side, left).box;
                if (p.layers->versus_busts[left ? 0 : 1].paint_ahead(
                        c, bust_bounds(p, left, box), bust_key(side, left, box), 3, [&](ui::Canvas& b) {
                            paint_bust(p, b, side, left, box, &p.layers->versus_dots[left ? 0 : 1]);
                        })) {
                    painted_part = more = true;
                    break;
                }
            }
            if (!more) break;
        }
    }

    if (p.layers && motion.entry < 1.0 && !painted_part) {
        // Both sides' strips come in the same frames: in a frame between,
        // one side's next column is painted ahead, and the next of those
        // frames paints one strip instead of two. Each side shows by the
        // edge it faces the other with. What comes ahead of the slam's
        // picture is cheaper than a strip: it still comes in these frames.
        for (const bool left : {true, false}) {
            const VersusSide& side = left ? vs.left : vs.right;
            ui::CanvasStateSaver moved(c);
            c.translate(side_offset(p, left, motion));
            if (p.layers->versus_sides[left ? 0 : 1].paint_column_ahead(
                    c, side_bounds(p, left), side_key(p, side, left), left, [&](ui::Canvas& inner) {
                        paint_side(StagePaint{inner, p.st, p.size, p.art, p.text}, *p.layers, side, left);
                    })) {
                break;
            }
        }
    }

    if (motion.entry == 1.0 && motion.exit == 0.0) {
        const Vec2 a = (portrait ? Vec2(0, H / 2 + 60) : Vec2(W / 2 + 70, 0)) + motion.clash;
        const Vec2 b = (portrait ? Vec2(W, H / 2 - 60) : Vec2(W / 2 - 70, H)) + motion.clash;
        const Vec2 shadow = portrait ? Vec2(0, 8) : Vec2(8, 0);
        c.line(a + shadow, b + shadow, draw::MAGENTA, 10);
        c.line(a, b, draw::WHITE, 8);
    }
    const double v = motion.vs;
    // Before it slams in, its two pictures are painted ahead, a band a frame
    // in the frames that paint nothing else.
    const bool coming = v <= 0.0 && motion.exit == 0.0 && p.layers;
    if (coming && painted_part) return;
    if (v <= 0.0 && !coming) return;
    ui::CanvasStateSaver saved(c);
    const double settled = portrait ? std::min(1.0, W / 900.0) : 1.0;
    const double zoom = motion.vs_zoom * settled;
    const Vec2 centre(W / 2, H / 2 - 10);
    const auto& face = p.text.title();
    const double tw = p.text.width("VS", face, 190);
    auto mark = [&](const StagePaint& q, double alpha) {
        q.text.shadowed(q.canvas, "VS", face, 190, Vec2(-tw / 2, 66), Vec2(10, 10), draw::MAGENTA, 16, draw::YELLOW,
                        alpha);
    };
    if (!p.layers) {
        push_transform(c, centre, -0.12, Vec2(zoom, zoom));
        mark(p, v);
        return;
    }
    // Painted through its tilt once at the size it settles at and once
    // larger for the slam, each opaque: every other size is one of the two
    // resampled, and its fading the composite's transparency. Painting it at
    // every size it passes through costs several frames' time each.
    // The letters, their outline and their shadow, with a margin: their
    // tops stand about 90 units above the centre. Every pixel more is paid
    // in each frame of the slam, where the picture is resampled.
    const Rect bounds(-tw / 2 - 30, -125, tw + 70, 225);
    const ui::LayerKey key = ui::LayerKey().add(tw);
    if (coming) {
        // The slam's picture first, then the settled one: painting either
        // at once costs more than a frame.
        for (const bool slam : {true, false}) {
            ui::CanvasStateSaver placed(c);
            const double size = slam ? SLAM_SIZE * settled : settled;
            push_transform(c, centre, -0.12, Vec2(size, size));
            ui::RetainedLayer& layer = slam ? p.layers->versus_slam : p.layers->versus_mark;
            if (layer.paint_ahead(c, bounds, key, slam ? 12 : 6, [&](ui::Canvas& inner) {
                    mark(StagePaint{inner, p.st, p.size, p.art, p.text}, 1.0);
                })) {
                return;
            }
        }
        return;
    }
    const bool slamming = zoom > SLAM_FROM * settled;
    // The slam's larger picture is done with once the mark has settled.
    if (!slamming) p.layers->versus_slam.release();
    const double painted = slamming ? SLAM_SIZE * settled : settled;
    push_transform(c, centre, -0.12, Vec2(painted, painted));
    c.multiply_opacity(v);
    retained_through(p, slamming ? &p.layers->versus_slam : &p.layers->versus_mark, bounds,
                     Transform::scaling(Vec2(zoom, zoom) / painted), key, [&](const StagePaint& q) { mark(q, 1.0); });
}

}  // namespace dolvere::stage
