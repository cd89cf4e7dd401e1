#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "ui/node.h"
#include "ui/text/text_layout.h"
#include "ui/theme.h"
#include "ui/timer.h"
#include "ui/weak.h"

namespace dolvere::ui {

class Canvas;
class Container;
class Control;

// Runs the frame for the platform. In advance(): events already routed by
// handle_event(); dt = real seconds x time scale; timers, tweens and node
// updates; deferred calls; frees; layout of dirty containers. paint() draws
// the tree back to front when something asked for it.
class SceneTree final : public platform::Application {
public:
    SceneTree();
    ~SceneTree() override;
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The root is a plain node; controls under it with a full-rect anchor
    // follow the view's size.
    Node& root() { return *_root; }

    // platform::Application
    void view_resized(const platform::ViewMetrics& metrics) override;
    void handle_event(const platform::InputEvent& event) override;
    void advance(double real_seconds) override;
    bool needs_redraw() const override { return _redraw_requested; }
    void paint(platform::PixelFrame& frame) override;
    std::optional<std::vector<platform::PixelRect>> painted_region() const override { return _painted_region; }
    std::optional<double> next_wakeup() const override;
    bool quit_requested() const override { return _quit; }

    void quit() { _quit = true; }
    Vec2 view_size() const { return _view.size; }
    const platform::ViewMetrics& view() const { return _view; }

    // The global time scale (hit stops slow it); timers and tweens that
    // ignore it use the real time.
    double time_scale() const { return _time_scale; }
    void set_time_scale(double scale);

    Theme& theme() { return _theme; }
    const Theme& theme() const { return _theme; }

    Timer& create_timer(double seconds, bool ignore_time_scale = false);
    // Runs at the end of the current frame's work (after updates, before
    // frees and layout); skipped when `guard` was freed by then.
    void call_deferred(std::function<void()> fn);
    void call_deferred(const Node& guard, std::function<void()> fn);

    // Lays out every container that asked for it, until nothing changes.
    void flush_layout();
    // Paints the tree on a canvas whose frame is the view (tests, layers).
    void paint_on(Canvas& canvas);
    // The next frame repaints everything.
    void queue_redraw() {
        _redraw_requested = true;
        _damage_all = true;
        ++_whole_redraws;
    }
    // The next frame repaints at least this rectangle of the view; a frame
    // whose only requests are rectangles repaints and uploads only them.
    void queue_redraw_rect(const Rect& view_rect);

    // Focus.
    Control* focused() const;
    // Moves the focus as a navigation action would; false when it cannot.
    bool move_focus(platform::Action action);
    Control* hovered() const;
    // Whether the focused control shows that it has the focus. A key or a
    // controller button shows it; moving or pressing the pointer hides it,
    // so the pointer's hover is the only highlight while the pointer is used
    // (and the focus the only one while the keys are).
    bool focus_visible() const { return _focus_visible; }
    // The control whose tooltip shows now, and where its box lies in the
    // view; null and an empty rect when none shows.
    const Control* tooltip_control() const;
    Rect tooltip_rect() const;
    // The top-most control that takes pointer input at a view point.
    Control* control_at(Vec2 view_point) const;

    // Input no control consumed (keys the focused control did not use, and
    // actions that moved no focus). Returns true when it used the event.
    std::function<bool(const platform::InputEvent&)> on_unhandled_input;

    // What the toolkit's own classes tell the tree, each only what it needs;
    // game code never does. (A nested class may call the tree's private part.)
    class NodeCalls {
        friend class Node;
        static void processing_changed(SceneTree& tree, bool enabled) { tree.processing_changed(enabled); }
        static void adopt_freed(SceneTree& tree, std::unique_ptr<Node> node) { tree.adopt_freed(std::move(node)); }
        static void node_exiting(SceneTree& tree, Node& node) { tree.node_exiting(node); }
    };
    class ControlCalls {
        friend class Control;
        static void set_focus(SceneTree& tree, Control* control) { tree.set_focus(control); }
        static void queue_minimum_size_update(SceneTree& tree, Control& control) {
            tree.queue_minimum_size_update(control);
        }
        static void control_hidden(SceneTree& tree, Control& control) { tree.control_hidden(control); }
    };
    class ContainerCalls {
        friend class Container;
        static void queue_sort(SceneTree& tree, Container& container) { tree.queue_sort(container); }
    };
    class ScrollAreaCalls {
        friend class ScrollArea;
        static void call_after_layout(SceneTree& tree, const Node& guard, std::function<void()> fn) {
            tree.call_after_layout(guard, std::move(fn));
        }
    };

private:
    // Focusing a control of another tree, or one out of any tree, is a
    // mistake of the caller's: it is reported once (in debug builds) and
    // changes nothing.
    void set_focus(Control* control);
    void queue_sort(Container& container);
    void queue_minimum_size_update(Control& control);
    void call_after_layout(const Node& guard, std::function<void()> fn);
    void adopt_freed(std::unique_ptr<Node> node);
    void node_exiting(Node& node);
    // A control was hidden: it and everything under it lose the focus and
    // any press they held.
    void control_hidden(Control& control);
    void processing_changed(bool enabled) { _processing_count += enabled ? 1 : -1; }
    // Tells parents of the minimum sizes that changed, deepest first.
    void flush_minimum_sizes();

    void route_pointer(const platform::InputEvent& event);
    void route_key(const platform::InputEvent& event);
    // Offers the event to the target, then up while the filters let it pass;
    // answers the control that used it.
    Control* dispatch_pointer(Control* target, const platform::InputEvent& event, bool bubble_all);
    bool run_intercepts(Control& below, const platform::InputEvent& event);
    bool tooltip_shown() const { return tooltip_control() != nullptr; }
    // What the tooltip would show for, once its delay has run out.
    const Control* tooltip_candidate() const;
    double tooltip_wait() const;
    void set_focus_visible(bool visible);
    void tooltip_may_change(const Control* before);
    // Every other control's text lines, in view units, that a tooltip must
    // not cover.
    std::vector<Rect> text_boxes_except(const Control& owner) const;
    void update_hover(Control* now);
    void refresh_hover();
    void step_nodes(double scaled_dt, double real_dt);
    void step_timers(double scaled_dt, double real_dt);
    void run_deferred();
    void delete_freed();
    bool animations_running() const;
    Control* hit(Node& node, const Transform& parent_to_view, Vec2 point) const;
    void paint_node(Canvas& canvas, Node& node);
    // The control's own drawing and its children's, back to front, in its frame.
    void paint_contents(Canvas& canvas, Control& c);
    // Whether the control may be composited from its kept picture now.
    bool use_kept_picture(const Control& c) const;
    void paint_tooltip(Canvas& canvas);
    // The tooltip's text laid out in the theme's tooltip style.
    const TextLayout& tooltip_layout(const Control& c) const;

    struct Deferred {
        std::function<void()> fn;
        Weak<const Node> guard;
        bool skipped() const { return guarded && (!guard || guard->is_queued_for_free()); }
        bool guarded = false;
    };

    std::unique_ptr<Node> _root;
    platform::ViewMetrics _view;
    Theme _theme;
    double _time_scale = 1.0;
    bool _redraw_requested = true;
    bool _damage_all = true;
    std::vector<Rect> _damage;  // view units
    // Counts the redraws of the whole view; a kept picture painted before
    // the last one is painted whole again.
    std::uint64_t _whole_redraws = 1;
    // Set while a frame paints only its damage: kept pictures then stand in
    // for their controls.
    bool _painting_parts = false;
    std::optional<std::vector<platform::PixelRect>> _painted_region;
    // The frame painted last: another one (resized, reallocated) is painted whole.
    const std::uint32_t* _painted_pixels = nullptr;
    int _painted_width = 0;
    int _painted_height = 0;
    bool _quit = false;
    int _processing_count = 0;

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<Deferred> _deferred;
    std::vector<Deferred> _after_layout;
    std::vector<std::unique_ptr<Node>> _freed;
    std::vector<Weak<Container>> _dirty_containers;
    std::vector<Weak<Control>> _minimum_updates;
    std::vector<Weak<Node>> _walk;

    Weak<Control> _focus;
    Weak<Control> _hover;
    Weak<Control> _pointer_grab;  // the control that took the current press
    Vec2 _pointer;
    bool _pointer_inside = false;
    bool _pointer_down = false;
    bool _pointer_is_touch = false;
    double _hover_time = 0.0;  // real seconds the pointer rested on _hover
    double _focus_time = 0.0;  // real seconds since the focus last moved or showed
    bool _focus_visible = true;
    // A finger held long on a control shows its tooltip, which stays after
    // the finger lifts, until the next input.
    Weak<Control> _pinned_tooltip;
    // The last tooltip laid out, and what it was laid out from: a tooltip is
    // placed and painted on every frame it shows, and shaping its text again
    // each time would cost more than the rest of it.
    struct TooltipText {
        std::string text;
        std::shared_ptr<Font> font;
        double size = 0.0;
        double max_width = 0.0;
        TextLayout layout;
    };
    mutable std::optional<TooltipText> _tooltip_text;
    Vec2 _press_at;
    bool _long_press_possible = false;
};

}  // namespace dolvere::ui
