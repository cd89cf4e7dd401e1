#include "game/widgets/stamp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/zig.h"
#include "game/widgets/zig_button.h"

namespace dolvere::widgets {

using draw::Zig;

Stamp::Stamp() {
    mouse_filter = ui::MouseFilter::ignore;
    set_custom_minimum_size(Vec2(0.0, MIN_HEIGHT));
}

double Stamp::plate_scale(double t) {
    const double k = std::clamp(t / 0.18, 0.0, 1.0);
    double sc = 2.4 + (1.0 - 2.4) * k * k;
    // Once down, the plate swells by 6% and back, as if it had hit the desk.
    if (t > 0.18) sc += 0.06 * std::sin(std::numbers::pi * std::clamp((t - 0.18) / 0.2, 0.0, 1.0));
    return sc;
}

double Stamp::plate_opacity(double t) { return std::clamp(t / 0.1, 0.0, 1.0); }

double Stamp::chip_progress(double t, int i) { return std::clamp((t - 0.25 - 0.08 * i) / 0.15, 0.0, 1.0); }

std::string Stamp::delta_text(int n) {
    // A zero never reaches a chip; should one, it reads "+0" like the signed format.
    // Appended, not "+" + a temporary string, which g++ 12 warns falsely about when optimising.
    const long long magnitude = n >= 0 ? n : -static_cast<long long>(n);
    std::string out = n >= 0 ? "+" : "\u2212";
    out += std::to_string(magnitude);
    return out;
}

void Stamp::entered_tree() {
    ui::Control::entered_tree();
    // A creator may still set the fields just after the stamp entered the
    // screen: the first update reads reduced motion again.
    _clock = _context.reduce_motion ? FINAL_CLOCK : 0.0;
    set_process(!_context.reduce_motion);
    queue_redraw();
}

void Stamp::update(double dt) {
    _clock = _context.reduce_motion ? FINAL_CLOCK : _clock + dt;
    queue_redraw();
    if (_clock >= SETTLED) set_process(false);
}

void Stamp::draw(ui::Canvas& canvas) {
    // Reduced motion set after entering shows the end even before the first update.
    const double t = _context.reduce_motion ? FINAL_CLOCK : _clock;
    if (t < SETTLED) {
        paint(canvas, t);
        return;
    }
    // Room for the tilted plate and its shadow, and for every chip.
    const double chips_end = 330.0 + 132.0 * static_cast<double>(items.size());
    const Rect bounds(-60.0, -50.0, std::max(size().x, chips_end) + 120.0, MIN_HEIGHT + 100.0);
    canvas.draw_layer(_settled, bounds, [this, t](ui::Canvas& c) { paint(c, t); });
}

void Stamp::paint(ui::Canvas& canvas, double t) {
    draw_plate(canvas, t);
    draw_chips(canvas, t);
}

void Stamp::draw_plate(ui::Canvas& canvas, double t) {
    const double a = plate_opacity(t);
    if (a <= 0.0) return;
    const auto title = (_context.fonts ? _context.fonts->title() : nullptr);
    ui::CanvasStateSaver saved(canvas);
    canvas.translate(Vec2(150.0, 52.0));
    canvas.rotate(-0.12);
    canvas.scale(plate_scale(t));

    const double tw = title ? _texts.width(text, title, 64.0) : 0.0;
    // Tall enough above the baseline for an accented capital ("INVENTÉ")
    // and its outline to stay inside the inner line.
    const Rect r(-tw / 2.0 - 22.0, -50.0, tw + 44.0, 90.0);
    canvas.fill_polygon(Zig::cut(r.moved({6.0, 6.0}), 10.0), draw::PURE_BLACK.at_alpha(a));
    canvas.fill_polygon(Zig::cut(r, 10.0), colour.at_alpha(a));
    canvas.stroke_polyline(Zig::closed(Zig::cut(r.grown(-6.0), 8.0)), draw::PURE_BLACK.at_alpha(a), 3.0);
    _texts.draw(canvas, text, title, 64.0, Vec2(-tw / 2.0, 24.0),
                text_paint(draw::PURE_WHITE.at_alpha(a), draw::PURE_BLACK.at_alpha(a), 10.0));
}

const ZigButton::Marker& Stamp::chip_marker(const Chip& chip) {
    const bool credit = chip.kind == Chip::Kind::credit;
    if (chip.delta < 0) return credit ? ZigButton::CREDIT_LOSS_MARKER : ZigButton::CONFIDENCE_LOSS_MARKER;
    return credit ? ZigButton::CREDIT_MARKER : ZigButton::CONFIDENCE_MARKER;
}

void Stamp::draw_chips(ui::Canvas& canvas, double t) {
    const auto mono = (_context.fonts ? _context.fonts->mono() : nullptr);
    double x = 330.0;
    int i = 0;
    for (const Chip& item : items) {
        const bool credit = item.kind == Chip::Kind::credit;
        const ZigButton::Marker& marker = chip_marker(item);
        const double ka = chip_progress(t, i);
        // Later chips start later: once one is not in yet, none after it is.
        if (ka <= 0.0) break;
        const Color colour = marker.color.at_alpha(ka);
        const Rect chip(x, 30.0 + 12.0 * (1.0 - ka), 118.0, 44.0);
        canvas.fill_polygon(Zig::para(chip.moved({5.0, 5.0}), 10.0), draw::PURE_BLACK.at_alpha(ka));
        const draw::Points body = Zig::para(chip, 10.0);
        canvas.fill_polygon(body, Color{0.03, 0.03, 0.06, ka});
        canvas.stroke_polyline(Zig::closed(body), colour, 3.0);
        const draw::Points tri = ZigButton::marker_triangle(chip.position + Vec2(32.0, 22.0), marker.direction, 11.0);
        canvas.fill_polygon(tri, colour);
        canvas.stroke_polyline(Zig::closed(tri), draw::PURE_BLACK.at_alpha(ka), 2.5);
        _texts.draw(canvas, delta_text(item.delta), mono, 26.0, chip.position + Vec2(52.0, 32.0), text_paint(colour));
        // The caption stays put while the chip rises.
        const std::string_view caption = credit ? "CRÉDIT" : "CONFIANCE";
        _texts.draw_centred(canvas, caption, mono, 14.0, x + 59.0, 96.0, text_paint(colour));
        x += 132.0;
        ++i;
    }
}

}  // namespace dolvere::widgets
