#include "eye_sheet_page.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/color.h"
#include "game/model/expression.h"
#include "ui/cairo_handles.h"

namespace contact_sheets {
namespace {

using Surface = dolvere::ui::CairoSurfacePtr;
using Context = dolvere::ui::CairoContextPtr;

constexpr int FW = 96, FH = 44, SCALE = 3;
constexpr std::uint32_t TINTS[] = {0xfbea00, 0xe83981, 0x00e9f5};

// The close-up's ramp: marker blue 1..5 picks dark to light shades of c.
dolvere::Color ramp(dolvere::Color c, int blue) {
    switch (blue) {
        case 1: return c.darkened(0.7);
        case 2: return c.darkened(0.4);
        case 3: return c;
        case 4: return c.lightened(0.35);
        default: return c.lightened(0.7);
    }
}

Surface tinted(cairo_surface_t* sheet, dolvere::Color c, bool mirrored) {
    const int w = cairo_image_surface_get_width(sheet), h = cairo_image_surface_get_height(sheet);
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(sheet);
    const auto* src = cairo_image_surface_get_data(sheet);
    auto* dst = cairo_image_surface_get_data(out.get());
    const int ss = cairo_image_surface_get_stride(sheet), ds = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = reinterpret_cast<const std::uint32_t*>(src + y * ss)[x];
            const std::uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a > 229 && r == 255 && g == 0 && b >= 1 && b <= 5) {
                const dolvere::Color t = ramp(c, static_cast<int>(b));
                p = 0xff000000u | t.to_hex();
            }
            const int dx = mirrored ? (x / FW) * FW + (FW - 1 - x % FW) : x;
            reinterpret_cast<std::uint32_t*>(dst + y * ds)[dx] = p;
        }
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace

bool write_eye_page(const std::string& eyes_folder, const std::string& out_path) {
    // Rows: expression x tint; columns: the three frames as a pair of eyes.
    const int pair_w = 2 * FW * SCALE + 60, cell_h = FH * SCALE + 24;
    const int page_w = 3 * pair_w + 40, rows = static_cast<int>(dolvere::model::EXPRESSIONS.size()) * 3;
    const int page_h = rows * cell_h + 40;
    Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page_w, page_h));
    Context cr(cairo_create(page.get()));
    cairo_set_source_rgb(cr.get(), 0.2, 0.2, 0.22);
    cairo_paint(cr.get());
    int row = 0;
    for (dolvere::model::Expression expression : dolvere::model::EXPRESSIONS) {
        const std::string path = eyes_folder + "/eyes_" + std::string(dolvere::model::expression_name(expression)) + ".png";
        Surface sheet(cairo_image_surface_create_from_png(path.c_str()));
        if (cairo_surface_status(sheet.get()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contact_sheets: cannot read %s\n", path.c_str());
            return false;
        }
        for (std::uint32_t tint : TINTS) {
            const dolvere::Color c = dolvere::Color::from_hex(tint);
            Surface left = tinted(sheet.get(), c, false), right = tinted(sheet.get(), c, true);
            const double y = 20 + row * cell_h;
            for (int f = 0; f < 3; ++f) {
                const double x = 20 + f * pair_w;
                // The close-up's black band behind each pair.
                cairo_set_source_rgb(cr.get(), 8 / 255.0, 8 / 255.0, 14 / 255.0);
                cairo_rectangle(cr.get(), x, y, pair_w - 20, cell_h - 8);
                cairo_fill(cr.get());
                for (int side = 0; side < 2; ++side) {
                    cairo_save(cr.get());
                    cairo_translate(cr.get(), x + 10 + side * (FW * SCALE + 20), y + 8);
                    cairo_scale(cr.get(), SCALE, SCALE);
                    cairo_set_source_surface(cr.get(), side == 0 ? left.get() : right.get(), -FW * f, 0);
                    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
                    cairo_rectangle(cr.get(), 0, 0, FW, FH);
                    cairo_fill(cr.get());
                    cairo_restore(cr.get());
                }
            }
            ++row;
        }
    }
    return cairo_surface_write_to_png(page.get(), out_path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace contact_sheets
