/*
 * Draws the judge, the bench and the gavel at the top centre of the stage. What stands still
 * shares one kept picture, the portrait is a picture moved by its bob, and the gavel is drawn
 * directly, last, so it lies over the bench. Its pose follows from the time since st.gavel_at, so
 * no swing has to be stored.
 */
#include "game/stage/judge_layer.h"

#include <cmath>
#include <numbers>

#include "game/draw/zig.h"
#include "game/stage/judge_figure.h"

namespace dolvere::stage {

namespace {

constexpr Color HANDLE = Color::from_hex(0xc98a4b);
constexpr Color HEAD = Color::from_hex(0x8a4b22);

model::Look judge_look() {
    model::Look look;
    look.id = "juge";
    return look;
}

}  // namespace

double judge_bob(double t, double k) { return on_pixels(1.5 * std::sin(1.3 * t), k); }

// The ranges are half-open and meet at -1.1 and at 0.5, so the swing does not jump between rise,
// fall and rebound. Halfway up, k = 0.06 gives 0.35 - 1.45 * 0.5 = -0.375. A negative k, a strike
// still to come, gives the resting angle.
double gavel_angle(double k) {
    if (k >= 0.0 && k < 0.12) return 0.35 + (-1.1 - 0.35) * (k / 0.12);
    if (k >= 0.12 && k < 0.2) return -1.1 + (0.5 + 1.1) * ((k - 0.12) / 0.08);
    if (k >= 0.2 && k < 0.45) return 0.5 - 0.15 * std::sin(std::numbers::pi * (k - 0.2) / 0.25);
    return 0.35;
}

void draw_judge(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const double cx = p.W() / 2.0, t = p.st.t;
    static const model::Look JUDGE = judge_look();
    const draw::Texture picture = p.art.portrait(JUDGE, model::Expression::smug);
    if (picture) {
        // Drawn before the bench, which covers its lower part; a slow bob.
        ui::CanvasStateSaver bob(c);
        c.translate(Vec2(cx - 78, -26 + judge_bob(t, c.pixels_per_unit())));
        retained(p, p.layers ? &p.layers->judge : nullptr, Rect(0, 0, 156, 156),
                 ui::LayerKey().add(static_cast<const void*>(picture.get())),
                 [&](const StagePaint& q) { q.canvas.draw_image(*picture, Rect(0, 0, 156, 156)); });
    }
    // The figure, the bench and its name plate stand still: one picture.
    retained(p, p.layers ? &p.layers->bench : nullptr, Rect(cx - 184, -8, 376, 128),
             ui::LayerKey().add(cx).add(static_cast<bool>(picture)), [&](const StagePaint& q) {
                 ui::Canvas& b = q.canvas;
                 if (!picture) draw_judge_figure(q, cx);
                 b.fill_polygon(draw::Zig::para(Rect(cx - 162, 62, 340, 46), 30), draw::BLACK);
                 const draw::Points bench = draw::Zig::para(Rect(cx - 170, 54, 340, 46), 30);
                 fill_outlined(b, bench, draw::MAGENTA, draw::BLACK, 4);
                 draw_bench_label(q);
                 // The hands come after the bench so that they lie on it. Like the figure, they
                 // are left out when there is a portrait, which is why the key holds that choice.
                 if (!picture) draw_judge_hands(q, cx);
             });
    draw_gavel(p, Vec2(cx + 120, 60));
}

void draw_bench_label(const StagePaint& p) {
    const double cx = p.W() / 2.0;
    p.text.outlined(p.canvas, Vec2(cx - 170, 90), "LE JUGE", 30, draw::YELLOW, p.text.title(), 340, ui::Align::center);
}

void draw_gavel(const StagePaint& p, Vec2 base) {
    ui::Canvas& c = p.canvas;
    const double k = p.st.t - p.st.gavel_at;
    const double phi = gavel_angle(k);
    const Vec2 q = base + Vec2(40, -6);
    // With y growing downwards, a positive angle lowers the head and a negative one lifts it: at
    // -1.1 it is 46 * 0.89 = 41 units above the pivot q.
    const Vec2 d(-std::cos(phi), std::sin(phi));
    const Vec2 g = q + d * 46.0;
    c.line(q, g, draw::BLACK, 9);
    c.line(q, g, HANDLE, 5);
    const Vec2 o(d.y, -d.x);
    fill_outlined(c, {g + o * 16.0 - d * 9.0, g + o * 16.0 + d * 9.0, g - o * 16.0 + d * 9.0, g - o * 16.0 - d * 9.0},
                  HEAD, draw::BLACK, 3);
    // The burst starts 0.01 s before the fall ends and grows from 30 to 42 as it fades: at k =
    // 0.295, alpha is 0.5 and the size 36.
    if (k >= 0.19 && k < 0.4) {
        const double alpha = 1.0 - (k - 0.19) / 0.21;
        c.fill_polygon(draw::Zig::burst(g + Vec2(0, 14), 8, 30 * (1.4 - 0.4 * alpha), 8, 3),
                       draw::YELLOW.at_alpha(alpha));
    }
}

}  // namespace dolvere::stage
