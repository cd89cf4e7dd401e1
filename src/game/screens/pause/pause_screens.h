#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The pause menu over any screen that can be shown again, and what it
// opens: the rules summary, the settings, the credits and the reset of all
// progress, and the two confirmations that discard a stored trial. Each
// keeps the screen it goes back to.
// A menu over another screen: it goes back there, and is not paused itself.
class MenuScreen : public Screen {
public:
    explicit MenuScreen(ScreenPtr back) : _back(std::move(back)) {}
    ScreenPtr back(ScreenContext&) const override { return _back; }
    bool pausable() const override { return false; }

protected:
    ScreenPtr _back;
};

class PauseScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    ScreenId id() const override { return ScreenId::pause; }
    void build(ScreenContext& ctx) override;
};

class RulesScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    ScreenId id() const override { return ScreenId::rules; }
    void build(ScreenContext& ctx) override;
};

// The settings, applied at once and saved.
class SettingsScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    ScreenId id() const override { return ScreenId::settings; }
    void build(ScreenContext& ctx) override;
};

// The credits and the reset go back to the settings.
class CreditsScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    ScreenId id() const override { return ScreenId::credits; }
    void build(ScreenContext& ctx) override;
};

class ResetScreen : public MenuScreen {
public:
    using MenuScreen::MenuScreen;
    ScreenId id() const override { return ScreenId::reset; }
    void build(ScreenContext& ctx) override;
};

// Abandoning the running trial, or replacing the stored one by a new trial.
class ConfirmScreen : public Screen {
public:
    enum class Kind { abandon, new_trial };
    // `back` is the trial screen to go on with (abandon); the title screen when null.
    ConfirmScreen(Kind kind, ScreenPtr back) : _kind(kind), _back(std::move(back)) {}
    ScreenId id() const override { return ScreenId::confirm; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;
    bool pausable() const override { return false; }

private:
    static void abandon(ScreenContext& ctx);
    Kind _kind;
    ScreenPtr _back;
};

}  // namespace dolvere::screens
