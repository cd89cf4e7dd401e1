#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/result.h"
#include "ui/canvas.h"

namespace dolvere::ui {

// The straight colour of one premultiplied ARGB32 pixel (as cairo and our
// images store them).
Color unpremultiplied(std::uint32_t argb);

// Pixels in memory: premultiplied ARGB32 in native byte order, rows packed
// (stride = width * 4). Shared as std::shared_ptr<const Image>; an image
// never changes once it is shared.
class Image {
public:
    // A fully transparent image; sizes below 1 become 1.
    Image(int width, int height);
    // Takes `pixels` (width * height of them, premultiplied ARGB32); a
    // buffer of the wrong size is replaced by transparent pixels.
    Image(int width, int height, std::vector<std::uint32_t> pixels);

    static Result<std::shared_ptr<Image>> load_png(const std::string& path);
    static std::shared_ptr<Image> from_pixels(int width, int height, std::vector<std::uint32_t> pixels);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const { return _width * 4; }
    const std::uint32_t* data() const { return _pixels.data(); }
    std::uint32_t* data() { return _pixels.data(); }

    // Premultiplied ARGB32 at (x, y); transparent outside the image.
    std::uint32_t pixel(int x, int y) const;
    // The colour at (x, y), unpremultiplied.
    Color color_at(int x, int y) const;
    void set_pixel(int x, int y, std::uint32_t argb_premultiplied);

    // A copy carrying the chain of half-size levels (2x2 box filter, odd
    // sizes round down, down to 1 x 1). Level 0 is the image itself.
    std::shared_ptr<Image> with_mipmaps() const;
    void generate_mipmaps();
    int level_count() const { return 1 + static_cast<int>(_levels.size()); }
    // Level 0 is this image; levels past the last give the last.
    const Image& level(int index) const;

    // The filter this image asks to be drawn with; none = the canvas default.
    std::optional<Filter> filter() const { return _filter; }
    void set_filter(std::optional<Filter> filter) { _filter = filter; }

private:
    int _width = 1;
    int _height = 1;
    std::vector<std::uint32_t> _pixels;
    std::vector<std::shared_ptr<const Image>> _levels;  // 1..n
    std::optional<Filter> _filter;
};

}  // namespace dolvere::ui
