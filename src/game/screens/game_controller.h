#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/resources.h"
#include "game/model/calendar.h"
#include "game/model/content.h"
#include "game/model/save_file.h"
#include "game/model/settings.h"
#include "game/model/trial.h"
#include "game/screens/phase.h"
#include "game/screens/screen_callback.h"
#include "game/widgets/dialogue.h"
#include "platform/input_event.h"
#include "platform/services.h"
#include "ui/control.h"
#include "ui/weak.h"

namespace dolvere::ui {
class HBoxContainer;
class Label;
class ScrollArea;
class Tween;
class VBoxContainer;
}  // namespace dolvere::ui

namespace dolvere::widgets {
class HudScript;
class ZigButton;
class ZigPanel;
struct DialogueSettings;
}  // namespace dolvere::widgets

namespace dolvere::stage {
class TribunalView;
}

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::sound {
class GameSound;
}

namespace dolvere::screens {

// The root of every screen and the only owner of game state: the loaded
// content, the trial, the save, and where the player stands. Every screen is
// one of its functions: it clears the content list and fills it again, each
// button carrying the next screen as its action.
//
// The functions are grouped by file: the shell (this class's own .cpp), the
// timed transitions, the round screens, the cross-examination and verdict
// screens, the choice of a case and an accused, and the input.
//
// The road of one answer: a key (controller_input.cpp) or a click reaches a
// decision (round_screens.cpp), which passes the phase guard take_decision(),
// runs the rule step of model::Trial (which writes the checkpoint through
// on_checkpoint), then a timed transition (transitions.cpp) that hides the
// panel and, unless a newer one took over, builds the result screen.
class GameController : public ui::Control {
public:
    // `content` must outlive the controller. Start-up runs when it enters
    // the tree. The save goes through `file_ops` (tests inject faults).
    GameController(const model::Content& content, draw::Resources& drawing, platform::Services& services,
                   audio::Mixer& mixer, model::FileOps& file_ops = model::posix_file_ops());
    ~GameController() override;

    // Shell.
    void clear_box();
    ui::Label& label(const std::string& text, double size = 17.0, Color color = Color::from_hex(0xffffff),
                     ui::Node* parent = nullptr);
    widgets::ZigButton& button(const std::string& text, std::function<void()> cb, ui::Node* parent = nullptr,
                               double min_h = 46.0, Color col = Color::from_hex(0xff19d8));
    // A row of the list whose buttons share its width, `separation` units apart.
    ui::HBoxContainer& button_row(double separation);
    // button() into such a row, taking its share of the width.
    widgets::ZigButton& row_button(ui::Node& row, const std::string& text, std::function<void()> cb, double min_h,
                                   Color col);
    double text_scale() const;
    bool take_decision(Phase expected);
    // A full-window layer over everything, for the title screen to fill: the
    // panel hides under it and the next clear_box() removes it.
    ui::Control& open_title_layer();
    bool has_title_layer() const { return static_cast<bool>(_title_layer); }

    // The title screen and the tutorial (title_screens.cpp).
    void show_title();
    void enter_court();
    void show_tuto(int page);
    void end_tuto();
    ui::Control* title_layer() const { return _title_layer.get(); }

    // The case board and the accused selection (board_screens.cpp).
    void show_stories();
    void pick_story(int i, bool in_appeal = false);
    void show_select();

    // Resuming, abandoning and replacing a trial (resume_screens.cpp).
    bool can_resume() const;
    void resume_trial();
    void confirm_abandon(ScreenCallback back);
    void abandon_trial();
    void confirm_new_trial();
    void begin_new_trial();

    // The daily trial (daily_screens.cpp).
    std::string today() const { return model::today(local_date); }
    void show_daily();
    void start_daily();
    void copy_share(widgets::ZigButton& b);
    // The local calendar date; tests pin it.
    model::LocalDateSource local_date = model::system_local_date();

    // The practice trial (practice_screens.cpp).
    void coach(std::string_view key);
    void start_practice();
    void show_practice_end();

    // Honors and the gallery (honors_screens.cpp).
    void show_honors();
    void show_gallery();

    // Pause, rules, settings, credits and reset (pause_screens.cpp).
    void apply_settings();
    bool in_trial() const;
    void show_pause_menu();
    void show_pause_from(ScreenCallback back);
    void show_rules(ScreenCallback back);
    void show_settings(ScreenCallback back);
    void show_credits(ScreenCallback back);

    // Starts a trial of the current case and mode for cast index `accused`.
    void start_trial(int accused);

    // Round screens and their decisions.
    void next_round();
    void show_round();
    void show_truth_options(const std::string& note);
    void show_result(const std::string& msg, const model::Fact& f);
    void play_truth(const model::EvidencePiece& d);
    void judge_true();
    void play_confess();
    void play_lie();
    void continue_trial();

    // Cross-examination and verdict.
    void show_cross();
    void show_cross_item();
    void cross_maintain();
    void cross_avow();
    void show_cross_result();
    void show_verdict();
    void build_verdict(bool won);
    void show_trial_history();

    // Timed transitions: each hides the panel and runs `cb` when its time is
    // up, unless a newer transition started meanwhile.
    void flash_then(Color col, std::string text, model::Expression emo, std::function<void()> cb, double sound = 880.0);
    void card_then(std::string title, std::string sub, Color col, int pips, std::function<void()> cb);
    void fire_then(const model::Fact& f, bool ok, std::function<void()> cb);
    void impact(std::string_view tier);
    void hit_stop(double duration);

    // Input no control consumed, and the system back request.
    bool unhandled_input(const platform::InputEvent& event);
    void back_requested();
    Vec2 safe_inset() const;
    void show_pause();
    // The pause menu comes with the game's menus; until one is installed the
    // menu button stays hidden and the cancel action has nothing to open.
    std::function<void()> pause_screen;

    // What the game's screens and the tests read.
    model::Trial& trial() { return _trial; }
    const model::Trial& trial() const { return _trial; }
    model::SaveFile& save_file() { return _save; }
    const model::Settings& settings() const { return _settings; }
    Phase phase() const { return _phase; }
    int token() const { return _tok; }
    const ScreenCallback& resume_cb() const { return _resume_cb; }
    const ScreenCallback& cancel_cb() const { return _cancel_cb; }
    stage::TribunalView& view() const { return *_view; }
    sound::GameSound& sound() const { return *_sound; }
    widgets::ZigPanel& panel() const { return *_panel; }
    ui::VBoxContainer& box() const { return *_box; }
    widgets::ZigButton& menu_button() const { return *_menu_btn; }
    const std::string& eyes_who() const { return _eyes_who; }
    bool started() const { return _started; }
    // Reduced motion from the settings.
    bool reduced() const { return _settings.reduce_motion; }

protected:
    void entered_tree() override;
    void resized() override;

private:
    void start_up();
    void build_menu_button();
    void sync_menu_button();
    void scale_button_font(ui::Weak<widgets::ZigButton> b);
    void focus_first();
    void set_resume(ScreenId id, std::function<void()> fn);
    void set_cancel(ScreenId id, std::function<void()> fn);
    void hide_panel();
    void show_panel();
    // A new transition: the token grows, the back action goes, the panel hides.
    int begin_transition();
    // Runs cb after `seconds` of game time if `token` is still current.
    void after(double seconds, int token, std::function<void()> cb);
    void mirror_trial(const model::TrialState& state);

    void round_header(const model::Fact& f, model::Expression expr, bool typing, const std::string& note);
    void resolve(model::RoundOutcome outcome, const std::string& msg, Color col, model::Expression emo,
                 bool lie = false);
    void resolve_fx(model::RoundOutcome outcome, const std::string& msg, Color col, model::Expression emo, bool lie,
                    const model::Fact& f);
    bool accuser_eyes();
    void versus_clash(int tok);
    void set_backdrop_for_round();
    // What every band of a screen takes from the settings and the game.
    widgets::DialogueSettings dialogue_settings() const;
    // A scoreboard of the trial now, added to the list.
    widgets::HudScript& add_scoreboard();
    void beep(double frequency, double seconds);
    void whoosh();
    void music_mood(std::string_view mood);
    // What the bands of the screen being built take from the settings.
    widgets::DialogueSettings band_settings();
    void truth_options_hint();
    void verdict_buttons();
    void add_round_history(std::size_t i, const model::RoundEntry& entry);

    void cycle_setting(const char* key, const ScreenCallback& back);
    void toggle_setting(const char* key, bool absent, const ScreenCallback& back);
    void cycle_text(const ScreenCallback& back);
    void confirm_reset(const ScreenCallback& back);
    void do_reset();
    void story_row(int i);
    void board_mode_buttons(ui::Node& row);
    void daily_verdict_line();
    void daily_verdict_buttons();

    const model::Content& _content;
    draw::Resources& _drawing;
    platform::Services& _services;
    audio::Mixer& _mixer;
    model::SaveFile _save;
    model::Trial _trial;
    model::Settings _settings;

    sound::GameSound* _sound = nullptr;
    stage::TribunalView* _view = nullptr;
    widgets::ZigPanel* _panel = nullptr;
    ui::ScrollArea* _content_scroll = nullptr;
    ui::VBoxContainer* _box = nullptr;
    widgets::ZigButton* _menu_btn = nullptr;
    ui::Weak<ui::Control> _title_layer;
    ui::Weak<ui::Tween> _panel_tween;

    bool _started = false;
    bool _focus_done = false;
    ScreenCallback _resume_cb;
    ScreenCallback _cancel_cb;
    Phase _phase = Phase::menu;
    int _tok = 0;
    int _stop_id = 0;
    std::string _eyes_who;
    int _previous_best = -1;
};

}  // namespace dolvere::screens
