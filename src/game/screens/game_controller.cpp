#include "game/screens/game_controller.h"

#include <cmath>
#include <vector>

#include "game/draw/game_theme.h"
#include "game/draw/palette.h"
#include "game/model/checkpoint.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/tween.h"

namespace dolvere::screens {

namespace {

// The panel leaves the stage visible around it.
// The panel leaves the jurors their sides of the stage (a portrait view has
// no room for them beside it) and the judge's bench above; its shadows
// reach down to just above the crowd.
constexpr ui::FullRectAnchor PANEL_INSET{150.0, 100.0, 150.0, 12.0};
constexpr ui::FullRectAnchor NARROW_PANEL_INSET{12.0, 100.0, 12.0, 12.0};
constexpr double NARROW_VIEW = 1000.0;

ui::FullRectAnchor panel_inset(Vec2 view) { return view.x < NARROW_VIEW ? NARROW_PANEL_INSET : PANEL_INSET; }
constexpr double PANEL_TILT = -0.025;
constexpr double PANEL_ZOOM = 0.97;
constexpr double PANEL_SETTLE_SECONDS = 0.22;
constexpr double BUTTON_STAGGER = 0.05;

// Every button under n, depth first: the child itself, then what it holds.
void collect_buttons(const ui::Node& n, std::vector<ui::Button*>& out) {
    for (const auto& child : n.children()) {
        if (auto* b = dynamic_cast<ui::Button*>(child.get())) out.push_back(b);
        collect_buttons(*child, out);
    }
}

int buttons_held(const ui::Node& host) {
    int count = 0;
    for (const auto& child : host.children()) {
        if (dynamic_cast<widgets::ZigButton*>(child.get()) != nullptr && !child->is_queued_for_free()) ++count;
    }
    return count;
}

}  // namespace

GameController::GameController(const model::Content& content, draw::Resources& drawing, platform::Services& services,
                               audio::Mixer& mixer, model::FileOps& file_ops)
    : _content(content),
      _drawing(drawing),
      _services(services),
      _mixer(mixer),
      _save(services.user_data_dir().string(), file_ops),
      _trial(content) {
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
    if (_panel) _panel->set_anchors_full_rect(panel_inset(size()));
}

void GameController::start_up() {
    // The content is loaded before the controller exists: a broken file never
    // gets this far, and nothing is written to the save.
    _save.load();
    apply_settings();

    draw::apply_game_theme(tree()->theme(), _drawing.fonts());
    // The buses come up and the music starts before anything is drawn.
    _sound = &add<sound::GameSound>(_mixer, _services.resource_dir());
    _sound->set_sfx_level(_settings.sfx);
    _sound->set_music_level(_settings.music);

    _trial.on_state_changed = [this](const model::TrialState& s) { mirror_trial(s); };
    _trial.on_checkpoint = [this](model::CheckpointScreen screen, std::string_view detail) {
        model::checkpoint(_save, _trial.state, screen, detail);
    };

    // The courtroom fills the window behind everything and never takes the pointer.
    _view = &add<stage::TribunalView>(stage::StageArt(_drawing));
    _view->set_anchors_full_rect();
    _view->mouse_filter = ui::MouseFilter::ignore;
    _view->set_reduced(reduced());

    _panel = &add<widgets::ZigPanel>();
    _panel->set_anchors_full_rect(panel_inset(size()));
    _panel->on_visibility_changed = [this] { sync_menu_button(); };
    _content_scroll = &_panel->add<ui::ScrollArea>();
    _content_scroll->follow_focus = true;
    _box = &_content_scroll->add<ui::VBoxContainer>();
    _box->set_separation(4.0);
    _box->set_size_flags_horizontal({.expand = true});
    _box->mouse_filter = ui::MouseFilter::pass;

    build_menu_button();
    tree()->on_unhandled_input = [this](const platform::InputEvent& e) { return unhandled_input(e); };
    pause_screen = [this] { show_pause_menu(); };
    _started = true;
    show_title();
}

void GameController::clear_box() {
    _phase = Phase::menu;
    _cancel_cb = {};
    if (_title_layer) {
        _title_layer->queue_free();
        _title_layer = {};
        _panel->show();
    }
    _content_scroll->scroll_to_top();

    if (_panel_tween) _panel_tween->stop();
    _panel_tween = {};
    _panel->set_rotation(0.0);
    _panel->set_scale(Vec2(1.0, 1.0));
    // Each new screen tilts in: the panel leans and shrinks a little and
    // settles back, so a change of screen reads as a page being laid down.
    if (!reduced() && _panel->is_visible()) {
        _panel->set_pivot(_panel->size() * 0.5);
        _panel->set_rotation(PANEL_TILT);
        _panel->set_scale(Vec2(PANEL_ZOOM, PANEL_ZOOM));
        ui::Tween& tween = _panel->create_tween();
        tween.set_parallel(true).set_ease(ui::Ease::expo_out);
        tween.tween_property(*_panel, &ui::Control::rotation, &ui::Control::set_rotation, 0.0, PANEL_SETTLE_SECONDS);
        tween.tween_property(*_panel, &ui::Control::scale, &ui::Control::set_scale, Vec2(1.0, 1.0),
                             PANEL_SETTLE_SECONDS);
        _panel_tween = ui::Weak<ui::Tween>(tween);
    }

    _box->free_children();
    _focus_done = false;
    _view->set_bg_key("tribunal");
    _view->stop_verdict();
    sync_menu_button();
}

ui::Control& GameController::open_title_layer() {
    if (_title_layer) _title_layer->queue_free();
    auto& layer = add<ui::Control>();
    layer.set_anchors_full_rect();
    layer.mouse_filter = ui::MouseFilter::ignore;
    _title_layer = ui::Weak<ui::Control>(layer);
    _panel->hide();
    sync_menu_button();
    return layer;
}

ui::Label& GameController::label(const std::string& text, double size, Color color, ui::Node* parent) {
    ui::Node& host = parent != nullptr ? *parent : *_box;
    auto& l = widgets::add_label(host, text, size, color, text_scale());
    l.mouse_filter = ui::MouseFilter::pass;
    return l;
}

widgets::DialogueSettings GameController::dialogue_settings() const {
    widgets::DialogueSettings settings;
    settings.reduce_motion = reduced();
    settings.text_scale = text_scale();
    settings.mixer = &_mixer;
    settings.fonts = &_drawing.fonts();
    settings.art = &_drawing.art();
    return settings;
}

widgets::HudScript& GameController::add_scoreboard() {
    const model::TrialState& s = _trial.state;
    auto& hud = _box->add<widgets::HudScript>();
    hud.reduced = reduced();
    hud.fonts = &_drawing.fonts();
    hud.credit = s.credit;
    hud.win = _trial.win_threshold();
    hud.confidence = s.confidence;
    hud.max_confidence = model::MAX_CONFIDENCE;
    hud.rounds = static_cast<int>(s.facts.size());
    return hud;
}

widgets::ZigButton& GameController::button(const std::string& text, std::function<void()> cb, ui::Node* parent,
                                           double min_h, Color col) {
    ui::Node& host = parent != nullptr ? *parent : *_box;
    const bool on_title = _title_layer && &host == _title_layer.get();
    auto& b = host.add<widgets::ZigButton>(text);
    b.art = &_drawing.art();
    b.reduced = reduced();
    b.base = col;
    b.set_custom_minimum_size(Vec2(0.0, min_h));
    b.on_pressed = std::move(cb);
    // The buttons of a screen, or of a row, come in one after another.
    if (!reduced()) b.appear_delay = BUTTON_STAGGER * (buttons_held(host) - 1);

    if (text_scale() != 1.0 && !on_title) {
        // Deferred, so it scales whatever size the caller sets after this call.
        ui::Weak<widgets::ZigButton> weak(b);
        tree()->call_deferred(b, [this, weak] { scale_button_font(weak); });
    }
    if (!_focus_done && !on_title) {
        _focus_done = true;
        tree()->call_deferred(*this, [this] { focus_first(); });
    }
    return b;
}

ui::HBoxContainer& GameController::button_row(double separation) {
    auto& row = _box->add<ui::HBoxContainer>();
    row.set_separation(separation);
    return row;
}

widgets::ZigButton& GameController::row_button(ui::Node& row, const std::string& text, std::function<void()> cb,
                                               double min_h, Color col) {
    auto& b = button(text, std::move(cb), &row, min_h, col);
    b.set_size_flags_horizontal({.expand = true});
    return b;
}

double GameController::text_scale() const {
    const auto i = static_cast<std::size_t>(std::clamp(_settings.text_size, 0, 1));
    return model::TEXT_SCALE[i];
}

void GameController::scale_button_font(ui::Weak<widgets::ZigButton> b) {
    if (!b) return;
    const double current = b->font_size() > 0.0 ? b->font_size() : widgets::ZigButton::FONT_SIZE;
    b->set_font_size(static_cast<double>(std::lround(current * text_scale())));
}

void GameController::focus_first() {
    std::vector<ui::Button*> buttons;
    collect_buttons(*_box, buttons);
    for (ui::Button* b : buttons) {
        if (b->is_usable() && b->is_visible_in_tree() && !b->is_queued_for_free()) {
            b->grab_focus();
            return;
        }
    }
}

bool GameController::take_decision(Phase expected) {
    if (_phase != expected || !_panel->is_visible()) return false;
    _phase = Phase::transition;
    return true;
}

void GameController::set_resume(ScreenId id, std::function<void()> fn) {
    _resume_cb = ScreenCallback(id, std::move(fn));
}

void GameController::set_cancel(ScreenId id, std::function<void()> fn) {
    _cancel_cb = ScreenCallback(id, std::move(fn));
}

void GameController::hide_panel() { _panel->hide(); }

void GameController::show_panel() { _panel->show(); }

void GameController::beep(double frequency, double seconds) { _sound->beep(frequency, seconds); }

void GameController::whoosh() { _sound->whoosh(); }

void GameController::music_mood(std::string_view mood) { _sound->music_mood(mood); }

widgets::DialogueSettings GameController::band_settings() {
    return {reduced(), text_scale(), &_mixer, &_drawing.fonts(), &_drawing.art()};
}

void GameController::mirror_trial(const model::TrialState& state) {
    _view->set_credit(static_cast<double>(state.credit));
    _view->set_win_threshold(_trial.win_threshold());
    if (model::is_cast_index(state.accused)) {
        _view->set_accused_col(model::ACCUSED[static_cast<std::size_t>(state.accused)].colour);
        _view->set_accused_look(model::look_of(state.accused));
    }
}

}  // namespace dolvere::screens
