#include "game/stage/eyes_overlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "game/draw/eye_sheet.h"
#include "game/draw/zig.h"
#include "game/model/pcg32.h"
#include "game/stage/stage_random.h"

namespace dolvere::stage {

namespace {

bool shaking(model::Expression emo) {
    return emo == model::Expression::angry || emo == model::Expression::shock || emo == model::Expression::despair;
}

Vec2 jitter_offset(const UniformSource& uniform, double j) {
    if (!(j > 0.0) || !uniform) return {};
    const double x = uniform(-j, j);
    return {x, uniform(-j, j)};
}

// Eyes for an expression whose sheet is missing: two plain almonds in the
// close-up's colour, so the close-up still reads.
void draw_plain_eye(ui::Canvas& c, const Rect& r, Color col) {
    const Vec2 m = r.center();
    c.fill_polygon(
        std::vector<Vec2>{
            {r.left(), m.y}, {m.x, r.top() + r.size.y * 0.2}, {r.right(), m.y}, {m.x, r.bottom() - r.size.y * 0.2}},
        col);
    c.fill_disc(m, r.size.y * 0.18, draw::BLACK);
}

// The caption's two pictures: its plate with the shadow of its words, and
// its words over them.
enum class CaptionPart { plate, words };

// The caption hangs under the band: it is painted with the band's bottom
// edge at 0 and moved there, so its pictures serve until the band has
// closed.
void draw_caption(const StagePaint& p, double h, CaptionPart part) {
    const StageState& st = p.st;
    const auto& face = p.text.title();
    const double tw = p.text.width(st.eyes_text, face, 84);
    const Vec2 tp(-tw / 2.0, 96.0);  // the words' baseline
    ui::LayerKey key;
    key.add(p.size).add(st.eyes_text).add(st.eyes_col).add(static_cast<int>(part));
    ui::CanvasStateSaver moved(p.canvas);
    p.canvas.translate(Vec2(0.0, h / 2.0));
    if (part == CaptionPart::plate) {
        const Rect plate(tp.x - 46.0, tp.y - 82.0, tw + 92.0, 104.0);
        retained(p, p.layers ? &p.layers->eyes_caption[0] : nullptr, plate.grown(30), key, [&](const StagePaint& q) {
            q.canvas.fill_polygon(draw::Zig::para(plate.moved(Vec2(12, 12)), 28), draw::BLACK);
            fill_outlined(q.canvas, draw::Zig::para(plate, 28), st.eyes_col, draw::BLACK, 6);
            ui::TextPaint shadow;
            shadow.fill = draw::BLACK;
            q.text.draw(q.canvas, st.eyes_text, face, 84, tp + Vec2(6, 6), shadow);
        });
        return;
    }
    const Rect words(tp.x - 20.0, tp.y - 100.0, tw + 40.0, 140.0);
    retained(p, p.layers ? &p.layers->eyes_caption[1] : nullptr, words, key, [&](const StagePaint& q) {
        ui::TextPaint over;
        over.fill = draw::WHITE;
        over.outline = draw::BLACK;
        over.outline_size = 12;
        q.text.draw(q.canvas, st.eyes_text, face, 84, tp, over);
    });
}

// So faint that nothing is composited: what is drawn at it only paints the
// kept pictures it goes through.
constexpr double UNSEEN = 1e-9;

// The band's row of dots, 34 units over its bottom edge: kept as pictures
// of six dots each, since 36 small discs cost far more to fill than to
// copy, and short pictures leave out most of the tilted row's box.
constexpr int BAND_DOTS = 36;
constexpr int DOTS_A_PICTURE = 6;

void draw_band_dots(const StagePaint& p, double h) {
    const double W = p.W();
    ui::CanvasStateSaver moved(p.canvas);
    p.canvas.translate(Vec2(0.0, h / 2 - 34));
    for (int first = 0; first < BAND_DOTS; first += DOTS_A_PICTURE) {
        const double x0 = -W / 2 + 36 * first;
        const Rect row(x0 - 6, -6, 36 * (DOTS_A_PICTURE - 1) + 12, 12);
        ui::RetainedLayer* layer =
            p.layers ? &p.layers->eyes_dots[static_cast<std::size_t>(first / DOTS_A_PICTURE)] : nullptr;
        retained(p, layer, row, ui::LayerKey().add(p.size), [&](const StagePaint& q) {
            for (int i = first; i < first + DOTS_A_PICTURE; ++i) {
                q.canvas.fill_disc(Vec2(-W / 2 + 36 * i, 0), 1.0 + 4.0 * (i % 6) / 6.0, draw::MAGENTA.at_alpha(0.5));
            }
        });
    }
}

// The band, h units high and 2u wide around the origin, with its shadow,
// its white outline, its two stripes and its row of dots. The shadow is
// filled only where the black leaves it showing, below the band and beyond
// its right end: it lies under the black everywhere else.
void draw_band(const StagePaint& p, double u, double h, Color col) {
    ui::Canvas& c = p.canvas;
    const Color shadow = col.at_alpha(0.9);
    const double under = std::max(-h / 2 + 16, h / 2 - 2);  // from a little under the black's edge
    c.fill_rect(Rect(-u + 14, under, 2 * u, h / 2 + 16 - under), shadow);
    c.fill_rect(Rect(u - 2, -h / 2 + 16, 16, under - (-h / 2 + 16)), shadow);
    c.fill_rect(Rect(-u, -h / 2, 2 * u, h), draw::BLACK);
    c.stroke_rect(Rect(-u, -h / 2, 2 * u, h), draw::WHITE, 6);
    c.fill_rect(Rect(-u, -h / 2 + 12, 2 * u, 5), draw::MAGENTA);
    c.fill_rect(Rect(-u, h / 2 - 17, 2 * u, 5), draw::YELLOW);
    draw_band_dots(p, h);
}

// A sheet's eyes are kept at the scale they rest at, one picture for each
// side and sprite frame, and shown through the zoom they open with: every
// frame of the zoom then moves pictures instead of painting them.
constexpr double REST_SCALE = 3.0;
constexpr int SPRITE_FRAMES = 3;

// One sheet eye, as kept: where it rests in the band and what its picture
// shows.
struct SheetEye {
    Rect rest;  // at REST_SCALE, in the band's frame
    ui::LayerKey key;
    ui::RetainedLayer* layer = nullptr;  // null paints directly
};

SheetEye sheet_eye(const StagePaint& p, const ui::Image* sheet, double x, bool mirrored, int frame) {
    const StageState& st = p.st;
    const Vec2 size(draw::FW * REST_SCALE, draw::FH * REST_SCALE);
    SheetEye eye;
    eye.rest = Rect(Vec2(x, 0) - size * 0.5, size);
    eye.key.add(p.size).add(static_cast<int>(st.eyes_emo)).add(st.eyes_col).add(mirrored).add(frame).add(sheet);
    if (p.layers) eye.layer = &p.layers->eyes[static_cast<std::size_t>((mirrored ? SPRITE_FRAMES : 0) + frame)];
    return eye;
}

void paint_sheet_eye(ui::Canvas& c, const ui::Image* sheet, const Rect& dst, int frame, Color col) {
    if (sheet) {
        c.draw_image(*sheet, dst, Rect(draw::FW * frame, 0, draw::FW, draw::FH));
    } else {
        draw_plain_eye(c, dst, col);
    }
}

// Paints, unseen, the pictures of the first sprite frame after `frame` that
// is not whole yet, both sides of it in one frame: the frames the eyes open
// into are painted in the frames before they show rather than in the one
// they first show in, and the caption's pictures have the frames after.
void paint_next_sheet_eyes(const StagePaint& p, EyeSheetCache& sheets, int frame) {
    for (int next = frame + 1; next < SPRITE_FRAMES; ++next) {
        bool painted = false;
        for (const bool mirrored : {false, true}) {
            const auto sheet = sheets.get(p.art, p.st.eyes_emo, p.st.eyes_col, mirrored);
            const SheetEye eye = sheet_eye(p, sheet.get(), mirrored ? 180.0 : -180.0, mirrored, next);
            painted |= eye.layer->paint_ahead(p.canvas, eye.rest.grown(4), eye.key, 1, [&](ui::Canvas& inner) {
                paint_sheet_eye(inner, sheet.get(), eye.rest, next, p.st.eyes_col);
            });
        }
        if (painted) return;
    }
}

}  // namespace

UniformSource system_uniform_source() {
    return seeded_uniform_source((std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}());
}

UniformSource seeded_uniform_source(std::uint64_t seed) {
    auto rng = std::make_shared<model::Pcg32>(seed);
    return [rng](double lo, double hi) { return uniform(*rng, lo, hi); };
}

EyesMoment eyes_moment(const StageState& st) {
    EyesMoment m;
    m.p = st.reduced ? 0.5 : (st.eyes_dur > 0.0 ? st.eyes_t / st.eyes_dur : 1.0);
    const double p = m.p;
    m.openness = std::clamp(8.0 * p, 0.0, 1.0) * std::clamp(6.0 * (1.0 - p), 0.0, 1.0);
    m.cy = st.reduced ? 340.0 : 340.0 + 3.0 * std::sin(70.0 * st.t) * (1.0 - p);
    m.band_h = 210.0 * m.openness;
    m.jitter = shaking(st.eyes_emo) ? 4.0 * (1.0 - p) : 0.0;
    m.frame = m.openness < 0.3 ? 0 : (m.openness < 0.85 ? 1 : 2);
    m.scale = 3.0 * (1.0 + 0.3 * std::clamp(1.0 - 6.0 * p, 0.0, 1.0));
    return m;
}

void draw_eyes_overlay(const StagePaint& p, EyeSheetCache& sheets, const UniformSource& uniform) {
    ui::Canvas& c = p.canvas;
    const StageState& st = p.st;
    const EyesMoment m = eyes_moment(st);
    const double W = p.W(), h = m.band_h;

    if (m.p < 0.12 && !st.reduced) {
        c.fill_rect(Rect(Vec2(), p.size), draw::PURE_WHITE.at_alpha(0.75 * (0.12 - m.p) / 0.12));
    }
    if (h < 6.0) return;

    ui::CanvasStateSaver saved(c);
    // The close-up is composed on 720 units of height: a taller stage keeps
    // it in its middle.
    push_transform(c, Vec2(W / 2.0, m.cy + std::max(0.0, (p.H() - 720.0) / 2.0)), -0.07);
    const double u = 0.8 * W;
    // Kept as pictures while the close-up stands wide open: while it opens
    // and closes, every frame has a new height and is painted afresh.
    const bool open = m.openness >= 1.0;
    draw_band(p, u, h, st.eyes_col);
    if (m.p < 0.6) {
        const Color line = draw::PURE_WHITE.at_alpha(0.5 * (1.0 - m.p / 0.6));
        for (int i = 0; i < 16; ++i) {
            const double a = TURN * i / 16.0 + 0.2;
            const Vec2 dir(std::cos(a), 0.32 * std::sin(a));
            c.line(dir * 330.0, dir * 760.0, line, 3);
        }
    }

    if (const draw::Texture picture = p.art.eyes(st.eyes_id, st.eyes_emo)) {
        const double z = 1.0 + 0.25 * std::clamp(1.0 - 5.0 * m.p, 0.0, 1.0);
        const Rect dst = Rect(-480, -h / 2 + 22, 960, h - 44);
        ui::LayerKey key;
        key.add(p.size).add(st.eyes_id).add(static_cast<int>(st.eyes_emo)).add(st.eyes_col).add(h).add(z);
        ui::CanvasStateSaver moved(c);
        c.translate(jitter_offset(uniform, m.jitter));
        retained(p, open && z == 1.0 && p.layers ? &p.layers->eyes_picture : nullptr, dst.grown(4), key,
                 [&](const StagePaint& q) {
                     const Rect cover = draw::ArtStyle::cover(*picture, dst.size);
                     const Vec2 part = cover.size / z;
                     q.canvas.draw_image(*picture, dst, Rect(cover.center() - part * 0.5, part));
                     q.canvas.stroke_rect(dst, st.eyes_col.at_alpha(0.9), 4);
                 });
    } else {
        const double zoom = m.scale / REST_SCALE;
        for (const double x : {-180.0, 180.0}) {
            const bool mirrored = x > 0.0;
            const auto sheet = sheets.get(p.art, st.eyes_emo, st.eyes_col, mirrored);
            const SheetEye eye = sheet_eye(p, sheet.get(), x, mirrored, m.frame);
            // A sheet's eye does not follow the band's height: its pictures
            // hold from the close-up's first frame to its last.
            const Transform zoomed = Transform::translation(Vec2(x, 0)) * Transform::scaling(Vec2(zoom, zoom)) *
                                     Transform::translation(Vec2(-x, 0));
            ui::CanvasStateSaver moved(c);
            c.translate(jitter_offset(uniform, m.jitter));
            // The sheets are pixel art, drawn with the nearest filter: so
            // is their zoom.
            if (eye.layer) eye.layer->set_resampled(ui::Filter::nearest);
            retained_through(p, eye.layer, eye.rest.grown(4), zoomed, eye.key, [&](const StagePaint& q) {
                paint_sheet_eye(q.canvas, sheet.get(), eye.rest, m.frame, st.eyes_col);
            });
        }
        if (p.layers && m.p < 0.5) paint_next_sheet_eyes(p, sheets, m.frame);
    }
    if (!st.eyes_text.empty()) {
        if (m.openness > 0.6) {
            draw_caption(p, h, CaptionPart::plate);
            draw_caption(p, h, CaptionPart::words);
        } else if (p.layers && m.p < 0.5) {
            // The caption's pictures are painted, unseen, in the frames
            // before it shows, one a frame: the first frames of the flash
            // paint the most, and its first picture would double one.
            ui::CanvasStateSaver unseen(c);
            c.multiply_opacity(UNSEEN);
            if (m.openness >= 0.25) draw_caption(p, h, CaptionPart::plate);
            if (m.openness >= 0.4) draw_caption(p, h, CaptionPart::words);
        }
    }
}

}  // namespace dolvere::stage
