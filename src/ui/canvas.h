#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"

namespace dolvere::ui {

class AlphaMask;
class Image;
struct TextLayout;
struct TextStyle;

// How an image is sampled when it is drawn at another size or angle.
enum class Filter {
    nearest,    // hard pixels (the stage's look)
    bilinear,   // smooth, no mipmap levels
    mipmapped,  // bilinear, blended between the two mipmap levels nearest the drawn size
};

enum class LineCap { butt, round, square };

// How a laid-out text is painted. The outline of size N is a stroke N wide
// centred on the glyph contours, painted under the fill.
struct TextPaint {
    Color fill = Color{1.0, 1.0, 1.0, 1.0};
    Color outline = Color{0.0, 0.0, 0.0, 1.0};
    double outline_size = 0.0;  // view units; 0 = no outline
    // Only the glyphs of the first N characters (code points) are painted;
    // -1 paints them all. The layout itself never changes, so revealed text
    // never re-flows.
    int visible_characters = -1;
};

// Backend-owned pixels of an offscreen layer.
class LayerBacking {
public:
    virtual ~LayerBacking() = default;
};

// The cached picture of a control: the control owns one, calls invalidate()
// when something that affects its picture changes, and paints through
// Canvas::draw_layer. The backend keeps its pixels inside.
// The longest side, in pixels, of an offscreen layer: a runaway scale must
// not allocate without bound. A picture that would need more is cut off.
inline constexpr int LAYER_MAX_SIDE = 4096;

class LayerCache {
public:
    void invalidate() {
        _valid = false;
        _stale.clear();
    }
    bool is_valid() const { return _valid && _backing != nullptr; }
    // Whether it holds pixels, valid or not.
    bool holds_pixels() const { return _backing != nullptr; }
    // Drops the pixels too (for example when the control leaves the screen).
    void release() {
        _backing.reset();
        invalidate();
    }
    // Only these parts of the picture changed (rectangles of the frame its
    // bounds are given in): the next draw at the same pixels paints them
    // again, clipped to them, and keeps the rest. A picture already stale
    // as a whole is painted whole anyway.
    void invalidate_parts(std::span<const Rect> parts) {
        if (is_valid()) _stale.insert(_stale.end(), parts.begin(), parts.end());
    }
    const std::vector<Rect>& stale_parts() const { return _stale; }

    // The owner promises every pixel of the layer's bounds is painted
    // opaque: the layer may then be copied over what is under it rather
    // than blended.
    bool opaque = false;
    // The owner lets the picture be painted a part at a time: a draw paints
    // only what of it shows (inside the clip, where no transform moves it)
    // and keeps the rest for when it comes into view, or for
    // Canvas::paint_layer_ahead. A large picture sliding in then has its
    // painting spread over the frames it enters in. Its paint function must
    // draw the same picture at every call; each call is cut to a part.
    bool painted_as_shown = false;
    // How the picture is resampled when it is shown through a turn or a zoom
    // (Canvas::draw_layer_through): the nearest of its pixels costs half as
    // much as a blend of four, keeps pixel art's edges, and shows no steps
    // on a picture that moves only for a moment.
    Filter resampled = Filter::bilinear;
    // The owner paints the picture whole within a frame or two: its pixels
    // are mapped on a huge page even when they fill only half of one (see
    // make_layer_surface), one fault instead of hundreds in that frame.
    bool whole_huge_page = false;
    // What shows is painted rounded out to these shares of the picture: a
    // column of its width, a row of its height.
    int shown_columns = 8;
    int shown_rows = 4;

    // For canvas backends only.
    LayerBacking* backing() const { return _backing.get(); }
    void set_backing(std::unique_ptr<LayerBacking> backing) { _backing = std::move(backing); }
    void mark_valid() {
        _valid = true;
        _stale.clear();
    }

private:
    std::unique_ptr<LayerBacking> _backing;
    bool _valid = false;
    std::vector<Rect> _stale;
};

// Everything a control draws with. All coordinates are view units in the
// current local frame: origin top-left, y down, angles in radians, positive
// clockwise on screen. Colours are straight (not premultiplied). Filled shapes
// use the nonzero winding rule, so a concave or self-overlapping outline
// fills everything it encloses.
class Canvas {
public:
    virtual ~Canvas() = default;

    // State: transform, opacity, clip and default filter are saved and
    // restored together.
    virtual void save() = 0;
    virtual void restore() = 0;

    virtual void translate(Vec2 offset) = 0;
    virtual void rotate(double radians) = 0;
    virtual void scale(Vec2 factors) = 0;
    void scale(double factor) { scale(Vec2(factor, factor)); }
    // Applies `t` inside the current frame: points go through `t` first.
    virtual void concat(const Transform& t) = 0;
    // The map from the current local frame to view units.
    virtual Transform transform() const = 0;
    virtual void set_transform(const Transform& t) = 0;
    // Device pixels per local unit (average over directions).
    virtual double pixels_per_unit() const = 0;

    // Multiplies the opacity of everything drawn until the matching restore().
    virtual void multiply_opacity(double factor) = 0;
    virtual double opacity() const = 0;

    // Intersects the clip with a rectangle of the local frame.
    virtual void clip_rect(const Rect& rect) = 0;
    // Intersects the clip with the union of rectangles of the local frame;
    // none clips everything away.
    virtual void clip_rects(std::span<const Rect> rects) = 0;
    // Intersects the clip with a polygon of the local frame (nonzero
    // winding); fewer than three points clip everything away.
    virtual void clip_polygon(std::span<const Vec2> points) = 0;

    // Filter used for images that carry none and are drawn without one
    // (bilinear until set; a layer's painting starts with the current one).
    virtual void set_default_filter(Filter filter) = 0;
    virtual Filter default_filter() const = 0;

    // Shapes.
    virtual void fill_polygon(std::span<const Vec2> points, Color color) = 0;
    // Mitre joins (cut to bevels beyond a mitre length of 4 widths).
    virtual void stroke_polyline(std::span<const Vec2> points, Color color, double width, bool closed = false,
                                 LineCap cap = LineCap::butt) = 0;
    void line(Vec2 from, Vec2 to, Color color, double width, LineCap cap = LineCap::butt);
    // Arc of a circle from `start` to `end` (clockwise when end > start,
    // counter-clockwise when end < start).
    virtual void stroke_arc(Vec2 center, double radius, double start, double end, Color color, double width) = 0;
    // The pie slice between the two angles, same direction rule as stroke_arc.
    virtual void fill_pie(Vec2 center, double radius, double start, double end, Color color) = 0;
    virtual void fill_disc(Vec2 center, double radius, Color color) = 0;
    virtual void fill_rect(const Rect& rect, Color color) = 0;
    // A stroke centred on the rectangle's edges.
    virtual void stroke_rect(const Rect& rect, Color color, double width) = 0;

    // Images. `source` is a region in image pixels (the whole image when
    // absent); `modulate` multiplies every pixel (white = untouched). The
    // filter is the one given, else the image's own, else the canvas default.
    virtual void draw_image(const Image& image, const Rect& destination, std::optional<Rect> source = std::nullopt,
                            Color modulate = Color{1.0, 1.0, 1.0, 1.0},
                            std::optional<Filter> filter = std::nullopt) = 0;
    // Fills `color` through a mask's coverage, its pixels stretched over
    // `destination`; the filter is the one given, else the canvas default.
    // Laid one mask pixel per device pixel with the nearest filter, each
    // pixel gets exactly its coverage of the colour.
    virtual void fill_mask(const AlphaMask& mask, const Rect& destination, Color color,
                           std::optional<Filter> filter = std::nullopt) = 0;
    // Fills a polygon with an image mapped affinely: `uvs[i]` (0..1 across
    // the image) is the texture coordinate of `points[i]`. The map is fixed by
    // the first three vertices that are not collinear; the other coordinates
    // are expected to agree with it (as for rectangles, parallelograms and
    // triangles).
    virtual void fill_polygon_textured(std::span<const Vec2> points, std::span<const Vec2> uvs, const Image& image,
                                       Color modulate = Color{1.0, 1.0, 1.0, 1.0},
                                       std::optional<Filter> filter = std::nullopt) = 0;

    // Text. `origin` is the top-left corner of the layout's box (the first
    // line's top); see TextLayout for the lines' positions.
    virtual void draw_text(const TextLayout& layout, Vec2 origin, const TextPaint& paint) = 0;
    // One line of text, unwrapped, whose baseline starts at `baseline_left`.
    void draw_string(std::string_view utf8, const TextStyle& style, Vec2 baseline_left, const TextPaint& paint);

    // Offscreen layer covering `bounds` of the local frame (what `paint`
    // draws outside it is cut off): `paint` draws into it, in the same local
    // frame, only when the cache is invalid or the pixel resolution it needs
    // changed; then the layer is composited with the current opacity and
    // clip. A layer wholly outside the clip is left alone until it shows.
    virtual void draw_layer(LayerCache& cache, const Rect& bounds, const std::function<void(Canvas&)>& paint) = 0;
    void draw_layer(LayerCache& cache, Vec2 size, const std::function<void(Canvas&)>& paint) {
        draw_layer(cache, Rect(Vec2(), size), paint);
    }
    // The same layer, painted as draw_layer paints it, but composited as if
    // `shown` moved it within the local frame first (resampled): for a
    // picture that grows, shrinks or turns for a moment, so that it keeps
    // the pixels it was painted with instead of being painted again at
    // every size and angle it passes through.
    virtual void draw_layer_through(LayerCache& cache, const Rect& bounds, const Transform& shown,
                                    const std::function<void(Canvas&)>& paint) = 0;
    // Paints the next of `bands` bands (top down) of the layer's picture as
    // draw_layer would lay it out, and composites nothing: for a picture
    // needed a few frames later, painted a share at a time in the frames
    // before instead of at once in the frame it first shows in. Whatever is
    // still missing then is painted by that draw. Once the picture is
    // whole, nothing is done: returns whether anything was painted.
    virtual bool paint_layer_ahead(LayerCache& cache, const Rect& bounds, int bands,
                                   const std::function<void(Canvas&)>& paint) = 0;
    // The same sideways, for a picture painted as shown (see
    // LayerCache::painted_as_shown) that slides into view by one of its
    // sides: paints the column (see LayerCache::shown_columns) next to what
    // is painted, away from that side (the first column by that side when
    // nothing is), over the rows painted so far (all when none are).
    virtual bool paint_layer_column_ahead(LayerCache& cache, const Rect& bounds, bool from_right,
                                          const std::function<void(Canvas&)>& paint) = 0;
};

// Whether the canvas lays a picture placed at `corner` one for one on its
// own pixels: no scale or turn, and the corner on a whole device pixel. A
// picture made at the device's pixels can then be laid with the nearest
// filter and keep each pixel exactly.
bool on_whole_pixels(const Canvas& canvas, Vec2 corner);

// Saves the canvas state for the scope it lives in.
class CanvasStateSaver {
public:
    explicit CanvasStateSaver(Canvas& canvas) : _canvas(canvas) { _canvas.save(); }
    ~CanvasStateSaver() { _canvas.restore(); }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

private:
    Canvas& _canvas;
};

}  // namespace dolvere::ui
