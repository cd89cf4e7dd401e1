#pragma once

#include <memory>

#include "game/model/calendar.h"
#include "game/model/content.h"
#include "game/model/progress.h"
#include "game/model/save_file.h"
#include "game/model/settings.h"
#include "game/model/trial.h"
#include "game/screens/shell/screen.h"
#include "platform/input_event.h"
#include "platform/services.h"
#include "ui/control.h"

namespace dolvere::ui {
class VBoxContainer;
}

namespace dolvere::draw {
class Resources;
}

namespace dolvere::widgets {
class ZigButton;
class ZigPanel;
}  // namespace dolvere::widgets

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::screens {

class Navigator;
class Transitions;
class TrialDirector;
class WidgetFactory;

// The root of the game and the only owner of its state: the loaded content,
// the trial, the save with the progress and settings over it, and the
// services the screens get through their context (the stage, the sound, the
// widget factory, the navigator and the trial director). The screens
// themselves are classes of their own, one file per family.
class GameController : public ui::Control {
public:
    // `content` must outlive the controller. Start-up runs when it enters
    // the tree. The save goes through `file_ops` (tests inject faults); the
    // trial draws from `random`, else from the system's entropy.
    GameController(const model::Content& content, draw::Resources& drawing, platform::Services& services,
                   audio::Mixer& mixer, model::FileOps& file_ops = model::posix_file_ops(),
                   model::RandomSource random = {});
    ~GameController() override;

    // The local calendar date; tests pin it.
    model::LocalDateSource local_date = model::system_local_date();

    // Input no control consumed.
    bool unhandled_input(const platform::InputEvent& event);

    // What the tests, the tour and the benchmarks read, and reach.
    // The screens only read the trial; the tests and tools may set it up.
    model::Trial& trial() { return _trial; }
    const model::Trial& trial() const { return _trial; }
    model::SaveFile& save_file() { return _save; }
    model::Progress& progress() { return _progress; }
    const model::Settings& settings() const { return _progress.settings(); }
    ScreenContext& context() { return *_ctx; }
    Navigator& navigator() const { return *_navigator; }
    TrialDirector& director() const { return *_director; }
    Transitions& transitions() const { return *_transitions; }
    WidgetFactory& widgets() const { return *_widgets; }
    stage::TribunalView& view() const { return *_view; }
    sound::GameSound& sound() const { return *_sound; }
    widgets::ZigPanel& panel() const;
    ui::VBoxContainer& box() const;
    widgets::ZigButton& menu_button() const;
    ui::Control* title_layer() const;
    bool has_title_layer() const { return title_layer() != nullptr; }
    double text_scale() const;
    bool reduced() const { return settings().reduce_motion; }
    bool started() const { return _started; }
    // The screen shown, and the trial screen whose decision is awaited.
    ScreenId screen() const;
    ScreenId accepting() const;

protected:
    void entered_tree() override;
    void resized() override;

private:
    void start_up();
    void apply_settings(const model::Settings& settings);
    void mirror_trial(const model::TrialState& state);

    const model::Content& _content;
    draw::Resources& _drawing;
    platform::Services& _services;
    audio::Mixer& _mixer;
    model::SaveFile _save;
    model::Progress _progress;
    model::Trial _trial;

    sound::GameSound* _sound = nullptr;
    stage::TribunalView* _view = nullptr;
    std::unique_ptr<WidgetFactory> _widgets;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<Transitions> _transitions;
    std::unique_ptr<TrialDirector> _director;
    std::unique_ptr<ScreenContext> _ctx;
    bool _started = false;
};

}  // namespace dolvere::screens
