/*
 * Builds dialogue bands in a test scene, moves time on with run() and frame(), then reads back
 * what the band shows, plays and measures. Most cases go through say(), which hands the band the
 * scene's mixer and fonts, so that the blips it starts appear in played(). The typed line is the
 * shared state: its visible character count drives both the talking flag and the voice. Pitch and
 * waveform are checked without a scene, and the illustration case paints a tree of its own and
 * samples one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "../ui/canvas_test_support.h"
#include "art_style_fixture.h"
#include "core/utf8.h"
#include "game/draw/art_style.h"
#include "game/draw/palette.h"
#include "game/draw/portrait.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/widgets/band.h"
#include "game/widgets/dialogue.h"
#include "trial_widget_fixture.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::widgets {
namespace {

class BandTest : public testing::WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        // The tree holds the list; the fixture keeps a plain pointer to it, which is good for as
        // long as the tree stands.
        list = &tree.root().add<ui::VBoxContainer>();
        list->set_rect(Rect(0, 0, 900, 400));
    }

    // Settings come by value and their mixer and fonts are overwritten here, so a test sets just
    // the flags it cares about. With typing false the line is shown whole from the start.
    Band& say(const std::string& text, DialogueSettings settings = {}, model::Expression expr = model::Expression::smug,
              bool typing = true) {
        settings.mixer = &mixer;
        settings.fonts = &drawing.fonts();
        return dialogue(*list, "PROCUREUR", text, draw::PINK, settings, expr, "", typing);
    }

    ui::VBoxContainer* list = nullptr;
};

// Every panel heading reads the same: capitals in the sheared title face,
// at the label factory's size.
TEST_F(BandTest, AHeadingIsInCapitalsInTheTitleFace) {
    // The È checks that capitals are made from whole UTF-8 characters, not from ASCII letters
    // alone.
    ui::Label& heading = add_heading(*list, "Choisissez votre procès", 30.0, draw::YELLOW, 1.0, &drawing.fonts());
    EXPECT_EQ(heading.text(), "CHOISISSEZ VOTRE PROCÈS");
    EXPECT_EQ(heading.font(), drawing.fonts().title());
    EXPECT_EQ(heading.font_size(), label_font_size(30.0, 1.0));
    EXPECT_EQ(add_heading(*list, "Réglages", 30.0, draw::YELLOW, 1.0, nullptr).text(), "RÉGLAGES");
}

// min(1.4, 0.014 x characters) seconds after a 0.15 s delay.
TEST_F(BandTest, TheLineTypesOutAfterADelay) {
    struct Case {
        std::size_t characters;
        double seconds;
    };
    // 50 characters take 50 x 0.014 = 0.7 s and 10 take 0.14 s, while 200 would take 2.8 s and are
    // held at the 1.4 s cap.
    for (const Case& c : {Case{50, 0.7}, Case{200, 1.4}, Case{10, 0.14}}) {
        EXPECT_NEAR(typing_seconds(c.characters), c.seconds, 1e-12);
        Band& band = say(std::string(c.characters, 'a'));
        ui::Label& line = *band.line.get();
        // The three runs bracket the typing: the first stops 0.01 s before the delay ends, the
        // second 0.05 s before the last character is due, the third 0.02 s after it. For 50
        // characters that is 0.14 s, 0.80 s and 0.87 s.
        run(0.14);
        EXPECT_EQ(line.visible_characters(), 0) << c.characters;
        EXPECT_TRUE(band.is_talking());
        run(0.01 + c.seconds - 0.05);
        EXPECT_GT(line.visible_characters(), 0);
        EXPECT_LT(line.visible_characters(), static_cast<int>(c.characters)) << "still typing";
        run(0.07);
        EXPECT_EQ(line.visible_characters(), -1) << "all shown " << c.characters;
        EXPECT_FALSE(band.is_talking());
        band.queue_free();
        // queue_free() defers the removal, so a frame has to pass before the next case adds its
        // band to the same list.
        frame();
    }
}

// Once its line is all shown, a band repaints only in the frames where its
// portrait's pose changes (it breathes by a pixel, blinks, its monocle
// glints): a few times a second, not every frame.
TEST_F(BandTest, ThePortraitRepaintsOnlyWhenItsPoseChanges) {
    Band& band = say("Objection.", {}, model::Expression::smug, false);
    run(0.5);
    ASSERT_FALSE(band.is_talking());
    const int before = machine->frames_painted();
    run(3.3);
    const int painted = machine->frames_painted() - before;
    // Both bounds matter: none or one would mean a frozen face, while painting in each frame would
    // give about 198 over 3.3 s at 60 frames a second.
    EXPECT_GE(painted, 2) << "the blink shows and goes";
    EXPECT_LT(painted, 40);
}

// A blip at most every two characters; one whose last character is a space
// or a guillemet is silent but still counts.
TEST_F(BandTest, VoiceStepSkipsSpacesAndGuillemets) {
    Band& band = say("Bonjour « toi » là", {}, model::Expression::smug, false);
    // The line is not typing, so the test moves the visible count by hand and the band reacts to
    // it on the next frame.
    ui::Label& line = *band.line.get();
    frame();
    std::vector<int> blipped_at;
    // B0 o1 n2 j3 o4 u5 r6 _7 «8 _9 t10 o11 i12 _13 »14 _15 l16 à17
    for (int shown : {1, 2, 3, 9, 10, 11, 15, 17}) {
        // Traced: 1 is too short a step, 2 blips on o, 3 is one step on, 9 ends on « and is silent
        // but counts, 10 is again one step on, 11 blips on t, 15 ends on » and is silent, 17 blips
        // on l.
        const std::size_t before = played().size();
        line.set_visible_characters(shown);
        frame();
        if (played().size() > before) blipped_at.push_back(shown);
    }
    EXPECT_EQ(blipped_at, (std::vector<int>{2, 11, 17}));
    // Must stop the test on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(played().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const platform::SoundStarted& play = played()[i].what;
        EXPECT_EQ(play.sound, "blip 150") << "the prosecutor's pitch";
        EXPECT_EQ(play.bus, "SFX");
        EXPECT_DOUBLE_EQ(play.volume_db, -16.0);
        // The speed wavers within 6 % of normal and depends on the character count alone: at 2
        // shown it is 1 + 0.06 x sin(3.4), about 0.985.
        EXPECT_NEAR(play.speed, 1.0 + 0.06 * std::sin(1.7 * blipped_at[i]), 1e-9);
    }
    line.set_visible_characters(-1);
    frame();
    EXPECT_EQ(played().size(), 3u) << "a line shown whole says nothing more";
}

// The 46 characters need 0.15 + 0.64 s, so at 0.4 s the line is freed in mid-typing while the band
// lives on.
TEST_F(BandTest, ALineFreedBeforeItsBandOnlyStopsTheVoice) {
    Band& band = say("Une longue phrase qui prend son temps à venir.");
    run(0.4);
    const std::size_t blips = played().size();
    band.line->queue_free();
    run(0.5);
    EXPECT_FALSE(band.is_talking());
    EXPECT_EQ(played().size(), blips);
    // Nothing is compared here: the band has to get through a paint without its line.
    paint();
}

TEST_F(BandTest, NoBlipWithVoicesOffOrReducedMotion) {
    DialogueSettings quiet;
    quiet.voices = false;
    say("Une longue phrase qui prend son temps à venir.", quiet);
    // 1.5 s is well past the end of the typing, so the whole line has had its chance to blip.
    run(1.5);
    EXPECT_TRUE(played().empty());

    DialogueSettings reduced;
    reduced.reduce_motion = true;
    // The shocked expression is chosen because it shakes when motion is allowed, which gives the
    // zero offset below a meaning.
    Band& still = say("Une longue phrase qui prend son temps à venir.", reduced, model::Expression::shock);
    run(1.5);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(still.line->visible_characters(), -1) << "shown whole at once";
    EXPECT_DOUBLE_EQ(still.clock(), 0.0) << "no bob, no blink, no talking";
    EXPECT_FALSE(still.is_processing());
    EXPECT_EQ(still.shake_offset(0.1), Vec2()) << "no shake";
}

TEST_F(BandTest, OnlyAngryAndShockedSpeakersShakeAndOnlyAtFirst) {
    using E = model::Expression;
    for (E expr : {E::shock, E::angry, E::smug, E::happy}) {
        Band& band = say("Quoi ?", {}, expr);
        const bool shakes = expr == E::shock || expr == E::angry;
        // The offset is a function of the time passed in, so no frames need to run between these
        // checks.
        EXPECT_EQ(band.shake_offset(0.1) != Vec2(), shakes) << model::expression_name(expr);
        const Vec2 jolt = band.shake_offset(0.01);
        // A jolt of up to 4 units on each axis is at most 4 x √2, about 5.66 units long.
        EXPECT_LE(std::hypot(jolt.x, jolt.y), 4.0 * std::sqrt(2.0)) << model::expression_name(expr);
        EXPECT_EQ(band.shake_offset(0.45), Vec2()) << model::expression_name(expr);
        EXPECT_EQ(band.shake_offset(2.0), Vec2()) << model::expression_name(expr);
    }
}

TEST(BandVoice, EachNameKeepsOneOfNinePitches) {
    EXPECT_DOUBLE_EQ(Band::pitch_of("PROCUREUR"), 150.0);
    // The nine steps are 210 + 32 x k for k from 0 to 8; the prosecutor's 150 lies outside them.
    const std::set<double> allowed{210, 242, 274, 306, 338, 370, 402, 434, 466};
    std::set<double> heard;
    for (const model::CastRow& row : model::ACCUSED) {
        const double pitch = Band::pitch_of(row.name);
        EXPECT_TRUE(allowed.count(pitch)) << row.name << " " << pitch;
        // A fresh copy of the name must give the same pitch, so the characters decide it and not
        // where they are stored.
        EXPECT_DOUBLE_EQ(Band::pitch_of(std::string(row.name)), pitch) << "stable";
        heard.insert(pitch);
    }
    EXPECT_GT(heard.size(), 3u) << "the cast does not all share one voice";
}

TEST(BandVoice, TheBlipIsAShortSquareWithItsOctave) {
    const audio::SoundPtr blip = Band::blip(150.0);
    ASSERT_EQ(blip->samples().size(), 992u);
    EXPECT_EQ(blip->rate(), 22050);
    EXPECT_EQ(blip->samples()[0], 0);
    // The attack lasts 0.003 s, about 66.15 samples, so 10 and 66 fall in the rise and 200 and 900
    // in the decay alone.
    for (int i : {10, 66, 200, 900}) {
        const double t = i / 22050.0;
        const double wave = std::sin(2 * std::numbers::pi * 150 * t);
        double v = 0.5 * (wave > 0 ? 1 : -1) + 0.3 * std::sin(2 * std::numbers::pi * 300 * t);
        v *= std::min(1.0, t / 0.003) * std::exp(-55 * t);
        // The cast drops the fraction, so the blip has to truncate too for an exact match. The mix
        // peaks below 0.8, hence below 11200, which fits 16 bits.
        EXPECT_EQ(blip->samples()[static_cast<std::size_t>(i)], static_cast<std::int16_t>(v * 14000)) << i;
    }
    BlipCache cache;
    const audio::SoundPtr cached = cache.blip(150.0);
    EXPECT_EQ(cached->samples(), blip->samples());
    // This compares the pointers, not the samples: the second request must return the very same
    // sound.
    EXPECT_EQ(cache.blip(150.0), cached) << "made once per pitch";
    EXPECT_NE(cache.blip(210.0), cached);
}

// The line sits right of the frame; a bigger frame moves it and the height.
TEST_F(BandTest, ThePortraitFrameSetsTheMarginsAndHeight) {
    Band& band = say("Bonjour.");
    frame();
    EXPECT_DOUBLE_EQ(band.content_margins().left, 146.0);
    EXPECT_DOUBLE_EQ(band.size().y, 134.0);
    // A position is relative to the parent, so the line's offset and its parent's are added before
    // comparing with the margin.
    EXPECT_GE(band.line->position().x + band.line->parent_control()->position().x, 146.0);
    band.set_portrait_size(150.0);
    frame();
    // At 150 the margin is 150 + 42 and the height 150 + 30. Both are 46 more than before, which
    // fits a starting frame of 104.
    EXPECT_DOUBLE_EQ(band.content_margins().left, 192.0);
    EXPECT_DOUBLE_EQ(band.size().y, 180.0);
}

TEST_F(BandTest, ThePlateGrowsForALongName) {
    DialogueSettings settings;
    settings.fonts = &drawing.fonts();
    Band& shortname = dialogue(*list, "LOU", "…", draw::PINK, settings);
    // 170 is the least width; a short name does not shrink the plate below it.
    EXPECT_DOUBLE_EQ(shortname.plate_width(), 170.0);
    Band& longname = dialogue(*list, "Baptiste Lemoine-Delacroix de la Tour", "…", draw::PINK, settings);
    EXPECT_GT(longname.plate_width(), 170.0);
}

TEST_F(BandTest, AnEmptyLookShowsTheProsecutor) {
    // The look is replaced as the band is made, so its fields can be read without a frame.
    Band& band = dialogue(*list, "?", "…", draw::PINK, {}, model::Expression::smug, "", true, model::Look{});
    EXPECT_EQ(band.look.hair, draw::Portrait::PROSECUTOR.hair);
    EXPECT_EQ(band.look.accessory, "monocle");
    Band& lou = dialogue(*list, "Lou", "…", draw::PINK, {}, model::Expression::smug, "", true, model::look_of(3));
    EXPECT_EQ(lou.look.id, "lou");
}

// With an illustration for the look, the frame shows the picture; without,
// the procedural face.
class BandArtTest : public draw::testing::ArtFolder {};

TEST_F(BandArtTest, TheFrameShowsTheIllustrationWhenThereIsOne) {
    write_png("portraits/procureur_neutre.png", 16, 16, 0x20c040);
    draw::Resources drawing(DOLVERE_RESOURCE_DIR);
    // Each call builds a new tree and canvas, so the second picture owes nothing to the first. The
    // fonts come from the resources outside, which outlive both trees.
    auto paint_frame_centre = [&] {
        ui::SceneTree tree;
        tree.theme().default_font = drawing.fonts().body();
        platform::ViewMetrics view;
        view.size = {700, 200};
        tree.view_resized(view);
        auto& list = tree.root().add<ui::VBoxContainer>();
        list.set_rect(Rect(0, 0, 700, 200));
        DialogueSettings settings;
        settings.fonts = &drawing.fonts();
        settings.art = &art;
        dialogue(list, "PROCUREUR", "Bonjour.", draw::PINK, settings);
        // One step lays the band out; before it the list has not yet placed its child.
        tree.advance(1.0 / 60.0);
        ui::CairoCanvas canvas(700, 200);
        tree.paint_on(canvas);
        // Low in the frame, between the halftone dots.
        return canvas.color_at(28 + 52 + 8, 22 + 96);
    };
    // The PNG is already on disk but illustrate() has not run, so this first paint is the control:
    // the green must come from the picture.
    EXPECT_FALSE(ui::testing::near_color(paint_frame_centre(), Color::from_hex(0x20c040)));
    illustrate();
    EXPECT_COLOR_NEAR(paint_frame_centre(), Color::from_hex(0x20c040));
}

}  // namespace
}  // namespace dolvere::widgets
