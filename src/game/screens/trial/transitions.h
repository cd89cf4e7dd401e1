#pragma once

#include <functional>
#include <string>

#include "core/color.h"
#include "game/model/content.h"
#include "game/model/expression.h"

namespace dolvere::ui {
class Control;
}

namespace dolvere::platform {
class Services;
}

namespace dolvere::stage {
class TribunalView;
enum class ImpactTier;
}  // namespace dolvere::stage

namespace dolvere::sound {
class GameSound;
}

namespace dolvere::screens {

class Navigator;
class WidgetFactory;

// The timed transitions between screens. Each one takes a fresh value of the
// continuation token, hides the panel, starts an overlay on the stage and
// waits for it on a one-shot timer; when the wait is over it goes on only if
// no newer transition took the token meanwhile, so the newest always wins and
// a continuation never runs twice or late.
class Transitions {
public:
    Transitions(ui::Control& root, Navigator& navigator, stage::TribunalView& stage, sound::GameSound& sound,
                platform::Services& services, const WidgetFactory& widgets);

    // Eyes of `who` (a cast id, "juge" or "procureur") flash with the text.
    void flash(Color col, std::string text, model::Expression emo, std::string who, std::function<void()> cb,
               double sound = 880.0);
    void card(std::string title, std::string sub, Color col, int pips, std::function<void()> cb);
    // The claim flies at the screen and is shot: `hit` for a refutation.
    void shot(const std::string& claim, Color col, bool hit, std::function<void()> cb);
    // The face-off's clash, in the middle of its card, unless a newer
    // transition took over.
    void clash_later(double seconds);

    void impact(stage::ImpactTier tier);
    void hit_stop(double duration);

private:
    bool reduced() const;

    ui::Control* _root;
    Navigator* _navigator;
    stage::TribunalView* _stage;
    sound::GameSound* _sound;
    platform::Services* _services;
    const WidgetFactory* _widgets;
    int _stop_id = 0;
};

}  // namespace dolvere::screens
