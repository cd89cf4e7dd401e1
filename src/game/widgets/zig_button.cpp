#include "game/widgets/zig_button.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/tween.h"

namespace dolvere::widgets {

using draw::Points;
using draw::Zig;

namespace {

double cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The part of `subject` inside the convex polygon `clip` (Sutherland-Hodgman).
Points clip_to_convex(const Points& subject, const Points& clip) {
    double area = 0.0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const double side = area >= 0.0 ? 1.0 : -1.0;
    Points out = subject;
    for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        const Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        const Points in = out;
        out.clear();
        for (std::size_t j = 0; j < in.size(); ++j) {
            const Vec2 p = in[j], q = in[(j + 1) % in.size()];
            const double dp = side * cross(a, b, p), dq = side * cross(a, b, q);
            if (dp >= 0.0) out.push_back(p);
            if ((dp >= 0.0) != (dq >= 0.0)) out.push_back(p + (q - p) * (dp / (dp - dq)));
        }
    }
    return out;
}

}  // namespace

// The layer the button's picture lives on: it covers the button, sits behind
// the button's text and is never hit, so every pointer event reaches the
// button. Its picture is kept until the button says it changed.
class ZigButton::Background final : public ui::Control {
public:
    explicit Background(ZigButton& owner) : _owner(owner) {
        mouse_filter = ui::MouseFilter::ignore;
        focus_mode = ui::FocusMode::none;
        show_behind_parent = true;
        set_anchors_full_rect();
    }

    void invalidate() {
        _layer.invalidate();
        queue_redraw();
    }
    int paints() const { return _paints; }

    void draw(ui::Canvas& canvas) override {
        const Appearance look = _owner.appearance();
        // Public fields changed by code after the first paint still show.
        if (!(look.base == _painted_base) || look.banner != _painted_banner) _layer.invalidate();
        canvas.draw_layer(_layer, look.size, [this, &look](ui::Canvas& c) {
            ++_paints;
            _painted_base = look.base;
            _painted_banner = look.banner;
            ZigButton::paint(c, look);
        });
    }

private:
    ZigButton& _owner;
    ui::LayerCache _layer;
    int _paints = 0;
    Color _painted_base;
    draw::Texture _painted_banner;
};

// The plate a tag sits on: dark, edged in the tag's colour, its label
// inside with a little room around it.
class TagPlate final : public ui::Control {
public:
    static constexpr double PAD_X = 10.0;
    static constexpr double PAD_Y = 3.0;

    explicit TagPlate(ui::Label*& text) {
        mouse_filter = ui::MouseFilter::ignore;
        focus_mode = ui::FocusMode::none;
        text = &add<ui::Label>();
        text->mouse_filter = ui::MouseFilter::ignore;
        text->set_font_size(ZigButton::TAG_FONT_SIZE);
        text->set_position({PAD_X, PAD_Y});
        _text = text;
    }
    Color colour;

    Vec2 plate_size() const { return _text->minimum_size() + Vec2(2.0 * PAD_X, 2.0 * PAD_Y); }

    void draw(ui::Canvas& canvas) override {
        const Points plate = Zig::para(Rect(Vec2(), size()), 6.0);
        canvas.fill_polygon(plate, draw::PURE_BLACK.at_alpha(0.6));
        canvas.stroke_polyline(Zig::closed(plate), colour, 2.0);
    }

private:
    ui::Label* _text = nullptr;
};

void ZigButton::set_detail(std::string text) {
    if (text.empty()) {
        if (_detail) _detail->queue_free();
        _detail = nullptr;
    } else {
        if (!_detail) {
            _detail = &add<ui::Label>();
            _detail->mouse_filter = ui::MouseFilter::ignore;
            _detail->set_font_size(DETAIL_FONT_SIZE);
            _detail->set_autowrap(true);
            _detail->set_outline(draw::PURE_BLACK, 3.0);
            _detail->set_font_color(draw::WHITE.at_alpha(0.88));
        }
        _detail->set_text(std::move(text));
    }
    lay_out_lines();
}

void ZigButton::set_tag(std::string text, Color colour) {
    if (text.empty()) {
        if (_tag) _tag->queue_free();
        _tag = nullptr;
        _tag_text = nullptr;
    } else {
        if (!_tag) _tag = &add<TagPlate>(_tag_text);
        static_cast<TagPlate*>(_tag)->colour = colour;
        _tag_text->set_font_color(colour);
        _tag_text->set_text(std::move(text));
        _tag->queue_redraw();
    }
    lay_out_lines();
}

std::string ZigButton::detail() const { return _detail ? _detail->text() : std::string(); }

std::string ZigButton::tag() const { return _tag_text ? _tag_text->text() : std::string(); }

// The detail and the tag stack under the text, inside the body; the text's
// bottom margin makes room for them, so the button grows with them.
void ZigButton::lay_out_lines() {
    if (_laying_out_lines) return;
    _laying_out_lines = true;
    const ui::Margins& m = content_margins();
    const double width = std::max(0.0, size().x - m.left - m.right);
    double y = 0.0;
    Vec2 tag_size;
    if (_detail) {
        _detail->set_font_size(std::round(DETAIL_FONT_SIZE * _context.text_scale));
        _detail->set_alignment(alignment());
        _detail->set_size({width, _detail->size().y});
        y += LINE_GAP + _detail->minimum_size().y;
    }
    // Beside the title's first line when there is room for it there.
    std::optional<Vec2> beside;
    if (_tag) {
        _tag_text->set_font_size(std::round(TAG_FONT_SIZE * _context.text_scale));
        tag_size = static_cast<TagPlate*>(_tag)->plate_size();
        const std::vector<Rect> title = text_line_boxes();
        const double right = size().x - m.right;
        if (!title.empty() && title.front().right() + 2.0 * LINE_GAP + tag_size.x <= right) {
            beside = Vec2(right - tag_size.x, title.front().center().y - tag_size.y / 2.0);
        } else {
            y += LINE_GAP + tag_size.y;
        }
    }
    if (y != _lines_height) {
        _lines_height = y;
        apply_text_margins();
    }
    const double top = size().y - MARGIN_BOTTOM - _lines_height;
    double at = top;
    if (_detail) {
        at += LINE_GAP;
        _detail->set_rect(Rect(m.left, at, width, _detail->minimum_size().y));
        at += _detail->size().y;
    }
    if (_tag) {
        at += LINE_GAP;
        // The title moved with the new margins: its first line again.
        if (beside) {
            const std::vector<Rect> title = text_line_boxes();
            if (!title.empty()) beside->y = title.front().center().y - tag_size.y / 2.0;
        }
        _tag->set_rect(Rect(beside.value_or(Vec2(m.left, at)), tag_size));
    }
    _laying_out_lines = false;
}

// The detail's height follows its font and width, which it may only learn
// on entering the tree.
void ZigButton::child_layout_changed(ui::Control& child) {
    ui::Button::child_layout_changed(child);
    if (&child == _detail || &child == _tag) lay_out_lines();
}

Points ZigButton::marker_triangle(Vec2 centre, Vec2 direction, double size) {
    const Vec2 o{direction.y, -direction.x};  // turned a quarter counter-clockwise on screen
    const Vec2 back = centre - direction * (0.8 * size);
    return {centre + direction * size, back + o * size, back - o * size};
}

ZigButton::ZigButton(std::string text) : ui::Button(std::move(text)) {
    _background = &add<Background>(*this);
    focus_mode = ui::FocusMode::all;
    set_font_size(FONT_SIZE);
    set_outline(draw::PURE_BLACK, OUTLINE_SIZE);
    using State = ui::Button::State;
    for (State state : {State::normal, State::hovered, State::focused, State::hover_pressed}) {
        set_font_color(state, draw::WHITE);
    }
    // Held with the pointer gone: dark text on the yellow body.
    set_font_color(State::pressed, draw::PURE_BLACK);
    set_font_color(State::disabled, draw::DISABLED_TEXT);
    set_autowrap(true);
    apply_text_margins();
}

ZigButton::~ZigButton() = default;

void ZigButton::set_portrait(std::optional<model::Look> look) {
    _portrait = std::move(look);
    apply_text_margins();
    repaint_background();
}

void ZigButton::apply_text_margins() {
    const double bottom = MARGIN_BOTTOM + _lines_height;
    if (_portrait) {
        set_content_margins(ui::Margins{PORTRAIT_MARGIN_LEFT, MARGIN_TOP, PORTRAIT_MARGIN_RIGHT, bottom});
    } else {
        set_content_margins(ui::Margins{MARGIN_LEFT, MARGIN_TOP, MARGIN_RIGHT, bottom});
    }
}

ZigButton::Appearance ZigButton::appearance() const {
    Appearance look;
    look.size = size();
    look.focus_ring = has_visible_focus() && !is_disabled();
    look.hot = shows_hover() || look.focus_ring;
    look.pressed = is_held();
    look.disabled = is_disabled();
    look.base = base;
    look.banner = banner;
    look.portrait = _portrait ? &*_portrait : nullptr;
    look.art = _context.art;
    return look;
}

void ZigButton::paint(ui::Canvas& canvas, const Appearance& look) {
    const double w = look.size.x, h = look.size.y;
    const bool hot = look.hot;
    const Rect r(3.0, 3.0, w - 12.0, h - 12.0);
    if (r.size.x <= 0.0 || r.size.y <= 0.0) return;

    // The shadow comes closer when hot: the button seems to rise toward it.
    // The keyboard's focus lights it white: outside the body, it never
    // crosses the text, and the pointer's hover never has it.
    const double drop = hot ? 4.0 : 7.0;
    canvas.fill_polygon(Zig::para(r.moved({drop, drop}), SKEW),
                        look.focus_ring && !look.pressed ? draw::WHITE : draw::PURE_BLACK);

    Color fill = look.base;
    if (look.disabled) {
        fill = draw::DISABLED_FILL;
    } else if (look.pressed) {
        fill = draw::YELLOW;
    } else if (hot) {
        fill = look.base.lightened(0.2);
    }
    const Points body = Zig::para(r, SKEW);
    canvas.fill_polygon(body, fill);

    if (look.banner && !look.disabled) {
        draw::ArtStyle::fill_polygon(canvas, body, r, look.banner, draw::PURE_WHITE.at_alpha(hot ? 0.55 : 0.4));
    }
    if (!look.disabled) {
        // The stripe leans more than the body does: kept inside the body, its
        // lower-left corner would otherwise poke out past the left edge.
        const Points gloss{{19.0, 3.0}, {89.0, 3.0}, {73.0, 12.0}, {3.0, 12.0}};
        const Points inside = clip_to_convex(gloss, body);
        if (inside.size() >= 3) canvas.fill_polygon(inside, draw::PURE_WHITE.at_alpha(0.18));
    }

    // A pressed body is yellow: a yellow focus outline would vanish into it,
    // so a press keeps the black edge.
    Color outline = draw::PURE_BLACK;
    if (look.disabled) {
        outline = draw::DISABLED_EDGE;
    } else if (hot && !look.pressed) {
        outline = draw::YELLOW;
    }
    canvas.stroke_polyline(Zig::closed(body), outline, 4.0);

    if (look.portrait) paint_portrait(canvas, look);
}

void ZigButton::paint_portrait(ui::Canvas& canvas, const Appearance& look) {
    const double h = look.size.y;
    const Points frame = Zig::para(Rect(PORTRAIT_FRAME_LEFT, 9.0, PORTRAIT_FRAME_WIDTH, h - 24.0), 6.0);
    const double centre = PORTRAIT_FRAME_LEFT + PORTRAIT_FRAME_WIDTH / 2.0;
    // A dark shade of the body behind the character: on black, black suits
    // and veils would vanish.
    const Color backing = look.disabled ? draw::DISABLED_FILL : look.base.darkened(0.45);
    canvas.fill_polygon(frame, backing);
    const model::Expression expression = look.hot ? model::Expression::happy : model::Expression::smug;
    const draw::Texture picture = look.art ? look.art->portrait(*look.portrait, expression) : nullptr;
    {
        // Tall hair and hats stay inside the frame.
        ui::CanvasStateSaver clipped(canvas);
        canvas.clip_polygon(frame);
        if (picture) {
            const double s = 1.15 * (h - 12.0);
            draw::ArtStyle::fill_polygon(canvas, frame, Rect(centre + 2.0 - s / 2.0, 5.0, s, s), picture);
        } else {
            // A still picture: a fixed time, not talking.
            draw::Portrait::draw(canvas, Vec2(centre, h / 2.0 + 1.0), 0.56, *look.portrait, expression, 1.0, false);
        }
        // Greyed out with the rest of a button that cannot be pressed.
        if (look.disabled) canvas.fill_polygon(frame, draw::DISABLED_FILL.at_alpha(0.72));
    }
    canvas.stroke_polyline(Zig::closed(frame), look.disabled ? draw::DISABLED_EDGE : draw::PURE_BLACK, 3.0);
}

double ZigButton::outline_for(double font_size) {
    if (font_size <= 0.0 || font_size >= FONT_SIZE) return OUTLINE_SIZE;
    return std::max(2.0, OUTLINE_SIZE - 0.4 * (FONT_SIZE - font_size));
}

double ZigButton::text_outline() const {
    // Black text with a black outline reads as a blob: dark text (a press,
    // the title's tagline) goes without its outline.
    const Color text = current_font_color();
    const bool dark = 0.2126 * text.r + 0.7152 * text.g + 0.0722 * text.b < 0.25;
    return state() == ui::Button::State::pressed || dark ? 0.0 : outline_for(font_size());
}

void ZigButton::draw(ui::Canvas& canvas) {
    // The caller may change the size or the colours after the button is
    // made (a larger text, a smaller label): the outline follows them here.
    const double outline = text_outline();
    if (outline != outline_size()) set_outline_size(outline);
    ui::Button::draw(canvas);
}

int ZigButton::background_paints() const { return _background->paints(); }

void ZigButton::repaint_background() {
    if (_background) _background->invalidate();
}

void ZigButton::entered_tree() {
    ui::Button::entered_tree();
    if (_detail || _tag) lay_out_lines();
    repaint_background();
    play_appear();
}

void ZigButton::resized() {
    ui::Button::resized();
    if (_detail || _tag) lay_out_lines();
    set_pivot(size() * 0.5);
    repaint_background();
}

// The picture changes with the status (pointer, press, focus, disabled) and
// with the size, never by itself: it is repainted on those events only.
void ZigButton::status_changed() {
    ui::Button::status_changed();
    set_outline(draw::PURE_BLACK, text_outline());
    repaint_background();
}

bool ZigButton::shows_hover() const {
    // While the keys are in use the pointer resting on a button lights
    // nothing: one button at a time looks chosen.
    return is_hovered() && !(tree() && tree()->focus_visible());
}

void ZigButton::focus_visibility_changed() {
    ui::Button::focus_visibility_changed();
    if (!is_held()) zoom_to(shows_hover() ? HOVER_ZOOM : 1.0);
}

void ZigButton::pointer_entered() {
    ui::Button::pointer_entered();
    zoom_to(shows_hover() ? HOVER_ZOOM : 1.0);
}

void ZigButton::pointer_exited() {
    ui::Button::pointer_exited();
    zoom_to(1.0);
}

void ZigButton::press_began() {
    ui::Button::press_began();
    zoom_to(PRESS_ZOOM);
}

void ZigButton::press_ended() {
    ui::Button::press_ended();
    zoom_to(shows_hover() ? HOVER_ZOOM : 1.0);
}

void ZigButton::zoom_to(double k) {
    if (_context.reduce_motion) return;
    if (is_disabled() && k > 1.0) return;
    // A zoom takes the scale over, from a running zoom or from the appear's growth.
    for (ui::Weak<ui::Tween>* running : {&_zoom, &_grow}) {
        if (ui::Tween* tween = running->get()) tween->stop();
        running->reset();
    }
    ui::Tween& tween = create_tween();
    tween
        .tween_property(static_cast<ui::Control&>(*this), &ui::Control::scale, &ui::Control::set_scale, Vec2(k, k),
                        ZOOM_SECONDS)
        .set_ease(ui::Ease::back_out);
    _zoom = ui::Weak<ui::Tween>(tween);
}

void ZigButton::play_appear() {
    if (appear_delay < 0.0 || _context.reduce_motion) return;
    set_opacity(0.0);
    set_scale(Vec2(APPEAR_SCALE, APPEAR_SCALE));
    // Two tweens that start together, so a zoom can take over the scale
    // without cutting the fade short.
    auto& self = static_cast<ui::Control&>(*this);
    create_tween()
        .tween_property(self, &ui::Control::opacity, &ui::Control::set_opacity, 1.0, APPEAR_FADE_SECONDS)
        .set_ease(ui::Ease::back_out)
        .set_delay(appear_delay);
    ui::Tween& grow = create_tween();
    grow.tween_property(self, &ui::Control::scale, &ui::Control::set_scale, Vec2(1.0, 1.0), APPEAR_GROW_SECONDS)
        .set_ease(ui::Ease::back_out)
        .set_delay(appear_delay);
    _grow = ui::Weak<ui::Tween>(grow);
}

}  // namespace dolvere::widgets
