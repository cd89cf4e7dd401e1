/*
 * Draws the portrait pages and the font page onto cairo canvases and saves them as PNG files. Both
 * portrait pages come from one grid painter, with a row per character and a column per expression,
 * and differ only in the time and talking flag given to the portrait. The font page is a fixed set
 * of sample lines. Fonts come from the caller and are shared by the pages.
 */
#include "portrait_pages.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "game/draw/zig.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/canvas_cairo.h"
#include "ui/text/text_layout.h"

namespace contact_sheets {
namespace {

using namespace dolvere;
using namespace dolvere::draw;

// Sizes are in layout units, and SCALE is the number of pixels per unit on the portrait pages.
constexpr double CELL_W = 120, CELL_H = 132, LABEL_W = 150, HEADER_H = 40, SCALE = 2;

void label(Fonts& fonts, ui::Canvas& ci, std::string_view text, Vec2 at, double size, Color col) {
    ui::TextPaint paint;
    paint.fill = col;
    ci.draw_string(text, ui::TextStyle{fonts.body(), size}, at, paint);
}

bool write_page(Fonts& fonts, const std::string& path, bool talking) {
    struct Row {
        std::string name;
        model::Look look;
    };
    std::vector<Row> rows;
    // One index picks both the name and the look, so ACCUSED and look_of must keep the same order.
    for (int i = 0; i < static_cast<int>(model::CAST_SIZE); ++i)
        rows.push_back({std::string(model::ACCUSED[static_cast<std::size_t>(i)].name), model::look_of(i)});
    rows.push_back({"PROCUREUR", Portrait::PROSECUTOR});

    // The width counts eight expression columns as a plain number: 150 + 8 * 120 = 1110 units, or
    // 2220 pixels. A further expression would be drawn past the right edge unless this 8 grows
    // too.
    const double w = LABEL_W + 8 * CELL_W, h = HEADER_H + CELL_H * static_cast<double>(rows.size());
    ui::CairoCanvas ci(static_cast<int>(w * SCALE), static_cast<int>(h * SCALE), SCALE);
    ci.clear(Color::from_hex(0x1a1626));
    const auto& expressions = model::EXPRESSIONS;
    for (std::size_t e = 0; e < expressions.size(); ++e) {
        label(fonts, ci, model::expression_name(expressions[e]), {LABEL_W + e * CELL_W + 10, 28}, 20, YELLOW);
    }

    // Talking pictures are taken in the open half of the mouth's flap.
    const double t = talking ? 0.94 : 1.0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = HEADER_H + CELL_H * static_cast<double>(r);
        label(fonts, ci, rows[r].name, {8, y + CELL_H / 2 + 6}, 18, WHITE);
        for (std::size_t e = 0; e < expressions.size(); ++e) {
            // An inset of 4 on each side leaves a gap of 8 between neighbouring cells.
            const Rect cell{LABEL_W + e * CELL_W + 4, y + 4, CELL_W - 8, CELL_H - 8};
            ci.fill_polygon(Zig::cut(cell, 10), VIOLET);
            // The anchor sits 60 units above the bust's bottom edge.
            const Vec2 anchor{cell.left() + cell.size.x / 2, cell.bottom() - 62};
            Portrait::draw(ci, anchor, 1.0, rows[r].look, expressions[e], t, talking);
            // The border comes after the portrait, so it stays whole where the picture reaches the
            // cell's edge.
            ci.stroke_polyline(Zig::cut(cell, 10), BLACK, 2, true);
        }
    }
    const auto written = ci.write_png(path);
    if (!written.ok()) std::fprintf(stderr, "contact_sheets: %s\n", written.error().c_str());
    return written.ok();
}

}  // namespace

// The talking page is not attempted when the still one fails, because && stops at the first false.
bool write_portrait_pages(Fonts& fonts, const std::string& out_folder) {
    return write_page(fonts, out_folder + "/portraits_still.png", false) &&
           write_page(fonts, out_folder + "/portraits_talking.png", true);
}

bool write_font_page(Fonts& fonts, const std::string& out_path) {
    ui::CairoCanvas ci(1400, 520);
    ci.clear(BLACK);
    ui::TextPaint title;
    title.fill = WHITE;
    title.outline = PURE_BLACK;
    title.outline_size = 10;
    ci.draw_string("DOLVERE !", ui::TextStyle{fonts.title(), 128}, {40, 150}, title);
    ui::TextPaint yellow;
    yellow.fill = YELLOW;
    // The same symbols are repeated in the title, body and mono faces, so their look can be
    // compared from line to line.
    ci.draw_string("AUDIENCE OUVERTE ! ★ ✔ ✘ ❚❚", ui::TextStyle{fonts.title(), 64}, {40, 250}, yellow);
    label(fonts, ci, "Sœur Agnès — « Objection ! » Crédit +6, confiance −1 ★ ✔ ✘ ❚❚", {40, 330}, 40, WHITE);
    ui::TextPaint pink;
    pink.fill = PINK;
    ci.draw_string("0123456789 +6 -3 5/5 ★ ✔ ✘ ❚❚", ui::TextStyle{fonts.mono(), 40}, {40, 410}, pink);
    // The plain Anton face under the sheared one, for comparison.
    ci.draw_string("DOLVERE !", ui::TextStyle{fonts.face((fonts.resource_dir() / Fonts::TITLE_FILE).string()), 64},
                   {40, 490}, title);
    const auto written = ci.write_png(out_path);
    return written.ok();
}

}  // namespace contact_sheets
