#pragma once

#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The honors list and the gallery of the twelve: pure views of the
// progress, reached from the case board.
class HonorsScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::honors; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;
};

class GalleryScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::gallery; }
    void build(ScreenContext& ctx) override;
    ScreenPtr back(ScreenContext& ctx) const override;
};

}  // namespace dolvere::screens
