#pragma once

#include "game/model/practice_content.h"
#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The summary that ends the guided practice instead of a verdict.
class PracticeEndScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::practice_end; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;
    bool pausable() const override { return false; }
};

// The coaching line of a practice trial's screen, for its hook on `round`
// (from 0); nothing outside the practice.
void coach(ScreenContext& ctx, model::CoachHook hook, int round = 0);

// Starts the guided practice.
void start_practice(ScreenContext& ctx);

}  // namespace dolvere::screens
