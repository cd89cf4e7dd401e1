#include "game/screens/game_controller.h"

#include "game/draw/game_theme.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/trial/transitions.h"
#include "game/screens/trial/trial_director.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/scene_tree.h"

namespace dolvere::screens {

GameController::GameController(const model::Content& content, draw::Resources& drawing, platform::Services& services,
                               audio::Mixer& mixer, model::FileOps& file_ops, model::RandomSource random)
    : _content(content),
      _drawing(drawing),
      _services(services),
      _mixer(mixer),
      _save(services.user_data_dir().string(), file_ops),
      _progress(_save),
      _trial(content, std::move(random)) {
    set_anchors_full_rect();
    mouse_filter = ui::MouseFilter::ignore;
}

GameController::~GameController() = default;

void GameController::entered_tree() {
    ui::Control::entered_tree();
    if (!_started) start_up();
}

void GameController::resized() {
    ui::Control::resized();
    if (_widgets) _widgets->place_panel(size());
}

void GameController::start_up() {
    // The content is loaded before the controller exists: a broken file never
    // gets this far, and nothing is written to the save.
    _save.load();
    const model::Settings settings = _progress.load_settings();

    draw::apply_game_theme(tree()->theme(), _drawing.fonts());
    // The buses come up and the music starts before anything is drawn.
    _sound = &add<sound::GameSound>(_mixer, _services.resource_dir());
    _sound->set_sfx_level(settings.sfx);
    _sound->set_music_level(settings.music);

    _trial.on_state_changed = [this](const model::TrialState& s) { mirror_trial(s); };

    // The courtroom fills the window behind everything and never takes the pointer.
    _view = &add<stage::TribunalView>(stage::StageArt(_drawing));
    _view->set_anchors_full_rect();
    _view->mouse_filter = ui::MouseFilter::ignore;
    _view->set_reduced(reduced());
    // Nothing is drawn before the stage, which mostly sets every pixel.
    tree()->set_underlay(*_view);

    _widgets = std::make_unique<WidgetFactory>(*this, _drawing, _mixer, _progress.settings());
    _widgets->build_panel();
    _navigator = std::make_unique<Navigator>(*this, *_widgets, _services);
    _transitions = std::make_unique<Transitions>(*this, *_navigator, *_view, *_sound, _services, *_widgets);
    _director = std::make_unique<TrialDirector>(_trial, _progress, *_navigator, *_transitions);
    _ctx = std::make_unique<ScreenContext>(ScreenContext{_content, _trial, _progress, *_view, *_sound, *_widgets,
                                                         *_navigator, *_director, _services, local_date});
    _navigator->attach(*_ctx);
    _director->attach(*_ctx);
    _widgets->panel().on_visibility_changed = [this] { _navigator->sync_menu_button(); };
    _progress.on_settings_changed = [this](const model::Settings& s) { apply_settings(s); };

    _navigator->build_menu_button();
    tree()->on_unhandled_input = [this](const platform::InputEvent& e) { return unhandled_input(e); };
    _navigator->pause_screen = [this] {
        if (!_widgets->panel().is_visible()) return;
        _navigator->go<PauseScreen>(_navigator->current());
    };
    _started = true;
    _navigator->go<TitleScreen>();
}

void GameController::apply_settings(const model::Settings& settings) {
    _sound->set_sfx_level(settings.sfx);
    _sound->set_music_level(settings.music);
    // Widgets already on screen keep the context they were made with; the
    // stage and the menu button live for the whole run, so they follow at once.
    _view->set_reduced(settings.reduce_motion);
    _navigator->menu_button().set_context(_widgets->context());
}

bool GameController::unhandled_input(const platform::InputEvent& e) {
    using platform::InputEvent;
    if (!_started) return false;
    if (e.type == InputEvent::Type::back_request) {
        _navigator->back_requested();
        return true;
    }
    // The cancel action goes back or pauses; it never quits.
    if (e.type == InputEvent::Type::key_down && e.action == platform::Action::cancel) return _navigator->cancel();
    // The platform tells the keys 1 to 4 (by position or on the keypad,
    // without Ctrl, Alt or the system key) from the others.
    if (e.type != InputEvent::Type::key_down || e.repeat) return false;
    const int choice = platform::choice_of(e.action);
    if (choice < 0) return false;
    return _navigator->choose(choice);
}

widgets::ZigPanel& GameController::panel() const { return _widgets->panel(); }
ui::VBoxContainer& GameController::box() const { return _widgets->box(); }
widgets::ZigButton& GameController::menu_button() const { return _navigator->menu_button(); }
ui::Control* GameController::title_layer() const { return _widgets ? _widgets->title_layer() : nullptr; }
double GameController::text_scale() const { return _widgets->text_scale(); }
ScreenId GameController::screen() const { return _navigator->screen(); }
ScreenId GameController::accepting() const { return _navigator->accepting(); }

void GameController::mirror_trial(const model::TrialState& state) {
    _view->set_credit(static_cast<double>(state.credit));
    _view->set_win_threshold(_trial.win_threshold());
    if (model::is_cast_index(state.accused)) {
        _view->set_accused_col(model::ACCUSED[static_cast<std::size_t>(state.accused)].colour);
        _view->set_accused_look(model::look_of(state.accused));
    }
}

}  // namespace dolvere::screens
