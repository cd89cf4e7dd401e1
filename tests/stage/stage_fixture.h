#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/draw/resources.h"
#include "game/stage/tribunal_view.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace dolvere::stage::testing {

inline constexpr double FRAME = 1.0 / 60.0;

// A 1280 x 720 scene holding one stage, with illustrations off.
class StageTest : public ::testing::Test {
protected:
    StageTest() {
        tree.view_resized(platform::ViewMetrics{});
        view = &tree.root().add<TribunalView>(StageArt(resources));
        tree.advance(0.0);
        paint();
    }

    void frames(int n, double dt = FRAME) {
        for (int i = 0; i < n; ++i) tree.advance(dt);
    }
    void run(double seconds) { frames(static_cast<int>(seconds / FRAME + 0.5)); }

    // Paints the tree (which clears its repaint request) and keeps the picture.
    ui::CairoCanvas& paint() {
        canvas = std::make_unique<ui::CairoCanvas>(1280, 720);
        tree.paint_on(*canvas);
        return *canvas;
    }
    // Whether the stage asked for a frame loop that keeps running.
    bool awake() const { return tree.next_wakeup().has_value(); }

    draw::Resources resources{DOLVERE_RESOURCE_DIR};
    ui::SceneTree tree;
    TribunalView* view = nullptr;
    std::unique_ptr<ui::CairoCanvas> canvas;
};

}  // namespace dolvere::stage::testing
