#pragma once

#include <string>

#include "game/draw/fonts.h"
#include "game/widgets/line_texts.h"
#include "game/widgets/widget_context.h"
#include "game/widgets/zig_button.h"
#include "ui/canvas.h"
#include "ui/control.h"

namespace dolvere::widgets {

// The scoreboard at the top of every round and cross-examination screen:
// credit against the acquittal threshold (figure, gauge, what is missing), a
// pair of scales tipping toward "COUPABLE" or "ACQUITTÉ", the confidence as
// a row of markers and a status line. A new scoreboard counts its figure from
// the previous one's value, swings its beam there on a spring and pops the
// markers that changed. Narrow screens get a stacked layout without scales.
class HudScript : public ui::Control {
public:
    static constexpr double MAX_TILT = 0.32;  // radians, the beam's largest angle
    static constexpr double ARM = 70.0;       // half the beam's length
    // Narrower than this: the stacked layout. The wide layout's left figures
    // and its right column collide below about 690 units (a 4:3 window's
    // panel), so the switch sits above that.
    static constexpr double WIDE_FROM = 700.0;
    static constexpr double NARROW_HEIGHT = 164.0;
    static constexpr double WIDE_HEIGHT = 116.0;
    // Baselines of the narrow layout's confidence line and markers.
    static constexpr double NARROW_CONFIDENCE_Y = 110.0;
    static constexpr double NARROW_MARKERS_Y = 128.0;
    static constexpr double COUNT_SPEED = 45.0;  // credit per second
    static constexpr double POP_SECONDS = 0.8;

    HudScript();

    int credit = 50;          // the credit now, 0 to 100
    int from_credit = 50;     // the credit the previous scoreboard showed
    int win = 60;             // the acquittal threshold
    int confidence = 2;       // the confidence now
    int from_confidence = 2;  // the confidence the previous scoreboard showed
    int max_confidence = 5;
    int round_number = 1;
    int rounds = 8;
    int pending_lies = 0;
    bool cross_examination = false;
    // From the game, set by the creator: reduced motion and the fonts (none:
    // no text is drawn).
    void set_context(const WidgetContext& context) { _context = context; }
    const WidgetContext& context() const { return _context; }

    // The beam's resting angle for a credit v: negative below the threshold.
    double target_angle(double v) const;

    // Animated state.
    double displayed_credit() const { return _credit; }
    double angle() const { return _angle; }
    double angular_speed() const { return _speed; }
    double pop_timer() const { return _pop; }
    // The size factor of confidence marker i (1 unless it is popping).
    double marker_pop(int i) const;

    // The texts the two layouts show.
    std::string status_text() const;            // what is still missing, or the threshold reached
    std::string stage_line(bool narrow) const;  // round or cross-examination, and the lies

    // The layout a width selects.
    static bool is_narrow(double width) { return width < WIDE_FROM; }

    void draw(ui::Canvas& canvas) override;

protected:
    Vec2 content_minimum_size() const override;
    void entered_tree() override;
    void resized() override;
    void update(double dt) override;

private:
    // Takes the starting figures from the fields.
    void start();
    void paint(ui::Canvas& canvas);
    void draw_wide(ui::Canvas& canvas, double w);
    void draw_narrow(ui::Canvas& canvas, double w);
    void draw_scales(ui::Canvas& canvas, Vec2 top);
    void draw_pan(ui::Canvas& canvas, Vec2 p, Color colour, std::string_view label, bool heavy);
    void draw_marker(ui::Canvas& canvas, const ZigButton::Marker& marker, Vec2 c, double r, bool lit);
    int shown_credit() const;

    double _credit = 50.0;
    double _angle = 0.0;
    double _speed = 0.0;
    double _pop = -1.0;
    bool _fresh = false;  // entered, not updated yet
    double _laid_out_width = -1.0;
    LineTexts _texts;
    WidgetContext _context;
    // Once the figure, the beam and the pops have settled nothing moves: the
    // picture is kept and the updates stop.
    ui::LayerCache _still;
};

}  // namespace dolvere::widgets
