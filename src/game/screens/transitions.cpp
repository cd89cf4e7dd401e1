// The timed transitions between screens. Each one takes a fresh value of the
// continuation token, hides the panel, starts an overlay on the stage and
// waits for it on a one-shot timer; when the wait is over it goes on only if
// no newer transition took the token meanwhile, so the newest always wins and
// a continuation never runs twice or late.
#include "game/model/cast.h"
#include "game/screens/game_controller.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_panel.h"
#include "ui/scene_tree.h"
#include "ui/timer.h"

namespace dolvere::screens {

namespace {

// The next screen comes in while the card is still leaving.
constexpr double CARD_WAIT_SHARE = 0.86;
constexpr double EYES_BEEP_SECONDS = 0.25;
constexpr double SHOT_BEEP_SECONDS = 0.3;

}  // namespace

int GameController::begin_transition() {
    ++_tok;
    _cancel_cb = {};
    hide_panel();
    return _tok;
}

void GameController::after(double seconds, int token, std::function<void()> cb) {
    ui::Timer& timer = tree()->create_timer(seconds);
    timer.guard_with(*this);
    timer.on_timeout = [this, token, cb = std::move(cb)] {
        if (token != _tok) return;
        cb();
    };
}

void GameController::flash_then(Color col, std::string text, model::Expression emo, std::function<void()> cb,
                                double sound) {
    const int token = begin_transition();
    // Whose eyes: the one named for this flash, else the accused's.
    std::string id = _eyes_who;
    if (id.empty()) {
        const int accused = _trial.state.accused;
        id = model::is_cast_index(accused) ? std::string(model::IDS[static_cast<std::size_t>(accused)]) : "procureur";
    }
    _eyes_who.clear();
    _view->set_eyes_id(std::move(id));
    _view->flash_eyes(col, std::move(text), emo);
    beep(sound, EYES_BEEP_SECONDS);
    after(_view->eyes_duration(), token, [this, cb = std::move(cb)] {
        show_panel();
        cb();
    });
}

void GameController::card_then(std::string title, std::string sub, Color col, int pips, std::function<void()> cb) {
    const int token = begin_transition();
    _view->title_card(std::move(title), std::move(sub), col, pips);
    whoosh();
    // Read after the card started: a face-off card lasts longer.
    after(_view->card_duration() * CARD_WAIT_SHARE, token, [this, cb = std::move(cb)] {
        show_panel();
        cb();
    });
}

void GameController::fire_then(const model::Fact& f, bool ok, std::function<void()> cb) {
    if (reduced()) {
        cb();
        return;
    }
    const int token = begin_transition();
    _view->fire_shot(model::claim(f), model::ACCUSED[static_cast<std::size_t>(_trial.state.accused)].colour, ok);
    whoosh();
    after(stage::TribunalView::SHOT_IMPACT, token, [this, ok, token, cb = std::move(cb)]() mutable {
        impact(ok ? "large" : "small");
        beep(ok ? 760.0 : 200.0, SHOT_BEEP_SECONDS);
        // The panel stays hidden: the continuation is itself a transition
        // that shows it when it ends.
        after(_view->shot_duration() - stage::TribunalView::SHOT_IMPACT, token, std::move(cb));
    });
}

void GameController::impact(std::string_view tier) {
    // The stage shakes, flashes and cheers; what is left is the machine's.
    const stage::TribunalView::Impact left = _view->impact(tier);
    if (left.hit_stop > 0.0) hit_stop(left.hit_stop);
    if (left.vibration_ms > 0 && _services.is_handheld()) _services.vibrate(left.vibration_ms);
}

void GameController::hit_stop(double duration) {
    if (reduced()) return;
    const int id = ++_stop_id;
    tree()->set_time_scale(stage::TribunalView::HIT_STOP_TIME_SCALE);
    // Real time: the slowed clock must not stretch its own end.
    ui::Timer& timer = tree()->create_timer(duration, true);
    timer.guard_with(*this);
    timer.on_timeout = [this, id] {
        // Only the newest hit stop gives the time back.
        if (id == _stop_id) tree()->set_time_scale(1.0);
    };
}

}  // namespace dolvere::screens
