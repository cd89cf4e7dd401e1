#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::ui {
class Node;
}

namespace dolvere::screens {

// The hub between trials: the case board with each case's results and its
// appeal, the honors and the daily trial.
class BoardScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::stories; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;

private:
    static void story_row(ScreenContext& ctx, int n);
    static void mode_buttons(ScreenContext& ctx, ui::Node& row);
};

// The accused selection of one case, where a trial starts.
class SelectScreen : public Screen {
public:
    SelectScreen(int case_index, bool appeal) : _case(case_index), _appeal(appeal) {}
    ScreenId id() const override { return ScreenId::select; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;

private:
    int _case;
    bool _appeal;
};

}  // namespace dolvere::screens
