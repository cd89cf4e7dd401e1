#include <algorithm>
#include <cmath>

#include "ui/canvas.h"
#include "ui/canvas_cairo.h"
#include "ui/control.h"
#include "ui/scene_tree.h"
#include "ui/text/text_layout.h"

namespace dolvere::ui {

namespace {

// Damage covering more of the frame than this is painted as a whole frame:
// one pass costs less than many clipped ones.
constexpr double MOST_OF_THE_FRAME = 0.5;

// The view rectangles in frame pixels, grown to whole pixels and a pixel
// more (antialiased edges), cut to the frame; none when they cover most of it.
std::optional<std::vector<platform::PixelRect>> pixel_damage(const std::vector<Rect>& damage,
                                                            const platform::PixelFrame& frame) {
    std::vector<platform::PixelRect> out;
    double area = 0.0;
    for (const Rect& r : damage) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.left() * frame.scale)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(r.top() * frame.scale)) - 1);
        const int x1 = std::min(frame.width, static_cast<int>(std::ceil(r.right() * frame.scale)) + 1);
        const int y1 = std::min(frame.height, static_cast<int>(std::ceil(r.bottom() * frame.scale)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        out.push_back({x0, y0, x1 - x0, y1 - y0});
        area += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    if (area > MOST_OF_THE_FRAME * frame.width * frame.height) return std::nullopt;
    return out;
}

}  // namespace

void SceneTree::queue_redraw_rect(const Rect& view_rect) {
    _redraw_requested = true;
    if (!_damage_all) _damage.push_back(view_rect);
}

void SceneTree::paint(platform::PixelFrame& frame) {
    const bool same_frame =
        frame.pixels == _painted_pixels && frame.width == _painted_width && frame.height == _painted_height;
    // A paint nobody asked for (the platform's frame is new) is a whole one.
    _painted_region = std::nullopt;
    if (same_frame && !_damage_all && !_damage.empty()) _painted_region = pixel_damage(_damage, frame);
    _damage.clear();
    _damage_all = false;
    _painted_pixels = frame.pixels;
    _painted_width = frame.width;
    _painted_height = frame.height;

    CairoCanvas canvas(frame);
    if (!_painted_region) {
        canvas.clear(Color{0.0, 0.0, 0.0, 1.0});
        paint_on(canvas);
        return;
    }
    canvas.clip_pixel_rects(*_painted_region);
    canvas.fill_rect(Rect(Vec2(), _view.size), Color{0.0, 0.0, 0.0, 1.0});
    paint_on(canvas);
}

void SceneTree::paint_on(Canvas& canvas) {
    // A resize may come straight before a paint: never paint a stale layout.
    flush_layout();
    paint_node(canvas, *_root);
    paint_tooltip(canvas);
    _redraw_requested = false;
    // Painted on another canvas (a test's, a layer): the frame's next paint is whole.
    if (!_damage.empty()) {
        _damage_all = true;
        _damage.clear();
    }
}

void SceneTree::paint_node(Canvas& canvas, Node& node) {
    auto* c = dynamic_cast<Control*>(&node);
    if (!c) {
        for (const auto& child : node.children()) paint_node(canvas, *child);
        return;
    }
    if (!c->is_visible() || c->opacity() <= 0.0) return;
    CanvasStateSaver saved(canvas);
    canvas.concat(c->transform());
    if (c->opacity() < 1.0) canvas.multiply_opacity(c->opacity());
    // The clip holds for everything the control and its children draw, as
    // hit-testing does.
    if (c->clip_contents) {
        canvas.clip_rect(Rect(Vec2() - c->clip_overflow, c->size() + c->clip_overflow * 2.0));
    }

    // Back to front: the layers drawn behind the control, the control, its
    // other children, then what it draws over them.
    for (const auto& child : c->children())
        if (auto* k = dynamic_cast<Control*>(child.get()); k && k->show_behind_parent) paint_node(canvas, *k);
    c->draw(canvas);
    if (c->on_draw) c->on_draw(canvas);
    for (const auto& child : c->children()) {
        auto* k = dynamic_cast<Control*>(child.get());
        if (!k || !k->show_behind_parent) paint_node(canvas, *child);
    }
    c->draw_over_children(canvas);
}

void SceneTree::paint_tooltip(Canvas& canvas) {
    if (!tooltip_shown() || !_theme.default_font) return;
    const Control* h = _hover.get();
    const TextStyle style{_theme.default_font, _theme.tooltip_font_size};
    const TextLayout layout = layout_text(h->tooltip, style, _theme.tooltip_max_width);
    const double pad = _theme.tooltip_padding;
    const Vec2 box_size = layout.size + Vec2(2 * pad, 2 * pad);
    // Below and right of the pointer, kept inside the view.
    Vec2 at = _pointer + Vec2(14.0, 20.0);
    at.x = std::clamp(at.x, 0.0, std::max(0.0, _view.size.x - box_size.x));
    if (at.y + box_size.y > _view.size.y) at.y = std::max(0.0, _pointer.y - 8.0 - box_size.y);
    const Rect box(at, box_size);
    canvas.fill_rect(box, _theme.tooltip_background);
    canvas.stroke_rect(box.grown(-0.5), _theme.tooltip_border, 1.0);
    TextPaint paint;
    paint.fill = _theme.tooltip_text;
    canvas.draw_text(layout, at + Vec2(pad, pad), paint);
}

}  // namespace dolvere::ui
