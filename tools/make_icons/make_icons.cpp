// Draws the game's emblem, a yellow exclamation mark in a leaning pink
// parallelogram on near-black, at the hicolor sizes and as the window icon.
//
//   make_icons OUTPUT_DIR APP_ID
//
// writes OUTPUT_DIR/hicolor/<n>x<n>/apps/APP_ID.png for n in 48, 64, 128, 256
// and OUTPUT_DIR/window_icon.bmp (64 px).
#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ui/cairo_handles.h"

namespace {

using SurfacePtr = dolvere::ui::CairoSurfacePtr;
using ContextPtr = dolvere::ui::CairoContextPtr;

struct Rgb {
    double r, g, b;
};
constexpr Rgb PINK{0xff / 255.0, 0x19 / 255.0, 0xd8 / 255.0};
constexpr Rgb YELLOW{0xfb / 255.0, 0xea / 255.0, 0x00 / 255.0};
constexpr Rgb BLACK{0x08 / 255.0, 0x08 / 255.0, 0x0e / 255.0};

void set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A closed polygon in unit coordinates (the drawing is scaled to the icon).
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
    cairo_move_to(cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
}

void rounded_square(cairo_t* cr, double inset, double radius) {
    const double a = inset, b = 1.0 - inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b - radius, a + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, b - radius, b - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, a + radius, b - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, a + radius, a + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

SurfacePtr draw_icon(int size) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    ContextPtr cr(cairo_create(surface.get()));
    cairo_t* c = cr.get();
    cairo_scale(c, size, size);

    // The plate: near-black, rounded, a small margin as desktop icons keep.
    rounded_square(c, 0.04, 0.16);
    set(c, BLACK);
    cairo_fill(c);

    // The leaning pink parallelogram.
    polygon(c, {{0.33, 0.13}, {0.88, 0.13}, {0.67, 0.87}, {0.12, 0.87}});
    set(c, PINK);
    cairo_fill(c);

    // The exclamation mark, leaning the same way: a bar narrowing downwards
    // and a slanted dot, each outlined in black so it reads at 48 px.
    const std::vector<std::pair<double, double>> bar{{0.47, 0.21}, {0.67, 0.21}, {0.53, 0.61}, {0.41, 0.61}};
    const std::vector<std::pair<double, double>> dot{{0.39, 0.67}, {0.52, 0.67}, {0.48, 0.80}, {0.35, 0.80}};
    cairo_set_line_join(c, CAIRO_LINE_JOIN_MITER);
    for (const auto* shape : {&bar, &dot}) {
        polygon(c, *shape);
        set(c, BLACK);
        cairo_set_line_width(c, 0.06);
        cairo_stroke_preserve(c);
        set(c, YELLOW);
        cairo_fill(c);
    }
    cairo_surface_flush(surface.get());
    return surface;
}

bool write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// SDL wants straight alpha; cairo keeps premultiplied pixels.
bool write_bmp(cairo_surface_t* surface, const std::filesystem::path& path) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            Uint32 out = 0;
            if (a > 0) {
                auto un = [a](Uint32 v) { return (v * 255 + a / 2) / a; };
                out = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
            }
            pixels[static_cast<std::size_t>(y) * w + x] = out;
        }
    }
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!bmp) return false;
    const bool ok = SDL_SaveBMP(bmp, path.c_str()) == 0;
    SDL_FreeSurface(bmp);
    if (!ok) std::fprintf(stderr, "make_icons: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR APP_ID\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string app_id = argv[2];
    bool ok = true;
    for (int size : {48, 64, 128, 256}) {
        SurfacePtr icon = draw_icon(size);
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        ok = write_png(icon.get(), out / "hicolor" / dim / "apps" / (app_id + ".png")) && ok;
        if (size == 64) ok = write_bmp(icon.get(), out / "window_icon.bmp") && ok;
    }
    return ok ? 0 : 1;
}
