#pragma once

#include "ui/container.h"

namespace dolvere::ui {

struct Margins {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// Lays out its children, stacked, inside content margins. It draws nothing
// itself: a subclass's draw() or on_draw paints its frame.
class PanelContainer : public Container {
public:
    PanelContainer() = default;

    const Margins& content_margins() const { return _margins; }
    void set_content_margins(const Margins& m);

protected:
    Vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    Margins _margins;
};

}  // namespace dolvere::ui
