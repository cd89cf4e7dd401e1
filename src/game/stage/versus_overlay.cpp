#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "game/draw/zig.h"
#include "game/stage/card_overlay.h"

namespace dolvere::stage {

namespace {

constexpr Color NIGHT = Color::from_hex(0x1a0830);

Color mixed(Color a, Color b, double k) {
    return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a};
}

Vec2 side_offset(const StagePaint& p, bool left, const VersusMotion& motion) {
    const double dir = left ? -1.0 : 1.0;
    return Vec2(dir * ((1.0 - motion.entry) + motion.exit) * 0.62 * p.W(), 0) + motion.clash;
}

void draw_side(const StagePaint& p, const VersusSide& side, bool left, Vec2 off) {
    ui::Canvas& c = p.canvas;
    const double W = p.W(), H = p.H(), m = W / 2;
    const Color col = side.col;
    auto moved = [&off](std::vector<Vec2> pts) {
        for (Vec2& q : pts) q += off;
        return pts;
    };

    c.fill_polygon(
        left ? moved({{0, 0}, {m + 70, 0}, {m - 70, H}, {0, H}}) : moved({{m + 70, 0}, {W, 0}, {W, H}, {m - 70, H}}),
        mixed(col, NIGHT, 0.45).at_alpha(0.97));
    for (int i = 0; i < 18; ++i) {
        const double y = 40 + 38 * i;
        const Vec2 a = left ? Vec2(0, y) : Vec2(m, y);
        const Vec2 b = left ? Vec2(m, y - 60) : Vec2(W, y - 60);
        c.line(a + off, b + off, col.at_alpha(0.12), 6);
    }

    const Rect box = Rect(left ? 70 : W - 470, 120, 400, 400).moved(off);
    c.fill_polygon(draw::Zig::para(box.moved(Vec2(12, 12)), 36), draw::BLACK);
    const draw::Points frame = draw::Zig::para(box, 36);
    c.fill_polygon(frame, col);
    if (const draw::Texture picture =
            p.art.portrait(side.look, left ? model::Expression::determined : model::Expression::smug)) {
        const Rect inner = box.grown(-8);
        draw::ArtStyle::fill_polygon(c, draw::Zig::para(inner, 32), inner, picture);
    }
    c.stroke_polyline(frame, draw::WHITE, 5, true);

    const auto& face = p.text.title();
    const std::string name = utf8::to_upper(side.name);
    const double nw = p.text.width(name, face, 46);
    const double nx = left ? box.left() : box.left() + 400 - nw - 40;
    const Rect plate(nx - 10, 548 + off.y, nw + 60, 64);
    c.fill_polygon(draw::Zig::para(plate.moved(Vec2(8, 8)), 18), draw::BLACK);
    c.fill_polygon(draw::Zig::para(plate, 18), draw::YELLOW);
    ui::TextPaint ink;
    ink.fill = draw::BLACK;
    p.text.draw(c, name, face, 46, Vec2(nx + 20, 598), ink);

    if (!side.quote.empty()) {
        const ui::TextLayout& quote = p.text.layout("« " + side.quote + " »", p.text.body(), 21, 460,
                                                    left ? ui::Align::left : ui::Align::right, 2);
        const double qx = left ? box.left() : box.left() - 60;
        p.text.draw(c, quote, Vec2(qx + 2, 652), ink);
        ui::TextPaint white;
        white.fill = draw::WHITE;
        p.text.draw(c, quote, Vec2(qx, 650), white);
    }

    const double rw = p.text.width(side.role, face, 26);
    const double rx = left ? box.left() : box.left() + 400 - rw - 24;
    c.fill_rect(Rect(rx - 8, 82, rw + 24, 34), draw::BLACK);
    ui::TextPaint role;
    role.fill = col.lightened(0.35);
    p.text.draw(c, side.role, face, 26, Vec2(rx + 4, 109), role);
}

}  // namespace

VersusMotion versus_motion(const StageState& st) {
    const double p = card_progress(st);
    VersusMotion m;
    m.entry = 1.0 - std::pow(1.0 - std::clamp(p / 0.26, 0.0, 1.0), 3.0);
    m.exit = std::clamp((p - 0.86) / 0.14, 0.0, 1.0);
    if (!st.reduced && p > 0.26 && p < 0.36) {
        m.clash = Vec2(std::sin(90 * st.t), std::cos(70 * st.t)) * (8.0 * (0.36 - p) / 0.1);
    }
    m.vs = std::clamp((p - 0.24) / 0.1, 0.0, 1.0) * (1.0 - m.exit);
    return m;
}

void draw_versus_card(const StagePaint& p) {
    if (!p.st.vs) return;
    ui::Canvas& c = p.canvas;
    const Versus& vs = *p.st.vs;
    const double W = p.W(), H = p.H();
    const VersusMotion motion = versus_motion(p.st);

    c.fill_rect(Rect(Vec2(), p.size), draw::BLACK.at_alpha(0.7 * motion.entry * (1.0 - motion.exit)));
    for (const bool left : {true, false}) {
        const VersusSide& side = left ? vs.left : vs.right;
        const Vec2 off = side_offset(p, left, motion);
        if (!p.layers) {
            draw_side(p, side, left, off);
            continue;
        }
        // Each side is one picture that slides in, shakes and slides out.
        ui::CanvasStateSaver moved(c);
        c.translate(off);
        const double m = W / 2;
        const Rect bounds = left ? Rect(-20, -20, m + 110, H + 40) : Rect(m - 90, -20, W - m + 110, H + 40);
        ui::LayerKey key;
        key.add(p.size).add(left).add(side.name).add(side.col).add(side.role).add(side.quote);
        key.add(side.look.id).add(side.look.skin).add(side.look.hair).add(side.look.hair_colour);
        key.add(side.look.accessory).add(side.look.suit).add(side.look.colour);
        retained(p, &p.layers->versus_sides[left ? 0 : 1], bounds, key,
                 [&](const StagePaint& q) { draw_side(q, side, left, Vec2()); });
    }

    if (motion.entry == 1.0 && motion.exit == 0.0) {
        const Vec2 top = Vec2(W / 2 + 70, 0) + motion.clash;
        const Vec2 bottom = Vec2(W / 2 - 70, H) + motion.clash;
        c.line(top + Vec2(8, 0), bottom + Vec2(8, 0), draw::MAGENTA, 10);
        c.line(top, bottom, draw::WHITE, 8);
    }
    const double v = motion.vs;
    if (v <= 0.0) return;
    ui::CanvasStateSaver saved(c);
    const double zoom = 2.4 - 1.4 * v * v;
    push_transform(c, Vec2(W / 2, H / 2 - 10), -0.12, Vec2(zoom, zoom));
    const auto& face = p.text.title();
    const double tw = p.text.width("VS", face, 190);
    if (!p.layers) {
        p.text.shadowed(c, "VS", face, 190, Vec2(-tw / 2, 66), Vec2(10, 10), draw::MAGENTA, 16, draw::YELLOW, v);
        return;
    }
    // Painted once at its angle and size while it stands still.
    retained(p, &p.layers->versus_mark, Rect(-tw / 2 - 30, -170, tw + 70, 270), ui::LayerKey().add(tw).add(v),
             [&](const StagePaint& q) {
                 q.text.shadowed(q.canvas, "VS", face, 190, Vec2(-tw / 2, 66), Vec2(10, 10), draw::MAGENTA, 16,
                                 draw::YELLOW, v);
             });
}

}  // namespace dolvere::stage
