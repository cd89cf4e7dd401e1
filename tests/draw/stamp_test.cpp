/*
 * Checks the stamp widget at two levels: its timing curves as plain functions of a time, and the
 * pixels it paints inside a scene tree. Widget cases add a Stamp, advance the headless clock with
 * run() or frame(), then call paint() and sample points on the plate and chips. Reduced motion
 * must give the final picture at once, whether the context is set before or after the widget
 * enters the tree.
 */
#include <gtest/gtest.h>

#include "../ui/canvas_test_support.h"
#include "game/draw/palette.h"
#include "game/widgets/stamp.h"
#include "trial_widget_fixture.h"

namespace dolvere::widgets {
namespace {

// Has to equal the colour paint() clears its canvas with, since it stands for a spot where the
// widget painted nothing.
const Color BACKDROP = Color::from_hex(0x123456);
const Color CHIP_BODY{0.03, 0.03, 0.06, 1.0};

class StampTest : public testing::WidgetScene {
protected:
    Stamp& stamp(std::vector<Stamp::Chip> items, bool reduced = false) {
        return add<Stamp>(Rect(0, 0, 800, Stamp::MIN_HEIGHT), [&](Stamp& s) {
            s.text = "INVENTÉ";
            s.colour = draw::PINK;
            s.items = std::move(items);
            // Replaces the context add() has already set, as add() runs this lambda afterwards but
            // before the widget enters the tree.
            s.set_context(context(reduced));
        });
    }
    // The middle of chip i's body once in place, clear of its number.
    static Vec2 chip_inside(int i) { return Vec2(330 + 132 * i + 100, 36); }
};

TEST(StampTimeline, ThePlateSlamsDownThenSwells) {
    struct Case {
        double t, scale, opacity;
    };
    // The fall is 2.4 - 1.4 (t / 0.18)^2, so at 0.05 s the scale is 2.4 - 0.108 = 2.292.
    const Case cases[] = {{0.0, 2.4, 0.0},  {0.05, 2.4 - 1.4 * (0.05 / 0.18) * (0.05 / 0.18), 0.5},
                          {0.18, 1.0, 1.0}, {0.28, 1.06, 1.0},
                          {0.38, 1.0, 1.0}, {1.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Stamp::plate_scale(c.t), c.scale, 1e-9) << c.t;
        EXPECT_NEAR(Stamp::plate_opacity(c.t), c.opacity, 1e-9) << c.t;
    }
}

// The first chip fades in from 0.25 s to 0.40 s, the second from 0.33 s to 0.48 s.
TEST(StampTimeline, ChipsFollowEachOther) {
    struct Case {
        double t;
        int chip;
        double progress;
    };
    // Chip 1 at 0.405 s is (0.405 - 0.33) / 0.15 = 0.5 of the way in; the last two rows check that
    // progress stays within 0 and 1.
    const Case cases[] = {{0.25, 0, 0.0},  {0.325, 0, 0.5}, {0.40, 0, 1.0}, {0.33, 1, 0.0},
                          {0.405, 1, 0.5}, {0.48, 1, 1.0},  {0.2, 1, 0.0},  {5.0, 1, 1.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Stamp::chip_progress(c.t, c.chip), c.progress, 1e-9) << "chip " << c.chip << " at " << c.t;
    }
}

TEST(StampChip, NumbersCarryTheirSign) {
    EXPECT_EQ(Stamp::delta_text(-6), "\u22126");
    EXPECT_EQ(Stamp::delta_text(1), "+1");
    EXPECT_EQ(Stamp::delta_text(12), "+12");
}

TEST_F(StampTest, ChipsComeInOneAfterAnother132UnitsApart) {
    Stamp& s = stamp({{Stamp::Chip::Kind::credit, 6}, {Stamp::Chip::Kind::confidence, 1}});
    run(0.41);  // the first is in, the second still coming
    // A pointer, because paint() replaces the fixture's canvas and destroys the previous one, so c
    // must be set again after the next call.
    auto* c = &paint();
    EXPECT_COLOR_NEAR(c->color_at(static_cast<int>(chip_inside(0).x), 36), CHIP_BODY);
    EXPECT_FALSE(ui::testing::near_color(c->color_at(static_cast<int>(chip_inside(1).x), 36), CHIP_BODY));
    run(0.65);
    EXPECT_FALSE(s.is_processing()) << "nothing moves after a second";
    c = &paint();
    for (int i : {0, 1}) {
        EXPECT_COLOR_NEAR(c->color_at(static_cast<int>(chip_inside(i).x), static_cast<int>(chip_inside(i).y)),
                          CHIP_BODY)
            << "chip " << i;
    }
    // Each chip outlined in its marker's colour: the left edge, half-way down.
    EXPECT_COLOR_NEAR(c->color_at(330 + 5, 52), draw::GREEN);
    EXPECT_COLOR_NEAR(c->color_at(462 + 5, 52), draw::PINK);
}

TEST_F(StampTest, WithoutItemsOnlyThePlateShows) {
    stamp({});
    run(1.2);
    auto& c = paint();
    EXPECT_COLOR_NEAR(c.color_at(static_cast<int>(chip_inside(0).x), 36), BACKDROP);
    // The plate's colour shows between its edge and its inner line.
    EXPECT_COLOR_NEAR(c.color_at(150, 52 + 36), draw::PINK);
}

TEST_F(StampTest, ReducedMotionShowsTheFinalPictureOnTheFirstFrame) {
    Stamp& s = stamp({{Stamp::Chip::Kind::credit, 6}, {Stamp::Chip::Kind::confidence, 1}}, true);
    frame();
    EXPECT_DOUBLE_EQ(s.clock(), 2.0);
    EXPECT_FALSE(s.is_processing());
    auto& c = paint();
    for (int i : {0, 1}) EXPECT_COLOR_NEAR(c.color_at(static_cast<int>(chip_inside(i).x), 36), CHIP_BODY) << i;
}

TEST_F(StampTest, ReducedMotionSetJustAfterEnteringStillShowsTheStampInPlace) {
    // Goes round add(), which would configure the widget before it enters the tree; here items and
    // context arrive afterwards.
    Stamp& s = tree.root().add<Stamp>();
    s.set_rect(Rect(0, 0, 800, Stamp::MIN_HEIGHT));
    s.items = {{Stamp::Chip::Kind::credit, 6}, {Stamp::Chip::Kind::confidence, 1}};
    s.set_context(context(true));
    // Painted before any update: already the final picture.
    auto& first = paint();
    for (int i : {0, 1}) EXPECT_COLOR_NEAR(first.color_at(static_cast<int>(chip_inside(i).x), 36), CHIP_BODY) << i;
    frame();
    EXPECT_DOUBLE_EQ(s.clock(), Stamp::FINAL_CLOCK);
    EXPECT_FALSE(s.is_processing());
}

}  // namespace
}  // namespace dolvere::widgets
