#include <gtest/gtest.h>

#include <cmath>

#include "../ui/canvas_test_support.h"
#include "game/draw/palette.h"
#include "game/widgets/hud_script.h"
#include "trial_widget_fixture.h"
#include "ui/box_container.h"

namespace dolvere::widgets {
namespace {

class HudTest : public testing::WidgetScene {
protected:
    template <typename Configure>
    HudScript& hud(Configure configure, double width = 900.0) {
        return add<HudScript>(Rect(0, 0, width, HudScript::WIDE_HEIGHT), configure);
    }
};

TEST(HudAngle, TiltsWithTheCreditAndStopsAtTheFullTilt) {
    HudScript h;
    h.win = 60;
    struct Case {
        double credit, angle;
    };
    const Case cases[] = {{60, 0.0}, {72, 0.16}, {48, -0.16}, {36, -0.32}, {0, -0.32}, {84, 0.32}, {100, 0.32}};
    for (const Case& c : cases) EXPECT_NEAR(h.target_angle(c.credit), c.angle, 1e-12) << c.credit;
}

TEST(HudTexts, SayWhatIsMissingAndWhatIsPending) {
    HudScript h;
    h.win = 60;
    h.credit = 60;
    EXPECT_EQ(h.status_text(), "Seuil atteint — tenez jusqu'au verdict.");
    h.credit = 59;
    EXPECT_EQ(h.status_text(), "Encore 1 crédit pour l'acquittement.");
    h.round_number = 3;
    EXPECT_EQ(h.stage_line(false), "MANCHE 3 / 8  ·  aucun mensonge en attente");
    EXPECT_EQ(h.stage_line(true), "MANCHE 3 / 8  ·  Aucun mensonge en attente");
    h.pending_lies = 1;
    EXPECT_EQ(h.stage_line(false), "MANCHE 3 / 8  ·  1 mensonge à assumer");
    h.pending_lies = 2;
    h.cross_examination = true;
    EXPECT_EQ(h.stage_line(true), "CONTRE-INTERROGATOIRE  ·  2 mensonges à assumer");
}

// The narrow layout below 700 units, with its own height; re-decided on resize.
TEST_F(HudTest, WidthPicksTheLayoutAndItsHeight) {
    auto& list = tree.root().add<ui::VBoxContainer>();
    list.set_rect(Rect(0, 0, 699, 400));
    auto& h = list.add<HudScript>();
    frame();
    EXPECT_TRUE(HudScript::is_narrow(h.size().x));
    EXPECT_DOUBLE_EQ(h.size().y, 164.0);
    list.set_rect(Rect(0, 0, 700, 400));
    frame();
    EXPECT_FALSE(HudScript::is_narrow(h.size().x));
    EXPECT_DOUBLE_EQ(h.size().y, 116.0);
}

// 45 credit per second, ending exactly on the new value; the beam starts at
// the old value's angle and follows the figure.
TEST_F(HudTest, TheFigureCountsAndTheBeamSwingsAfterIt) {
    HudScript& h = hud([](HudScript& s) {
        s.from_credit = 50;
        s.credit = 56;
    });
    EXPECT_DOUBLE_EQ(h.displayed_credit(), 50.0);
    EXPECT_NEAR(h.angle(), h.target_angle(50), 1e-12);
    frame(0.1);
    EXPECT_NEAR(h.displayed_credit(), 54.5, 1e-9);
    frame(0.1);
    EXPECT_DOUBLE_EQ(h.displayed_credit(), 56.0) << "6 credit take about 0.13 s";
    EXPECT_GT(h.angle(), h.target_angle(50));

    double furthest = h.angle();
    for (int i = 0; i < 180; ++i) {
        frame();
        furthest = std::max(furthest, h.angle());
    }
    EXPECT_GT(furthest, h.target_angle(56)) << "the spring overshoots";
    EXPECT_NEAR(h.angle(), h.target_angle(56), 1e-4) << "and settles";
    EXPECT_NEAR(h.angular_speed(), 0.0, 1e-3);

    HudScript& down = hud([](HudScript& s) {
        s.from_credit = 80;
        s.credit = 35;
    });
    frame(0.5);
    EXPECT_NEAR(down.displayed_credit(), 80 - 22.5, 1e-9);
    frame(1.0);
    EXPECT_DOUBLE_EQ(down.displayed_credit(), 35.0);
}

// The screens set a scoreboard's fields just after adding it to the list:
// it must count from the values they give, not from its defaults.
TEST_F(HudTest, FieldsSetJustAfterEnteringDecideWhereItStarts) {
    for (const bool reduced : {false, true}) {
        auto& h = tree.root().add<HudScript>();
        h.set_rect(Rect(0, 0, 900, HudScript::WIDE_HEIGHT));
        h.set_context(context(reduced));
        h.from_credit = 68;
        h.credit = 68;
        h.from_confidence = 3;
        h.confidence = 3;
        paint();  // a paint may come before the first update
        EXPECT_DOUBLE_EQ(h.displayed_credit(), 68.0) << "not from the default 50";
        EXPECT_NEAR(h.angle(), h.target_angle(68), 1e-12) << "the beam does not swing";
        frame(0.1);
        EXPECT_DOUBLE_EQ(h.displayed_credit(), 68.0);
        EXPECT_LT(h.pop_timer(), 0.0) << "no confidence changed";
        run(1.0);
        EXPECT_FALSE(h.is_processing());
        h.queue_free();
        frame();
    }
}

// The markers between the old and the new confidence grow to 1.5 times at
// 0.175 s and are back at 0.35 s, gained or lost alike.
TEST_F(HudTest, TheMarkersThatChangedPop) {
    for (const auto& change : {std::pair{1, 3}, std::pair{3, 1}}) {
        // (A named pair, not a structured binding: clang 14 cannot capture one.)
        const int from = change.first;
        const int to = change.second;
        HudScript& h = hud([from, to](HudScript& s) {
            s.from_confidence = from;
            s.confidence = to;
        });
        run(0.175);
        EXPECT_NEAR(h.marker_pop(1), 1.5, 1e-3) << from << " -> " << to;
        EXPECT_NEAR(h.marker_pop(2), 1.5, 1e-3);
        EXPECT_DOUBLE_EQ(h.marker_pop(0), 1.0);
        EXPECT_DOUBLE_EQ(h.marker_pop(3), 1.0);
        run(0.2);
        EXPECT_DOUBLE_EQ(h.marker_pop(1), 1.0);
        run(0.5);
        EXPECT_LT(h.pop_timer(), 0.0) << "the pop ends after 0.8 s";
        h.queue_free();
    }
    HudScript& same = hud([](HudScript&) {});
    EXPECT_LT(same.pop_timer(), 0.0);
}

TEST_F(HudTest, ReducedMotionShowsTheFinalValuesAtOnce) {
    HudScript& h = hud([this](HudScript& s) {
        s.set_context(context(true));
        s.from_credit = 30;
        s.credit = 70;
        s.from_confidence = 1;
        s.confidence = 4;
    });
    frame();
    EXPECT_DOUBLE_EQ(h.displayed_credit(), 70.0);
    EXPECT_NEAR(h.angle(), h.target_angle(70), 1e-12);
    EXPECT_DOUBLE_EQ(h.marker_pop(2), 1.0);
    EXPECT_FALSE(h.is_processing());
}

// The wide gauge: nothing green for a credit of 0.5 or less, and never
// thinner than 14 units once there is any.
TEST_F(HudTest, TheGaugeShowsEvenALittleCredit) {
    for (int credit : {0, 1}) {
        HudScript& h = hud([credit](HudScript& s) { s.credit = s.from_credit = credit; });
        frame();
        auto& c = paint();
        const bool lit = ui::testing::near_color(c.color_at(16 + 8, 53), draw::GREEN);
        EXPECT_EQ(lit, credit == 1) << credit;
        EXPECT_FALSE(ui::testing::near_color(c.color_at(16 + 22, 53), draw::GREEN)) << credit;
        h.queue_free();
        frame();
    }
}

// Stacked, the confidence markers stay clear of the status line under them.
TEST_F(HudTest, NarrowMarkersLeaveTheStatusLineClear) {
    view(Vec2(420, 200));
    add<HudScript>(Rect(0, 0, 420, HudScript::NARROW_HEIGHT),
                   [](HudScript& s) { s.confidence = s.from_confidence = 5; });
    frame();
    auto& c = paint();
    int pink_by_status = 0, pink_markers = 0;
    for (int y = 0; y < 164; ++y) {
        for (int x = 16; x < 180; ++x) {
            if (!ui::testing::near_color(c.color_at(x, y), draw::PINK, 0.05)) continue;
            (y >= 145 ? pink_by_status : pink_markers) += 1;
        }
    }
    EXPECT_GT(pink_markers, 500);
    EXPECT_EQ(pink_by_status, 0) << "markers run into the status line";
}

// Below the threshold the guilty pan hangs lower and is fully coloured.
TEST_F(HudTest, TheHeavyPanIsFullyColoured) {
    hud([](HudScript& s) { s.credit = s.from_credit = 30; });
    frame();
    auto& c = paint();
    const double mid = 450, a = -0.32;
    const Vec2 guilty = Vec2(mid, 22) - Vec2(std::cos(a), std::sin(a)) * 70.0 + Vec2(0, 24 + 6);
    const Vec2 acquit = Vec2(mid, 22) + Vec2(std::cos(a), std::sin(a)) * 70.0 + Vec2(0, 24 + 6);
    EXPECT_COLOR_NEAR(c.color_at(static_cast<int>(guilty.x), static_cast<int>(guilty.y)), draw::PINK);
    EXPECT_FALSE(
        ui::testing::near_color(c.color_at(static_cast<int>(acquit.x), static_cast<int>(acquit.y)), draw::GREEN));
}

}  // namespace
}  // namespace dolvere::widgets
