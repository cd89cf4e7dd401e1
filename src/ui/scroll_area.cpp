#include "ui/scroll_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/canvas.h"
#include "ui/scene_tree.h"

namespace dolvere::ui {

using platform::InputEvent;

ScrollArea::ScrollArea() {
    clip_contents = true;
    // Content never scrolls sideways, so only the vertical clip hides
    // anything; sideways a full-width child that zooms on hover keeps its
    // ends. A few units above and below keep a zoomed first or last child
    // whole.
    clip_overflow = Vec2(SIDE_OVERFLOW, END_OVERFLOW);
}

Control* ScrollArea::content() const {
    const auto kids = layout_children();
    return kids.empty() ? nullptr : kids.front();
}

double ScrollArea::bar_width() const { return tree() ? tree()->theme().scroll_bar_width : Theme{}.scroll_bar_width; }

double ScrollArea::max_scroll() const {
    const Control* c = content();
    return c ? std::max(0.0, c->size().y - size().y) : 0.0;
}

void ScrollArea::set_scroll(double offset) {
    // Before the first layout the content's height is not known yet; keep
    // the wish and clamp it when the layout runs.
    offset = std::max(0.0, offset);
    if (!is_sort_pending()) offset = std::min(offset, max_scroll());
    if (offset == _scroll) return;
    _scroll = offset;
    place_content();
    if (on_scrolled) on_scrolled();
}

void ScrollArea::place_content() {
    if (Control* c = content()) c->set_position({0.0, -std::round(_scroll)});
    queue_redraw();
}

Vec2 ScrollArea::content_minimum_size() const {
    const Control* c = content();
    if (!c) return {};
    // Only the width is needed: the height is what scrolling is for.
    return {c->minimum_size().x + (_bar_visible ? bar_width() : 0.0), 0.0};
}

void ScrollArea::sort_children() {
    Control* c = content();
    if (!c) {
        _bar_visible = false;
        _scroll = 0.0;
        _content_height = 0.0;
        return;
    }
    const Vec2 min = c->minimum_size();
    const bool bar = min.y > size().y;
    // A parent that sizes itself to the content hears of a new height.
    const bool taller = min.y != _content_height;
    if (bar != _bar_visible || taller) {
        _bar_visible = bar;
        _content_height = min.y;
        update_minimum_size();
    }
    const double width = std::max(0.0, size().x - (bar ? bar_width() : 0.0));
    const double height = std::max(min.y, size().y);
    _scroll = std::clamp(_scroll, 0.0, std::max(0.0, height - size().y));
    fit_child_in_rect(*c, Rect(0.0, -std::round(_scroll), width, height));
    if (taller && on_content_height_changed) on_content_height_changed();
}

Rect ScrollArea::thumb_rect() const {
    const Control* c = content();
    if (!c || !_bar_visible || c->size().y <= 0.0) return {};
    const double h = size().y;
    const double thumb_h = std::max(24.0, h * h / c->size().y);
    const double travel = h - thumb_h;
    const double ms = max_scroll();
    const double y = ms > 0.0 ? travel * _scroll / ms : 0.0;
    return {size().x - bar_width(), y, bar_width(), thumb_h};
}

bool ScrollArea::intercept_pointer(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::pointer_down:
            _press_tracking = true;
            _dragging_content = false;
            _press_start = event.position;
            _press_scroll = _scroll;
            return false;
        case InputEvent::Type::pointer_motion:
            if (_press_tracking && !_dragging_content && max_scroll() > 0.0 &&
                std::abs(event.position.y - _press_start.y) > drag_threshold) {
                _dragging_content = true;
                return true;
            }
            return false;
        case InputEvent::Type::pointer_up: _press_tracking = false; return false;
        default: return false;
    }
}

bool ScrollArea::gui_input(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::wheel: {
            if (max_scroll() <= 0.0 || event.wheel.y == 0.0) return false;
            const double step = tree() ? tree()->theme().scroll_wheel_step : Theme{}.scroll_wheel_step;
            const double before = _scroll;
            set_scroll(_scroll - event.wheel.y * step);
            // At an end the wheel goes on to whatever is outside.
            return _scroll != before;
        }
        case InputEvent::Type::pointer_down: {
            _press_start = event.position;
            _press_scroll = _scroll;
            if (_bar_visible && event.position.x >= size().x - bar_width()) {
                const Rect thumb = thumb_rect();
                if (!thumb.contains(event.position)) {
                    // A press on the track jumps a page towards it.
                    set_scroll(_scroll + (event.position.y < thumb.top() ? -size().y : size().y));
                    _press_scroll = _scroll;
                }
                _dragging_thumb = true;
                return true;
            }
            _press_tracking = true;
            _dragging_content = false;
            return true;
        }
        case InputEvent::Type::pointer_motion: {
            const double dy = event.position.y - _press_start.y;
            if (_dragging_thumb) {
                const Rect thumb = thumb_rect();
                const double travel = size().y - thumb.size.y;
                if (travel > 0.0) set_scroll(_press_scroll + dy * max_scroll() / travel);
                return true;
            }
            if (_press_tracking && !_dragging_content && std::abs(dy) > drag_threshold) _dragging_content = true;
            if (_dragging_content) {
                set_scroll(_press_scroll - dy);
                return true;
            }
            return _press_tracking;
        }
        case InputEvent::Type::pointer_up: {
            const bool was = _press_tracking || _dragging_thumb || _dragging_content;
            _press_tracking = _dragging_content = _dragging_thumb = false;
            return was;
        }
        default: return false;
    }
}

void ScrollArea::ensure_control_visible(Control& control) {
    if (!is_ancestor_of(control) || !global_transform().invertible()) return;
    // In this area's frame, independent of how the area itself is transformed.
    const Transform to_area = global_transform().inverse() * control.global_transform();
    const Vec2 corners[4] = {to_area.apply({0, 0}), to_area.apply({control.size().x, 0}),
                             to_area.apply({0, control.size().y}), to_area.apply(control.size())};
    double top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& c : corners) {
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    // Content coordinates: add the current offset back.
    top += _scroll;
    bottom += _scroll;
    // Clear of the fades too, except at the ends where there is none.
    const double pad = edge_fade.a > 0.0 ? std::min(fade_height, size().y / 4.0) : 0.0;
    double target = _scroll;
    if (bottom - top > size().y - 2.0 * pad || top < _scroll + pad)
        target = top - pad;
    else if (bottom > _scroll + size().y - pad)
        target = bottom - size().y + pad;
    set_scroll(target);
}

void ScrollArea::descendant_focused(Control& focused) {
    if (!follow_focus || !tree()) return;
    // The focus often moves before the new screen was laid out: wait for the
    // layout so the control's position is the real one.
    Weak<Control> target(focused);
    SceneTree::ScrollAreaCalls::call_after_layout(*tree(), *this, [this, target] {
        if (Control* c = target.get(); c && c->has_focus()) ensure_control_visible(*c);
    });
}

void ScrollArea::draw_fades(Canvas& canvas) const {
    if (!(edge_fade.a > 0.0) || !(fade_height > 0.0) || max_scroll() <= 0.0) return;
    // Bands of falling opacity: a gradient the canvas can draw.
    constexpr int BANDS = 10;
    const double band = fade_height / BANDS;
    const double left = -clip_overflow.x, width = size().x + 2.0 * clip_overflow.x;
    for (int i = 0; i < BANDS; ++i) {
        const Color c = edge_fade.at_alpha(edge_fade.a * (1.0 - static_cast<double>(i) / BANDS));
        if (_scroll > 0.5) canvas.fill_rect(Rect(left, -clip_overflow.y + i * band, width, band), c);
        if (_scroll < max_scroll() - 0.5)
            canvas.fill_rect(Rect(left, size().y + clip_overflow.y - (i + 1) * band, width, band), c);
    }
}

void ScrollArea::draw_over_children(Canvas& canvas) {
    draw_fades(canvas);
    if (!_bar_visible || !tree()) return;
    const Theme& theme = tree()->theme();
    const Rect track(size().x - bar_width(), 0.0, bar_width(), size().y);
    const Rect thumb = thumb_rect();
    const double lean = std::min(theme.scroll_bar_lean, thumb.size.y / 2.0);
    if (lean <= 0.0) {
        canvas.fill_rect(track, theme.scroll_bar_track);
        canvas.fill_rect(thumb, theme.scroll_bar_thumb);
        return;
    }
    // Leaning ends, like the rest of the game's shapes.
    const auto leaning = [lean](const Rect& r) {
        return std::vector<Vec2>{{r.left() + r.size.x, r.top()},
                                 {r.left() + r.size.x, r.bottom() - lean},
                                 {r.left(), r.bottom()},
                                 {r.left(), r.top() + lean}};
    };
    canvas.fill_polygon(leaning(track.grown(-bar_width() / 3.0)), theme.scroll_bar_track);
    canvas.fill_polygon(leaning(thumb), theme.scroll_bar_thumb);
}

}  // namespace dolvere::ui
