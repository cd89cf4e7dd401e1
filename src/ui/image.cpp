/*
 * Builds, reads and scales down images held as packed rows of premultiplied pixels, which come
 * from a caller's buffer or from a PNG that cairo decodes. Reads outside the image give 0 and
 * writes there do nothing. The half-size levels are computed from the pixels once, when asked for,
 * so a later set_pixel() or write through data() does not reach them until generate_mipmaps() runs
 * again.
 */
#include "ui/image.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/log.h"
#include "ui/cairo_handles.h"

namespace dolvere::ui {

// The pixel count uses the clamped members, which works because they are declared, and so
// initialized, before _pixels. The cast widens the product before it could overflow an int.
Image::Image(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(static_cast<std::size_t>(_width) * _height, 0u) {}

Image::Image(int width, int height, std::vector<std::uint32_t> pixels) : Image(width, height) {
    // Comparing the sizes too catches a 0 x 0 request with one pixel: the clamped image is 1 x 1,
    // so the counts alone would match.
    if (pixels.size() == _pixels.size() && width == _width && height == _height) {
        _pixels = std::move(pixels);
    } else {
        log_warning_once("image pixels", "an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                             " was given " + std::to_string(pixels.size()) +
                                             " pixels: it shows transparent");
    }
}

std::shared_ptr<Image> Image::from_pixels(int width, int height, std::vector<std::uint32_t> pixels) {
    return std::make_shared<Image>(width, height, std::move(pixels));
}

Result<std::shared_ptr<Image>> Image::load_png(const std::string& path) {
    CairoSurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
    // On failure cairo hands back a surface in an error state, not null, so the status is what
    // tells.
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        return make_error("cannot read image " + path + ": " + cairo_status_to_string(status));
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    if (width <= 0 || height <= 0) {
        return make_error("image " + path + " is empty");
    }
    // PNGs come back as ARGB32 or, without alpha, RGB24 (whose unused top
    // byte is made opaque here).
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        return make_error("image " + path + " has an unexpected pixel format");
    }
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface.get());
    auto image = std::make_shared<Image>(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = image->data() + static_cast<std::size_t>(y) * width;
        // Copied row by row, since cairo's rows lie `stride` bytes apart while ours are packed.
        std::memcpy(row, data + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width) * 4);
        if (format == CAIRO_FORMAT_RGB24) {
            for (int x = 0; x < width; ++x) {
                // At full alpha, premultiplied and straight channels are equal, so the colour
                // bytes stay as they are.
                row[x] |= 0xff000000u;
            }
        }
    }
    return image;
}

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

Color unpremultiplied(std::uint32_t p) {
    const double a = static_cast<double>(p >> 24) / 255.0;
    if (a == 0.0) {
        return Color{0.0, 0.0, 0.0, 0.0};
    }
    // For 0x80400000 alpha is 128/255 and red 64/255, which gives a straight red of 0.5. The cap
    // at 1 covers a channel larger than its alpha.
    auto channel = [a](std::uint32_t v) { return std::min(1.0, static_cast<double>(v & 0xffu) / 255.0 / a); };
    return Color{channel(p >> 16), channel(p >> 8), channel(p), a};
}

Color Image::color_at(int x, int y) const { return unpremultiplied(pixel(x, y)); }

void Image::set_pixel(int x, int y, std::uint32_t argb_premultiplied) {
    if (x >= 0 && y >= 0 && x < _width && y < _height) {
        _pixels[static_cast<std::size_t>(y) * _width + x] = argb_premultiplied;
    }
}

namespace {

// The 2x2 box average of a level (premultiplied channels average correctly).
std::shared_ptr<Image> half_size(const Image& source) {
    // A width of 5 becomes 2, and the fifth column is not sampled. A side of 1 stays 1; the clamps
    // below then read its single row or column twice.
    const int w = std::max(1, source.width() / 2);
    const int h = std::max(1, source.height() / 2);
    auto out = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx0 = std::min(source.width() - 1, x * 2);
            const int sy0 = std::min(source.height() - 1, y * 2);
            const int sx1 = std::min(source.width() - 1, x * 2 + 1);
            const int sy1 = std::min(source.height() - 1, y * 2 + 1);
            const std::uint32_t p[4] = {source.pixel(sx0, sy0), source.pixel(sx1, sy0), source.pixel(sx0, sy1),
                                        source.pixel(sx1, sy1)};
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Channels 255, 255, 0 and 0 sum to 512 with the 2, giving 128. The largest sum,
                // 1022, gives 255, so no channel spills into the next.
                std::uint32_t sum = 2;  // rounds to nearest
                for (std::uint32_t v : p) {
                    sum += (v >> shift) & 0xffu;
                }
                result |= (sum / 4) << shift;
            }
            out->set_pixel(x, y, result);
        }
    }
    return out;
}

}  // namespace

void Image::generate_mipmaps() {
    _levels.clear();
    const Image* current = this;
    // An 8 x 3 image gets levels of 4 x 1, 2 x 1 and 1 x 1; a 1 x 1 image gets none.
    while (current->width() > 1 || current->height() > 1) {
        auto next = half_size(*current);
        _levels.push_back(next);
        // Stays valid while _levels grows, because the vector moves only the pointers, not the
        // images they own.
        current = next.get();
    }
}

std::shared_ptr<Image> Image::with_mipmaps() const {
    auto copy = std::make_shared<Image>(_width, _height, _pixels);
    copy->_filter = _filter;
    copy->generate_mipmaps();
    return copy;
}

const Image& Image::level(int index) const {
    if (index <= 0 || _levels.empty()) {
        return *this;
    }
    // _levels[0] holds level 1, hence the i - 1. With three stored levels, index 5 becomes 3 and
    // gives _levels[2].
    const auto i = static_cast<std::size_t>(std::min<int>(index, static_cast<int>(_levels.size())));
    return *_levels[i - 1];
}

}  // namespace dolvere::ui
