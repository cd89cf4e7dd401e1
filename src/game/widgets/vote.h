#pragma once

#include <memory>
#include <string>

#include "audio/player.h"
#include "audio/sound.h"
#include "game/draw/fonts.h"
#include "game/widgets/line_texts.h"
#include "game/widgets/widget_context.h"
#include "ui/canvas.h"
#include "ui/control.h"
#include "ui/retained_layer.h"

namespace dolvere::widgets {

// The jury's vote that opens the verdict: twelve cards flip one after
// another to a green check (acquittal) or a magenta cross (guilt), each flip
// ending on a tick, a count runs below them, and the verdict stamp slams
// down. With reduced motion the final picture shows at once, silent.
class Vote : public ui::Control {
public:
    static constexpr double STEP = 0.14;  // seconds per card flip
    static constexpr double MIN_HEIGHT = 196.0;
    static constexpr int CARDS = 12;
    // Nothing turns before this.
    static constexpr double FIRST_FLIP = 0.2;
    // The final stamp starts slamming in after the last flip.
    static constexpr double STAMP_START = FIRST_FLIP + CARDS * STEP + 0.15;
    // It slams in from this many times its size over STAMP_SLAM seconds,
    // turned by STAMP_TURN radians anticlockwise.
    static constexpr double STAMP_SLAM = 0.16;
    static constexpr double STAMP_LARGEST = 2.6;
    static constexpr double STAMP_TURN = 0.08;
    static constexpr double SETTLED = 2.5;
    // Where reduced motion puts the clock: past everything.
    static constexpr double FINAL_CLOCK = 4.0;
    static constexpr double VOLUME_DB = -10.0;
    static constexpr double COUNT_SIZE = 18.0;

    Vote();
    ~Vote() override;

    bool won = true;
    int votes = 7;  // jurors for acquittal, 0 to 12: cards 0 to votes - 1
    std::string stamp = "ACQUITTÉ";
    // From the game, set by the creator: reduced motion, the fonts (none: no
    // text is drawn) and the mixer the ticks play through on its "SFX" bus
    // (none: silent).
    void set_context(const WidgetContext& context) { _context = context; }
    const WidgetContext& context() const { return _context; }

    // The jury's votes for acquittal for a final credit and threshold.
    static int votes_for_credit(double credit, int threshold);

    // How far card i has turned at time t (0 face down, 1 face up).
    static double flip_progress(double t, int i);
    // Cards whose flip has ended at time t.
    static int flips_done(double t);
    // The tick of a flip: 880 Hz for an acquittal vote, 330 Hz for a guilty one.
    static audio::SoundPtr tick(bool acquittal);
    static constexpr double tick_frequency(bool acquittal) { return acquittal ? 880.0 : 330.0; }

    double clock() const { return _clock; }
    int ticked() const { return _ticked; }
    // The votes shown face up at time t: for acquittal and for guilt.
    int face_up_for(double t) const;
    int face_up_against(double t) const;

    void draw(ui::Canvas& canvas) override;

protected:
    void entered_tree() override;
    void update(double dt) override;
    void resized() override;

private:
    void settle_at_once();
    // Asks for what the vote shows differently at `now` than at `before`.
    void queue_changes(double before, double now);
    // The row of cards across the vote's width: each card's cell, and where
    // the first one starts.
    struct CardRow {
        double cell = 0.0;
        double x0 = 0.0;
    };
    CardRow card_row() const;
    void paint(ui::Canvas& canvas, double t);
    int clamped_votes() const;
    void draw_card(ui::Canvas& canvas, int i, double cell, double x0, double t);
    void draw_stamp(ui::Canvas& canvas, double t);
    // How large the stamp is at time t, and what the vote covers then (its
    // cards, its count and the stamp), in its own frame.
    static double stamp_growth(double t);
    Rect painted_area(double t);
    // The stamp's pictures: their bounds in the stamp's own frame and what
    // they show.
    Rect stamp_bounds();
    ui::LayerKey stamp_key();
    // Scales the canvas to the frame the slam's picture is painted in and
    // returns its bounds there.
    Rect slam_frame(ui::Canvas& canvas);
    // The slam's picture is painted this much larger than the stamp down.
    static constexpr double PAINTED = 1.6;
    // The pictures are painted ahead over this many seconds before the
    // slam, the slam's in this many bands.
    static constexpr double PAINT_AHEAD = 0.4;
    static constexpr int AHEAD_BANDS = 10;
    // The plate and its word, in the stamp's own frame.
    void paint_stamp(ui::Canvas& canvas, double alpha);

    double _clock = 0.0;
    int _ticked = 0;
    std::unique_ptr<audio::Player> _player;
    LineTexts _texts;
    WidgetContext _context;
    ui::RetainedLayer _slam;  // the stamp at its largest, while it slams in
    ui::RetainedLayer _stamped;  // the stamp once down
};

}  // namespace dolvere::widgets
