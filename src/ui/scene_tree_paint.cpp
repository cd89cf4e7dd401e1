#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ui/cairo_handles.h"
#include "ui/canvas.h"
#include "ui/canvas_cairo.h"
#include "ui/control.h"
#include "ui/scene_tree.h"
#include "ui/text/text_layout.h"
#include "ui/text_control.h"
#include "ui/tooltip_placement.h"

namespace dolvere::ui {

namespace {

// Damage covering more of the frame than this is painted as a whole frame:
// one pass costs less than many clipped ones.
constexpr double MOST_OF_THE_FRAME = 0.5;

// A partial frame's pixels: the rectangles asked for, grown to whole pixels
// and a pixel more (antialiased edges) and cut to the frame, clip the paint
// as they are (cairo clips to a few overlapping rectangles faster than to
// the many thin ones they fall into when made disjoint); the same pixels as
// rectangles that do not overlap are uploaded and presented, so that where
// two requests overlap (a juror's over the crowd's) nothing is copied twice.
struct PixelDamage {
    std::vector<platform::PixelRect> clip;
    std::vector<platform::PixelRect> disjoint;
};

// None when the damage covers most of the frame.
std::optional<PixelDamage> pixel_damage(const std::vector<Rect>& damage, const platform::PixelFrame& frame) {
    PixelDamage out;
    std::vector<cairo_rectangle_int_t> grown;
    grown.reserve(damage.size());
    out.clip.reserve(damage.size());
    for (const Rect& r : damage) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.left() * frame.scale)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(r.top() * frame.scale)) - 1);
        const int x1 = std::min(frame.width, static_cast<int>(std::ceil(r.right() * frame.scale)) + 1);
        const int y1 = std::min(frame.height, static_cast<int>(std::ceil(r.bottom() * frame.scale)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        grown.push_back({x0, y0, x1 - x0, y1 - y0});
        out.clip.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    const CairoRegionPtr region(cairo_region_create_rectangles(grown.data(), static_cast<int>(grown.size())));
    double area = 0.0;
    const int count = cairo_region_num_rectangles(region.get());
    out.disjoint.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region.get(), i, &r);
        out.disjoint.push_back({r.x, r.y, r.width, r.height});
        area += static_cast<double>(r.width) * r.height;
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
    std::optional<PixelDamage> damage;
    if (same_frame && !_damage_all && !_damage.empty()) damage = pixel_damage(_damage, frame);
    _damage.clear();
    _damage_all = false;
    _painted_pixels = frame.pixels;
    _painted_width = frame.width;
    _painted_height = frame.height;

    CairoCanvas canvas(frame);
    if (!damage) {
        // A frame's worth of pixels written for nothing when the first
        // thing painted covers them all.
        if (!covers_view(*_root)) canvas.clear(Color{0.0, 0.0, 0.0, 1.0});
        paint_on(canvas);
        return;
    }
    _painted_region = std::move(damage->disjoint);
    canvas.clip_pixel_rects(damage->clip);
    // Black under the parts too, unless what is painted first covers them.
    if (!covers_view(*_root)) canvas.fill_rect(Rect(Vec2(), _view.size), Color{0.0, 0.0, 0.0, 1.0});
    _painting_parts = true;
    paint_on(canvas);
    _painting_parts = false;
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
    if (!c->is_visible() || c->opacity() <= 0.0) {
        // A hidden panel's picture is megabytes nobody sees.
        c->_kept.release();
        return;
    }
    CanvasStateSaver saved(canvas);
    // A kept picture that turns or zooms for a moment (a panel settling in)
    // is painted at its resting pixels and shown resampled through the turn,
    // rather than having every vector and glyph drawn again at each angle.
    const std::optional<Transform> turn = kept_turn(*c);
    canvas.concat(turn ? Transform::translation(c->position()) : c->transform());
    if (c->opacity() < 1.0) canvas.multiply_opacity(c->opacity());
    // The clip holds for everything the control and its children draw, as
    // hit-testing does.
    if (c->clip_contents) {
        canvas.clip_rect(Rect(Vec2() - c->clip_overflow, c->size() + c->clip_overflow * 2.0));
    }

    if (!turn && !use_kept_picture(*c)) {
        paint_contents(canvas, *c);
        return;
    }
    if (c->_kept_generation != _whole_redraws) {
        c->_kept.invalidate();
        c->_kept_generation = _whole_redraws;
    }
    // The picture starts on a whole pixel of the frame, so that it holds the
    // pixels a direct paint makes there, edges and all.
    Rect bounds(Vec2() - c->kept_overflow, c->size() + c->kept_overflow * 2.0);
    const Transform to_view = canvas.transform();
    const Vec2 at = to_view.apply(bounds.position) * _view.scale;
    const Vec2 units_per_pixel(1.0 / (to_view.xx * _view.scale), 1.0 / (to_view.yy * _view.scale));
    const Vec2 back((at.x - std::floor(at.x)) * units_per_pixel.x, (at.y - std::floor(at.y)) * units_per_pixel.y);
    bounds = Rect(bounds.position - back, bounds.size + back);
    const auto paint = [this, c](Canvas& layer) { paint_contents(layer, *c); };
    if (turn) {
        c->_kept.resampled = Filter::nearest;
        canvas.draw_layer_through(c->_kept, bounds, *turn, paint);
    } else {
        canvas.draw_layer(c->_kept, bounds, paint);
    }
}

std::optional<Transform> SceneTree::kept_turn(const Control& c) const {
    if (!c.keep_picture || c.clip_contents) return std::nullopt;
    if (c.rotation() == 0.0 && c.scale() == Vec2(1.0, 1.0)) return std::nullopt;
    if (!(c.scale().x > 0.0) || !(c.scale().y > 0.0)) return std::nullopt;
    // At rest the picture lies on the frame's pixels as it will once the turn ends.
    const Control* parent = c.parent_control();
    if (const Transform g = parent ? parent->global_transform() : Transform::identity();
        g.xy != 0.0 || g.yx != 0.0 || g.xx <= 0.0 || g.yy <= 0.0) {
        return std::nullopt;
    }
    for (const Node* n = &c; n; n = n->parent()) {
        if (const auto* k = dynamic_cast<const Control*>(n); k && k->opacity() < 1.0) return std::nullopt;
    }
    const Vec2 pivot = c.pivot();
    return Transform::translation(pivot) * Transform::rotation(c.rotation()) * Transform::scaling(c.scale()) *
           Transform::translation(-pivot);
}

bool SceneTree::covers_view(const Node& node) const {
    const auto* c = dynamic_cast<const Control*>(&node);
    if (c) {
        if (!c->is_visible() || c->opacity() < 1.0) return false;
        const Transform to_view = c->global_transform();
        const bool plain = to_view.xx == 1.0 && to_view.yy == 1.0 && to_view.xy == 0.0 && to_view.yx == 0.0;
        const bool covers = plain && to_view.x0 <= 0.0 && to_view.y0 <= 0.0 &&
                            to_view.x0 + c->size().x >= _view.size.x && to_view.y0 + c->size().y >= _view.size.y;
        if (c->paints_opaque) return covers;
        // A clip smaller than the view cuts whatever covers it under it.
        if (c->clip_contents && !covers) return false;
    }
    for (const auto& child : node.children()) {
        if (covers_view(*child)) return true;
    }
    return false;
}

bool SceneTree::use_kept_picture(const Control& c) const {
    if (!c.keep_picture || !_painting_parts) return false;
    // Turned, it would be resampled rather than painted at its pixels.
    if (const Transform g = c.global_transform(); g.xy != 0.0 || g.yx != 0.0 || g.xx <= 0.0 || g.yy <= 0.0) {
        return false;
    }
    // A translucent group is not the sum of its translucent parts.
    for (const Node* n = &c; n; n = n->parent()) {
        if (const auto* k = dynamic_cast<const Control*>(n); k && k->opacity() < 1.0) return false;
    }
    return true;
}

void SceneTree::paint_contents(Canvas& canvas, Control& c) {
    // Back to front: the layers drawn behind the control, the control, its
    // other children, then what it draws over them.
    for (const auto& child : c.children())
        if (auto* k = dynamic_cast<Control*>(child.get()); k && k->show_behind_parent) paint_node(canvas, *k);
    c.draw(canvas);
    if (c.on_draw) c.on_draw(canvas);
    for (const auto& child : c.children()) {
        auto* k = dynamic_cast<Control*>(child.get());
        if (!k || !k->show_behind_parent) paint_node(canvas, *child);
    }
    c.draw_over_children(canvas);
}

std::vector<Rect> SceneTree::text_boxes_except(const Control& owner) const {
    std::vector<Rect> out;
    // Depth first with the clip each node's ancestors impose, in the view.
    struct Item {
        Node* node;
        std::optional<Rect> clip;
    };
    std::vector<Item> stack{{_root.get(), std::nullopt}};
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        std::optional<Rect> clip = item.clip;
        if (auto* c = dynamic_cast<Control*>(item.node)) {
            if (!c->is_visible() || c == &owner) continue;
            const Transform to_view = c->global_transform();
            auto in_view = [&to_view](const Rect& r) {
                Vec2 lo(1e300, 1e300), hi(-1e300, -1e300);
                for (const Vec2 p : {r.position, Vec2(r.right(), r.top()), Vec2(r.left(), r.bottom()), r.end()}) {
                    const Vec2 q = to_view.apply(p);
                    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
                }
                return Rect(lo, hi - lo);
            };
            auto clipped = [&clip](Rect r) -> std::optional<Rect> {
                if (!clip) return r;
                const double l = std::max(r.left(), clip->left()), t = std::max(r.top(), clip->top());
                const double rr = std::min(r.right(), clip->right()), b = std::min(r.bottom(), clip->bottom());
                if (rr <= l || b <= t) return std::nullopt;
                return Rect(l, t, rr - l, b - t);
            };
            if (auto* text = dynamic_cast<TextControl*>(c); text && !text->text().empty()) {
                for (const Rect& line : text->text_line_boxes())
                    if (const auto r = clipped(in_view(line))) out.push_back(*r);
            }
            if (c->clip_contents) {
                const Rect own = in_view(Rect(Vec2() - c->clip_overflow, c->size() + c->clip_overflow * 2.0));
                clip = clipped(own).value_or(Rect(own.position, Vec2()));
            }
        }
        for (const auto& child : item.node->children()) stack.push_back({child.get(), clip});
    }
    return out;
}

struct SceneTree::TooltipLayout {
    std::string text;
    const Font* font = nullptr;
    double size = 0.0;
    double max_width = 0.0;
    TextLayout layout;
};

const TextLayout& SceneTree::tooltip_layout(const Control& c) const {
    const TooltipLayout* kept = _tooltip_layout.get();
    if (!kept || kept->text != c.tooltip || kept->font != _theme.default_font.get() ||
        kept->size != _theme.tooltip_font_size || kept->max_width != _theme.tooltip_max_width) {
        const TextStyle style{_theme.default_font, _theme.tooltip_font_size};
        _tooltip_layout = std::make_shared<const TooltipLayout>(
            TooltipLayout{c.tooltip, _theme.default_font.get(), _theme.tooltip_font_size, _theme.tooltip_max_width,
                          layout_text(c.tooltip, style, _theme.tooltip_max_width)});
    }
    return _tooltip_layout->layout;
}

Rect SceneTree::tooltip_rect() const {
    const Control* c = tooltip_control();
    if (!c || !_theme.default_font) return {};
    const TextLayout& layout = tooltip_layout(*c);
    const double pad = _theme.tooltip_padding;
    const Vec2 box_size = layout.size + Vec2(2 * pad, 2 * pad);
    const Rect anchor = c->global_bounds();
    // Under the pointer's hover the box leans toward the pointer; for the
    // focus or a finger, it centres on the control.
    const bool pointer = c == _hover.get() && !_focus_visible && !_pointer_is_touch;
    const double preferred_x = pointer ? _pointer.x : anchor.center().x;
    return place_tooltip(box_size, anchor, preferred_x, Rect(Vec2(), _view.size), text_boxes_except(*c),
                         _theme.tooltip_gap);
}

void SceneTree::paint_tooltip(Canvas& canvas) {
    const Control* c = tooltip_control();
    if (!c || !_theme.default_font) return;
    const TextLayout& layout = tooltip_layout(*c);
    const Rect box = tooltip_rect();
    canvas.fill_rect(box, _theme.tooltip_background);
    canvas.stroke_rect(box.grown(-0.5), _theme.tooltip_border, 1.0);
    TextPaint paint;
    paint.fill = _theme.tooltip_text;
    const double pad = _theme.tooltip_padding;
    canvas.draw_text(layout, box.position + Vec2(pad, pad), paint);
}

}  // namespace dolvere::ui
