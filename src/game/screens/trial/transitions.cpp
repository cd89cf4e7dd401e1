#include "game/screens/trial/transitions.h"

#include <algorithm>

#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "platform/services.h"
#include "ui/scene_tree.h"
#include "ui/timer.h"

namespace dolvere::screens {

namespace {

// The next screen comes in while the card is still leaving.
constexpr double CARD_WAIT_SHARE = 0.86;
constexpr double EYES_BEEP_SECONDS = 0.25;
constexpr double SHOT_BEEP_SECONDS = 0.3;

}  // namespace

Transitions::Transitions(ui::Control& root, Navigator& navigator, stage::TribunalView& stage, sound::GameSound& sound,
                         platform::Services& services, const WidgetFactory& widgets)
    : _root(&root), _navigator(&navigator), _stage(&stage), _sound(&sound), _services(&services), _widgets(&widgets) {}

bool Transitions::reduced() const { return _widgets->reduced(); }

void Transitions::flash(Color col, std::string text, model::Expression emo, std::string who, std::function<void()> cb,
                        double sound) {
    const int token = _navigator->begin_transition();
    _stage->set_eyes_id(std::move(who));
    _stage->flash_eyes(col, std::move(text), emo);
    _sound->beep(sound, EYES_BEEP_SECONDS);
    _navigator->after(_stage->eyes_duration(), token, [this, cb = std::move(cb)] {
        _navigator->end_transition();
        cb();
    });
}

void Transitions::card(std::string title, std::string sub, Color col, int pips, std::function<void()> cb) {
    const int token = _navigator->begin_transition();
    _stage->title_card(std::move(title), std::move(sub), col, pips);
    _sound->whoosh();
    // Read after the card started: a face-off card lasts longer.
    _navigator->after(_stage->card_duration() * CARD_WAIT_SHARE, token, [this, cb = std::move(cb)] {
        // Still, the card has no way out to play while the screen comes in:
        // it goes with the same frame, so the picture changes once.
        if (reduced()) _stage->end_card();
        _navigator->end_transition();
        cb();
    });
}

void Transitions::shot(const std::string& claim, Color col, bool hit, std::function<void()> cb) {
    if (reduced()) {
        cb();
        return;
    }
    const int token = _navigator->begin_transition();
    _stage->fire_shot(claim, col, hit);
    _sound->whoosh();
    const double pitch = hit ? 760.0 : 200.0;
    // Made over the frames of the flight rather than in the impact's.
    _sound->prepare_beep(pitch, SHOT_BEEP_SECONDS);
    _navigator->after(stage::TribunalView::SHOT_IMPACT, token, [this, hit, pitch, token, cb = std::move(cb)]() mutable {
        impact(hit ? stage::ImpactTier::large : stage::ImpactTier::small);
        _sound->beep(pitch, SHOT_BEEP_SECONDS);
        // The panel stays hidden: the continuation is itself a transition
        // that shows it when it ends.
        _navigator->after(_stage->shot_duration() - stage::TribunalView::SHOT_IMPACT, token, std::move(cb));
    });
}

void Transitions::clash_later(double seconds) {
    ui::Timer& clash = _root->tree()->create_timer(seconds);
    clash.guard_with(*_root);
    clash.on_timeout = [this, tok = _navigator->token()] {
        if (tok != _navigator->token() || !_root->is_inside_tree()) return;
        _sound->beep(98.0, 0.4);
        _stage->set_shake(std::max(_stage->state().shake, 0.8));
        if (_services->is_handheld() && !reduced()) _services->vibrate(30);
    };
}

void Transitions::impact(stage::ImpactTier tier) {
    // The stage shakes, flashes and cheers; what is left is the machine's.
    const stage::TribunalView::Impact left = _stage->impact(tier);
    if (left.hit_stop > 0.0) hit_stop(left.hit_stop);
    if (left.vibration_ms > 0 && _services->is_handheld()) _services->vibrate(left.vibration_ms);
}

void Transitions::hit_stop(double duration) {
    if (reduced()) return;
    const int id = ++_stop_id;
    _root->tree()->set_time_scale(stage::TribunalView::HIT_STOP_TIME_SCALE);
    // Real time: the slowed clock must not stretch its own end.
    ui::Timer& timer = _root->tree()->create_timer(duration, true);
    timer.guard_with(*_root);
    timer.on_timeout = [this, id] {
        // Only the newest hit stop gives the time back.
        if (id == _stop_id) _root->tree()->set_time_scale(1.0);
    };
}

}  // namespace dolvere::screens
