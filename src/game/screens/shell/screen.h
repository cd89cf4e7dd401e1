#pragma once

#include <memory>
#include <string>

#include "game/model/calendar.h"
#include "game/model/content.h"

namespace dolvere::model {
class Progress;
class Trial;
}  // namespace dolvere::model

namespace dolvere::platform {
class Services;
}

namespace dolvere::stage {
class TribunalView;
}

namespace dolvere::sound {
class GameSound;
}

namespace dolvere::screens {

class Navigator;
class TrialDirector;
class WidgetFactory;

// Which screen stands on the panel. The trial screens among them are
// described once, with their checkpoint, in trial_screens.h.
enum class ScreenId {
    none,
    title,
    stories,
    select,
    daily,
    honors,
    gallery,
    tutorial,
    evidence,
    truth,
    result,
    cross,
    cross_result,
    verdict,
    history,
    practice_end,
    pause,
    rules,
    settings,
    credits,
    reset,
    confirm,
};

// The services a screen may use, and nothing else: it reads the trial and
// the progress, asks the director for every trial decision, sets the stage
// and the sound, builds its widgets through the factory and moves on
// through the navigator.
struct ScreenContext {
    const model::Content& content;
    const model::Trial& trial;
    model::Progress& progress;
    stage::TribunalView& stage;
    sound::GameSound& sound;
    WidgetFactory& widgets;
    Navigator& navigator;
    TrialDirector& director;
    platform::Services& services;
    const model::LocalDateSource& local_date;

    std::string today() const { return model::today(local_date); }
};

// One screen: it builds its widgets into the panel, says which answers it
// takes and where back goes. A screen object keeps only what it was opened
// with, so showing it again (after the pause) builds it again the same.
class Screen {
public:
    virtual ~Screen() = default;

    // Which screen this is, for the trial's table and for the tests; a new
    // screen that neither needs can keep `none`.
    virtual ScreenId id() const { return ScreenId::none; }
    virtual void build(ScreenContext& ctx) = 0;
    // The answer of the keys 1 to 4 (`index` 0 to 3); false when the screen
    // takes none, so the key goes on unhandled.
    virtual bool choose(ScreenContext& /*ctx*/, int /*index*/) { return false; }
    // Where the cancel action and the system back go; none: to the pause
    // menu when the screen can be paused, else nowhere.
    virtual std::shared_ptr<Screen> back(ScreenContext& /*ctx*/) const { return nullptr; }
    // Whether the pause menu may come over the screen and show it again.
    virtual bool pausable() const { return true; }
    // What a trial screen's checkpoint stores beside its name (the note of
    // the truth options, the message of the result).
    virtual std::string checkpoint_detail() const { return {}; }
};

using ScreenPtr = std::shared_ptr<Screen>;

}  // namespace dolvere::screens
