#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The daily trial: one draw of case, accused, prosecutor and rule per date,
// the same for every player, with its streak.
class DailyScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::daily; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;
};

// Starts the trial of today's draw (drawn again: a screen left open past
// midnight pleads the new date).
void start_daily(ScreenContext& ctx);

}  // namespace dolvere::screens
