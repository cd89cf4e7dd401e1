/*
 * Stacks the children in one shared rectangle, the control's size less its margins, and reports
 * the largest child width and height plus those margins as its own minimum.
 */
#include "ui/panel_container.h"

#include <algorithm>

namespace dolvere::ui {

void PanelContainer::set_content_margins(const Margins& m) {
    _margins = m;
    queue_sort();
    update_minimum_size();
}

Vec2 PanelContainer::content_minimum_size() const {
    Vec2 inner;
    for (const Control* c : layout_children()) {
        const Vec2 m = c->minimum_size();
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    return inner + Vec2(_margins.left + _margins.right, _margins.top + _margins.bottom);
}

void PanelContainer::sort_children() {
    // Clamped at zero: 10 wide with margins of 8 and 8 gives 0, not -6.
    const Rect inner(_margins.left, _margins.top, std::max(0.0, size().x - _margins.left - _margins.right),
                     std::max(0.0, size().y - _margins.top - _margins.bottom));
    for (Control* c : layout_children()) fit_child_in_rect(*c, inner);
}

}  // namespace dolvere::ui
