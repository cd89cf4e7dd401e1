/*
 * Runs a tree of nodes frame by frame and routes input into it. advance() steps timers, then
 * nodes, runs deferred calls, deletes freed nodes, settles layout and refreshes hover last, so
 * that hit testing sees the new positions. Pointer events are hit-tested from the root and key
 * events start at the focused control; both climb through parent controls until one uses them.
 * Focus, hover and pointer grab are weak references, since a handler may remove the control they
 * name. Work queues are swapped out before they are run, so callbacks can queue more, and
 * next_wakeup() reads the same queues to say how long the next frame can wait.
 */
#include "ui/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "ui/container.h"
#include "ui/control.h"

namespace dolvere::ui {

using platform::Action;
using platform::InputEvent;

namespace {

// Deferred work that keeps queuing more deferred work would never let the
// frame end; after this many rounds the rest waits for the next frame.
constexpr int max_deferred_rounds = 16;
// Layout converges in a few rounds (a wrapped label's height follows its
// width); the cap only stops a layout that oscillates.
constexpr int max_layout_rounds = 64;

bool is_navigation(Action a) {
    switch (a) {
        case Action::focus_next:
        case Action::focus_prev:
        case Action::focus_left:
        case Action::focus_right:
        case Action::focus_up:
        case Action::focus_down: return true;
        default: return false;
    }
}

// Only the position is converted to the control's own space; the other fields are copied as they
// came.
InputEvent localised(const InputEvent& event, const Control& c) {
    InputEvent local = event;
    local.position = c.to_local(event.position);
    return local;
}

}  // namespace

SceneTree::SceneTree() : _root(std::make_unique<Node>()) {
    _root->name = "root";
    // Entering now gives the root its tree pointer, so add_child() on it sends a new child into
    // the tree at once.
    _root->propagate_enter(*this);
}

SceneTree::~SceneTree() {
    // The whole tree goes: nodes hear that they leave it, but nobody is told
    // about focus or hover ending on the way out.
    _focus.reset();
    _hover.reset();
    _pointer_grab.reset();
    // Exit runs before deletion, so exit callbacks see nodes that still exist. It also sets their
    // _tree to null, which keeps ~Node() from calling back into this tree.
    _root->propagate_exit();
    _root.reset();
    _freed.clear();
    _timers.clear();
}

void SceneTree::view_resized(const platform::ViewMetrics& metrics) {
    _view = metrics;
    // Controls at the top of the tree follow the view.
    std::vector<Node*> stack{_root.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // The walk passes through plain nodes and stops at the first control on each path; what
        // lies beneath that control is not visited here.
        if (auto* c = dynamic_cast<Control*>(n)) {
            if (c->parent_control() == nullptr) c->apply_anchor();
            continue;
        }
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    queue_redraw();
}

// A negative scale becomes 0, which freezes scaled time. next_wakeup() tests for 0 before it
// divides by the scale.
void SceneTree::set_time_scale(double scale) { _time_scale = std::max(0.0, scale); }

Timer& SceneTree::create_timer(double seconds, bool ignore_time_scale) {
    // Held by pointer, so the returned reference survives growth of the list. It ends when
    // step_timers() erases the timer, once that is no longer pending.
    _timers.push_back(std::make_unique<Timer>(seconds, ignore_time_scale));
    return *_timers.back();
}

void SceneTree::call_deferred(std::function<void()> fn) { _deferred.push_back({std::move(fn), {}, false}); }

void SceneTree::call_deferred(const Node& guard, std::function<void()> fn) {
    _deferred.push_back({std::move(fn), Weak<const Node>(guard), true});
}

// Runs in flush_layout() after the sorting rounds. A call queued by such a callback runs in the
// second pass, and one queued during the second pass waits for the next frame.
void SceneTree::call_after_layout(const Node& guard, std::function<void()> fn) {
    _after_layout.push_back({std::move(fn), Weak<const Node>(guard), true});
}

void SceneTree::queue_sort(Container& container) { _dirty_containers.emplace_back(container); }

void SceneTree::queue_minimum_size_update(Control& control) {
    _minimum_updates.emplace_back(control);
    queue_redraw();
}

void SceneTree::flush_minimum_sizes() {
    // A child's news can change its parent's minimum in turn, which queues
    // the parent: rounds until no size changes any more.
    for (int round = 0; round < max_layout_rounds && !_minimum_updates.empty(); ++round) {
        std::vector<Weak<Control>> batch;
        // Updates queued while this batch is handled land in the emptied list and are taken in the
        // next round.
        batch.swap(_minimum_updates);
        std::vector<Control*> live;
        for (auto& w : batch)
            if (Control* c = w.get(); c && c->tree() == this && c->_minimum_update_queued) live.push_back(c);
        // Deepest first: a child at depth 3 is flushed before its parent at depth 2, so the
        // parent's flush can take in the news of its children.
        std::sort(live.begin(), live.end(), [](Control* a, Control* b) { return a->depth() > b->depth(); });
        live.erase(std::unique(live.begin(), live.end()), live.end());
        std::vector<Weak<Control>> keep(live.begin(), live.end());
        // Looked up and checked again, so a control that an earlier flush freed, detached or
        // already settled is passed over.
        for (auto& w : keep)
            if (Control* c = w.get(); c && c->tree() == this && c->_minimum_update_queued) c->flush_minimum_size();
    }
}

// Takes over a node that queue_free() has already detached. The object lives on until
// delete_freed(), so a callback still running on it can return.
void SceneTree::adopt_freed(std::unique_ptr<Node> node) {
    if (node) _freed.push_back(std::move(node));
    queue_redraw();
}

void SceneTree::node_exiting(Node& node) {
    auto* c = dynamic_cast<Control*>(&node);
    if (!c) return;
    // propagate_exit() clears _tree only after this call, so the focus handlers still find the
    // control inside its tree.
    if (_focus == c) set_focus(nullptr);
    if (_hover == c) {
        // Cleared before the signal, so a handler that asks for the hovered control does not get
        // the one that is leaving.
        _hover.reset();
        c->emit_pointer_exited();
    }
    if (_pointer_grab == c) _pointer_grab.reset();
}

// Focus or a grab held anywhere below the hidden control ends too, hence the ancestor tests. The
// grab is cleared before pointer_cancelled(), so the handler already sees it gone.
void SceneTree::control_hidden(Control& control) {
    if (Control* f = focused(); f && (f == &control || control.is_ancestor_of(*f))) set_focus(nullptr);
    if (Control* g = _pointer_grab.get(); g && (g == &control || control.is_ancestor_of(*g))) {
        _pointer_grab.reset();
        g->pointer_cancelled();
    }
}

// ---------------------------------------------------------------- input

void SceneTree::handle_event(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::pointer_motion:
        case InputEvent::Type::pointer_down:
        case InputEvent::Type::pointer_up:
        case InputEvent::Type::wheel: route_pointer(event); break;
        case InputEvent::Type::pointer_left:
            // With this left true, the next refresh_hover() would hover whatever lies at the last
            // known position.
            _pointer_inside = false;
            update_hover(nullptr);
            break;
        case InputEvent::Type::key_down:
        case InputEvent::Type::key_up: route_key(event); break;
        case InputEvent::Type::back_request:
            if (on_unhandled_input) on_unhandled_input(event);
            break;
        case InputEvent::Type::close_request:
            // Quitting is the default: it happens when no handler is set or the handler returns
            // false.
            if (!(on_unhandled_input && on_unhandled_input(event))) quit();
            break;
    }
}

// Finds the frontmost control at a view point by carrying the combined transform down the tree and
// testing the point in each control's own space. An invisible control, or one whose transform has
// no inverse, rules out its whole subtree; a plain node just passes its parent's transform on.
Control* SceneTree::hit(Node& node, const Transform& parent_to_view, Vec2 point) const {
    auto* c = dynamic_cast<Control*>(&node);
    Transform to_view = parent_to_view;
    bool inside = false;
    if (c) {
        if (!c->is_visible()) return nullptr;
        to_view = parent_to_view * c->transform();
        if (!to_view.invertible()) return nullptr;
        inside = Rect(Vec2(), c->size()).contains(to_view.inverse().apply(point));
        // Children may reach outside an unclipped control and still be hit there, so a miss ends
        // the search only when contents are clipped.
        if (c->clip_contents && !inside) return nullptr;
    }
    const auto& kids = node.children();
    // Front to back: children over the control, then the control, then the
    // children drawn behind it.
    for (std::size_t i = kids.size(); i-- > 0;) {
        auto* k = dynamic_cast<Control*>(kids[i].get());
        if (k && k->show_behind_parent) continue;
        if (Control* found = hit(*kids[i], to_view, point)) return found;
    }
    // A control that ignores the mouse is passed over itself, yet its children have been tried by
    // now and can still be hit.
    if (c && inside && c->mouse_filter != MouseFilter::ignore) return c;
    for (std::size_t i = kids.size(); i-- > 0;) {
        auto* k = dynamic_cast<Control*>(kids[i].get());
        if (!k || !k->show_behind_parent) continue;
        if (Control* found = hit(*kids[i], to_view, point)) return found;
    }
    return nullptr;
}

Control* SceneTree::control_at(Vec2 view_point) const { return hit(*_root, Transform::identity(), view_point); }

// Offers the event to the target and then to its parent controls, and returns the one that used
// it, or null. An ignoring control is skipped, not a barrier. Take a label that ignores, in a
// button that stops, in a panel: the button is asked first, and if it declines, the panel is asked
// only with bubble_all.
Control* SceneTree::dispatch_pointer(Control* target, const InputEvent& event, bool bubble_all) {
    for (Control* c = target; c;) {
        if (c->mouse_filter != MouseFilter::ignore) {
            if (c->gui_input(localised(event, *c))) return c;
            if (!bubble_all && c->mouse_filter == MouseFilter::stop) return nullptr;
        }
        c = c->parent_control();
    }
    return nullptr;
}

// Lets the ancestors of a control claim the pointer before the control gets the event. The chain
// is gathered from the inside out and asked in reverse: for a button in a list in a scroller, the
// scroller is asked first, then the list. The links are weak because an intercept handler may free
// others in the chain.
bool SceneTree::run_intercepts(Control& below, const InputEvent& event) {
    std::vector<Weak<Control>> chain;
    for (Control* a = below.parent_control(); a; a = a->parent_control()) chain.emplace_back(*a);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Control* a = it->get();
        if (!a || !a->is_inside_tree()) continue;
        if (!a->intercept_pointer(localised(event, *a))) continue;
        // The ancestor takes the pointer: the press below ends without effect.
        if (Control* g = _pointer_grab.get(); g && g != a) g->pointer_cancelled();
        // Later motion and the release now go to this ancestor, and from then on only the controls
        // above it are asked to intercept.
        _pointer_grab = Weak<Control>(*a);
        a->gui_input(localised(event, *a));
        return true;
    }
    return false;
}

void SceneTree::route_pointer(const InputEvent& event) {
    // Kept for refresh_hover(), which tests the same point again after layout.
    _pointer = event.position;
    _pointer_inside = true;
    _pointer_is_touch = event.touch;
    Control* under = control_at(event.position);

    switch (event.type) {
        case InputEvent::Type::pointer_motion: {
            // A mouse hovers at any time, a touch only while the finger is down.
            if (!event.touch || _pointer_down) update_hover(under);
            // While a grab is held, motion goes to its holder even when the pointer is over
            // another control, so a drag can leave the control's bounds.
            if (Control* g = _pointer_grab.get()) {
                if (!run_intercepts(*g, event))
                    if (Control* still = _pointer_grab.get()) still->gui_input(localised(event, *still));
            } else {
                dispatch_pointer(under, event, false);
            }
            break;
        }
        case InputEvent::Type::pointer_down: {
            _pointer_down = true;
            // A press starts the tooltip delay over.
            _hover_time = 0.0;
            update_hover(under);
            // The old grab goes before the ancestors are asked, so an intercept of this press
            // cancels nobody on account of an earlier one.
            _pointer_grab.reset();
            if (!under) break;
            if (run_intercepts(*under, event)) break;
            if (Control* user = dispatch_pointer(under, event, false)) {
                Weak<Control> keep(*user);
                _pointer_grab = keep;
                // Focus comes after the grab because its handlers may remove the control;
                // node_exiting() then finds the grab and clears it.
                if (user->focus_mode != FocusMode::none && user->can_take_focus()) set_focus(user);
            }
            break;
        }
        case InputEvent::Type::pointer_up: {
            _pointer_down = false;
            if (Control* g = _pointer_grab.get()) {
                run_intercepts(*g, event);
                if (Control* still = _pointer_grab.get()) still->gui_input(localised(event, *still));
                _pointer_grab.reset();
            } else {
                dispatch_pointer(under, event, false);
            }
            // A finger that lifts hovers nothing.
            if (event.touch) update_hover(nullptr);
            break;
        }
        case InputEvent::Type::wheel:
            // The wheel goes up to whatever scrolls, whatever the filters.
            dispatch_pointer(under, event, true);
            break;
        default: break;
    }
}

void SceneTree::update_hover(Control* now) {
    Control* before = _hover.get();
    if (now == before) return;
    // Must be read before _hover and _hover_time change, as the answer depends on both.
    const bool tooltip_was_shown = tooltip_shown();
    _hover = Weak<Control>(now);
    _hover_time = 0.0;
    if (before) before->emit_pointer_exited();
    // Read back from the weak reference, since the exit handler may have freed the control that
    // was to be entered.
    if (Control* h = _hover.get()) h->emit_pointer_entered();
    if (tooltip_was_shown) queue_redraw();
}

// Layout can move controls beneath a pointer that stays still. During a grab, or after a touch,
// hover is left as it is.
void SceneTree::refresh_hover() {
    if (!_pointer_inside || _pointer_is_touch || _pointer_grab) return;
    update_hover(control_at(_pointer));
}

bool SceneTree::tooltip_shown() const {
    const Control* h = _hover.get();
    // At exactly the delay the tooltip counts as shown, and next_wakeup(), which tests for less
    // than the delay, has nothing left to wait for.
    return h && !h->tooltip.empty() && !_pointer_down && _hover_time >= _theme.tooltip_delay;
}

void SceneTree::route_key(const InputEvent& event) {
    bool used = false;
    for (Control* c = focused(); c && !used; c = c->parent_control()) used = c->gui_input(event);
    // Navigation is tried only after the focused control and its ancestors decline, and on
    // key_down alone, so the release does not move focus a second time. If there is nowhere to go,
    // the key still reaches on_unhandled_input.
    if (!used && event.type == InputEvent::Type::key_down && is_navigation(event.action))
        used = move_focus(event.action);
    if (!used && on_unhandled_input) on_unhandled_input(event);
}

// ---------------------------------------------------------------- focus

Control* SceneTree::focused() const { return _focus.get(); }
Control* SceneTree::hovered() const { return _hover.get(); }

// Null clears the focus. The new value is stored before any signal, so handlers that ask see the
// new state.
void SceneTree::set_focus(Control* control) {
    if (control && (!control->is_inside_tree() || control->tree() != this)) {
        report_misuse("set_focus");
        return;
    }
    Control* before = _focus.get();
    if (control == before) return;
    _focus = Weak<Control>(control);
    if (before) before->emit_focus_exited();
    // The exit handler may have moved focus elsewhere or freed the new control; in that case the
    // entered signal is not sent for it.
    if (Control* now = _focus.get(); now && now == control) {
        now->emit_focus_entered();
        for (Control* a = now->parent_control(); a; a = a->parent_control()) a->descendant_focused(*now);
    }
}

bool SceneTree::move_focus(Action action) {
    // Every control keyboard navigation may reach, in tree order.
    std::vector<Control*> order;
    std::vector<Node*> stack{_root.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        auto* c = dynamic_cast<Control*>(n);
        // Skips the children as well, since they have not been pushed yet.
        if (c && !c->is_visible()) continue;
        if (c && c->focus_mode == FocusMode::all && c->is_usable()) order.push_back(c);
        const auto& kids = n->children();
        // Pushed last to first, so the first child is popped first and the order matches the tree.
        for (std::size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i].get());
    }
    if (order.empty()) return false;
    Control* current = focused();
    const auto at = std::find(order.begin(), order.end(), current);

    if (action == Action::focus_next || action == Action::focus_prev) {
        Control* next;
        if (at == order.end()) {
            next = action == Action::focus_next ? order.front() : order.back();
        } else {
            const std::size_t i = static_cast<std::size_t>(at - order.begin());
            const std::size_t n = order.size();
            // Wraps at both ends. Adding n first keeps the unsigned index from going below zero:
            // with 3 controls, going back from 0 gives (0 + 3 - 1) % 3 = 2.
            next = order[action == Action::focus_next ? (i + 1) % n : (i + n - 1) % n];
        }
        set_focus(next);
        return true;
    }

    // Also covers a focused control that is not in the navigation order, for example one whose
    // focus_mode is not all.
    if (at == order.end()) {
        set_focus(order.front());
        return true;
    }
    Vec2 dir;
    switch (action) {
        case Action::focus_left: dir = {-1, 0}; break;
        case Action::focus_right: dir = {1, 0}; break;
        case Action::focus_up: dir = {0, -1}; break;
        default: dir = {0, 1}; break;
    }
    // By geometry: the nearest control ahead in that direction, counting a
    // sideways offset twice so neighbours in line win over diagonal ones.
    const Vec2 from = current->global_bounds().center();
    Control* best = nullptr;
    double best_score = 0.0;
    for (Control* c : order) {
        if (c == current) continue;
        const Vec2 d = c->global_bounds().center() - from;
        const double ahead = d.x * dir.x + d.y * dir.y;
        if (ahead <= 0.5) continue;
        // Going right, an offset of (100, 10) is 100 ahead and 10 sideways and scores 120, while
        // (60, 40) scores 60 + 80 = 140. The first wins although the second is nearer.
        const double sideways = std::abs(d.x * dir.y - d.y * dir.x);
        const double score = ahead + 2.0 * sideways;
        // Strictly less, so on equal scores the control earlier in tree order is kept.
        if (!best || score < best_score) {
            best = c;
            best_score = score;
        }
    }
    if (!best) return false;
    set_focus(best);
    return true;
}

// ---------------------------------------------------------------- frame

void SceneTree::advance(double real_seconds) {
    const double real_dt = std::max(0.0, real_seconds);
    const double scaled_dt = real_dt * _time_scale;

    step_timers(scaled_dt, real_dt);
    step_nodes(scaled_dt, real_dt);
    run_deferred();
    delete_freed();
    flush_layout();
    refresh_hover();

    if (_hover && !_hover->tooltip.empty()) {
        const bool before = tooltip_shown();
        // Counted in real time, so the tooltip still appears when the time scale is 0.
        _hover_time += real_dt;
        if (tooltip_shown() != before) queue_redraw();
    }
}

void SceneTree::step_timers(double scaled_dt, double real_dt) {
    // Only the timers that existed when the step began: one created by a
    // timeout starts counting next frame.
    const std::size_t count = _timers.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_timers[i]->step(scaled_dt, real_dt)) _timers[i]->fire();
    // Erased after the loop, so the indexes hold while timeout handlers run.
    std::erase_if(_timers, [](const auto& t) { return !t->is_pending(); });
}

// Takes a list of the whole tree first, parents before children, and then steps it. A node added
// by a callback is not in the list and gets its first step next frame.
void SceneTree::step_nodes(double scaled_dt, double real_dt) {
    _walk.clear();
    std::vector<Node*> stack{_root.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        _walk.emplace_back(*n);
        const auto& kids = n->children();
        for (std::size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i].get());
    }
    // A callback may free or move nodes: each one is checked before its turn.
    for (const Weak<Node>& w : _walk) {
        Node* n = w.get();
        if (!n || n->tree() != this) continue;
        n->step_tweens(scaled_dt, real_dt);
        // Asked after the tweens, whose callbacks may have switched processing off or taken the
        // node out of the tree.
        if (n->is_processing() && n->tree() == this) n->update(scaled_dt);
    }
    _walk.clear();
}

void SceneTree::run_deferred() {
    for (int round = 0; round < max_deferred_rounds && !_deferred.empty(); ++round) {
        std::vector<Deferred> batch;
        // A deferred call may queue another, which would grow the list being walked; swapped out,
        // the new one waits for the next round.
        batch.swap(_deferred);
        for (Deferred& d : batch)
            if (!d.skipped()) d.fn();
    }
}

void SceneTree::delete_freed() {
    while (!_freed.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(_freed);
        // Destructors run here and may hand over more nodes through adopt_freed(). Those go into
        // the emptied _freed, and the outer loop picks them up.
        batch.clear();
    }
}

void SceneTree::flush_layout() {
    // The second pass settles what the after-layout callbacks of the first one changed. Changes
    // made by the callbacks of the second stay queued, and next_wakeup() then returns 0.
    for (int pass = 0; pass < 2; ++pass) {
        for (int round = 0; round < max_layout_rounds && (!_dirty_containers.empty() || !_minimum_updates.empty());
             ++round) {
            // Minimum sizes come first, because containers read them when they lay out their
            // children.
            flush_minimum_sizes();
            std::vector<Weak<Container>> batch;
            batch.swap(_dirty_containers);
            // Parents first: their layout sets the sizes their children lay out in.
            std::vector<Container*> live;
            for (auto& w : batch)
                if (Container* c = w.get(); c && c->tree() == this && c->is_sort_pending()) live.push_back(c);
            std::sort(live.begin(), live.end(), [](Container* a, Container* b) { return a->depth() < b->depth(); });
            live.erase(std::unique(live.begin(), live.end()), live.end());
            std::vector<Weak<Container>> keep(live.begin(), live.end());
            for (auto& w : keep)
                if (Container* c = w.get(); c && c->tree() == this && c->is_sort_pending()) c->sort_now();
        }
        if (_after_layout.empty()) break;
        std::vector<Deferred> after;
        after.swap(_after_layout);
        for (Deferred& d : after)
            if (!d.skipped()) d.fn();
    }
}

// Looks at every node until it finds a running tween. Hidden controls count too, as step_nodes()
// steps their tweens as well.
bool SceneTree::animations_running() const {
    std::vector<const Node*> stack{_root.get()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n->has_running_tweens()) return true;
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    return false;
}

// Zero asks for a frame at once, a positive value is the real seconds until a timer or tooltip is
// due, and an empty result means that nothing here needs a frame.
std::optional<double> SceneTree::next_wakeup() const {
    if (!_deferred.empty() || !_freed.empty() || !_dirty_containers.empty() || !_minimum_updates.empty() ||
        !_after_layout.empty() || _processing_count > 0 || animations_running())
        return 0.0;
    std::optional<double> soonest;
    auto consider = [&](double seconds) {
        if (!soonest || seconds < *soonest) soonest = std::max(0.0, seconds);
    };
    for (const auto& t : _timers) {
        if (!t->is_pending()) continue;
        // Scaled time is turned into real time: 3 seconds left at a scale of 0.5 take 6. At a
        // scale of 0 the timer would never run out, so it is left out.
        if (t->ignores_time_scale())
            consider(t->time_left());
        else if (_time_scale > 0.0)
            consider(t->time_left() / _time_scale);
    }
    if (const Control* h = _hover.get();
        h && !h->tooltip.empty() && !_pointer_down && _hover_time < _theme.tooltip_delay)
        consider(_theme.tooltip_delay - _hover_time);
    return soonest;
}

}  // namespace dolvere::ui
