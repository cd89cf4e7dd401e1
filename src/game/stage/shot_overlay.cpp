#include "game/stage/shot_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/draw/zig.h"
#include "game/model/fnv1a.h"
#include "game/model/pcg32.h"
#include "game/stage/stage_random.h"

namespace dolvere::stage {

namespace {

// Splits at every single space: two spaces in a row give an empty word.
std::vector<std::string_view> split_words(std::string_view sentence) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = sentence.find(' ', start);
        if (space == std::string_view::npos) {
            words.push_back(sentence.substr(start));
            return words;
        }
        words.push_back(sentence.substr(start, space - start));
        start = space + 1;
    }
}

Vec2 unit(Vec2 v) {
    const double n = v.length();
    return n > 0.0 ? v / n : Vec2(1.0, 0.0);
}

Vec2 turned(Vec2 v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a word's picture ends, in its own frame (its centre at rest): room
// for accents above, descenders below and the outline all round.
Rect word_bounds(const ShotWord& word) { return Rect(-word.w / 2 - 14, -34, word.w + 28, 70); }

// The word in its own frame, opaque.
void paint_shot_word(const StagePaint& p, const ShotWord& word) {
    ui::TextPaint paint;
    paint.fill = draw::WHITE;
    paint.outline = draw::BLACK;
    paint.outline_size = 6;
    p.text.draw(p.canvas, word.t, p.text.body(), SHOT_FONT_SIZE, Vec2(-word.w / 2, 12), paint);
}

// Standing, each word is one picture, painted opaque once and composited
// where it stands, faded as a whole. Blown apart, the words are drawn
// through their turns: a turned picture is resampled pixel by pixel, which
// costs more than drawing the glyphs' own masks turned.
void draw_shot_words(const StagePaint& p, Vec2 wobble, double b) {
    const StageState& st = p.st;
    const double a = std::max(0.0, st.shot_t - SHOT_IMPACT);
    const bool flying = st.shot_hit && a > 0.0;
    std::vector<ui::RetainedLayer>* kept = p.layers && !flying ? &p.layers->shot_words : nullptr;
    if (kept && kept->size() != st.shot_words.size()) kept->resize(st.shot_words.size());
    for (std::size_t i = 0; i < st.shot_words.size(); ++i) {
        const ShotWord& word = st.shot_words[i];
        ui::CanvasStateSaver saved(p.canvas);
        if (flying) {
            const double alpha = std::clamp(1.0 - a / 0.4, 0.0, 1.0);
            if (alpha <= 0.0) continue;
            push_transform(p.canvas, word.p + word.v * a + Vec2(0, 900) * (a * a), word.r * a);
            p.canvas.multiply_opacity(alpha);
            paint_shot_word(p, word);
            continue;
        }
        if (b <= 0.0) continue;
        p.canvas.translate(word.p + wobble);
        p.canvas.multiply_opacity(b);
        retained(p, kept ? &(*kept)[i] : nullptr, word_bounds(word), ui::LayerKey().add(p.size).add(word.t).add(word.w),
                 [&word](const StagePaint& q) { paint_shot_word(q, word); });
    }
}

}  // namespace

std::vector<ShotWord> lay_out_shot(std::string_view sentence, Vec2 stage_size,
                                   const std::function<double(std::string_view)>& width_of, double space) {
    const double W = stage_size.x, H = stage_size.y;
    const double widest = 0.78 * W;

    // Pass 1: fill lines greedily; a word opens a new line only when the
    // current one already holds something.
    struct Placed {
        std::string_view text;
        double w;
    };
    std::vector<std::vector<Placed>> lines(1);
    double running = 0.0;
    for (std::string_view word : split_words(sentence)) {
        const double ww = width_of(word);
        if (running + ww > widest && !lines.back().empty()) {
            lines.emplace_back();
            running = 0.0;
        }
        lines.back().push_back({word, ww});
        running += ww + space;
    }

    // Pass 2: centre each line (its trailing space counted) and give every
    // word its flight, three draws per word in order.
    model::Pcg32 rng(model::fnv1a_32(sentence));
    std::vector<ShotWord> out;
    const Vec2 centre(W / 2, H / 2);
    double y = 0.46 * H - 21.0 * (static_cast<double>(lines.size()) - 1.0);
    for (const auto& line : lines) {
        double lw = 0.0;
        for (const Placed& w : line) lw += w.w + space;
        double x = (W - lw) / 2;
        for (const Placed& w : line) {
            const Vec2 c(x + w.w / 2, y);
            const Vec2 direction = turned(unit(c - centre), uniform(rng, -0.5, 0.5));
            const double speed = uniform(rng, 500, 1000);
            const double spin = uniform(rng, -7, 7);
            out.push_back(ShotWord{std::string(w.text), w.w, c, direction * speed, spin});
            x += w.w + space;
        }
        y += 42.0;
    }
    return out;
}

void draw_bullet(ui::Canvas& canvas, Vec2 p, Vec2 d, Color trail) {
    const Vec2 n(d.y, -d.x);
    canvas.fill_polygon(std::vector<Vec2>{p - d * 180.0, p - d * 20.0 + n * 9.0, p - d * 20.0 - n * 9.0},
                        trail.at_alpha(0.7));
    fill_outlined(canvas,
                  {p + d * 26.0, p - d * 6.0 + n * 11.0, p - d * 34.0 + n * 11.0, p - d * 34.0 - n * 11.0,
                   p - d * 6.0 - n * 11.0},
                  draw::YELLOW, draw::BLACK, 3);
}

void draw_shot(const StagePaint& p) {
    ui::Canvas& c = p.canvas;
    const StageState& st = p.st;
    const double W = p.W(), H = p.H();
    const double t = st.shot_t;
    const double a = std::max(0.0, t - SHOT_IMPACT);
    const Vec2 target(0.5 * W, 0.46 * H);

    const double b = std::clamp(t / 0.08, 0.0, 1.0) * std::clamp((st.shot_dur - t) / 0.12, 0.0, 1.0);
    {
        ui::CanvasStateSaver saved(c);
        push_transform(c, Vec2(W / 2, 0.46 * H), -0.03);
        c.fill_rect(Rect(-W, -90, 2 * W, 190), draw::BLACK.at_alpha(0.92 * b));
        c.stroke_rect(Rect(-W, -90, 2 * W, 190), st.shot_col.at_alpha(b), 5);
    }

    const Vec2 wobble = st.shot_hit ? Vec2() : Vec2(8.0 * std::sin(80 * a) * std::exp(-7 * a), 0);
    draw_shot_words(p, wobble, b);

    const Vec2 from(-80, 0.95 * H);
    if (t < SHOT_IMPACT) {
        const double f = t / SHOT_IMPACT;
        draw_bullet(c, from + (target - from) * (f * f), unit(target - from), st.shot_col);
    } else if (!st.shot_hit) {
        draw_bullet(c, target + Vec2(900 * a, -620 * a + 500 * a * a), Vec2(0.8, -0.6), st.shot_col);
        // On its own plate above the band, clear of the band's edge and of
        // the busy stage behind; plate and words are one kept picture.
        retained(p, p.layers ? &p.layers->shot_weak : nullptr, Rect(target + Vec2(-150, -170), Vec2(300, 90)),
                 ui::LayerKey().add(p.size), [&](const StagePaint& q) {
                     ui::Canvas& k = q.canvas;
                     const Rect plate(target + Vec2(-130, -160), Vec2(260, 52));
                     k.fill_polygon(draw::Zig::para(plate.moved(Vec2(6, 6)), 16), draw::PURE_BLACK);
                     fill_outlined(k, draw::Zig::para(plate, 16), draw::BLACK, draw::ROSE_ALERT, 3);
                     q.text.outlined(k, target + Vec2(-120, -120), "TROP FAIBLE", 40, draw::ROSE_ALERT,
                                     q.text.title(), 240, ui::Align::center);
                 });
    }

    if (a > 0.0 && a < 0.18) {
        const double q = a / 0.18;
        const double r = st.shot_hit ? 40 + 180 * q : 30 + 60 * q;
        c.fill_polygon(draw::Zig::burst(target, 0.45 * r, r, 12, 5, a),
                       (st.shot_hit ? draw::YELLOW : draw::WHITE).at_alpha(1.0 - q));
    }
}

}  // namespace dolvere::stage
