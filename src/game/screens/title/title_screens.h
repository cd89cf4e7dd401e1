#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The title screen, laid out on its own full-window layer around the
// window's centre.
class TitleScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::title; }
    void build(ScreenContext& ctx) override;
    bool pausable() const override { return false; }
};

// One of the three pages of the tutorial.
class TutorialScreen : public Screen {
public:
    explicit TutorialScreen(int page) : _page(page) {}
    ScreenId id() const override { return ScreenId::tutorial; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;

private:
    int _page;
};

// The way into the court: the board once the tutorial was read, else the tutorial.
void enter_court(ScreenContext& ctx);
// The tutorial is read: it is remembered, and the board opens.
void end_tutorial(ScreenContext& ctx);

}  // namespace dolvere::screens
