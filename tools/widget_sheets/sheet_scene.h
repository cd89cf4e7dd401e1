#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "core/result.h"
#include "game/draw/resources.h"
#include "game/widgets/widget_context.h"
#include "ui/image.h"
#include "ui/scene_tree.h"

namespace dolvere::sheets {

inline constexpr Color BACKDROP = Color::from_hex(0x1b1428);

// A scene of its own for one sheet cell, painted into an image.
struct Scene {
    Scene(draw::Resources& drawing, Vec2 view_size);
    // Frames of 1/60 s for `seconds`.
    void settle(double seconds = 0.5);
    std::shared_ptr<const ui::Image> picture();
    ui::SceneTree tree;
};

// What the sheets' widgets draw with: the fonts and the art, silent.
widgets::WidgetContext widget_context(draw::Resources& drawing, bool reduced = false);

// One captioned picture of a contact sheet.
struct Cell {
    std::string caption;
    std::shared_ptr<const ui::Image> picture;
};

// The cells in rows of `columns`, each with its caption above it, as a PNG.
Result<void> write_sheet(draw::Resources& drawing, const std::string& path, const std::vector<Cell>& cells,
                         int columns);

}  // namespace dolvere::sheets
