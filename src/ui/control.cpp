/*
 * Geometry, visibility, focus and minimum size of a control are kept here, and each change is
 * passed on to whoever depends on it: the scene tree for painting and focus, the parent control
 * for layout, and anchored children for their rectangles. Parent lookups skip nodes that are not
 * controls, so plain nodes may sit between two controls. Minimum sizes are cached and computed on
 * demand; a change empties the caches at once, but the parent is told later, when the tree calls
 * flush_minimum_size().
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/scene_tree.h"

namespace dolvere::ui {

Control::Control() = default;
Control::~Control() = default;

Control* Control::parent_control() const {
    for (Node* n = parent(); n; n = n->parent())
        if (auto* c = dynamic_cast<Control*>(n)) return c;
    return nullptr;
}

// An explicit position ends anchoring even when it equals the current one, so a later resize of
// the parent no longer moves this control.
void Control::set_position(Vec2 p) {
    _anchor.reset();
    if (p == _position) return;
    _position = p;
    queue_redraw();
}

void Control::set_size(Vec2 s) {
    // An anchored size can come out negative: offsets of 30 and 30 in an area 50 wide give -10,
    // which is stored as 0.
    s = {std::max(0.0, s.x), std::max(0.0, s.y)};
    if (s == _size) return;
    _size = s;
    // The new size must be stored before this point, since the hook, the callback and the anchored
    // children below all read it.
    resized();
    if (on_resized) on_resized();
    for (const auto& child : children())
        if (auto* c = dynamic_cast<Control*>(child.get()); c && c->_anchor) c->apply_anchor();
    queue_redraw();
}

void Control::set_rect(const Rect& r) {
    set_position(r.position);
    set_size(r.size);
}

void Control::set_anchors_full_rect(FullRectAnchor offsets) {
    _anchor = offsets;
    apply_anchor();
}

void Control::clear_anchors() { _anchor.reset(); }

// The area is the nearest parent control's size, or the view's for a topmost control, so such a
// control outside a tree has no answer. An area 400 wide with left 10 and right 20 gives 370. The
// result is not clamped here.
std::optional<Vec2> Control::anchored_size() const {
    if (!_anchor) return std::nullopt;
    Vec2 area;
    if (const Control* p = parent_control())
        area = p->size();
    else if (tree())
        area = tree()->view_size();
    else
        return std::nullopt;
    const FullRectAnchor a = *_anchor;
    return Vec2(area.x - a.left - a.right, area.y - a.top - a.bottom);
}

void Control::apply_anchor() {
    const std::optional<Vec2> s = anchored_size();
    if (!s) return;
    const Vec2 p(_anchor->left, _anchor->top);
    if (p != _position) {
        // Written directly because set_position() would drop the anchor being applied.
        _position = p;
        queue_redraw();
    }
    set_size(*s);
}

void Control::set_pivot(Vec2 p) {
    if (p == _pivot) return;
    _pivot = p;
    turned();
}

void Control::set_rotation(double radians) {
    if (radians == _rotation) return;
    _rotation = radians;
    turned();
}

void Control::set_scale(Vec2 s) {
    if (s == _scale) return;
    _scale = s;
    turned();
}

// Handles a change of pivot, rotation or scale. A kept picture holds the control before its own
// transform, so turning it needs only a repaint, while a picture kept by an ancestor has the old
// placement drawn into it and forces a full redraw.
void Control::turned() {
    if (!tree()) return;
    // Its own kept picture still holds; one above it does not.
    for (const Node* n = this; n; n = n->parent()) {
        const auto* k = dynamic_cast<const Control*>(n);
        if (k && k->keep_picture && (k != this)) {
            tree()->queue_redraw();
            return;
        }
    }
    if (keep_picture) {
        tree()->queue_repaint();
    } else {
        tree()->queue_redraw();
    }
}

Transform Control::transform() const {
    // Scale and rotate about the pivot, then move to the position.
    Transform t = Transform::translation(_position + _pivot);
    if (_rotation != 0.0) t = t * Transform::rotation(_rotation);
    if (_scale != Vec2(1.0, 1.0)) t = t * Transform::scaling(_scale);
    // The rightmost factor acts first. With position 0, pivot (10, 10) and scale 2, the point (10,
    // 10) stays put and the corner (0, 0) moves to (-10, -10).
    return t * Transform::translation(-_pivot);
}

Transform Control::global_transform() const {
    const Control* p = parent_control();
    return p ? p->global_transform() * transform() : transform();
}

Vec2 Control::to_local(Vec2 view_point) const {
    const Transform t = global_transform();
    // A scale of zero has no inverse; the far-off point lies outside any ordinary rectangle.
    if (!t.invertible()) return {-1e300, -1e300};
    return t.inverse().apply(view_point);
}

// A linear map takes its extremes at the corners, so four points suffice even when turned: a 100
// by 20 control after a quarter turn has bounds 20 by 100.
Rect Control::global_bounds() const {
    const Transform t = global_transform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({_size.x, 0}), t.apply({0, _size.y}), t.apply(_size)};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

bool Control::has_point(Vec2 view_point) const {
    const Transform t = global_transform();
    if (!t.invertible()) return false;
    return Rect(Vec2(), _size).contains(t.inverse().apply(view_point));
}

// Each axis takes the larger value on its own: content of 80 by 20 with a custom minimum of 100 by
// 10 gives 100 by 20. The result stands until invalidate_minimum_size() empties the cache, so
// content changes must go through update_minimum_size().
Vec2 Control::minimum_size() const {
    if (!_minimum_cache) {
        const Vec2 content = content_minimum_size();
        _minimum_cache = Vec2(std::max(content.x, _custom_minimum.x), std::max(content.y, _custom_minimum.y));
    }
    return *_minimum_cache;
}

void Control::set_custom_minimum_size(Vec2 s) {
    if (s == _custom_minimum) return;
    _custom_minimum = s;
    update_minimum_size();
}

void Control::invalidate_minimum_size() { _minimum_cache.reset(); }

void Control::update_minimum_size() {
    invalidate_minimum_size();
    // Answers asked before the next layout are fresh all the way up. A cache
    // already empty means the ones above it are too (each filled one was
    // computed from its children's), so this walk stops early.
    for (Control* p = parent_control(); p && p->_minimum_cache; p = p->parent_control()) p->invalidate_minimum_size();
    queue_redraw();
    // Several changes before the flush share one request. Outside a tree nothing is queued, and
    // the flag stays clear so that a later call can still queue it.
    if (!_minimum_update_queued && tree()) {
        _minimum_update_queued = true;
        SceneTree::ControlCalls::queue_minimum_size_update(*tree(), *this);
    }
}

// Clearing the flag first lets the callback or the parent queue another update. A size equal to
// the last one reported stops here, which keeps changes that cancel out from disturbing the
// parent. Otherwise a parent container queues its own update in turn, so the news climbs one level
// per flush.
void Control::flush_minimum_size() {
    _minimum_update_queued = false;
    const Vec2 now = minimum_size();
    if (_told_minimum && *_told_minimum == now) return;
    _told_minimum = now;
    if (on_minimum_size_changed) on_minimum_size_changed();
    if (Control* p = parent_control()) p->child_layout_changed(*this);
}

void Control::set_size_flags_horizontal(const SizeFlags& flags) {
    if (flags == _size_flags_horizontal) return;
    _size_flags_horizontal = flags;
    if (Control* p = parent_control()) p->child_layout_changed(*this);
}

void Control::set_size_flags_vertical(const SizeFlags& flags) {
    if (flags == _size_flags_vertical) return;
    _size_flags_vertical = flags;
    if (Control* p = parent_control()) p->child_layout_changed(*this);
}

void Control::set_opacity(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == _opacity) return;
    _opacity = alpha;
    queue_redraw();
}

void Control::set_visible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // The flag is already false here, so when the tree asks is_visible_in_tree() it gets the new
    // answer.
    if (!visible && tree()) SceneTree::ControlCalls::control_hidden(*tree(), *this);
    visibility_changed();
    if (on_visibility_changed) on_visibility_changed();
    if (Control* p = parent_control()) p->child_layout_changed(*this);
    if (tree()) tree()->queue_redraw();
}

bool Control::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent())
        if (auto* c = dynamic_cast<const Control*>(n); c && !c->_visible) return false;
    return true;
}

void Control::grab_focus() {
    if (tree() && can_take_focus()) SceneTree::ControlCalls::set_focus(*tree(), this);
}

void Control::release_focus() {
    // has_focus() is true only inside a tree, which makes the dereference valid and leaves another
    // control's focus alone.
    if (has_focus()) SceneTree::ControlCalls::set_focus(*tree(), nullptr);
}

bool Control::has_focus() const { return tree() && tree()->focused() == this; }

bool Control::has_visible_focus() const { return has_focus() && tree()->focus_visible(); }

bool Control::can_take_focus() const {
    return focus_mode != FocusMode::none && is_inside_tree() && is_visible_in_tree() && is_usable();
}

void Control::queue_redraw() {
    if (tree()) tree()->queue_redraw();
}

// The tree receives the box around the transformed corners in view coordinates, so a turned
// control may repaint more than the given rectangle but not less.
void Control::queue_redraw_rect(const Rect& local_rect) {
    if (!tree()) return;
    const Transform t = global_transform();
    const Vec2 corners[4] = {t.apply(local_rect.position), t.apply(local_rect.position + Vec2(local_rect.size.x, 0)),
                             t.apply(local_rect.position + Vec2(0, local_rect.size.y)),
                             t.apply(local_rect.position + local_rect.size)};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    const Rect view_rect(lo, hi - lo);
    tree()->queue_redraw_rect(view_rect);
    // A kept picture above this control paints the rectangle again.
    for (Node* n = parent(); n; n = n->parent()) {
        auto* above = dynamic_cast<Control*>(n);
        // Pictures can be kept at several levels, so the walk goes on past the first one found.
        // One that is not valid has no parts to mark.
        if (!above || !above->keep_picture || !above->_kept.is_valid()) continue;
        // The view box is carried into the ancestor's own coordinates and boxed again, since that
        // ancestor may be turned as well.
        const Transform back = above->global_transform().inverse();
        Vec2 a = back.apply(view_rect.position), b = a;
        for (const Vec2 p : {Vec2(view_rect.right(), view_rect.top()), Vec2(view_rect.left(), view_rect.bottom()),
                             view_rect.end()}) {
            const Vec2 q = back.apply(p);
            a = {std::min(a.x, q.x), std::min(a.y, q.y)};
            b = {std::max(b.x, q.x), std::max(b.y, q.y)};
        }
        const Rect part(a, b - a);
        above->_kept.invalidate_parts(std::span<const Rect>(&part, 1));
    }
}

void Control::emit_focus_entered() {
    focus_entered();
    if (on_focus_entered) on_focus_entered();
    queue_redraw();
}

void Control::emit_focus_exited() {
    focus_exited();
    if (on_focus_exited) on_focus_exited();
    queue_redraw();
}

void Control::emit_pointer_entered() {
    pointer_entered();
    if (on_pointer_entered) on_pointer_entered();
}

void Control::emit_pointer_exited() {
    pointer_exited();
    if (on_pointer_exited) on_pointer_exited();
}

void Control::entered_tree() {
    // A topmost control is anchored to the view, whose size is known only once it is in the tree.
    apply_anchor();
    queue_redraw();
}

void Control::exiting_tree() {
    // A new parent hears of the size afresh; an update queued in this tree is dropped.
    _told_minimum.reset();
    _minimum_update_queued = false;
    queue_redraw();
}

void Control::child_added(Node& child) {
    if (auto* c = dynamic_cast<Control*>(&child)) {
        // The anchor is applied first, so the child has its anchored rectangle when the parent
        // reacts to it.
        c->apply_anchor();
        child_layout_changed(*c);
    }
}

void Control::child_removed(Node& child) {
    if (auto* c = dynamic_cast<Control*>(&child)) child_layout_changed(*c);
    queue_redraw();
}

void Control::child_moved() {
    // Order changes placement in containers and always the drawing order.
    for (const auto& child : children())
        if (auto* c = dynamic_cast<Control*>(child.get())) {
            // One call is enough: Container ignores which child it is given and sorts them all.
            child_layout_changed(*c);
            break;
        }
    queue_redraw();
}

}  // namespace dolvere::ui
