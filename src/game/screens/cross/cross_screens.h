#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// After the eighth round: one lie of the cross-examination after another,
// then the summary before the verdict.
class CrossItemScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::cross; }
    void build(ScreenContext& ctx) override;
    bool choose(ScreenContext& ctx, int index) override;
};

class CrossSummaryScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::cross_result; }
    void build(ScreenContext& ctx) override;
};

}  // namespace dolvere::screens
