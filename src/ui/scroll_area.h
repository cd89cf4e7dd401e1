#pragma once

#include <functional>

#include "core/color.h"
#include "ui/container.h"
#include "ui/signal.h"

namespace dolvere::ui {

// Shows one child taller than itself through a vertical window. The child
// always gets the area's width (no horizontal scrolling), less the scroll bar
// when the bar is needed. Scrolls by the wheel, by dragging the content
// (pointer or finger) or the bar, and to keep the focused control in view.
class ScrollArea : public Container {
public:
    // What the area shows of its content beyond its own edges.
    static constexpr double SIDE_OVERFLOW = 48.0;
    static constexpr double END_OVERFLOW = 3.0;

    ScrollArea();

    double scroll() const { return _scroll; }
    void set_scroll(double offset);
    void scroll_to_top() { set_scroll(0.0); }
    double max_scroll() const;
    bool is_scroll_bar_visible() const { return _bar_visible; }

    // Scrolls just enough for the control (a descendant) to be fully seen,
    // or its top when it is taller than the area.
    void ensure_control_visible(Control& control);

    // Scroll to a descendant when it takes the focus.
    bool follow_focus = true;
    // A colour the content fades into over fade_height at an edge where
    // more of it is scrolled away; transparent: no fade.
    Color edge_fade{0.0, 0.0, 0.0, 0.0};
    double fade_height = 0.0;
    // The height the content asks for, however tall the area is.
    double content_height() const { return _content_height; }
    // How far a press must travel before it becomes a drag of the content.
    double drag_threshold = 8.0;

    Signal<> on_scrolled;
    // The content asks for another height (its minimum size may not say so:
    // the area's own minimum has no height).
    Signal<> on_content_height_changed;

    bool gui_input(const platform::InputEvent& event) override;
    bool intercept_pointer(const platform::InputEvent& event) override;
    void descendant_focused(Control& focused) override;
    void draw_over_children(Canvas& canvas) override;

protected:
    Vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    Control* content() const;
    double bar_width() const;
    Rect thumb_rect() const;
    void place_content();

    void draw_fades(Canvas& canvas) const;

    double _scroll = 0.0;
    double _content_height = 0.0;
    bool _bar_visible = false;
    // A press being watched: it may turn into a drag of the content.
    bool _press_tracking = false;
    bool _dragging_content = false;
    bool _dragging_thumb = false;
    Vec2 _press_start;
    double _press_scroll = 0.0;
};

}  // namespace dolvere::ui
