#pragma once

#include <string>
#include <vector>

#include "core/color.h"
#include "game/draw/fonts.h"
#include "game/widgets/line_texts.h"
#include "game/widgets/widget_context.h"
#include "game/widgets/zig_button.h"
#include "ui/canvas.h"
#include "ui/control.h"

namespace dolvere::widgets {

// The plate that opens a round's result: the word ("VRAI", "INVENTÉ") slams
// down from 2.4 times its size, then one chip per number that changed in the
// round slides in beside it. With reduced motion the final picture shows at
// once.
class Stamp : public ui::Control {
public:
    static constexpr double MIN_HEIGHT = 104.0;
    // The clock past which nothing moves any more.
    static constexpr double SETTLED = 1.0;
    // Where reduced motion puts the clock: past everything.
    static constexpr double FINAL_CLOCK = 2.0;

    Stamp();

    std::string text = "VRAI";
    Color colour = Color::from_hex(0x00e9f5);
    // One number that changed in the round.
    struct Chip {
        enum class Kind { credit, confidence };
        Kind kind = Kind::credit;
        int delta = 0;  // never 0 in a chip
    };
    // The chips, in order.
    std::vector<Chip> items;
    // From the game, set by the creator: reduced motion and the fonts (none:
    // no text is drawn).
    void set_context(const WidgetContext& context) { _context = context; }
    const WidgetContext& context() const { return _context; }

    double clock() const { return _clock; }

    // The plate's scale and opacity at time t.
    static double plate_scale(double t);
    static double plate_opacity(double t);
    // How far chip i has come in (0 not shown yet, 1 in place) at time t.
    static double chip_progress(double t, int i);
    // The chip's number: "+n", or "−n" with the minus sign.
    static std::string delta_text(int n);
    // The mark beside a chip's figure: a gain's or a loss's.
    static const ZigButton::Marker& chip_marker(const Chip& chip);

    void draw(ui::Canvas& canvas) override;

protected:
    void entered_tree() override;
    void update(double dt) override;

private:
    void paint(ui::Canvas& canvas, double t);
    void draw_plate(ui::Canvas& canvas, double t);
    void draw_chips(ui::Canvas& canvas, double t);

    double _clock = 0.0;
    LineTexts _texts;
    WidgetContext _context;
    ui::LayerCache _settled;  // the final picture, kept once nothing moves
};

}  // namespace dolvere::widgets
