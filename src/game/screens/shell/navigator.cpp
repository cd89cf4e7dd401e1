// The game's own input goes through here too: the menu button and where it
// sits, the number keys that answer the trial screens, the cancel action and
// the system back request. Every answer goes through the same guarded call
// as a click on its button, so a key can never do more than the button could.
#include "game/screens/shell/navigator.h"

#include "game/draw/palette.h"
#include "game/model/progress.h"
#include "game/model/trial.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/trial/trial_screens.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "platform/memory_policy.h"
#include "platform/services.h"
#include "ui/scene_tree.h"
#include "ui/timer.h"

namespace dolvere::screens {

namespace {

constexpr Vec2 MENU_AT{12.0, 10.0};
constexpr Vec2 MENU_SIZE{132.0, 46.0};
// Long enough for a new screen to have come in and painted what it keeps.
constexpr double SETTLED_SECONDS = 2.0;

}  // namespace

Navigator::Navigator(ui::Control& root, WidgetFactory& widgets, platform::Services& services)
    : _root(&root), _widgets(&widgets), _services(&services) {}

void Navigator::build_menu_button() {
    auto& b = _root->add<widgets::ZigButton>("❚❚ MENU");
    b.set_context(_widgets->context());
    b.base = draw::VIOLET.lightened(0.15);
    b.focus_mode = ui::FocusMode::none;
    b.set_font_size(17.0);
    b.set_position(MENU_AT + safe_inset());
    b.set_size(MENU_SIZE);
    b.on_pressed = [this] { pause(); };
    _menu_btn = &b;
    sync_menu_button();
}

Vec2 Navigator::safe_inset() const {
    // The platform gives the display's safe area in view units already.
    if (!_services->is_handheld()) return {};
    const platform::SafeArea area = _services->safe_area();
    return {area.left, area.top};
}

void Navigator::show(ScreenPtr screen) {
    _previous_backdrop = _ctx->stage.state().bg_key;
    _current = std::move(screen);
    const ScreenPtr shown = _current;
    _accepting = ScreenId::none;
    _in_transition = false;
    _widgets->clear();
    _ctx->stage.set_bg_key("tribunal");
    _ctx->stage.set_avatar_shown(true);
    _ctx->stage.stop_verdict();
    sync_menu_button();
    shown->build(*_ctx);
    // A screen that sent the player on at once has nothing more to do.
    if (_current != shown) return;
    if (const TrialScreen* row = trial_screen(shown->id())) {
        if (row->decides) _accepting = row->id;
        if (row->checkpoint) _ctx->progress.checkpoint(_ctx->trial.state, *row->checkpoint, shown->checkpoint_detail());
    }
    sync_menu_button();
    // What the last screen and this one's building freed goes back to the
    // system once the screen has settled.
    if (ui::SceneTree* tree = _root->tree()) {
        ui::Timer& settled = tree->create_timer(SETTLED_SECONDS, true);
        settled.guard_with(*_root);
        settled.on_timeout = [] { platform::give_back_free_memory(); };
    }
}

ScreenId Navigator::screen() const { return _current ? _current->id() : ScreenId::none; }

bool Navigator::take_decision(ScreenId expected) {
    if (_accepting != expected || !_widgets->panel().is_visible()) return false;
    _accepting = ScreenId::none;
    return true;
}

int Navigator::begin_transition() {
    ++_token;
    _in_transition = true;
    _widgets->panel().hide();
    return _token;
}

void Navigator::after(double seconds, int token, std::function<void()> cb) {
    ui::Timer& timer = _root->tree()->create_timer(seconds);
    timer.guard_with(*_root);
    timer.on_timeout = [this, token, cb = std::move(cb)] {
        if (token != _token) return;
        cb();
    };
}

void Navigator::end_transition() { _widgets->panel().show(); }

void Navigator::pause() {
    if (pause_screen) pause_screen();
}

// Evaluated whenever one of its inputs changes (a screen is built, the panel
// is shown or hidden, the title layer comes or goes) rather than polled every
// frame, so an idle screen lets the platform sleep.
void Navigator::sync_menu_button() {
    if (_menu_btn == nullptr) return;
    const bool visible = _widgets->title_layer() == nullptr && _widgets->panel().is_visible() && _current &&
                         _current->pausable() && static_cast<bool>(pause_screen);
    _menu_btn->set_visible(visible);
}

bool Navigator::cancel() {
    if (_current && !_in_transition) {
        if (ScreenPtr back = _current->back(*_ctx)) {
            show(std::move(back));
            return true;
        }
    }
    if (_menu_btn->is_visible()) {
        pause();
        return true;
    }
    return false;
}

void Navigator::back_requested() {
    if (cancel()) return;
    if (_widgets->title_layer() != nullptr) quit();
}

void Navigator::quit() { _root->tree()->quit(); }

bool Navigator::choose(int index) {
    if (_accepting == ScreenId::none || !_widgets->panel().is_visible() || !_current) return false;
    return _current->choose(*_ctx, index);
}

}  // namespace dolvere::screens
