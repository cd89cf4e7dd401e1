/*
 * Paints a single PNG that shows each expression's eye sheet in several tints. For each expression
 * the sheet is loaded once, then tinted twice per colour, plain for the left eye and mirrored for
 * the right. Both copies become cairo surfaces, from which the frames are cut and enlarged onto
 * the page. The page is written only after all sheets have loaded.
 */
#include "eye_sheet_page.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/color.h"
#include "game/draw/eye_sheet.h"
#include "game/model/expression.h"
#include "ui/cairo_handles.h"

namespace contact_sheets {
namespace {

using Surface = dolvere::ui::CairoSurfacePtr;
using Context = dolvere::ui::CairoContextPtr;

using dolvere::draw::FH;
using dolvere::draw::FW;
constexpr int SCALE = 3;
// Each tint takes one row per expression. The page height below counts three tints as a plain
// number, so the two must change together.
constexpr std::uint32_t TINTS[] = {0xfbea00, 0xe83981, 0x00e9f5};

// The sheet tinted as the close-up tints it, as a cairo surface to paint.
Surface tinted(const dolvere::ui::Image& sheet, dolvere::Color c, bool mirrored) {
    const auto image = dolvere::draw::tint_eye_sheet(sheet, c, mirrored);
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width(), image->height()));
    // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards,
    // or it may draw from stale contents.
    cairo_surface_flush(out.get());
    auto* dst = cairo_image_surface_get_data(out.get());
    // Cairo may pad its rows, so the stride can exceed width * 4 bytes and the rows are copied one
    // by one.
    const int stride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < image->height(); ++y) {
        std::memcpy(dst + y * stride, image->data() + static_cast<std::size_t>(y) * image->width(),
                    static_cast<std::size_t>(image->width()) * 4);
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
        const std::string path =
            eyes_folder + "/eyes_" + std::string(dolvere::model::expression_name(expression)) + ".png";
        auto sheet = dolvere::ui::Image::load_png(path);
        // The first sheet that fails to load ends the whole page, and no file is written.
        if (!sheet.ok()) {
            std::fprintf(stderr, "contact_sheets: %s\n", sheet.error().c_str());
            return false;
        }
        for (std::uint32_t tint : TINTS) {
            const dolvere::Color c = dolvere::Color::from_hex(tint);
            Surface left = tinted(*sheet.value(), c, false), right = tinted(*sheet.value(), c, true);
            const double y = 20 + row * cell_h;
            for (int f = 0; f < 3; ++f) {
                const double x = 20 + f * pair_w;
                // The close-up's black band behind each pair.
                cairo_set_source_rgb(cr.get(), 8 / 255.0, 8 / 255.0, 14 / 255.0);
                // The band is 2 * FW * SCALE + 40 wide: 10 at each side, 20 between the eyes. The
                // remaining 20 of pair_w separate it from the next pair.
                cairo_rectangle(cr.get(), x, y, pair_w - 20, cell_h - 8);
                cairo_fill(cr.get());
                for (int side = 0; side < 2; ++side) {
                    // Save and restore undo the translate and scale, which would otherwise add up
                    // from eye to eye.
                    cairo_save(cr.get());
                    cairo_translate(cr.get(), x + 10 + side * (FW * SCALE + 20), y + 8);
                    cairo_scale(cr.get(), SCALE, SCALE);
                    // After the scale, units are sheet pixels. Shifting by -FW * f brings frame f
                    // to the origin, and the rectangle cuts off its neighbours. Both eyes use the
                    // same shift, so a mirrored sheet must keep its frames in order.
                    cairo_set_source_surface(cr.get(), side == 0 ? left.get() : right.get(), -FW * f, 0);
                    // The filter belongs to the source pattern, so it has to be set again after
                    // each set_source_surface.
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
