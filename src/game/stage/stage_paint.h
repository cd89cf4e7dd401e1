#pragma once

#include <numbers>
#include <vector>

#include "core/geometry.h"
#include "game/stage/stage_art.h"
#include "game/stage/stage_layers.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_text.h"
#include "ui/canvas.h"

namespace dolvere::stage {

inline constexpr double TURN = 2.0 * std::numbers::pi;

// What every layer of the stage paints with: the canvas in the stage's frame
// (origin at its top-left corner, in view units), the state it shows, the
// stage's size, the illustrations, the text and the retained pictures.
struct StagePaint {
    ui::Canvas& canvas;
    const StageState& st;
    Vec2 size;
    const StageArt& art;
    StageText& text;
    // The retained pictures; none paints everything directly.
    StageLayers* layers = nullptr;

    double W() const { return size.x; }
    double H() const { return size.y; }
};

// The polyline of n points along the circle of radius r around c, from
// angle a0 to a1.
std::vector<Vec2> arc_points(Vec2 c, double r, double a0, double a1, int n);

// v rounded to whole device pixels at k pixels per unit: what moves by
// whole pixels changes its picture only when it crosses one, so a frame
// need not repaint it in between.
double on_pixels(double v, double k);

// A polygon filled in one colour with its outline in another.
void fill_outlined(ui::Canvas& canvas, const std::vector<Vec2>& pts, Color fill, Color outline, double width);

// A transform for a group of shapes: translation, then rotation, then scale.
void push_transform(ui::Canvas& canvas, Vec2 translation, double rotation = 0.0, Vec2 scale = Vec2(1.0, 1.0));

}  // namespace dolvere::stage
