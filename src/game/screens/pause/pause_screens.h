#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The pause menu over any screen that can be shown again, and what it
// opens: the rules summary, the settings, the credits and the reset of all
// progress, and the two confirmations that discard a stored trial. Each
// keeps the screen it goes back to.
class PauseScreen : public Screen {
public:
    explicit PauseScreen(ScreenPtr back) : _back(std::move(back)) {}
    ScreenId id() const override { return ScreenId::pause; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext&) const override { return _back; }
    bool pausable() const override { return false; }

private:
    ScreenPtr _back;
};

class RulesScreen : public Screen {
public:
    explicit RulesScreen(ScreenPtr back) : _back(std::move(back)) {}
    ScreenId id() const override { return ScreenId::rules; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext&) const override { return _back; }
    bool pausable() const override { return false; }

private:
    ScreenPtr _back;
};

// The settings, applied at once and saved.
class SettingsScreen : public Screen {
public:
    explicit SettingsScreen(ScreenPtr back) : _back(std::move(back)) {}
    ScreenId id() const override { return ScreenId::settings; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext&) const override { return _back; }
    bool pausable() const override { return false; }

private:
    ScreenPtr _back;
};

class CreditsScreen : public Screen {
public:
    explicit CreditsScreen(ScreenPtr settings) : _settings(std::move(settings)) {}
    ScreenId id() const override { return ScreenId::credits; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext&) const override { return _settings; }
    bool pausable() const override { return false; }

private:
    ScreenPtr _settings;
};

class ResetScreen : public Screen {
public:
    explicit ResetScreen(ScreenPtr settings) : _settings(std::move(settings)) {}
    ScreenId id() const override { return ScreenId::reset; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext&) const override { return _settings; }
    bool pausable() const override { return false; }

private:
    ScreenPtr _settings;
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
