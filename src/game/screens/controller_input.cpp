// The game's own input: the menu button and where it sits, the number keys
// that answer the trial screens, the cancel action and the system back
// request. Every answer goes through the same guarded call as a click on its
// button, so a key can never do more than the button could.
#include <optional>

#include "game/draw/palette.h"
#include "game/screens/game_controller.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/scene_tree.h"

namespace dolvere::screens {

namespace {

using platform::InputEvent;

constexpr Vec2 MENU_AT{12.0, 10.0};
constexpr Vec2 MENU_SIZE{132.0, 46.0};

}  // namespace

void GameController::build_menu_button() {
    auto& b = add<widgets::ZigButton>("❚❚ MENU");
    b.art = &_drawing.art();
    b.base = draw::VIOLET.lightened(0.15);
    b.reduced = reduced();
    b.focus_mode = ui::FocusMode::none;
    b.set_font_size(17.0);
    b.set_position(MENU_AT + safe_inset());
    b.set_size(MENU_SIZE);
    b.on_pressed = [this] { show_pause(); };
    _menu_btn = &b;
    sync_menu_button();
}

Vec2 GameController::safe_inset() const {
    // The platform gives the display's safe area in view units already.
    if (!_services.is_handheld()) return {};
    const platform::SafeArea area = _services.safe_area();
    return {area.left, area.top};
}

// Evaluated whenever one of its inputs changes (a screen is built, the panel
// is shown or hidden, the title layer comes or goes) rather than polled every
// frame, so an idle screen lets the platform sleep.
void GameController::sync_menu_button() {
    if (_menu_btn == nullptr || _panel == nullptr) return;
    const bool visible =
        !_title_layer && _panel->is_visible() && static_cast<bool>(_resume_cb) && static_cast<bool>(pause_screen);
    _menu_btn->set_visible(visible);
}

void GameController::show_pause() {
    if (pause_screen) pause_screen();
}

void GameController::back_requested() {
    if (!_started) return;
    if (_cancel_cb) {
        _cancel_cb();
    } else if (_menu_btn->is_visible()) {
        show_pause();
    } else if (_title_layer) {
        tree()->quit();
    }
}

bool GameController::unhandled_input(const InputEvent& e) {
    if (!_started) return false;
    if (e.type == InputEvent::Type::back_request) {
        back_requested();
        return true;
    }
    if (e.type == InputEvent::Type::key_down && e.action == platform::Action::cancel) {
        // The cancel action goes back or pauses; it never quits.
        if (_cancel_cb) {
            _cancel_cb();
        } else if (_menu_btn->is_visible()) {
            show_pause();
        } else {
            return false;
        }
        return true;
    }
    // The platform tells the keys 1 to 4 (by position or on the keypad,
    // without Ctrl, Alt or the system key) from the others.
    if (e.type != InputEvent::Type::key_down || e.repeat) return false;
    const int choice = platform::choice_of(e.action);
    if (choice < 0 || !_panel->is_visible()) return false;
    const std::optional<int> index = choice;

    switch (_phase) {
        case Phase::evidence:
            if (*index < 3) {
                const auto& pieces = _trial.current_fact().derived;
                if (static_cast<std::size_t>(*index) < pieces.size())
                    play_truth(pieces[static_cast<std::size_t>(*index)]);
            } else {
                judge_true();
            }
            return true;
        case Phase::truth:
            if (*index == 0) play_confess();
            if (*index == 1) play_lie();
            return true;
        case Phase::cross:
            if (*index == 0) cross_maintain();
            if (*index == 1) cross_avow();
            return true;
        case Phase::menu:
        case Phase::result:
        case Phase::transition: return false;
    }
    return false;
}

}  // namespace dolvere::screens
