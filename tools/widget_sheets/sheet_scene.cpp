/*
 * Runs small off-screen UI scenes frame by frame and lays the resulting pictures out on one PNG. A
 * Scene gets its theme and view size on construction, moves forward in time only through settle,
 * and is painted by picture(). Those images go into Cells, which write_sheet places on a grid.
 */
#include "sheet_scene.h"

#include <algorithm>
#include <cstdint>

#include "game/draw/game_theme.h"
#include "platform/application.h"
#include "ui/canvas_cairo.h"
#include "ui/text/text_layout.h"

namespace dolvere::sheets {

// The context keeps pointers into `drawing`, which must outlive every widget that uses them.
widgets::WidgetContext widget_context(draw::Resources& drawing, bool reduced) {
    widgets::WidgetContext context;
    context.reduce_motion = reduced;
    context.fonts = &drawing.fonts();
    context.art = &drawing.art();
    return context;
}

Scene::Scene(draw::Resources& drawing, Vec2 view_size) {
    draw::apply_game_theme(tree.theme(), drawing.fonts());
    platform::ViewMetrics view;
    view.size = view_size;
    tree.view_resized(view);
}

void Scene::settle(double seconds) {
    // The small slack stops rounding in the summed t from adding a frame; 0.05 s gives 3 frames,
    // and a part frame rounds up.
    for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) tree.advance(1.0 / 60.0);
}

std::shared_ptr<const ui::Image> Scene::picture() {
    const Vec2 size = tree.view_size();
    ui::CairoCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
    canvas.clear(BACKDROP);
    // Applies pending layout first, so the painting doesn't show outdated positions.
    tree.flush_layout();
    tree.paint_on(canvas);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.pixel_width() * canvas.pixel_height()));
    for (int y = 0; y < canvas.pixel_height(); ++y) {
        for (int x = 0; x < canvas.pixel_width(); ++x) pixels.push_back(canvas.pixel(x, y));
    }
    return ui::Image::from_pixels(canvas.pixel_width(), canvas.pixel_height(), std::move(pixels));
}

Result<void> write_sheet(draw::Resources& drawing, const std::string& path, const std::vector<Cell>& cells,
                         int columns) {
    constexpr double CAPTION_H = 26.0;
    // The largest picture sets the size of every grid cell.
    int cell_w = 1, cell_h = 1;
    for (const Cell& cell : cells) {
        cell_w = std::max(cell_w, cell.picture->width());
        cell_h = std::max(cell_h, cell.picture->height());
    }
    // Rounds up, so 21 cells in 4 columns take (21 + 3) / 4 = 6 rows; `columns` must be at least
    // 1.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    const double row_h = cell_h + CAPTION_H;
    ui::CairoCanvas sheet(columns * cell_w, static_cast<int>(rows * row_h));
    sheet.clear(Color::from_hex(0x0c0a12));
    const ui::TextStyle caption{drawing.fonts().mono(), 14.0};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Integer division picks the row: with 4 columns, cell 5 lands in column 1, row 1.
        const Vec2 at{static_cast<double>((i % columns) * cell_w), (i / columns) * row_h};
        sheet.draw_string(cells[i].caption, caption, at + Vec2(12, 18), ui::TextPaint{});
        const auto& picture = *cells[i].picture;
        sheet.draw_image(picture, Rect(at + Vec2(0, CAPTION_H), Vec2(picture.width(), picture.height())), std::nullopt,
                         Color{1, 1, 1, 1}, ui::Filter::nearest);
    }
    return sheet.write_png(path);
}

}  // namespace dolvere::sheets
