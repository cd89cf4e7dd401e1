// The timed transitions between screens. Each one takes a fresh value of the
// continuation token, hides the panel, starts an overlay on the stage and
// waits for it on a one-shot timer; when the wait is over it goes on only if
// no newer transition took the token meanwhile, so the newest always wins and
// a continuation never runs twice or late.
#include "game/model/cast.h"
#include "game/screens/game_controller.h"
#include "game/widgets/zig_panel.h"
#include "ui/scene_tree.h"
#include "ui/timer.h"

namespace dolvere::screens {

namespace {

constexpr double EYES_SECONDS = 0.9;
constexpr double CARD_SECONDS = 1.25;
constexpr double SHOT_SECONDS = 0.75;
constexpr double SHOT_IMPACT = 0.22;
// The next screen comes in while the card is still leaving.
constexpr double CARD_WAIT_SHARE = 0.86;
constexpr double HIT_STOP_SCALE = 0.05;

struct ImpactTier {
    std::string_view name;
    double hit_stop;
    int vibration_ms;
};
constexpr ImpactTier IMPACT_TIERS[] = {{"small", 0.0, 15}, {"medium", 0.05, 30}, {"large", 0.1, 55}};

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

void GameController::flash_then(Color /*col*/, std::string /*text*/, model::Expression /*emo*/,
                                 std::function<void()> cb, double /*sound*/) {
    const int token = begin_transition();
    _eyes_who.clear();
    after(EYES_SECONDS, token, [this, cb = std::move(cb)] {
        show_panel();
        cb();
    });
}

void GameController::card_then(std::string /*title*/, std::string /*sub*/, Color /*col*/, int /*pips*/,
                               std::function<void()> cb) {
    const int token = begin_transition();
    after(CARD_SECONDS * CARD_WAIT_SHARE, token, [this, cb = std::move(cb)] {
        show_panel();
        cb();
    });
}

void GameController::fire_then(const model::Fact& /*f*/, bool ok, std::function<void()> cb) {
    if (reduced()) {
        cb();
        return;
    }
    const int token = begin_transition();
    after(SHOT_IMPACT, token, [this, ok, token, cb = std::move(cb)]() mutable {
        impact(ok ? "large" : "small");
        // The panel stays hidden: the continuation is itself a transition
        // that shows it when it ends.
        after(SHOT_SECONDS - SHOT_IMPACT, token, std::move(cb));
    });
}

void GameController::impact(std::string_view tier) {
    for (const ImpactTier& t : IMPACT_TIERS) {
        if (t.name != tier) continue;
        if (t.hit_stop > 0.0) hit_stop(t.hit_stop);
        if (_services.is_handheld() && !reduced()) _services.vibrate(t.vibration_ms);
        return;
    }
}

void GameController::hit_stop(double duration) {
    if (reduced()) return;
    const int id = ++_stop_id;
    tree()->set_time_scale(HIT_STOP_SCALE);
    // Real time: the slowed clock must not stretch its own end.
    ui::Timer& timer = tree()->create_timer(duration, true);
    timer.guard_with(*this);
    timer.on_timeout = [this, id] {
        // Only the newest hit stop gives the time back.
        if (id == _stop_id) tree()->set_time_scale(1.0);
    };
}

}  // namespace dolvere::screens
