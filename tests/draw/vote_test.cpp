#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../ui/canvas_test_support.h"
#include "game/draw/palette.h"
#include "game/widgets/vote.h"
#include "trial_widget_fixture.h"

namespace dolvere::widgets {
namespace {

class VoteTest : public testing::WidgetScene {
protected:
    Vote& vote(int votes, bool reduced = false, double width = 808.0) {
        return add<Vote>(Rect(0, 0, width, Vote::MIN_HEIGHT), [&](Vote& v) {
            v.votes = votes;
            v.set_context(context(reduced));
        });
    }
};

TEST(VoteTimeline, CardsTurnOneAfterAnotherFromTheFifthOfASecond) {
    struct Case {
        double t;
        int card;
        double progress;
    };
    const Case cases[] = {
        {0.0, 0, 0.0},   {0.2, 0, 0.0},
        {0.27, 0, 0.5},  {0.34, 0, 1.0},
        {0.34, 1, 0.0},  {0.2 + 0.14 * 11.5, 11, 0.5},
        {1.88, 11, 1.0}, {1.87, 11, 1.0 - 0.01 / 0.14},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vote::flip_progress(c.t, c.card), c.progress, 1e-9) << "card " << c.card << " at " << c.t;
    }
    EXPECT_EQ(Vote::flips_done(0.1), 0);
    EXPECT_EQ(Vote::flips_done(0.339), 0);
    EXPECT_EQ(Vote::flips_done(0.341), 1);
    EXPECT_EQ(Vote::flips_done(1.881), 12);
    EXPECT_EQ(Vote::flips_done(30.0), 12);
    EXPECT_NEAR(Vote::STAMP_START, 2.03, 1e-9);
}

TEST(VoteTick, IsASeventhOfASecondOfDecayingSine) {
    for (bool acquittal : {true, false}) {
        const audio::SoundPtr tick = Vote::tick(acquittal);
        ASSERT_EQ(tick->samples().size(), 1543u);
        EXPECT_EQ(tick->rate(), 22050);
        EXPECT_EQ(tick->channels(), 1);
        EXPECT_EQ(tick->samples()[0], 0);
        const double f = acquittal ? 880.0 : 330.0;
        for (int i : {7, 100, 1000}) {
            const double t = i / 22050.0;
            const double v = std::sin(2 * std::numbers::pi * f * t) * std::exp(-60 * t) * 20000;
            EXPECT_EQ(tick->samples()[static_cast<std::size_t>(i)], static_cast<std::int16_t>(v)) << i;
        }
    }
}

// Each flip ends on one tick, high for an acquittal card and low for a
// guilty one, at 0.2 + 0.14 n seconds, on the "SFX" bus at -10 dB.
TEST_F(VoteTest, EveryFlipTicksAtItsPitch) {
    for (int votes : {0, 7, 12}) {
        const std::size_t before = played().size();
        const double start = now;
        Vote& v = vote(votes);
        run(2.6);
        ASSERT_EQ(played().size() - before, 12u) << votes;
        for (int n = 1; n <= 12; ++n) {
            const platform::PlayedSound& play = played()[before + static_cast<std::size_t>(n - 1)];
            const bool high = n <= votes;
            EXPECT_EQ(play.what.sound, high ? "tick 880" : "tick 330") << votes << " votes, tick " << n;
            EXPECT_EQ(play.what.frames, 1543);
            EXPECT_EQ(play.what.bus, "SFX");
            EXPECT_DOUBLE_EQ(play.what.volume_db, -10.0);
            EXPECT_NEAR(play.at - start, 0.2 + 0.14 * n, 1.0 / 60.0 + 1e-9) << "tick " << n;
        }
        EXPECT_EQ(v.ticked(), 12);
        EXPECT_FALSE(v.is_processing()) << "it stops once the stamp has settled";
        v.queue_free();
        frame();
    }
}

TEST_F(VoteTest, ALongFrameEndingSeveralFlipsTicksOnce) {
    Vote& v = vote(7);
    frame(0.1);
    frame(0.9);  // flips 1 to 5 end together
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(v.ticked(), 5);
    frame(0.9);  // up to card 11, the last four guilty
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[1].what.sound, "tick 330");
}

TEST_F(VoteTest, TheCountFollowsTheCardsFaceUp) {
    Vote& v = vote(7);
    struct Case {
        double t;
        int for_, against;
    };
    // A card counts once past mid-flip.
    const Case cases[] = {{0.2, 0, 0}, {0.28, 1, 0}, {0.2 + 0.14 * 6.6, 7, 0}, {0.2 + 0.14 * 7.6, 7, 1}, {2.5, 7, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(v.face_up_for(c.t), c.for_) << c.t;
        EXPECT_EQ(v.face_up_against(c.t), c.against) << c.t;
    }
}

TEST_F(VoteTest, ReducedMotionShowsTheEndAtOnceInSilence) {
    Vote& v = vote(7, true);
    frame();
    EXPECT_EQ(v.ticked(), 12);
    EXPECT_FALSE(v.is_processing());
    EXPECT_EQ(v.face_up_for(v.clock()), 7);
    EXPECT_EQ(v.face_up_against(v.clock()), 5);
    run(3.0);
    EXPECT_TRUE(played().empty());
    // The stamp is down: its green plate shows under the count.
    auto& c = paint();
    int green = 0;
    for (int y = 130; y < 190; ++y) {
        for (int x = 404 - 150; x < 404 + 150; ++x) green += ui::testing::near_color(c.color_at(x, y), draw::GREEN);
    }
    EXPECT_GT(green, 800);
}

// The screens set a widget's fields just after adding it to the list, so
// the vote must read them on its first frame, not when it enters the tree.
TEST_F(VoteTest, FieldsSetJustAfterEnteringTakeEffect) {
    for (const bool reduced : {true, false}) {
        const std::size_t before = played().size();
        Vote& v = tree.root().add<Vote>();
        v.set_rect(Rect(0, 0, 808, Vote::MIN_HEIGHT));
        v.votes = 7;
        v.set_context(context(reduced));
        frame();
        if (reduced) {
            EXPECT_EQ(v.ticked(), 12) << "every card up on the first frame";
            EXPECT_FALSE(v.is_processing());
        } else {
            EXPECT_EQ(v.ticked(), 0);
        }
        run(3.0);
        EXPECT_EQ(played().size() - before, reduced ? 0u : 12u) << (reduced ? "reduced" : "moving");
        v.queue_free();
        frame();
    }
}

// On 808 units the twelve cells are 64 wide from x = 20; the acquittal
// cards come first. On 400 units they are 30 wide.
TEST_F(VoteTest, CardsAreCentredAndColouredByVote) {
    for (auto [width, cell] : {std::pair{808.0, 64.0}, std::pair{400.0, 30.0}}) {
        Vote& v = vote(7, true, width);
        frame();
        auto& c = paint();
        const double x0 = (width - 12 * cell) / 2;
        // Each head, just under its top point, in the card's colour.
        for (int i = 0; i < 12; ++i) {
            const Vec2 head(x0 + cell * (i + 0.5), 46 - 14);
            EXPECT_COLOR_NEAR(c.color_at(static_cast<int>(head.x), static_cast<int>(head.y)),
                              i < 7 ? draw::GREEN : draw::MAGENTA)
                << "card " << i << " at width " << width;
        }
        v.queue_free();
        frame();
    }
}

// On a narrow screen the count shrinks to stay on the widget.
TEST_F(VoteTest, TheCountFitsANarrowWidget) {
    view(Vec2(400, 300));
    vote(7, true, 300.0);
    frame();
    auto& c = paint();
    int inked = 0;
    for (int y = 95; y < 118; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool white = ui::testing::near_color(c.color_at(x, y), draw::WHITE, 0.05);
            if (!white) continue;
            ++inked;
            EXPECT_TRUE(x >= 4 && x < 296) << "count text at x = " << x;
        }
    }
    EXPECT_GT(inked, 200);
}

// Half way through its slam the stamp is larger than it ends and part
// transparent: its plate shows over a wide area in a blend of its colour.
TEST_F(VoteTest, TheStampSlamsInGrownAndFaint) {
    Vote& v = vote(12);
    v.won = true;
    run(Vote::STAMP_START + 0.1);
    auto& c = paint();
    const double a = 0.625;  // how far in the slam is
    const Color backdrop = Color::from_hex(0x123456);
    const Color plate{backdrop.r + (draw::GREEN.r - backdrop.r) * a, backdrop.g + (draw::GREEN.g - backdrop.g) * a,
                      backdrop.b + (draw::GREEN.b - backdrop.b) * a, 1.0};
    int inked = 0, below_the_end = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 1000; ++x) {
            if (!ui::testing::near_color(c.color_at(x, y), plate, 0.06)) continue;
            ++inked;
            if (y > 158 + 40) ++below_the_end;  // past where the settled plate ends
        }
    }
    EXPECT_GT(inked, 1500);
    EXPECT_GT(below_the_end, 300);
}

// Both pictures of the stamp are painted ahead, a band a frame, before the
// slam: what shows then, and once it is down, is what a vote that jumped
// straight there shows in that frame.
TEST_F(VoteTest, TheStampPaintedAheadShowsAsPaintedAtOnce) {
    // Frames of 1/64 s, so that both ways reach the same clock to the bit.
    constexpr double FRAME = 1.0 / 64.0;
    // A band painted through its clip can round a glyph's edge pixel a
    // level or two apart from the whole picture: the slam's picture is
    // painted in bands, the settled one whole. Anything painted wrong is
    // tens of levels off over thousands of pixels.
    struct Case {
        bool won;
        int frames;
        double levels;
    };
    for (const Case c : {Case{true, 131, 2.5}, Case{false, 138, 2.5}, Case{true, 167, 0.5}}) {
        const double t = c.frames * FRAME;
        auto shown = [&](bool ahead) {
            Vote& v = vote(c.won ? 12 : 0);
            v.won = c.won;
            v.stamp = c.won ? "ACQUITTÉ" : "COUPABLE";
            if (ahead) {
                for (int i = 0; i < c.frames; ++i) frame(FRAME);
            } else {
                frame(8 * FRAME);  // long before the stamp is painted ahead
                frame(t - 8 * FRAME);
            }
            // The frame the game showed: a canvas of another scale would
            // paint the pictures again for itself.
            ui::CairoCanvas canvas(machine->frame());
            std::vector<Color> pixels;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 1000; ++x) pixels.push_back(canvas.color_at(x, y));
            }
            tree.root().remove_child(v);
            return pixels;
        };
        ASSERT_GT(t, Vote::STAMP_START);
        const std::vector<Color> ahead = shown(true);
        const std::vector<Color> at_once = shown(false);
        int differ = 0;
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            differ += ui::testing::near_color(ahead[i], at_once[i], c.levels / 255) ? 0 : 1;
        }
        EXPECT_EQ(differ, 0) << (c.won ? "acquitted" : "guilty") << " at " << t << " s";
    }
}

// While the cards turn, a frame repaints only the card that turns and the
// count as a card comes face up: those frames show what a whole paint shows.
TEST_F(VoteTest, FramesThatRepaintWhatTurnedAddUpToTheWholeVote) {
    vote(7);
    frame();
    for (const double until : {0.45, 0.9, 1.5, 1.95}) {  // all before the stamp
        ASSERT_LT(until, Vote::STAMP_START);
        int partial = 0;
        while (now < until) {
            frame();
            partial += tree.painted_region() ? 1 : 0;
        }
        EXPECT_GT(partial, 0) << until << " s";
        const ui::CairoCanvas shown(machine->frame());
        ui::CairoCanvas whole(1000, 400, machine->frame().scale);
        whole.clear(Color{0.0, 0.0, 0.0, 1.0});
        tree.paint_on(whole);
        // A shape cut by a repainted rectangle's edge may round a few levels
        // apart; a card or a count left stale is far off.
        int stale = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 1000; ++x) {
                stale += ui::testing::near_color(shown.color_at(x, y), whole.color_at(x, y), 12.0 / 255) ? 0 : 1;
            }
        }
        EXPECT_EQ(stale, 0) << "at " << until << " s";
    }
}

TEST_F(VoteTest, AtMidFlipACardIsSeenEdgeOn) {
    Vote& v = vote(12);
    run(0.27);  // card 0 half-way
    ASSERT_NEAR(Vote::flip_progress(v.clock(), 0), 0.5, 0.07);
    auto& c = paint();
    const int x = 20 + 32;
    // No head and no fill beside the edge: the backdrop shows through.
    EXPECT_COLOR_NEAR(c.color_at(x + 8, 46 - 14), Color::from_hex(0x123456));
    EXPECT_COLOR_NEAR(c.color_at(x - 8, 46), Color::from_hex(0x123456));
}

}  // namespace
}  // namespace dolvere::widgets
