#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "game/draw/palette.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/canvas.h"

namespace dolvere::draw {

// A character's bust (shoulders, collar, face, hair, accessories, brows, eyes
// and mouth) in flat polygons and strokes, from a look and an expression. It
// keeps no state: the same arguments always give the same picture.
//
// The look record has no absent keys, so its unset values stand for them: a
// colour left at Color{} (pure black, which no look uses) and an empty hair
// style take the drawer's defaults (skin efe2d4, short hair, palette black hair
// and suit, pink character colour). An empty accessory is no accessory.
class Portrait {
public:
    Portrait() = delete;

    // Paints the portrait in the canvas's current frame. `anchor` is on the
    // face's centre line, 6 portrait units below the eyes; the bust spans 46
    // units to either side, 56 above and 60 below. `scale` is canvas units per
    // portrait unit (widths included). `time` (seconds, any running clock)
    // drives the bob, the blink, the tremble and the talking mouth; a fixed
    // time is a still picture. The canvas's transform is the caller's again
    // when the call returns.
    static void draw(ui::Canvas& canvas, Vec2 anchor, double scale, const model::Look& look,
                     model::Expression expression, double time, bool talking = false);

    // What the clock changes of a portrait: how far it is moved (canvas
    // units), and whether it blinks, its mouth is open and its monocle
    // glints. Two times of the same pose draw the same picture, so a caller
    // that moves it by whole pixels repaints it only when the pose changes.
    struct Pose {
        Vec2 offset;
        bool blinking = false;
        bool mouth_open = false;
        bool glint = false;
        bool operator==(const Pose&) const = default;
    };
    static Pose pose(const model::Look& look, model::Expression expression, double time, double scale,
                     bool talking = false);
    static void draw(ui::Canvas& canvas, Vec2 anchor, double scale, const model::Look& look,
                     model::Expression expression, const Pose& pose);

    // A list of points as the canvas's polygon and polyline operations take it.
    static std::vector<Vec2> P(std::initializer_list<Vec2> points) { return points; }

    // The prosecutor's face: what a dialogue band shows when given no look.
    inline static const model::Look PROSECUTOR{SKIN, "slick", BLACK, "monocle", BLACK, PINK, 0.0, ""};
};

}  // namespace dolvere::draw
