/*
 * Draws a framed panel into a cached layer and lays its children out inside the frame's margins.
 * Both layout and drawing take their geometry from frame_rect(), so the content stays aligned with
 * a frame that shrinks to fit. When a scroll area reports a new content height, a sort is queued;
 * sorting compares the frame's size with the last one and invalidates the layer if it differs, and
 * the next draw repaints it.
 */
#include "game/widgets/zig_panel.h"

#include <algorithm>
#include <cmath>

#include "game/draw/palette.h"
#include "game/draw/zig.h"
#include "ui/scroll_area.h"

namespace dolvere::widgets {

using draw::Points;
using draw::Zig;

ZigPanel::ZigPanel() { set_content_margins(ui::Margins{MARGIN_LEFT, MARGIN_TOP, MARGIN_RIGHT, MARGIN_BOTTOM}); }

// The 18 units are the 4 of inset plus the 14 by which paint() offsets the furthest shadow, so
// that shadow ends exactly at the panel's right and bottom edges.
Rect ZigPanel::body_rect(Vec2 size) { return Rect(4.0, 4.0, size.x - 18.0, size.y - 18.0); }

std::vector<ZigPanel::Dot> ZigPanel::halftone_dots(const Rect& r) {
    std::vector<Dot> dots;
    for (int iy = 0; iy < 5; ++iy) {
        // Each row reaches less far from the corner than the one above it.
        const double reach = r.right() - 20.0 - (5 - iy) * 14.0 * 2.2;
        for (int ix = 0; ix < 9; ++ix) {
            const Vec2 c{r.right() - 20.0 - 14.0 * ix, r.top() + DOTS_TOP + 14.0 * iy};
            // The rows hold 9, 9, 7, 5 and 3 dots: in the third, reach lies 92.4 left of the first
            // dot, so offsets 0 to 84 pass.
            if (c.x > reach) dots.push_back(Dot{c, 2.2 - 0.3 * iy});
        }
    }
    return dots;
}

void ZigPanel::paint(ui::Canvas& canvas, Vec2 size, Color fill, Color edge, Color accent) {
    const Rect r = body_rect(size);
    if (r.size.x <= 0.0 || r.size.y <= 0.0) return;
    const double left = r.left(), top = r.top(), right = r.right();

    // Two offset shadows, the coloured one furthest: the panel floats.
    canvas.fill_polygon(Zig::cut(r.moved({14.0, 14.0}), 34.0), accent);
    canvas.fill_polygon(Zig::cut(r.moved({7.0, 7.0}), 34.0), draw::PURE_BLACK);

    const Points body = Zig::cut(r, 34.0);
    canvas.fill_polygon(body, fill);

    const Points band{{right - BAND_WIDTH, top}, {right, top}, {right, top + BAND_HEIGHT}};
    canvas.fill_polygon(band, draw::VIOLET);
    for (const Dot& dot : halftone_dots(r)) {
        canvas.fill_disc(dot.center, dot.radius, draw::PINK.at_alpha(0.55));
    }

    canvas.stroke_polyline(Zig::closed(body), edge, 6.0);
    canvas.stroke_polyline(Zig::closed(Zig::cut(r.grown(-13.0), 26.0)), edge.at_alpha(0.25), 2.0);

    const Points tab{{left + 34.0, top}, {left + 130.0, top}, {left + 100.0, top + 12.0}, {left + 24.0, top + 12.0}};
    canvas.fill_polygon(tab, accent);
}

void ZigPanel::set_fit_content(bool fit) {
    if (fit == _fit) return;
    _fit = fit;
    queue_sort();
    _layer.invalidate();
    queue_redraw();
}

double ZigPanel::content_height() const {
    double h = 0.0;
    for (const ui::Control* c : layout_children()) {
        const auto* scroll = dynamic_cast<const ui::ScrollArea*>(c);
        // Children share one rectangle, so the tallest decides, not the sum. A scroll area counts
        // with its full content.
        h = std::max(h, scroll ? scroll->content_height() : c->minimum_size().y);
    }
    return h;
}

Rect ZigPanel::frame_rect() const {
    const Vec2 s = size();
    if (!_fit) return Rect(Vec2(), s);
    const double wanted = content_height() + MARGIN_TOP + MARGIN_BOTTOM;
    // The inner min keeps the clamp's bounds in order when the panel is shorter than
    // min_fit_height. With default settings, a 600-high panel and 300 of content give 354, placed
    // 123 from the top.
    const double h = std::clamp(wanted, std::min(min_fit_height, s.y), s.y);
    return Rect(0.0, std::round((s.y - h) / 2.0), s.x, h);
}

void ZigPanel::sort_children() {
    const Rect frame = frame_rect();
    const ui::Margins& m = content_margins();
    const Rect inner(frame.left() + m.left, frame.top() + m.top, std::max(0.0, frame.size.x - m.left - m.right),
                     std::max(0.0, frame.size.y - m.top - m.bottom));
    for (ui::Control* c : layout_children()) {
        if (auto* scroll = dynamic_cast<ui::ScrollArea*>(c)) {
            scroll->clip_overflow = CONTENT_OVERFLOW;
            scroll->edge_fade = fill;
            scroll->fade_height = FADE_HEIGHT;
            // A fitted frame follows the content's height.
            scroll->on_content_height_changed = [this] {
                // Reads _fit when called, so switching the mode later needs no new callback.
                if (_fit) queue_sort();
            };
        }
        fit_child_in_rect(*c, inner);
    }
    if (frame.size != _painted_size) {
        _painted_size = frame.size;
        _layer.invalidate();
        queue_redraw();
    }
}

void ZigPanel::draw(ui::Canvas& canvas) {
    const Rect frame = frame_rect();
    const Vec2 s = frame.size;
    // Colours changed by code after the first paint still show.
    if (!(fill == _painted[0] && edge == _painted[1] && accent == _painted[2])) _layer.invalidate();
    ui::CanvasStateSaver saved(canvas);
    canvas.translate(frame.position);
    canvas.draw_layer(_layer, s, [this, s](ui::Canvas& c) {
        ++_paints;
        // Recorded only when the layer is really painted, so draw() compares against the colours
        // in the cached picture.
        _painted = {fill, edge, accent};
        paint(c, s, fill, edge, accent);
    });
}

void ZigPanel::resized() {
    ui::PanelContainer::resized();
    _layer.invalidate();
    queue_redraw();
}

}  // namespace dolvere::widgets
