// The screens around the trial, played as a player would: the title and its
// resume, the tutorial, the pause, the settings and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/mixer.h"
#include "game/model/checkpoint.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "game_harness.h"
#include "model/save_test_support.h"
#include "ui/label.h"

using namespace dolvere;
using screens::ScreenId;

namespace {

// Passing {} gives a null save, so no save.json is written and the title is the one a newcomer
// sees.
harness::Game::Options title_with(const nlohmann::json& save) {
    harness::Game::Options o;
    o.save = save;
    o.at_title = true;
    return o;
}

// Pairs the screen where the trial stops with the name its checkpoint stores for that screen.
struct ResumeCase {
    ScreenId screen;
    const char* stored;
};

class Resume : public testing::TestWithParam<ResumeCase> {};

// Plays one game up to the screen, then hands its save file to a second game. Only what reached
// the disk passes between them, so a field missing from the checkpoint shows up as a difference in
// state or text.
TEST_P(Resume, TheTitleOffersTheStoppedTrialAndReopensItsScreen) {
    harness::Game first;
    first.start(0, 2);
    first.play_until(GetParam().screen);
    // play_until can stop early without failing, and the comparison below would then be made on
    // the wrong screen.
    ASSERT_EQ(first.game().screen(), GetParam().screen);
    const nlohmann::json save = first.save_on_disk();
    ASSERT_EQ(save["active_trial"]["screen"], GetParam().stored);

    harness::Game again(title_with(save));
    ASSERT_TRUE(again.game().has_title_layer());
    EXPECT_FALSE(again.shows("ENTRER AU TRIBUNAL"));
    ASSERT_NE(again.button("NOUVEAU PROCÈS"), nullptr);
    again.click("REPRENDRE LE PROCÈS");
    again.run(0.6);
    EXPECT_EQ(again.game().screen(), GetParam().screen);
    EXPECT_EQ(again.state().credit, first.state().credit);
    EXPECT_EQ(again.state().confidence, first.state().confidence);
    EXPECT_EQ(again.state().round_index, first.state().round_index);
    EXPECT_EQ(again.state().trial_history, first.state().trial_history);
    EXPECT_EQ(again.state().cross_index, first.state().cross_index);
    // Compares the whole screen, in order, which also catches differences that the state fields
    // above do not cover.
    EXPECT_EQ(again.texts(), first.texts());
}

INSTANTIATE_TEST_SUITE_P(EveryCheckpoint, Resume,
                         testing::Values(ResumeCase{ScreenId::evidence, "evidence"},
                                         ResumeCase{ScreenId::truth, "truth"}, ResumeCase{ScreenId::result, "result"},
                                         ResumeCase{ScreenId::cross, "cross"},
                                         ResumeCase{ScreenId::cross_result, "cross_result"}));

TEST(Title, ABadCheckpointOrADamagedSaveIsNeverOffered) {
    // The checkpoint has a version the game must turn down, next to a valid setting that must
    // still be read.
    harness::Game invalid(title_with({{"active_trial", {{"version", 2}}}, {"music", 1}}));
    EXPECT_TRUE(invalid.shows("ENTRER AU TRIBUNAL"));
    EXPECT_EQ(invalid.button("NOUVEAU PROCÈS"), nullptr);
    // What could be kept is kept.
    EXPECT_EQ(invalid.game().settings().music, 1);

    harness::Game::Options damaged = title_with({});
    // Cut off in the middle of an object, so it does not parse as JSON at all. The raw text takes
    // the place of the empty save.
    damaged.raw_save = "{\"active_trial\": {\"version\": 1, ";
    harness::Game broken(damaged);
    EXPECT_TRUE(broken.game().has_title_layer());
    EXPECT_TRUE(broken.shows("ENTRER AU TRIBUNAL"));
}

TEST(Title, ReplacingTheTrialErasesOnlyTheCheckpoint) {
    harness::Game first;
    first.start(0, 2);
    nlohmann::json save = first.save_on_disk();
    // Progress added by hand, to show that replacing the trial leaves other entries alone.
    save["pb_1"] = "won";
    harness::Game game(title_with(save));
    game.click("NOUVEAU PROCÈS");
    game.run(0.6);
    game.press_cancel();  // back to the title, the trial kept
    ASSERT_TRUE(game.game().has_title_layer());
    ASSERT_NE(game.button("REPRENDRE LE PROCÈS"), nullptr);
    game.click("NOUVEAU PROCÈS");
    game.run(0.6);
    game.click("CHOISIR UN NOUVEAU PROCÈS");
    game.run(0.6);
    EXPECT_EQ(game.game().screen(), ScreenId::stories);
    // This would also hold if the file had vanished, since a null value contains nothing. The next
    // check proves that the save is still there.
    EXPECT_FALSE(game.save_on_disk().contains("active_trial"));
    EXPECT_EQ(game.save_on_disk()["pb_1"], "won");
}

// Walks the three pages, then starts a second game from the save the first one left. The flag
// stored at the end is what sends the second visit straight to the board.
TEST(Tutorial, RunsOnTheFirstVisitOnly) {
    harness::Game game(title_with({}));
    game.click("ENTRER AU TRIBUNAL");
    game.run(0.6);
    EXPECT_TRUE(game.shows("COMMENT JOUER  (1/3)"));
    // The first page has nothing before it, so the button must be absent and not merely disabled.
    EXPECT_EQ(game.button("« PRÉCÉDENT"), nullptr);
    game.click("SUIVANT »");
    game.run(0.6);
    game.click("SUIVANT »");
    game.run(0.6);
    EXPECT_TRUE(game.shows("COMMENT JOUER  (3/3)"));
    EXPECT_NE(game.button("« PRÉCÉDENT"), nullptr);
    EXPECT_NE(game.button("S'ENTRAÎNER"), nullptr);
    game.click("J'AI COMPRIS — AU TRIBUNAL");
    game.run(0.6);
    EXPECT_EQ(game.game().screen(), ScreenId::stories);
    EXPECT_EQ(game.save_on_disk()["tuto_proofs_bluff"], true);

    harness::Game later(title_with(game.save_on_disk()));
    later.click("ENTRER AU TRIBUNAL");
    later.run(0.6);
    EXPECT_EQ(later.game().screen(), ScreenId::stories);
}

TEST(Pause, OverARoundAndOverTheBoardResumesTheSameScreen) {
    harness::Game game;
    // The board's back action goes to the title: its pause is the menu button's.
    ASSERT_EQ(game.game().screen(), ScreenId::stories);
    // Kept to compare with the screen after the pause closes: the same texts in the same order
    // mean that it was put back whole.
    const auto board = game.texts();
    game.click_at(game.game().menu_button().global_bounds().center());
    game.run(0.6);
    EXPECT_TRUE(game.shows("PAUSE"));
    // No trial is running on the board, so there is none to abandon.
    EXPECT_EQ(game.button("ABANDONNER LE PROCÈS"), nullptr);
    EXPECT_FALSE(game.game().menu_button().is_visible());
    game.press_cancel();
    game.run(0.6);
    EXPECT_EQ(game.texts(), board);

    game.start(1, 4);
    // Taken after start() has settled, so that the round's screen is complete before it is
    // compared.
    const auto round = game.texts();
    game.press_cancel();
    game.run(0.6);
    EXPECT_TRUE(game.shows("PAUSE"));
    EXPECT_TRUE(game.shows("manche 1 / 8 · objectif 60 crédit"));
    // Settings and back from them land on the same pause, then the round.
    game.click("RÉGLAGES");
    game.run(0.6);
    game.click("RETOUR");
    game.run(0.6);
    EXPECT_TRUE(game.shows("manche 1 / 8"));
    game.click("REPRENDRE");
    game.run(0.6);
    EXPECT_EQ(game.game().accepting(), ScreenId::evidence);
    EXPECT_EQ(game.texts(), round);
}

// The file operation that fails, and the errno value it fails with.
struct WriteFault {
    const char* name;
    const char* op;
    int error;
};

class FailedWrite : public testing::TestWithParam<WriteFault> {};

TEST_P(FailedWrite, ThePauseShowsItUntilALaterWriteSucceeds) {
    // Declared before the game, and so destroyed after it: the game is given only a pointer to
    // these operations.
    model::testing::FaultyFileOps ops;
    bool failing = true;
    // Captures the flag by reference, so clearing it further down lets the same game's writes
    // through. Returning 0 means no fault.
    ops.fault = [&](std::string_view op, const std::string&) {
        return failing && op == GetParam().op ? GetParam().error : 0;
    };
    harness::Game::Options o;
    o.file_ops = &ops;
    harness::Game game(o);
    game.start(0, 2);
    game.answer(4);  // the round goes on whatever the disk says
    EXPECT_EQ(game.game().accepting(), ScreenId::result);
    game.press_cancel();
    game.run(0.6);
    const std::string warning = "La sauvegarde a échoué. Gardez le jeu ouvert pour conserver ce procès.";
    const auto texts = game.texts();
    // Guards the index below: the size is unsigned, and taking 2 from a shorter list would wrap
    // round to a huge number.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], warning);  // just above "ÉCRAN TITRE"
    EXPECT_EQ(texts.back(), "ÉCRAN TITRE");

    // The disk recovers, but the warning should go only once a write has succeeded, so a setting
    // is changed to cause one.
    failing = false;
    game.click("RÉGLAGES");
    game.run(0.6);
    game.click("VOIX DES PERSONNAGES");  // a write that succeeds
    game.run(0.6);
    game.click("RETOUR");
    game.run(0.6);
    EXPECT_TRUE(game.shows("PAUSE"));
    EXPECT_FALSE(game.shows(warning));
    // The checkpoint had failed to reach the disk earlier. The settings write must carry it along,
    // not only the changed setting.
    EXPECT_EQ(game.save_on_disk()["active_trial"]["screen"], "result");
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite,
                         testing::Values(WriteFault{"read_only_folder", "open", EROFS},
                                         WriteFault{"full_disk", "write", ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each setting is checked in the running game right after its press. A second game then starts
// from the file on disk, which shows that the changes were saved without any separate step.
TEST(Settings, EachChangeActsAtOnceAndSurvivesARestart) {
    harness::Game game(title_with({}));
    game.click("RÉGLAGES");
    game.run(0.6);
    // Each press moves the level, sets the effects bus and beeps on it, at
    // the new level: the beep at COUPÉ is silent.
    audio::Mixer& mixer = game.game().sound().mixer();
    const int sfx_bus = mixer.find_bus("SFX").value();
    // In the order the presses reach them: the first press gives FAIBLE, the second COUPÉ, the
    // third NORMAL.
    const struct {
        const char* label;
        double db;
    } levels[] = {
        {"EFFETS SONORES : FAIBLE", -10.0}, {"EFFETS SONORES : COUPÉ", -80.0}, {"EFFETS SONORES : NORMAL", 0.0}};
    for (const auto& level : levels) {
        // The count before the press is also the index of the first sound played after it. With 3
        // sounds so far, the beep is entry 3.
        const std::size_t sounds = game.host().played_sounds().size();
        // The prefix leaves out the level, so the same click works whatever the button currently
        // says.
        game.click("EFFETS SONORES");
        game.run(0.3);
        EXPECT_NE(game.button(level.label), nullptr) << level.label;
        EXPECT_DOUBLE_EQ(mixer.bus_volume_db(sfx_bus), level.db) << level.label;
        ASSERT_GT(game.host().played_sounds().size(), sounds) << level.label;
        EXPECT_EQ(game.host().played_sounds()[sounds].what.sound, "beep 520");
        EXPECT_EQ(game.host().played_sounds()[sounds].what.bus, "SFX");
    }
    game.click("MUSIQUE");
    game.run(0.3);
    EXPECT_EQ(game.game().settings().music, 1);

    game.click("ANIMATIONS RÉDUITES : NON");
    game.run(0.3);
    // Reduced motion has to reach several places at once: the game, the context of a widget that
    // already exists, the tribunal view and the buttons of the open screen.
    EXPECT_TRUE(game.game().reduced());
    EXPECT_TRUE(game.game().menu_button().context().reduce_motion);
    EXPECT_TRUE(game.game().view().reduced());
    EXPECT_LT(game.button("CRÉDITS")->appear_delay, 0.0);

    game.click("VOIX DES PERSONNAGES : OUI");
    game.run(0.3);
    EXPECT_FALSE(game.game().settings().voices);

    const double before = game.game().text_scale();
    game.click("TAILLE DU TEXTE : NORMALE");
    game.run(0.3);
    EXPECT_GT(game.game().text_scale(), before);
    EXPECT_NE(game.button("TAILLE DU TEXTE : GRANDE"), nullptr);
    game.press_cancel();  // back to the title
    EXPECT_TRUE(game.game().has_title_layer());

    harness::Game restarted(title_with(game.save_on_disk()));
    const model::Settings& s = restarted.game().settings();
    // The third press left the effects at NORMAL, stored as 2, while the music was pressed once
    // and reads 1.
    EXPECT_EQ(s.sfx, 2);
    EXPECT_EQ(s.music, 1);
    EXPECT_TRUE(s.reduce_motion);
    EXPECT_FALSE(s.voices);
    EXPECT_EQ(s.text_size, 1);
}

// The credits keep their own lines and add the game's licences after them.
TEST(Credits, NameTheFontsAndTheGamesLicences) {
    harness::Game game(title_with({}));
    game.click("RÉGLAGES");
    game.run(0.6);
    game.click("CRÉDITS");
    game.run(0.6);
    const std::vector<std::string> texts = game.texts();
    const auto at = [&texts](const std::string& text) { return std::find(texts.begin(), texts.end(), text); };
    const auto fonts = at("Polices sous licence SIL Open Font License 1.1 :");
    const auto ours = at("Code du jeu sous licence MIT ; textes, images et musique sous licence CC BY 4.0.");
    // Both lines must be found before they are used: stepping past the end iterator below would be
    // undefined.
    ASSERT_NE(fonts, texts.end());
    ASSERT_NE(ours, texts.end());
    EXPECT_LT(fonts, ours);
    // The game's own licence line is the last text before the back button, so a credit added after
    // it breaks this check.
    EXPECT_EQ(std::next(ours), at("RETOUR"));
}

TEST(Reset, KeepsOnlyTheSettings) {
    harness::Game first;
    first.start(0, 2);
    nlohmann::json save = first.save_on_disk();
    // Adds progress of several kinds to a save that already holds a running trial, and two
    // settings that have to outlive the reset.
    save.update({{"pb_0", "won"},
                 {"pb_0_best", 70},
                 {"daily_2026-01-02", "won"},
                 {"tuto_proofs_bluff", true},
                 {"music", 1},
                 {"text_size", 1}});
    harness::Game game(title_with(save));
    game.click("RÉGLAGES");
    game.run(0.6);
    game.click("EFFACER LA PROGRESSION");
    game.run(0.6);
    // Declining comes first, to show that opening the question erases nothing by itself.
    game.click("NON");
    game.run(0.6);
    EXPECT_TRUE(game.save_on_disk().contains("pb_0"));
    game.click("EFFACER LA PROGRESSION");
    game.run(0.6);
    game.click("OUI, TOUT EFFACER");
    game.run(0.6);

    // A named copy, because items() only refers to the value it is called on and a temporary would
    // be gone during the loop.
    nlohmann::json kept = game.save_on_disk();
    for (const auto& [key, value] : kept.items()) {
        // A list of what may stay, not of what must go: a progress entry that the reset forgets
        // fails here. A new setting has to be added to the list.
        EXPECT_TRUE(key == "sfx" || key == "music" || key == "reduce_motion" || key == "style" || key == "text_size" ||
                    key == "voices")
            << key;
    }
    EXPECT_EQ(kept["music"], 1);
    EXPECT_EQ(kept["text_size"], 1);
    EXPECT_TRUE(game.game().has_title_layer());
    EXPECT_NE(game.button("ENTRER AU TRIBUNAL"), nullptr);
    game.click("ENTRER AU TRIBUNAL");
    game.run(0.6);
    // The tutorial flag was erased with the progress, so the first page comes back.
    EXPECT_TRUE(game.shows("COMMENT JOUER  (1/3)"));
}

}  // namespace

namespace {

// Where a title item's centre sits from the layer's centre.
Vec2 offset_of(harness::Game& game, const std::string& prefix) {
    const ui::Control& layer = *game.game().title_layer();
    return game.button(prefix)->global_bounds().center() - layer.global_bounds().center();
}

TEST(Title, ItemsKeepTheirPlaceAroundTheCentreWhenTheWindowChanges) {
    harness::Game game(title_with({}));
    const Vec2 expected(-190.0, 110.0);
    const Vec2 before = offset_of(game, "ENTRER AU TRIBUNAL");
    EXPECT_NEAR(before.x, expected.x, 1.0);
    EXPECT_NEAR(before.y, expected.y, 1.0);
    game.host().resize(800, 1000);
    game.run(0.3);
    // The portrait view is 720 units wide: the whole composition, 1180 units
    // across, shows smaller around the same centre.
    const double k = 720.0 / 1180.0;
    // The factor is about 0.610, so the expected offset shrinks from (-190, 110) to about (-115.9,
    // 67.1).
    const Vec2 after = offset_of(game, "ENTRER AU TRIBUNAL");
    EXPECT_NEAR(after.x, expected.x * k, 1.0);
    EXPECT_NEAR(after.y, expected.y * k, 1.0);
    // Scaling the composition must leave the tilt as it was, so the angle is compared without the
    // scale factor.
    EXPECT_DOUBLE_EQ(game.button("ENTRER AU TRIBUNAL")->rotation(), -0.03);
    // The title layer takes no part in the first focus rule: its main
    // button has the focus.
    EXPECT_EQ(game.tree().focused(), game.button("ENTRER AU TRIBUNAL"));
}

}  // namespace

TEST(Title, OffersToQuitOnADesktopOnly) {
    for (const bool handheld : {false, true}) {
        harness::Game::Options options;
        options.at_title = true;
        options.handheld = handheld;
        harness::Game game(options);
        game.run(0.3);
        if (handheld) {
            EXPECT_EQ(game.button("QUITTER"), nullptr) << "the system's back leaves a handheld game";
            continue;
        }
        ASSERT_NE(game.button("QUITTER"), nullptr);
        // Checked before the click too, so that the request can only come from the button.
        EXPECT_FALSE(game.tree().quit_requested());
        game.click("QUITTER");
        EXPECT_TRUE(game.tree().quit_requested());
    }
}
