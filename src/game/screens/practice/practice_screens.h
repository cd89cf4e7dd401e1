#pragma once

#include <string_view>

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

// The coaching line of `key` on a practice trial's screen; nothing outside the practice.
void coach(ScreenContext& ctx, std::string_view key);

// Starts the guided practice.
void start_practice(ScreenContext& ctx);

}  // namespace dolvere::screens
