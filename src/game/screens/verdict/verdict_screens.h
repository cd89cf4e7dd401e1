#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::widgets {
class ZigButton;
}

namespace dolvere::screens {

// The verdict, once recorded: the jury's vote, the way the trial went, and
// where to go next; `previous_best` is the case's best credit before it.
class VerdictScreen : public Screen {
public:
    VerdictScreen(bool won, int previous_best) : _won(won), _previous_best(previous_best) {}
    ScreenId id() const override { return ScreenId::verdict; }
    void build(ScreenContext& ctx) override;

private:
    void buttons(ScreenContext& ctx) const;
    void daily_buttons(ScreenContext& ctx) const;
    bool _won;
    int _previous_best;
};

// Every decision of the trial, with its reasons and sources.
class HistoryScreen : public Screen {
public:
    HistoryScreen(bool won, int previous_best) : _won(won), _previous_best(previous_best) {}
    ScreenId id() const override { return ScreenId::history; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;

private:
    bool _won;
    int _previous_best;
};

// Copies the daily trial's share text; the button says whether it worked.
void copy_share(ScreenContext& ctx, widgets::ZigButton& b);

}  // namespace dolvere::screens
