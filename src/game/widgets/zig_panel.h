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
//
// The margins keep the content inside the frame's inner line; a scroll area
// as the child shows what it scrolls only that far out, fades its content
// where it is cut, and scrolls with a thumb in the panel's colours. With
// `fit_content`, a short content gets a shorter frame, centred in the
// panel's rectangle.
class ZigPanel : public ui::PanelContainer {
public:
    // Content margins of the panel's own (invisible) box: each edge of the
    // content a little inside the inner line (13 units inside the body, whose
    // right and bottom edges leave room for the shadows).
    static constexpr double MARGIN_LEFT = 30.0;
    static constexpr double MARGIN_RIGHT = 39.0;
    static constexpr double MARGIN_TOP = 22.0;
    static constexpr double MARGIN_BOTTOM = 32.0;
    // How far a scroll area's content still shows beyond the margins: up to
    // just inside the inner line.
    static constexpr Vec2 CONTENT_OVERFLOW{10.0, 3.0};
    // The height of the fade at a scrolled edge.
    static constexpr double FADE_HEIGHT = 30.0;
    // The smallest frame a fitted panel draws.
    static constexpr double MIN_FIT_HEIGHT = 260.0;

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

    // Whether the frame shrinks to its content (never below min_fit_height,
    // never beyond the panel), centred.
    bool fit_content() const { return _fit; }
    void set_fit_content(bool fit);
    double min_fit_height = MIN_FIT_HEIGHT;
    // Where the frame is drawn in the panel's own frame: the whole panel, or
    // the fitted part of it.
    Rect frame_rect() const;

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
    void sort_children() override;

private:
    double content_height() const;

    bool _fit = false;
    ui::LayerCache _layer;
    int _paints = 0;
    std::array<Color, 3> _painted{};  // fill, edge, accent of the layer's picture
    Vec2 _painted_size;
};

}  // namespace dolvere::widgets
