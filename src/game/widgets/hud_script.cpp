/*
 * Animates and paints the scoreboard from its public fields. start() sets the figure, beam and pop
 * timer to their starting state, update() moves them toward the present credit, and both layouts
 * read them when painting. While updates run, draw() paints afresh; at rest it uses the kept
 * layer. Only entered_tree() turns the updates on, so a field changed after the scoreboard has
 * settled starts no new animation.
 */
#include "game/widgets/hud_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/zig.h"
#include "game/widgets/zig_button.h"

namespace dolvere::widgets {

using draw::Zig;

namespace {

constexpr Color BACKGROUND = Color::from_hex(0x100b1c);
constexpr Color UNLIT = Color::from_hex(0x30253f);
constexpr Color POST = Color::from_hex(0x7a5aa8);

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Longer results are cut at 159 bytes plus the terminator. The arguments must match the
    // pattern's conversions, as nothing here checks them.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

}  // namespace

HudScript::HudScript() { mouse_filter = ui::MouseFilter::ignore; }

// Full tilt comes 24 points from the threshold. With win 60, a credit of 50 gives -10 / 24 x 0.32,
// about -0.133 radians; 84 and above give 0.32.
double HudScript::target_angle(double v) const { return std::clamp((v - win) / 24.0, -1.0, 1.0) * MAX_TILT; }

// The markers between the old and the new confidence pop, whether it rose or fell: 2 to 4 and 4 to
// 2 both pop markers 2 and 3. The half sine reaches 1.5 at 0.175 s and is back to 1 at 0.35 s,
// where min() holds it until the timer ends.
double HudScript::marker_pop(int i) const {
    if (_pop < 0.0 || i < std::min(confidence, from_confidence) || i >= std::max(confidence, from_confidence))
        return 1.0;
    return 1.0 + 0.5 * std::sin(std::numbers::pi * std::min(1.0, _pop / 0.35));
}

// Reads the final credit, not the counting figure, so the message is settled while the number
// still runs.
std::string HudScript::status_text() const {
    if (credit >= win) return "Seuil atteint — tenez jusqu'au verdict.";
    return format("Encore %d crédit pour l'acquittement.", win - credit);
}

std::string HudScript::stage_line(bool narrow) const {
    std::string line =
        cross_examination ? std::string("CONTRE-INTERROGATOIRE") : format("MANCHE %d / %d", round_number, rounds);
    line += "  ·  ";
    if (pending_lies == 0) {
        line += narrow ? "Aucun mensonge en attente" : "aucun mensonge en attente";
    } else {
        line += format("%d mensonge%s à assumer", pending_lies, pending_lies > 1 ? "s" : "");
    }
    return line;
}

// Rounds to nearest, so a running 59.6 already reads 60.
int HudScript::shown_credit() const { return static_cast<int>(std::lround(_credit)); }

// The height depends on the width the control has now, which is why resized() asks for it again.
Vec2 HudScript::content_minimum_size() const { return Vec2(0.0, is_narrow(size().x) ? NARROW_HEIGHT : WIDE_HEIGHT); }

void HudScript::entered_tree() {
    ui::Control::entered_tree();
    // The creator may still set the fields just after the scoreboard
    // entered the screen: where it starts from is read again on the first
    // update (or the first paint, when that comes before).
    start();
    _fresh = true;
    update_minimum_size();
    set_process(true);
    queue_redraw();
}

void HudScript::start() {
    _credit = _context.reduce_motion ? credit : from_credit;
    // The beam starts at rest at the angle of the starting credit, so it swings only by the change
    // in credit.
    _angle = target_angle(_credit);
    _speed = 0.0;
    // A negative timer means no pop; 0 starts one.
    _pop = confidence != from_confidence && !_context.reduce_motion ? 0.0 : -1.0;
}

void HudScript::resized() {
    ui::Control::resized();
    // Only a new width can change the minimum height, so a change of height alone does not ask for
    // another layout. The initial -1 lets the first real width through.
    if (size().x != _laid_out_width) {
        _laid_out_width = size().x;
        update_minimum_size();
    }
    _still.invalidate();
    queue_redraw();
}

void HudScript::update(double dt) {
    if (_fresh) start();
    _fresh = false;
    // Done before the updates can stop, so the first draw at rest paints the final state and not
    // an older picture.
    _still.invalidate();
    if (_context.reduce_motion) {
        // Without motion a single update puts everything at its end value and stops.
        _credit = credit;
        _angle = target_angle(credit);
        set_process(false);
        queue_redraw();
        return;
    }
    // 1. The figure counts toward the credit and stops on it exactly.
    const double step = COUNT_SPEED * dt;
    // The clamp lands on the credit itself, and the exact comparison in the rest test below relies
    // on that. From 50 to 60 takes about 0.22 s.
    _credit = _credit < credit ? std::min<double>(credit, _credit + step) : std::max<double>(credit, _credit - step);
    // 2. The beam follows the counting figure on a spring: the speed first,
    // then the angle with the new speed, so it overshoots a little and settles.
    const double target = target_angle(_credit);
    // Stiffness 90 with damping 9 is well under the critical damping of 2 x sqrt(90), about 19;
    // that is what makes the beam overshoot.
    _speed += ((target - _angle) * 90.0 - _speed * 9.0) * dt;
    _angle += _speed * dt;
    // 3. The markers that changed pop for a moment.
    if (_pop >= 0.0) {
        _pop += dt;
        if (_pop > POP_SECONDS) _pop = -1.0;
    }
    // 4. At rest (to well under a pixel at the beam's ends) it stays as it is.
    if (_credit == credit && _pop < 0.0 && std::abs(_angle - target) < 1e-5 && std::abs(_speed) < 1e-4) {
        // Drops the last trace of the swing, so the picture that is kept shows the exact resting
        // angle.
        _angle = target;
        _speed = 0.0;
        set_process(false);
    }
    queue_redraw();
}

void HudScript::draw(ui::Canvas& canvas) {
    // The flag stays set here, so the first update still reads the fields again.
    if (_fresh) start();
    if (is_processing()) {
        paint(canvas);
        return;
    }
    // The layer reaches 4 units past each side, leaving room for what is painted slightly over the
    // edge.
    canvas.draw_layer(_still, Rect(Vec2(-4.0, -4.0), size() + Vec2(8.0, 8.0)), [this](ui::Canvas& c) { paint(c); });
}

void HudScript::paint(ui::Canvas& canvas) {
    const Vec2 s = size();
    canvas.fill_rect(Rect(Vec2(), s), BACKGROUND);
    canvas.stroke_rect(Rect(Vec2(), s).grown(-0.5), draw::CYAN.at_alpha(0.45), 1.0);
    if (is_narrow(s.x)) {
        draw_narrow(canvas, s.x);
    } else {
        draw_wide(canvas, s.x);
    }
}

// An unlit marker is still drawn, in the dull colour, so a row shows the places lost as well as
// those held.
void HudScript::draw_marker(ui::Canvas& canvas, const ZigButton::Marker& marker, Vec2 c, double r, bool lit) {
    const draw::Points tri = ZigButton::marker_triangle(c, marker.direction, r);
    canvas.fill_polygon(tri, lit ? marker.color : UNLIT);
    canvas.stroke_polyline(Zig::closed(tri), draw::BLACK, 2.5);
}

void HudScript::draw_wide(ui::Canvas& canvas, double w) {
    const auto body = (_context.fonts ? _context.fonts->body() : nullptr);
    const auto mono = (_context.fonts ? _context.fonts->mono() : nullptr);
    // The side columns stop 116 from the middle. The scales need 96 there, 70 of beam and 26 of
    // half a bowl, which leaves 20 free.
    const double mid = w / 2.0, lw = mid - 116.0, rx = mid + 116.0;

    draw_marker(canvas, ZigButton::CREDIT_MARKER, Vec2(26.0, 24.0), 11.0, true);
    _texts.draw(canvas, "CRÉDIT", body, 22.0, Vec2(44.0, 32.0), text_paint(draw::GREEN));
    const std::string figure = std::to_string(shown_credit());
    // The measured width sets the figure's right end at lw - 70, so it keeps its 6 units from the
    // threshold text as digits come and go.
    _texts.draw(canvas, figure, mono, 30.0, Vec2(lw - 70.0 - _texts.width(figure, mono, 30.0), 34.0),
                text_paint(draw::GREEN));
    _texts.draw(canvas, format("/ %d", win), mono, 18.0, Vec2(lw - 64.0, 34.0), text_paint(draw::YELLOW));

    const double bar = lw - 16.0;
    canvas.fill_polygon(Zig::para(Rect(16.0, 46.0, bar, 14.0), 6.0), UNLIT);
    // At 700 wide the gauge is 218 long: a credit of 5 would fill 10.9 and is drawn as 14, while
    // up to 0.5 nothing is filled.
    if (_credit > 0.5) {
        // Never thinner than its own lean, so a little credit still shows as a bar.
        const double filled = std::max(14.0, bar * _credit / 100.0);
        canvas.fill_polygon(Zig::para(Rect(16.0, 46.0, filled, 14.0), 6.0), draw::GREEN);
    }
    // The gauge spans 0 to 100, so a threshold of 60 on a length of 218 falls at 16 + 130.8 =
    // 146.8.
    const double tx = 16.0 + bar * win / 100.0;
    canvas.line(Vec2(tx, 40.0), Vec2(tx, 66.0), draw::YELLOW, 3.0);
    const draw::Points notch{{tx - 6.0, 38.0}, {tx + 6.0, 38.0}, {tx, 45.0}};
    canvas.fill_polygon(notch, draw::YELLOW);
    // The status line ends before the guilty pan's label: on a narrow wide
    // layout it gets smaller rather than run into it.
    const std::string status = status_text();
    const double room = mid - ARM - 60.0;
    const double status_width = _texts.width(status, body, 17.0);
    // Shrinks in proportion, with 12 as the floor: at 700 wide the room is 220, so a text 275 wide
    // goes from 17 to 13.6.
    const double status_size = status_width > room ? std::max(12.0, 17.0 * room / status_width) : 17.0;
    _texts.draw(canvas, status, body, status_size, Vec2(16.0, 84.0),
                text_paint(credit >= win ? draw::GREEN : draw::YELLOW));

    draw_scales(canvas, Vec2(mid, 22.0));

    draw_marker(canvas, ZigButton::CONFIDENCE_MARKER, Vec2(rx + 10.0, 24.0), 11.0, true);
    _texts.draw(canvas, "CONFIANCE", body, 22.0, Vec2(rx + 28.0, 32.0), text_paint(draw::PINK));
    _texts.draw(canvas, format("%d/%d", confidence, max_confidence), mono, 22.0, Vec2(w - 64.0, 34.0),
                text_paint(draw::PINK));
    // The radius peaks at 15 during a pop, half the 30 units between centres. Markers just lost
    // pop too, already unlit.
    for (int i = 0; i < max_confidence; ++i) {
        draw_marker(canvas, ZigButton::CONFIDENCE_MARKER, Vec2(rx + 14.0 + 30.0 * i, 54.0), 10.0 * marker_pop(i),
                    i < confidence);
    }
    _texts.draw(canvas, "Bluff : −2 · Assumer : +2", body, 17.0, Vec2(rx, 84.0), text_paint(draw::WHITE));
    _texts.draw(canvas, stage_line(false), body, 16.0, Vec2(16.0, 106.0),
                text_paint(pending_lies == 0 ? draw::CYAN : draw::ROSE));
}

void HudScript::draw_narrow(ui::Canvas& canvas, double w) {
    const auto body = (_context.fonts ? _context.fonts->body() : nullptr);
    _texts.draw(canvas, format("CRÉDIT  %d / %d requis", shown_credit(), win), body, 24.0, Vec2(16.0, 28.0),
                text_paint(draw::GREEN));
    const double bar = w - 32.0;
    canvas.fill_rect(Rect(16.0, 40.0, bar, 14.0), UNLIT);
    const double filled = bar * _credit / 100.0;
    // These bars are upright rectangles with no lean to cover, so the fill needs no minimum width,
    // only more than zero.
    if (filled > 0.0) canvas.fill_rect(Rect(16.0, 40.0, filled, 14.0), draw::GREEN);
    const double x = 16.0 + bar * win / 100.0;
    canvas.line(Vec2(x, 35.0), Vec2(x, 59.0), draw::YELLOW, 3.0);
    _texts.draw(canvas, status_text(), body, 17.0, Vec2(16.0, 77.0), text_paint(draw::YELLOW));

    // The confidence sits a little higher than the line after it would
    // leave room for: at 124 and 142 the markers ran into the status line.
    _texts.draw(canvas, format("CONFIANCE  %d / %d", confidence, max_confidence), body, 22.0,
                Vec2(16.0, NARROW_CONFIDENCE_Y), text_paint(draw::PINK));
    // The markers keep their size in this layout; marker_pop() is not used.
    for (int i = 0; i < max_confidence; ++i) {
        draw_marker(canvas, ZigButton::CONFIDENCE_MARKER, Vec2(26.0 + 30.0 * i, NARROW_MARKERS_Y), 10.0,
                    i < confidence);
    }
    _texts.draw(canvas, stage_line(true), body, 16.0, Vec2(16.0, 158.0), text_paint(draw::CYAN));
}

void HudScript::draw_scales(ui::Canvas& canvas, Vec2 top) {
    // The unit vector along the beam. As y grows downward, a positive angle lowers the right end:
    // at 0.32 it hangs about 22 units below the pivot and the left end rises as much.
    const Vec2 d(std::cos(_angle), std::sin(_angle));
    const draw::Points post{top + Vec2(-6.0, 0.0), top + Vec2(6.0, 0.0), top + Vec2(10.0, 60.0),
                            top + Vec2(-10.0, 60.0)};
    // Lit enough to stand out from the scoreboard's near-black.
    canvas.fill_polygon(post, POST);
    canvas.stroke_polyline(Zig::closed(post), draw::BLACK, 2.0);
    const draw::Points foot = Zig::para(Rect(top + Vec2(-34.0, 60.0), Vec2(68.0, 12.0)), 6.0);
    canvas.fill_polygon(foot, draw::YELLOW);
    canvas.stroke_polyline(Zig::closed(foot), draw::BLACK, 2.5);

    const Vec2 l = top - d * ARM, r = top + d * ARM;
    // The wider black line underneath leaves an edge of 2 units on both sides of the yellow one.
    canvas.line(l, r, draw::BLACK, 9.0);
    canvas.line(l, r, draw::YELLOW, 5.0);
    const draw::Points pivot{top + Vec2(0.0, -12.0), top + Vec2(9.0, 0.0), top + Vec2(0.0, 12.0),
                             top + Vec2(-9.0, 0.0)};
    canvas.fill_polygon(pivot, draw::PINK);
    canvas.stroke_polyline(Zig::closed(pivot), draw::BLACK, 2.5);

    // A pan is heavy when it hangs lower and the tilt can be seen.
    draw_pan(canvas, l, draw::PINK, "COUPABLE", _angle < 0.0 && std::abs(_angle) > 0.02);
    // 0.02 radians is 1.4 units at the beam's ends, or 1.5 points of credit. One point past the
    // threshold gives only 0.013, so neither pan lights up.
    draw_pan(canvas, r, draw::GREEN, "ACQUITTÉ", _angle > 0.02);
}

void HudScript::draw_pan(ui::Canvas& canvas, Vec2 p, Color colour, std::string_view label, bool heavy) {
    // The bowl hangs straight below the beam's end at any tilt; only the end itself moves.
    const Vec2 pan = p + Vec2(0.0, 24.0);
    const Color cord = draw::WHITE.at_alpha(0.7);
    canvas.line(p, pan + Vec2(-20.0, 0.0), cord, 2.0);
    canvas.line(p, pan + Vec2(20.0, 0.0), cord, 2.0);
    const draw::Points bowl{pan + Vec2(-26.0, 0.0), pan + Vec2(26.0, 0.0), pan + Vec2(16.0, 12.0),
                            pan + Vec2(-16.0, 12.0)};
    canvas.fill_polygon(bowl, heavy ? colour : colour.at_alpha(0.35));
    canvas.stroke_polyline(Zig::closed(bowl), draw::BLACK, 2.5);
    _texts.draw_centred(canvas, label, (_context.fonts ? _context.fonts->title() : nullptr), 15.0, pan.x, pan.y + 27.0,
                        text_paint(heavy ? colour : colour.at_alpha(0.6), draw::BLACK, 4.0));
}

}  // namespace dolvere::widgets
