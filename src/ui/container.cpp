/*
 * A change that affects layout marks the container dirty and hands it to the scene tree at most
 * once until sort_now() clears the mark. That pass first settles the container's own size against
 * its content, then lets sort_children() place the children, usually through layout_children() and
 * fit_child_in_rect(). A child's change also goes upward, because it can alter this container's
 * own minimum size.
 */
#include "ui/container.h"

#include <algorithm>
#include <cmath>

#include "ui/scene_tree.h"

namespace dolvere::ui {

Container::Container() { mouse_filter = MouseFilter::pass; }

void Container::queue_sort() {
    if (_sort_pending) return;
    _sort_pending = true;
    if (tree()) SceneTree::ContainerCalls::queue_sort(*tree(), *this);
}

void Container::sort_now() {
    _sort_pending = false;
    // A container that nobody lays out grows to fit its content; an anchored
    // one goes back to its anchored size once the content needs no more.
    if (!dynamic_cast<Container*>(parent_control())) {
        const Vec2 min = minimum_size();
        // With an anchored width of 200 and a minimum of 260 the width becomes 260, and returns to
        // 200 once the minimum drops. Without an anchor it starts from the current size, so it
        // never shrinks here.
        const Vec2 s = anchored_size().value_or(size());
        const Vec2 wanted{std::max(s.x, min.x), std::max(s.y, min.y)};
        if (wanted != size()) set_size(wanted);
        // set_size() reaches resized(), which sets the flag again, yet the sort below already uses
        // the new size.
        _sort_pending = false;
    }
    sort_children();
    queue_redraw();
}

void Container::fit_child_in_rect(Control& child, const Rect& cell) {
    const Vec2 min = child.minimum_size();
    Rect r = cell;
    auto place = [](const SizeFlags& flags, double cell_pos, double cell_len, double min_len, double& pos,
                    double& len) {
        if (flags.fill) {
            pos = cell_pos;
            len = cell_len;
            return;
        }
        // A minimum of 30 centred in a cell of 101 lands at offset 35, as the floor keeps half
        // pixels out.
        len = std::min(min_len, cell_len);
        switch (flags.shrink) {
            case SizeFlags::Shrink::begin: pos = cell_pos; break;
            case SizeFlags::Shrink::center: pos = cell_pos + std::floor((cell_len - len) / 2.0); break;
            case SizeFlags::Shrink::end: pos = cell_pos + cell_len - len; break;
        }
    };
    place(child.size_flags_horizontal(), cell.position.x, cell.size.x, min.x, r.position.x, r.size.x);
    place(child.size_flags_vertical(), cell.position.y, cell.size.y, min.y, r.position.y, r.size.y);
    child.clear_anchors();
    child.set_rect(r);
}

std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (const auto& child : children()) {
        auto* c = dynamic_cast<Control*>(child.get());
        if (c && c->is_visible() && !c->show_behind_parent && !c->has_full_rect_anchor()) out.push_back(c);
    }
    return out;
}

void Container::child_layout_changed(Control& /*child*/) {
    queue_sort();
    update_minimum_size();
}

void Container::resized() { queue_sort(); }

void Container::entered_tree() {
    Control::entered_tree();
    // A flag set outside a tree reached no queue, and queue_sort() would return early on it.
    if (_sort_pending && tree())
        SceneTree::ContainerCalls::queue_sort(*tree(), *this);
    else
        queue_sort();
}

}  // namespace dolvere::ui
