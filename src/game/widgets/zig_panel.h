#pragma once

#include <array>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "game/draw/palette.h"
#include "ui/canvas.h"
#include "ui/panel_container.h"

namespace dolvere::widgets {

// The content panel: one large drawn frame over the courtroom stage that lays
// out its single child inside its margins. Its picture is kept in a layer and
// painted again only when the panel is resized.
class ZigPanel : public ui::PanelContainer {
public:
    // Content margins of the panel's own (invisible) box.
    static constexpr double MARGIN_LEFT = 30.0;
    static constexpr double MARGIN_RIGHT = 30.0;
    static constexpr double MARGIN_TOP = 20.0;
    static constexpr double MARGIN_BOTTOM = 16.0;

    // The violet band in the body's top-right corner, and the first row of
    // its dots: low enough to clear the inner line, and the band tall enough
    // to hold every dot.
    static constexpr double BAND_WIDTH = 260.0;
    static constexpr double BAND_HEIGHT = 100.0;
    static constexpr double DOTS_TOP = 22.0;

    ZigPanel();

    Color fill = draw::BLACK.at_alpha(0.96);
    Color edge = draw::PINK;
    Color accent = draw::YELLOW;

    struct Dot {
        Vec2 center;
        double radius = 0.0;
    };

    // The body's rectangle for a panel of this size (before its corners are cut).
    static Rect body_rect(Vec2 size);
    // The halftone dots over the corner band of the body rectangle r: a
    // triangle that thins away from the top-right corner.
    static std::vector<Dot> halftone_dots(const Rect& r);
    // The whole frame for a panel of this size, in the panel's own frame.
    static void paint(ui::Canvas& canvas, Vec2 size, Color fill, Color edge, Color accent);

    // How many times the frame was painted into its layer.
    int paint_count() const { return _paints; }

protected:
    void draw(ui::Canvas& canvas) override;
    void resized() override;

private:
    ui::LayerCache _layer;
    int _paints = 0;
    std::array<Color, 3> _painted{};  // fill, edge, accent of the layer's picture
};

}  // namespace dolvere::widgets
