#include "game/widgets/vote.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/zig.h"
#include "game/model/trial.h"
#include "game/sound/game_sound.h"

namespace dolvere::widgets {

using draw::Zig;

namespace {

constexpr Color FACE_DOWN = Color::from_hex(0x2a2440);

}  // namespace

Vote::Vote() {
    mouse_filter = ui::MouseFilter::ignore;
    set_custom_minimum_size(Vec2(0.0, MIN_HEIGHT));
}

Vote::~Vote() = default;

int Vote::votes_for_credit(double credit, int threshold) { return model::votes_for_credit(credit, threshold); }

double Vote::flip_progress(double t, int i) { return std::clamp((t - FIRST_FLIP - i * STEP) / STEP, 0.0, 1.0); }

int Vote::flips_done(double t) {
    const double n = std::trunc((t - FIRST_FLIP) / STEP);
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(CARDS)));
}

audio::SoundPtr Vote::tick(bool acquittal) {
    constexpr int RATE = 22050;
    const double f = tick_frequency(acquittal);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(RATE * 0.07));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double v = std::sin(2.0 * std::numbers::pi * f * t) * std::exp(-60.0 * t) * 20000.0;
        samples[i] = static_cast<std::int16_t>(v);
    }
    return audio::Sound::make_mono(std::move(samples), RATE, acquittal ? "tick 880" : "tick 330");
}

int Vote::clamped_votes() const { return std::clamp(votes, 0, CARDS); }

int Vote::face_up_for(double t) const {
    int n = 0;
    for (int i = 0; i < clamped_votes(); ++i) n += flip_progress(t, i) > 0.5 ? 1 : 0;
    return n;
}

int Vote::face_up_against(double t) const {
    int n = 0;
    for (int i = clamped_votes(); i < CARDS; ++i) n += flip_progress(t, i) > 0.5 ? 1 : 0;
    return n;
}

void Vote::entered_tree() {
    ui::Control::entered_tree();
    _clock = 0.0;
    _ticked = 0;
    // A creator may still set the fields just after the vote entered the
    // screen: the first update reads them again.
    if (_context.reduce_motion) settle_at_once();
    set_process(!_context.reduce_motion);
    queue_redraw();
}

void Vote::settle_at_once() {
    // Every card up, the stamp down, and no sound at all.
    _clock = FINAL_CLOCK;
    _ticked = CARDS;
    _player.reset();
    set_process(false);
    queue_redraw();
}

void Vote::update(double dt) {
    if (_context.reduce_motion) {
        settle_at_once();
        return;
    }
    if (_context.mixer && !_player) {
        _player = std::make_unique<audio::Player>(*_context.mixer, sound::SFX_BUS);
        _player->set_volume_db(VOLUME_DB);
    }
    const double before = _clock;
    _clock += dt;
    const int n = flips_done(_clock);
    if (n > _ticked) {
        // A long frame may end several flips: one tick says so, for the last card.
        _ticked = n;
        if (_player) _player->play(tick(n <= clamped_votes()));
    }
    // Only the vote changes: the screen around it need not be painted again.
    queue_changes(before, _clock);
    if (_clock >= SETTLED) set_process(false);
}

void Vote::queue_changes(double before, double now) {
    if (now > STAMP_START) {
        // Where the stamp was last frame is painted again too, as it shrinks.
        queue_redraw_rect(painted_area(before));
        queue_redraw_rect(painted_area(now));
        return;
    }
    // Before it, only the card that turns, and the count when a card comes
    // face up: the panel's picture is painted again only there.
    const double w = size().x;
    const CardRow row = card_row();
    for (int i = 0; i < CARDS; ++i) {
        if (flip_progress(before, i) == flip_progress(now, i)) continue;
        // Its outline (3 units wide) around its 68 units, about y = 46.
        queue_redraw_rect(Rect(row.x0 + row.cell * i - 4.0, 8.0, row.cell + 8.0, 76.0));
    }
    if (face_up_for(before) != face_up_for(now) || face_up_against(before) != face_up_against(now)) {
        // The count's line, its baseline at y = 112, outlined 5 units wide.
        queue_redraw_rect(Rect(-10.0, 80.0, w + 20.0, 48.0));
    }
}

Vote::CardRow Vote::card_row() const {
    const double w = size().x;
    const double cell = std::min(64.0, (w - 40.0) / CARDS);
    return CardRow{cell, (w - CARDS * cell) / 2.0};
}

void Vote::resized() {
    ui::Control::resized();
    queue_redraw();
}

void Vote::draw(ui::Canvas& canvas) {
    // Reduced motion set after entering shows the end even before the first update.
    // Settled, the vote is painted only when the frame around it is: the
    // panel's kept picture holds it on the frames that repaint what moved.
    paint(canvas, _context.reduce_motion ? FINAL_CLOCK : _clock);
}

void Vote::paint(ui::Canvas& canvas, double t) {
    const double w = size().x;
    const CardRow row = card_row();
    for (int i = 0; i < CARDS; ++i) draw_card(canvas, i, row.cell, row.x0, t);

    char count[96];
    std::snprintf(count, sizeof count, "%d POUR L'ACQUITTEMENT · %d POUR LA CULPABILITÉ", face_up_for(t),
                  face_up_against(t));
    // On a narrow screen the count would run off both sides: it shrinks to fit.
    const auto mono = (_context.fonts ? _context.fonts->mono() : nullptr);
    double count_size = COUNT_SIZE;
    if (mono) {
        const double natural = _texts.width(count, mono, COUNT_SIZE);
        if (natural > w - 16.0 && natural > 0.0) count_size = std::floor(COUNT_SIZE * (w - 16.0) / natural);
    }
    _texts.draw_centred(canvas, count, mono, count_size, w / 2.0, 112.0, text_paint(draw::WHITE, draw::BLACK, 5.0));
    draw_stamp(canvas, t);
}

void Vote::draw_card(ui::Canvas& canvas, int i, double cell, double x0, double t) {
    const double k = flip_progress(t, i);
    const bool acquittal = i < clamped_votes();
    const Vec2 c(x0 + cell * (i + 0.5), 46.0);
    // The card narrows to an edge at mid-flip, then widens with its face up.
    const double sx = std::abs(std::cos(std::numbers::pi * k));
    const bool face_up = k > 0.5;
    const Color colour = !face_up ? FACE_DOWN : (acquittal ? draw::GREEN : draw::MAGENTA);

    const Rect card(c - Vec2(0.42 * cell * sx, 34.0), Vec2(0.84 * cell * sx, 68.0));
    const draw::Points shape = Zig::cut(card, 8.0 * sx);
    canvas.fill_polygon(shape, draw::BLACK);
    canvas.stroke_polyline(Zig::closed(shape), colour, 3.0);
    if (sx <= 0.3) return;
    const draw::Points head{c + Vec2(0.0, -24.0), c + Vec2(14.0 * sx, -12.0), c + Vec2(9.0 * sx, 4.0),
                            c + Vec2(-9.0 * sx, 4.0), c + Vec2(-14.0 * sx, -12.0)};
    canvas.fill_polygon(head, colour);
    if (!face_up) return;
    if (acquittal) {
        const draw::Points check{c + Vec2(-9.0, 18.0), c + Vec2(-3.0, 25.0), c + Vec2(10.0, 10.0)};
        canvas.stroke_polyline(check, colour, 4.0);
    } else {
        canvas.line(c + Vec2(-8.0, 10.0), c + Vec2(8.0, 26.0), colour, 4.0);
        canvas.line(c + Vec2(8.0, 10.0), c + Vec2(-8.0, 26.0), colour, 4.0);
    }
}

double Vote::stamp_growth(double t) {
    const double k = std::clamp((t - STAMP_START) / STAMP_SLAM, 0.0, 1.0);
    return STAMP_LARGEST + (1.0 - STAMP_LARGEST) * k * k;
}

Rect Vote::painted_area(double t) {
    const Rect cards(-40.0, -40.0, size().x + 80.0, MIN_HEIGHT + 80.0);
    if (t <= STAMP_START) return cards;
    // The stamp's picture grown and turned as draw_stamp shows it.
    const auto title = (_context.fonts ? _context.fonts->title() : nullptr);
    const double tw = title ? _texts.width(stamp, title, 56.0) : 0.0;
    const double grown = stamp_growth(t);
    const double hx = grown * (tw / 2.0 + 56.0), hy = grown * 64.0;
    const Vec2 half(hx * std::cos(STAMP_TURN) + hy * std::sin(STAMP_TURN) + 4.0,
                    hx * std::sin(STAMP_TURN) + hy * std::cos(STAMP_TURN) + 4.0);
    const Vec2 centre(size().x / 2.0, 158.0);
    const Vec2 lo(std::min(cards.left(), centre.x - half.x), std::min(cards.top(), centre.y - half.y));
    const Vec2 hi(std::max(cards.right(), centre.x + half.x), std::max(cards.bottom(), centre.y + half.y));
    return Rect(lo, hi - lo);
}

Rect Vote::stamp_bounds() {
    const auto title = (_context.fonts ? _context.fonts->title() : nullptr);
    const double tw = title ? _texts.width(stamp, title, 56.0) : 0.0;
    return Rect(-tw / 2.0 - 40.0, -64.0, tw + 96.0, 120.0);
}

ui::LayerKey Vote::stamp_key() { return ui::LayerKey().add(stamp).add(won).add(stamp_bounds().size.x); }

void Vote::draw_stamp(ui::Canvas& canvas, double t) {
    if (t <= STAMP_START - PAINT_AHEAD) return;
    const auto paint = [this](ui::Canvas& c) { paint_stamp(c, 1.0); };
    ui::CanvasStateSaver saved(canvas);
    canvas.translate(Vec2(size().x / 2.0, 158.0));
    canvas.rotate(-STAMP_TURN);
    if (t <= STAMP_START) {
        // Both pictures of the stamp, hundreds of pixels of outlined glyphs
        // through a turn, cost more than a frame has to spare: they are
        // painted unseen in the quiet frames before the slam. The large
        // one, seen for a moment as it shrinks, a band a frame; then the
        // one that stays, whole in one frame, as a band cut through its
        // glyphs' edges could leave a pixel a level or two off.
        bool large = false;
        {
            ui::CanvasStateSaver slam(canvas);
            large = _slam.paint_ahead(canvas, slam_frame(canvas), stamp_key(), AHEAD_BANDS, paint);
        }
        if (!large) _stamped.paint_ahead(canvas, stamp_bounds(), stamp_key(), 1, paint);
        return;
    }
    const double k = std::clamp((t - STAMP_START) / STAMP_SLAM, 0.0, 1.0);
    if (k >= 1.0) {
        // Down, it is one picture through its turn: composited at whole
        // pixels, not filled and stroked again glyph by glyph through the
        // turn every frame.
        _slam.release();
        _stamped.draw(canvas, stamp_bounds(), stamp_key(), paint);
        return;
    }
    // While it slams in, the stamp is one picture, grown and shrunk: its
    // word's outlined glyphs, hundreds of pixels tall, are not filled and
    // stroked again every frame. It is painted smaller than its largest
    // (a fast, faint start shows no softness) and sharp from half way down.
    const Rect bounds = slam_frame(canvas);
    canvas.multiply_opacity(k);
    _slam.draw_through(canvas, bounds, Transform::scaling(Vec2(1.0, 1.0) * stamp_growth(t) / PAINTED), stamp_key(),
                       paint);
}

Rect Vote::slam_frame(ui::Canvas& canvas) {
    canvas.scale(PAINTED);
    return stamp_bounds();
}

void Vote::paint_stamp(ui::Canvas& canvas, double alpha) {
    const auto title = (_context.fonts ? _context.fonts->title() : nullptr);
    const double tw = title ? _texts.width(stamp, title, 56.0) : 0.0;
    const Rect r(-tw / 2.0 - 24.0, -34.0, tw + 48.0, 66.0);
    canvas.fill_polygon(Zig::para(r.moved({7.0, 7.0}), 16.0), draw::PURE_BLACK.at_alpha(alpha));
    const draw::Points plate = Zig::para(r, 16.0);
    canvas.fill_polygon(plate, (won ? draw::GREEN : draw::MAGENTA).at_alpha(alpha));
    canvas.stroke_polyline(Zig::closed(plate), draw::PURE_BLACK.at_alpha(alpha), 4.0);
    _texts.draw(canvas, stamp, title, 56.0, Vec2(-tw / 2.0, 20.0),
                text_paint(draw::PURE_WHITE.at_alpha(alpha), draw::PURE_BLACK.at_alpha(alpha), 10.0));
}

}  // namespace dolvere::widgets
