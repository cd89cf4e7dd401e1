#include "game/stage/tribunal_view.h"

#include <algorithm>
#include <cmath>

#include "game/stage/card_overlay.h"
#include "game/stage/celebration.h"
#include "game/stage/crowd_layer.h"
#include "game/stage/judge_layer.h"
#include "game/stage/shot_overlay.h"
#include "game/stage/stage_damage.h"
#include "ui/scene_tree.h"

namespace dolvere::stage {

TribunalView::TribunalView(StageArt art)
    : _art(std::move(art)), _text(_art.title_face(), _art.body_face()), _jitter(system_uniform_source()) {
    mouse_filter = ui::MouseFilter::ignore;
    set_anchors_full_rect();
    // The backdrop's kept picture overhangs the stage, and black goes under
    // one that does not (see draw).
    paints_opaque = true;
}

void TribunalView::entered_tree() {
    ui::Control::entered_tree();
    wake();
    queue_redraw();
}

void TribunalView::resized() { queue_redraw(); }

void TribunalView::wake() { set_process(true); }

void TribunalView::changed() {
    wake();
    queue_redraw();
}

void TribunalView::set_credit(double credit) {
    _st.credit = credit;
    wake();
}

void TribunalView::set_win_threshold(int threshold) {
    _st.win_threshold = threshold;
    changed();
}

void TribunalView::set_flash(double strength) {
    _st.flash = strength;
    wake();
}

void TribunalView::set_flash_col(Color col) { _st.flash_col = col; }

void TribunalView::set_shake(double strength) {
    _st.shake = strength;
    wake();
}

void TribunalView::set_cheer(double strength) {
    _st.cheer = strength;
    wake();
}

void TribunalView::set_accused_col(Color col) {
    _st.accused_col = col;
    changed();
}

void TribunalView::set_accused_look(const model::Look& look) {
    _st.accused_look = look;
    changed();
}

void TribunalView::set_avatar_shown(bool shown) {
    if (shown == _st.avatar_shown) return;
    _st.avatar_shown = shown;
    changed();
}

void TribunalView::set_bg_key(std::string key) {
    _st.bg_key = std::move(key);
    changed();
}

void TribunalView::set_reduced(bool reduced) {
    _st.reduced = reduced;
    changed();
}

void TribunalView::set_eyes_id(std::string id) { _st.eyes_id = std::move(id); }

void TribunalView::set_versus(std::optional<Versus> versus) { _st.versus = std::move(versus); }

void TribunalView::flash_eyes(Color col, std::string text, model::Expression emo) {
    _st.eyes_col = col;
    _st.eyes_text = std::move(text);
    _st.eyes_emo = emo;
    _st.eyes_t = 0.0;
    _st.gavel_at = _st.t;  // the judge strikes
    changed();
}

void TribunalView::title_card(std::string title, std::string sub, Color col, int pips) {
    // A card that comes while another plays takes its place: the old one's
    // pictures go now.
    if (_st.card_t >= 0.0) release_card_pictures();
    _st.vs = std::move(_st.versus);
    _st.versus.reset();
    _st.card_dur = _st.vs ? VS_DUR : CARD_DUR;
    _st.card_title = std::move(title);
    _st.card_sub = std::move(sub);
    _st.card_col = col;
    _st.card_pips = pips;
    _st.card_t = 0.0;
    changed();
}

void TribunalView::fire_shot(std::string_view sentence, Color col, bool hit) {
    _st.shot_col = col;
    _st.shot_hit = hit;
    _st.shot_t = 0.0;
    const auto& face = _text.body();
    _st.shot_words = lay_out_shot(
        sentence, size(), [&](std::string_view word) { return face ? _text.width(word, face, SHOT_FONT_SIZE) : 0.0; },
        face ? _text.space_width(face, SHOT_FONT_SIZE) : 0.0);
    changed();
}

void TribunalView::celebrate(bool won) {
    _st.verdict_won = won;
    _st.verdict_t = _st.reduced && won ? -1.0 : 0.0;
    _st.cheer = won ? 1.0 : 0.4;
    _st.confetti = make_confetti(size());
    changed();
}

void TribunalView::stop_verdict() {
    if (_st.verdict_t >= 0.0) queue_redraw();
    _st.verdict_t = -1.0;
}

TribunalView::Impact TribunalView::impact(ImpactTier tier) {
    Impact out;
    switch (tier) {
        case ImpactTier::small:
            _st.shake = std::max(_st.shake, 0.4);
            out = {0.0, 15};
            break;
        case ImpactTier::medium:
            _st.shake = std::max(_st.shake, 0.7);
            out = {0.05, 30};
            break;
        case ImpactTier::large:
            _st.shake = 1.0;
            _st.flash = 1.0;
            _st.cheer = 1.0;
            out = {0.1, 55};
            break;
    }
    wake();
    if (_st.reduced) out = {};
    return out;
}

bool TribunalView::frame_needs_redraw() const {
    if (!_st.reduced) return true;
    // The conviction's bars stand still under reduced motion: celebrate()
    // and stop_verdict() repaint them, not every frame. An overlay is one
    // still picture: it is painted when it starts and when it ends.
    return _st.shown != _st.credit;
}

bool TribunalView::overlay_running() const { return _st.card_t >= 0.0 || _st.eyes_t >= 0.0 || _st.shot_t >= 0.0; }

bool TribunalView::has_work() const {
    return frame_needs_redraw() || overlay_running() || _st.shake > 0.0 || _st.flash > 0.0 || _st.cheer > 0.0;
}

void TribunalView::update(double dt) {
    // Numbered as the frame's steps run; the repaint is decided on the values
    // from before them.
    const bool redraw = frame_needs_redraw();
    const bool overlay_before = overlay_running();
    const double t_before = _st.t, cheer_before = _st.cheer;
    // The stage's own motion runs at the display's rate: a frame repaints
    // only what of it crossed a pixel.
    if (!_st.reduced) _st.t += dt;
    if (_st.card_t >= 0.0) {
        _st.card_t += dt;
        if (_st.card_t > _st.card_dur) {
            _st.card_t = -1.0;
            release_card_pictures();
        }
    }
    if (_st.shot_t >= 0.0) {
        _st.shot_t += dt;
        if (_st.shot_t > _st.shot_dur) _st.shot_t = -1.0;
    }
    if (_st.verdict_t >= 0.0) _st.verdict_t += dt;
    if (_st.reduced) {
        _st.shown = _st.credit;
    } else {
        const double step = CREDIT_PER_SECOND * dt;
        _st.shown += std::clamp(_st.credit - _st.shown, -step, step);
    }
    _st.shake = std::max(0.0, _st.shake - 3.0 * dt);
    _st.flash = std::max(0.0, _st.flash - 2.0 * dt);
    _st.cheer = std::max(0.0, _st.cheer - 0.9 * dt);
    if (_st.eyes_t >= 0.0) {
        _st.eyes_t += dt;
        if (_st.eyes_t > _st.eyes_dur) _st.eyes_t = -1.0;
    }
    if (overlay_before && !overlay_running()) {
        overlays_ended();
    } else if (redraw) {
        queue_motion_redraw(t_before, cheer_before);
    }
    // Nothing left to move: let the frame loop sleep.
    if (!has_work()) set_process(false);
}

void TribunalView::end_card() {
    if (_st.card_t < 0.0) return;
    _st.card_t = -1.0;
    release_card_pictures();
    if (!overlay_running()) overlays_ended();
}

// A card's pictures go as it ends, not with the last overlay: the face-off
// leaves under the judge's close-up, and its pictures, the stage's largest,
// would otherwise be held beside the close-up's.
void TribunalView::release_card_pictures() {
    for (ui::RetainedLayer& side : _layers.versus_sides) side.release();
    for (ui::RetainedLayer& bust : _layers.versus_busts) bust.release();
    _layers.versus_mark.release();
    _layers.versus_slam.release();
    for (ui::RetainedLayer* kept : {&_layers.card_title, &_layers.card_sub, &_layers.card_dots}) kept->release();
}

bool TribunalView::holds_face_off_pictures() const {
    const auto holds = [](const ui::RetainedLayer& layer) { return layer.holds_pixels(); };
    return std::any_of(_layers.versus_sides.begin(), _layers.versus_sides.end(), holds) ||
           std::any_of(_layers.versus_busts.begin(), _layers.versus_busts.end(), holds) ||
           _layers.versus_mark.holds_pixels() || _layers.versus_slam.holds_pixels();
}

void TribunalView::overlays_ended() {
    queue_redraw();
    release_card_pictures();
    // So do the other overlays' pictures, each a few megabytes.
    for (ui::RetainedLayer* kept : {&_layers.eyes_picture, &_layers.shot_weak}) kept->release();
    _layers.shot_words.clear();
}

void TribunalView::queue_motion_redraw(double t_before, double cheer_before) {
    // A frame that took no time moved nothing.
    if (!_st.reduced && _st.t == t_before) return;
    // Under reduced motion only a change asks for a frame, and it is a whole one.
    const std::optional<std::vector<Rect>> damage =
        _st.reduced || !tree() ? std::nullopt
                               : motion_damage(_st, t_before, cheer_before, size(), tree()->view().scale, _jury,
                                               static_cast<bool>(_art.backdrop(_st.bg_key)), _backdrop.shown_drifts());
    if (!damage) {
        queue_redraw();
        return;
    }
    for (const Rect& r : *damage) queue_redraw_rect(r);
}

Vec2 TribunalView::shake_offset() const {
    if (_st.reduced) return {};
    return Vec2(std::sin(47 * _st.t), std::sin(61 * _st.t)) * (_st.shake * _st.shake * 14.0);
}

void TribunalView::draw(ui::Canvas& canvas) {
    ui::CanvasStateSaver saved(canvas);
    // Textures without a filter of their own stay sharp on the stage.
    canvas.set_default_filter(ui::Filter::nearest);
    const StagePaint p{canvas, _st, size(), _art, _text, retain_layers ? &_layers : nullptr};

    _backdrop.hold_band_steps(retain_layers && card_paints_most(_st));
    // What the face-off's sides hide is not painted under them.
    std::optional<ui::CanvasStateSaver> under_card;
    if (const auto shows = versus_shows_through(p)) {
        under_card.emplace(canvas);
        canvas.clip_rects(*shows);
    }
    const Vec2 shake = shake_offset();
    // Black shows where a shake moves a backdrop that does not overhang.
    if (!_backdrop.covers_stage(p, std::max(std::abs(shake.x), std::abs(shake.y)))) {
        canvas.fill_rect(Rect(Vec2(), size()), draw::BLACK);
    }
    {
        ui::CanvasStateSaver shaken(canvas);
        canvas.translate(shake);
        _backdrop.draw(p);
        draw_judge(p);
        _jury.draw(p);
        draw_crowd(p);
        if (_st.verdict_t >= 0.0) {
            draw_celebration(p);
            if (!_st.verdict_won) draw_bench_label(p);
        }
    }
    if (_st.flash > 0.0 && !_st.reduced) {
        canvas.fill_rect(Rect(Vec2(), size()), _st.flash_col.at_alpha(_st.flash * 0.35));
    }
    under_card.reset();
    auto draw_card = [&p, this] {
        if (_st.vs) {
            draw_versus_card(p);
        } else {
            draw_title_card(p);
        }
    };
    // A face-off on its way out goes under the close-up that follows it.
    const bool card_leaving = _st.card_t >= 0.0 && _st.vs && versus_motion(_st).exit > 0.0;
    if (card_leaving) draw_card();
    if (_st.eyes_t >= 0.0) draw_eyes_overlay(p, _eye_sheets, _jitter);
    if (_st.card_t >= 0.0 && !card_leaving) draw_card();
    if (_st.shot_t >= 0.0) draw_shot(p);
}

}  // namespace dolvere::stage
