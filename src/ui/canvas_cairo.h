#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/application.h"
#include "ui/canvas.h"

namespace dolvere::ui {

// The cairo backend: exact, antialiased and identical on every machine, the
// reference that tests probe.
class CairoCanvas final : public Canvas {
public:
    // Paints into the frame's pixels at frame.scale pixels per view unit.
    // The frame must outlive the canvas.
    explicit CairoCanvas(const platform::PixelFrame& frame);
    // Owns a transparent surface of the given pixel size.
    CairoCanvas(int pixel_width, int pixel_height, double scale = 1.0);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int pixel_width() const;
    int pixel_height() const;
    double device_scale() const;

    // Fills the whole surface (ignoring transform, clip and opacity).
    void clear(Color color = Color{0.0, 0.0, 0.0, 0.0});
    // Intersects the clip with the union of these rectangles of device
    // pixels: what is drawn from then on changes only them.
    void clip_pixel_rects(const std::vector<platform::PixelRect>& rects);
    // Premultiplied ARGB32 at a device pixel; 0 outside.
    std::uint32_t pixel(int x, int y) const;
    // Unpremultiplied colour at a device pixel.
    Color color_at(int x, int y) const;
    Result<void> write_png(const std::string& path) const;

    void save() override;
    void restore() override;
    void translate(Vec2 offset) override;
    void rotate(double radians) override;
    void scale(Vec2 factors) override;
    using Canvas::scale;
    void concat(const Transform& t) override;
    Transform transform() const override;
    void set_transform(const Transform& t) override;
    double pixels_per_unit() const override;
    void multiply_opacity(double factor) override;
    double opacity() const override;
    void clip_rect(const Rect& rect) override;
    void clip_rects(std::span<const Rect> rects) override;
    void clip_polygon(std::span<const Vec2> points) override;
    void set_default_filter(Filter filter) override;
    Filter default_filter() const override;

    void fill_polygon(std::span<const Vec2> points, Color color) override;
    void stroke_polyline(std::span<const Vec2> points, Color color, double width, bool closed = false,
                         LineCap cap = LineCap::butt) override;
    void stroke_arc(Vec2 center, double radius, double start, double end, Color color, double width) override;
    void fill_pie(Vec2 center, double radius, double start, double end, Color color) override;
    void fill_disc(Vec2 center, double radius, Color color) override;
    void fill_rect(const Rect& rect, Color color) override;
    void stroke_rect(const Rect& rect, Color color, double width) override;
    void draw_image(const Image& image, const Rect& destination, std::optional<Rect> source = std::nullopt,
                    Color modulate = Color{1.0, 1.0, 1.0, 1.0}, std::optional<Filter> filter = std::nullopt) override;
    void fill_mask(const AlphaMask& mask, const Rect& destination, Color color,
                   std::optional<Filter> filter = std::nullopt) override;
    void fill_polygon_textured(std::span<const Vec2> points, std::span<const Vec2> uvs, const Image& image,
                               Color modulate = Color{1.0, 1.0, 1.0, 1.0},
                               std::optional<Filter> filter = std::nullopt) override;
    void draw_text(const TextLayout& layout, Vec2 origin, const TextPaint& paint) override;
    using Canvas::draw_layer;
    void draw_layer(LayerCache& cache, const Rect& bounds, const std::function<void(Canvas&)>& paint) override;
    void draw_layer_through(LayerCache& cache, const Rect& bounds, const Transform& shown,
                            const std::function<void(Canvas&)>& paint) override;

    bool paint_layer_ahead(LayerCache& cache, const Rect& bounds, int bands,
                           const std::function<void(Canvas&)>& paint) override;
    bool paint_layer_column_ahead(LayerCache& cache, const Rect& bounds, bool from_right,
                                  const std::function<void(Canvas&)>& paint) override;

private:
    // What a call paints ahead, composited nothing: a band of the given
    // count, top down, or a column sideways; none shows the layer.
    struct Ahead {
        int bands = 0;
        enum class Column { none, from_left, from_right } column = Column::none;
    };
    // Paints what the layer needs and composites it, or paints a part of
    // it ahead. Returns whether anything was painted.
    bool composite_layer(LayerCache& cache, const Rect& bounds, const Transform& shown, Ahead ahead,
                         const std::function<void(Canvas&)>& paint);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace dolvere::ui
