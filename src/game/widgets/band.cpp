/*
 * Paints a speaker's dialogue band and gives its line a voice as it types. The backing strip and
 * the name plate are kept in retained layers and repainted after an invalidation, while the
 * portrait is painted straight onto the canvas. Each update advances the clock, lets the visible
 * character count trigger a blip, and compares the portrait due now with the one last painted,
 * asking for a redraw around it when they differ. Painting and comparing share one function, which
 * keeps the two in agreement.
 */
#include "game/widgets/band.h"

#include <cmath>
#include <numbers>

#include "core/utf8.h"
#include "game/draw/art_style.h"
#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "game/draw/zig.h"
#include "game/model/fnv1a.h"
#include "game/sound/game_sound.h"
#include "ui/label.h"
#include "ui/retained_layer.h"

namespace dolvere::widgets {

using draw::Zig;

namespace {

audio::SoundPtr synthesise_blip(double f) {
    // 45 ms of sound; the decay is down to about 8% by its end, exp(-55 * 0.045), so the cut is
    // hardly heard.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(Band::BLIP_RATE * 0.045));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Band::BLIP_RATE;
        const double wave = std::sin(2.0 * std::numbers::pi * f * t);
        const double sign = wave > 0.0 ? 1.0 : (wave < 0.0 ? -1.0 : 0.0);
        // A square wave with its octave as a sine, a 3 ms attack and a fast decay.
        double v = 0.5 * sign + 0.3 * std::sin(2.0 * std::numbers::pi * 2.0 * f * t);
        // The attack starts from zero, which avoids a click. The two waves sum to at most 0.8, so
        // the samples stay within 11200, inside 16 bits.
        v *= std::min(1.0, t / 0.003) * std::exp(-55.0 * t);
        samples[i] = static_cast<std::int16_t>(v * 14000.0);
    }
    return audio::Sound::make_mono(std::move(samples), Band::BLIP_RATE, "blip " + std::to_string(std::lround(f)));
}

bool is_silent_character(char32_t c) { return c == U' ' || c == U'«' || c == U'»'; }

}  // namespace

Band::Band() : look(draw::Portrait::PROSECUTOR) {
    mouse_filter = ui::MouseFilter::pass;
    apply_layout();
}

Band::~Band() = default;

void Band::set_portrait_size(double side) {
    _portrait_size = side;
    _strip.invalidate();
    _plate.invalidate();
    apply_layout();
    queue_redraw();
}

// The portrait stands at (28, 22), so the text starts 14 units right of it. At the minimum height
// its bottom, side + 22, meets the bottom of the strip's body, height - 8.
void Band::apply_layout() {
    set_content_margins(ui::Margins{30.0 + _portrait_size + 12.0, 32.0, 22.0, 12.0});
    set_custom_minimum_size(Vec2(0.0, _portrait_size + 30.0));
}

double Band::pitch_of(std::string_view speaker) {
    if (speaker == "PROCUREUR") return 150.0;
    // One of nine pitches from 210 to 466, the same for a name each time; two names may share one.
    return 210.0 + 32.0 * (model::fnv1a_32(speaker) % 9u);
}

audio::SoundPtr Band::blip(double frequency) { return synthesise_blip(frequency); }

// Keyed by the frequency rounded to a whole number: 210.2 gets the sound already made for 210.0.
audio::SoundPtr BlipCache::blip(double frequency) {
    audio::SoundPtr& cached = _blips[static_cast<int>(std::lround(frequency))];
    if (!cached) cached = Band::blip(frequency);
    return cached;
}

bool Band::is_talking() const {
    const ui::Label* label = line.get();
    if (!label || !label->is_inside_tree()) return false;
    const int shown = label->visible_characters();
    // A negative count, like a full one, means nothing is left to type.
    return shown >= 0 && shown < static_cast<int>(utf8::length(label->text()));
}

Vec2 Band::shake_offset(double c) const {
    const bool startled = expr == model::Expression::shock || expr == model::Expression::angry;
    if (reduced || c >= SHAKE_SECONDS || !startled) return Vec2();
    // Fades linearly: up to 4 units on each axis at first, 2 at half of SHAKE_SECONDS.
    return Vec2(std::sin(90.0 * c), std::cos(70.0 * c)) * (4.0 * (1.0 - c / SHAKE_SECONDS));
}

double Band::plate_width() {
    const auto title = fonts ? fonts->title() : nullptr;
    const double name = title ? _texts.width(speaker, title, 22.0) : 0.0;
    // The name starts 20 units into the plate and leaves 24 after it; names wider than 126 units
    // widen the plate.
    return std::max(170.0, name + 44.0);
}

void Band::entered_tree() {
    ui::PanelContainer::entered_tree();
    // Without a player voice_step makes no sound. Entering the tree again keeps the player already
    // made.
    if (mixer && !_player && !reduced) {
        _player = std::make_unique<audio::Player>(*mixer, sound::SFX_BUS);
        _player->set_volume_db(VOLUME_DB);
    }
    // A still band is drawn when shown and when resized, never every frame.
    set_process(!reduced);
    queue_redraw();
}

void Band::resized() {
    ui::PanelContainer::resized();
    // The plate depends on the name and the portrait's size, not on the band's, so it is kept.
    _strip.invalidate();
    queue_redraw();
}

void Band::update(double dt) {
    _clock += dt;
    voice_step();
    // Only the portrait moves (and blinks), a few times a second: a frame
    // repaints it when what it shows changed.
    if (_painted_portrait && portrait_shown(_clock, _painted_scale) == *_painted_portrait) return;
    const double s = _portrait_size;
    queue_redraw_rect(Rect(-8.0, -8.0, s + 60.0, s + 60.0));
}

Band::PortraitShown Band::portrait_shown(double c, double k) const {
    // Moves are rounded to device pixels, so that one too small to see counts as no change: at
    // scale 2, 0.1 becomes 0 and 0.3 becomes 0.5.
    auto on_pixels = [k](Vec2 v) { return k > 0.0 ? Vec2(std::round(v.x * k) / k, std::round(v.y * k) / k) : v; };
    PortraitShown out;
    // Whatever else comes to change the portrait's look must be added here, or update will not
    // notice it.
    out.who = ui::LayerKey()
                  .add(look.id)
                  .add(look.seed)
                  .add(look.skin)
                  .add(look.hair)
                  .add(look.hair_colour)
                  .add(look.accessory)
                  .add(look.suit)
                  .add(look.colour)
                  .add(static_cast<int>(expr))
                  .add(colour)
                  .add(_portrait_size)
                  .value();
    out.shake = on_pixels(shake_offset(c));
    const bool talking = is_talking();
    if (art && art->portrait(look, expr)) {
        // Breathing slowly, and hopping while the line types.
        double bob = 1.5 * std::sin(2.2 * c);
        // Up 2 units for the first half of each 0.18 s.
        if (talking && std::fmod(c, 0.18) < 0.09) bob -= 2.0;
        out.pose.offset = on_pixels(Vec2(0.0, bob));
    } else {
        out.pose = draw::Portrait::pose(look, expr, c, 1.0, talking);
        out.pose.offset = on_pixels(out.pose.offset);
    }
    return out;
}

void Band::voice_step() {
    if (!voices || !is_talking()) return;
    const int shown = line->visible_characters();
    // At most one blip every two characters.
    if (shown < _blipped_at + 2) return;
    // Noted before the silent test, so a space uses up its turn: silent at 5, the next blip comes
    // at 7 or later.
    _blipped_at = shown;
    const std::vector<char32_t> text = utf8::decode(line->text());
    // is_talking keeps the count below the text's length, and the test for 1 keeps the index from
    // going negative.
    if (shown < 1 || is_silent_character(text[static_cast<std::size_t>(shown - 1)])) return;
    if (!_player) return;
    _player->set_speed(1.0 + 0.06 * std::sin(1.7 * shown));  // the pitch wobbles from blip to blip
    const double pitch = pitch_of(speaker);
    _player->play(blips != nullptr ? blips->blip(pitch) : blip(pitch));
}

void Band::draw(ui::Canvas& canvas) {
    // Fields set by code after the first paint still show.
    if (speaker != _painted_speaker || !(colour == _painted_colour)) {
        _strip.invalidate();
        _plate.invalidate();
        _painted_speaker = speaker;
        _painted_colour = colour;
    }
    // The layers' bounds leave room for shadows and outlines; a shape moved past them needs them
    // widened.
    canvas.draw_layer(_strip, Rect(Vec2(-4.0, -4.0), size() + Vec2(16.0, 16.0)),
                      [this](ui::Canvas& c) { draw_strip(c); });
    draw_portrait(canvas);
    const double s = _portrait_size, pw = plate_width();
    // Painted after the portrait, so that a shaken frame passes under the plate's edge.
    canvas.draw_layer(_plate, Rect(s + 20.0, -4.0, pw + 30.0, 44.0), [this](ui::Canvas& c) { draw_plate(c); });
}

void Band::draw_strip(ui::Canvas& canvas) {
    const double w = size().x, h = size().y;
    const Rect r(0.0, 14.0, w - 8.0, h - 22.0);
    canvas.fill_polygon(Zig::cut(r.moved({6.0, 6.0}), 16.0), draw::PURE_BLACK);
    const draw::Points body = Zig::cut(r, 16.0);
    canvas.fill_polygon(body, draw::BLACK.at_alpha(0.92));
    // The stripe's top left corner repeats the 16-unit cut of the body; the two change together.
    const draw::Points stripe{{16.0, 14.0}, {30.0, 14.0}, {14.0, h - 8.0}, {0.0, h - 8.0}, {0.0, 30.0}};
    canvas.fill_polygon(stripe, colour);
    canvas.stroke_polyline(Zig::closed(body), colour, 3.0);
}

void Band::draw_plate(ui::Canvas& canvas) {
    const double s = _portrait_size, pw = plate_width();
    canvas.fill_polygon(Zig::para(Rect(s + 35.0, 5.0, pw, 30.0), 12.0), draw::PURE_BLACK);
    const draw::Points plate = Zig::para(Rect(s + 30.0, 0.0, pw, 30.0), 12.0);
    canvas.fill_polygon(plate, draw::YELLOW);
    canvas.stroke_polyline(Zig::closed(plate), draw::PURE_BLACK, 3.0);
    _texts.draw(canvas, speaker, fonts ? fonts->title() : nullptr, 22.0, Vec2(s + 50.0, 25.0),
                text_paint(draw::PURE_BLACK));
}

void Band::draw_portrait(ui::Canvas& canvas) {
    const double s = _portrait_size;
    // Kept so that update rounds to the same pixels as this painting.
    _painted_scale = canvas.pixels_per_unit();
    const PortraitShown shown = portrait_shown(_clock, _painted_scale);
    _painted_portrait = shown;
    const Vec2 o = Vec2(28.0, 22.0) + shown.shake;
    const draw::Points frame = Zig::cut(Rect(o, Vec2(s, s)), 14.0);
    canvas.fill_polygon(frame, draw::VIOLET);
    const double step = s / 6.1;
    const Color dot = colour.at_alpha(0.35);
    for (int iy = 0; iy < 6; ++iy) {
        // The dots grow downwards, from a radius of 1 in the first row to 3.5 in the last.
        for (int ix = 0; ix < 6; ++ix) {
            canvas.fill_disc(o + Vec2(10.0 + ix * step, 10.0 + iy * step), 1.0 + 0.5 * iy, dot);
        }
    }
    if (const draw::Texture picture = art ? art->portrait(look, expr) : nullptr) {
        // Larger than the frame, which clips it: for a side of 100 it is 130 wide, 15 over on each
        // side. Starting 4 units above, it still covers the top when breathing lowers it by 1.5.
        const double side = 1.3 * s;
        draw::ArtStyle::fill_polygon(
            canvas, frame, Rect(o + Vec2((s - side) / 2.0, -4.0) + shown.pose.offset, Vec2(side, side)), picture);
    } else {
        // Drawn at a fixed scale and place, whatever the portrait's size.
        draw::Portrait::draw(canvas, o + Vec2(52.0, 44.0), 1.0, look, expr, shown.pose);
    }
    canvas.stroke_polyline(Zig::closed(frame), colour, 3.0);
}

}  // namespace dolvere::widgets
