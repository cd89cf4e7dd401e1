#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/geometry.h"
#include "platform/input_event.h"
#include "ui/canvas.h"
#include "ui/node.h"
#include "ui/signal.h"

namespace dolvere::ui {

class Canvas;

// Who receives pointer input over a control.
enum class MouseFilter {
    stop,    // hit; a press it does not use ends here
    pass,    // hit; what it does not use goes on to its parent
    ignore,  // never hit (its children still are)
};

enum class FocusMode {
    none,   // never focused
    click,  // focused by a press, never by keyboard navigation
    all,    // focused by a press and by keyboard navigation
};

// How a container places a control along one axis.
struct SizeFlags {
    enum class Shrink { begin, center, end };
    bool fill = true;               // take the whole cell, else keep the minimum size
    bool expand = false;            // claim a share of the free space
    double stretch_ratio = 1.0;     // the size of that share, relative to the others
    Shrink shrink = Shrink::begin;  // where a non-filling control sits in its cell
    bool operator==(const SizeFlags&) const = default;
};

// Offsets from the parent's edges for a control that follows its parent's
// size (or the view's, at the top of the tree).
struct FullRectAnchor {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// A rectangle of the interface. Position and size are in the parent's frame;
// drawing happens in the control's own frame (origin at its top-left) after
// pivot, rotation and scale. Input updates state; draw() only reads it.
class Control : public Node {
public:
    Control();
    ~Control() override;

    // Geometry.
    Vec2 position() const { return _position; }
    void set_position(Vec2 p);
    Vec2 size() const { return _size; }
    void set_size(Vec2 s);
    Rect rect() const { return {_position, _size}; }
    void set_rect(const Rect& r);

    // Follow the parent's size minus these offsets; cleared by set_position/set_size.
    void set_anchors_full_rect(FullRectAnchor offsets = {});
    void clear_anchors();
    bool has_full_rect_anchor() const { return _anchor.has_value(); }
    // The size the full-rect anchor gives in the parent's (or the view's)
    // area; none without an anchor or an area.
    std::optional<Vec2> anchored_size() const;

    Vec2 pivot() const { return _pivot; }
    void set_pivot(Vec2 p);
    double rotation() const { return _rotation; }
    void set_rotation(double radians);
    Vec2 scale() const { return _scale; }
    void set_scale(Vec2 s);

    // Local frame to the parent's frame, and to the view.
    Transform transform() const;
    Transform global_transform() const;
    Vec2 to_local(Vec2 view_point) const;
    // The view-space bounding box of the control's rectangle.
    Rect global_bounds() const;
    // True when the view point falls inside the rectangle (any rotation or scale).
    bool has_point(Vec2 view_point) const;

    // Minimum size: the larger of the custom one and the one from content.
    Vec2 minimum_size() const;
    Vec2 custom_minimum_size() const { return _custom_minimum; }
    void set_custom_minimum_size(Vec2 s);
    // Content changed what content_minimum_size() answers. The parent hears
    // of it once, before the next layout, and only if the size did change.
    void update_minimum_size();

    // How a container places the control; a change lays the parent out again.
    const SizeFlags& size_flags_horizontal() const { return _size_flags_horizontal; }
    const SizeFlags& size_flags_vertical() const { return _size_flags_vertical; }
    void set_size_flags_horizontal(const SizeFlags& flags);
    void set_size_flags_vertical(const SizeFlags& flags);

    // Opacity multiplies down the tree.
    double opacity() const { return _opacity; }
    void set_opacity(double alpha);
    bool is_visible() const { return _visible; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and every control above it.
    bool is_visible_in_tree() const;

    MouseFilter mouse_filter = MouseFilter::stop;
    FocusMode focus_mode = FocusMode::none;
    // Drawn before the parent's own drawing (a background layer).
    bool show_behind_parent = false;
    // The control and its children are clipped to its rectangle (drawing
    // and hits).
    bool clip_contents = false;
    // How far past its rectangle a clipping control still shows what its
    // children draw (hits stay inside the rectangle): room for a child that
    // zooms a little beyond its cell.
    Vec2 clip_overflow;
    // The control and everything under it are kept as one picture, and a
    // frame that repaints only parts of the view (the stage moving under a
    // still panel) composites them from it instead of drawing them again.
    // What the subtree asks to redraw is painted again into the picture; a
    // redraw of the whole view paints it whole. The picture covers the
    // rectangle grown by `kept_overflow`: what the subtree draws further out
    // must not matter on such frames.
    bool keep_picture = false;
    Vec2 kept_overflow;
    // The control's drawing covers every pixel of its rectangle, opaque, in
    // every frame: a whole frame under one that covers the view is not
    // cleared first.
    bool paints_opaque = false;

    // Focus.
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Has the focus and the tree shows it: after a key or a controller
    // button, not after the pointer moved (see SceneTree::focus_visible).
    bool has_visible_focus() const;
    // Can take the focus now: a focus mode, visible in the tree, usable.
    bool can_take_focus() const;
    // Disabled controls answer false; they take neither focus nor input.
    virtual bool is_usable() const { return true; }

    // Asks for the frame to be painted again.
    void queue_redraw();
    // Only this rectangle of the control's local frame changed.
    void queue_redraw_rect(const Rect& local_rect);

    // Shown in a box above or below the control after a short hover, a
    // short while after it takes the visible focus, or on a long press of a
    // finger; empty for none.
    std::string tooltip;

    // Custom drawing in the local frame, after the control's own draw().
    std::function<void(Canvas&)> on_draw;

    Signal<> on_resized;
    Signal<> on_minimum_size_changed;
    Signal<> on_visibility_changed;
    Signal<> on_focus_entered;
    Signal<> on_focus_exited;
    Signal<> on_pointer_entered;
    Signal<> on_pointer_exited;

    // Input, with pointer positions already in the local frame. Returns true
    // when the event was used.
    virtual bool gui_input(const platform::InputEvent& /*event*/) { return false; }
    // Seen by every ancestor of the control under the pointer, outermost
    // first, before that control gets it; true takes the pointer over (a
    // scroll area starting a drag) and cancels the press underneath.
    virtual bool intercept_pointer(const platform::InputEvent& /*event*/) { return false; }
    // A press this control held was taken over by an ancestor.
    virtual void pointer_cancelled() {}

    virtual void draw(Canvas& /*canvas*/) {}
    // Drawn after the children, over them (a scroll bar).
    virtual void draw_over_children(Canvas& /*canvas*/) {}
    // Used by containers; a focused descendant wants to be seen.
    virtual void descendant_focused(Control& /*focused*/) {}

    // The parent as a control, or null under a plain node.
    Control* parent_control() const;

protected:
    // What the content needs, before the custom minimum is applied.
    virtual Vec2 content_minimum_size() const { return {}; }
    virtual void resized() {}
    virtual void focus_entered() {}
    virtual void focus_exited() {}
    // The tree started or stopped showing the focus while this control has
    // it, or while the pointer rests on it.
    virtual void focus_visibility_changed() { queue_redraw(); }
    virtual void pointer_entered() {}
    virtual void pointer_exited() {}
    virtual void visibility_changed() {}

    void entered_tree() override;
    void exiting_tree() override;
    void child_added(Node& child) override;
    void child_removed(Node& child) override;
    void child_moved() override;

    // A child's minimum size or visibility changed (children tell their parent).
    virtual void child_layout_changed(Control& /*child*/) {}

private:
    friend class SceneTree;
    void apply_anchor();
    void emit_focus_entered();
    void emit_focus_exited();
    void emit_pointer_entered();
    void emit_pointer_exited();
    void invalidate_minimum_size();
    // Tells the parent of a new minimum size, if it is new (the tree calls
    // it before laying out).
    void flush_minimum_size();

    Vec2 _position;
    Vec2 _size;
    Vec2 _pivot;
    double _rotation = 0.0;
    Vec2 _scale{1.0, 1.0};
    Vec2 _custom_minimum;
    SizeFlags _size_flags_horizontal;
    SizeFlags _size_flags_vertical;
    std::optional<FullRectAnchor> _anchor;
    double _opacity = 1.0;
    bool _visible = true;
    mutable std::optional<Vec2> _minimum_cache;
    std::optional<Vec2> _told_minimum;  // what the parent last heard
    bool _minimum_update_queued = false;
    // Its pivot, turn or zoom changed: what it draws did not.
    void turned();
    LayerCache _kept;
    std::uint64_t _kept_generation = 0;  // the tree's whole redraws it was painted after
};

}  // namespace dolvere::ui
