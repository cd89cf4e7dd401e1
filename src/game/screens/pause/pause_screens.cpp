/*
 * Builds the pause menu and the plain pages around it: rules, credits, reset and confirmation.
 * Most of them carry the screen to return to in _back and show it again when the player declines
 * or has finished reading. Choices that erase something sit behind a question whose first button
 * keeps things as they are. The buttons act through the shared context, changing progress or trial
 * first and navigating last.
 */
#include "game/screens/pause/pause_screens.h"

#include <algorithm>

#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/progress.h"
#include "game/model/trial.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/daily/daily_screen.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/title/tutorial_pages.h"
#include "game/screens/trial/trial_director.h"
#include "game/screens/trial/trial_screens.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"

namespace dolvere::screens {

namespace {

// Shared by the buttons that go back or leave, apart from the ones that erase something.
const Color BACK_VIOLET = draw::VIOLET.lightened(0.15);

// What the pause says of the running trial.
std::string trial_line(const model::Trial& trial) {
    const model::TrialState& s = trial.state;
    std::string what;
    // Practice replaces the story title and leaves out the appeal and daily notes. Otherwise both
    // notes can appear, the appeal first.
    if (s.practice) {
        what = "ENTRAÎNEMENT";
    } else {
        what = trial.story().title;
        if (s.appeal) what += " — EN APPEL";
        if (s.daily) what += " — PROCÈS DU JOUR (" + std::string(trial.rule().name) + ")";
    }
    std::string against;
    // Without a valid prosecutor the "contre" part stays empty and the sentence still reads well.
    if (model::is_cast_index(s.prosecutor))
        against = " contre " + std::string(model::ACCUSED[static_cast<std::size_t>(s.prosecutor)].name);
    const int rounds = static_cast<int>(s.facts.size());
    // round_index counts from 0, so index 0 of 5 rounds shows "1 / 5". Once it has moved past the
    // last round, index 5 would give 6, and the minimum holds it at "5 / 5".
    return what + " · " + std::string(model::ACCUSED[static_cast<std::size_t>(s.accused)].name) + against +
           " · manche " + std::to_string(std::min(s.round_index + 1, rounds)) + " / " + std::to_string(rounds) +
           " · objectif " + std::to_string(trial.win_threshold()) + " crédit";
}

}  // namespace

void PauseScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    // A local copy lets the button callbacks share ownership of the interrupted screen without
    // reaching through this pause screen.
    const ScreenPtr back = _back;
    // A pause without a screen behind it counts as outside a trial, which drops both the trial
    // line and the abandon button.
    const bool trial = back && is_trial_screen(back->id());
    // The pause shows over the backdrop of the screen it interrupts.
    ctx.stage.set_bg_key(ctx.navigator.previous_backdrop());
    w.fit_panel();
    w.heading("PAUSE");
    if (trial) w.label(trial_line(ctx.trial), 15.0, draw::CYAN);
    // Settings and rules return to a new pause that holds the same interrupted screen, so
    // "REPRENDRE" still finds it after a detour.
    const ScreenPtr to_pause = std::make_shared<PauseScreen>(back);
    w.button(
        "REPRENDRE", [&ctx, back] { ctx.navigator.show(back); }, nullptr, 60.0, draw::PINK);
    w.button(
        "RÉGLAGES", [&ctx, to_pause] { ctx.navigator.go<SettingsScreen>(to_pause); }, nullptr, 52.0, DARK_CYAN);
    w.button(
        "RÈGLES EN BREF", [&ctx, to_pause] { ctx.navigator.go<RulesScreen>(to_pause); }, nullptr, 52.0, DARK_CYAN);
    // Nothing is abandoned here: the button opens the question, which gets the interrupted screen
    // so that declining resumes the trial.
    if (trial) {
        w.button(
            "ABANDONNER LE PROCÈS",
            [&ctx, back] { ctx.navigator.go<ConfirmScreen>(ConfirmScreen::Kind::abandon, back); }, nullptr, 52.0,
            BACK_VIOLET);
    }
    // Checked when the pause is built, so a failure that comes later shows the next time it is
    // built.
    if (ctx.progress.save_failed()) {
        w.label("La sauvegarde a échoué. Gardez le jeu ouvert pour conserver ce procès.", 16.0, draw::ROSE);
    }
    w.button(
        "ÉCRAN TITRE", [&ctx] { ctx.navigator.go<TitleScreen>(); }, nullptr, 52.0, BACK_VIOLET);
}

void RulesScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const ScreenPtr back = _back;
    w.heading("RÈGLES EN BREF");
    w.button(
        "RETOUR", [&ctx, back] { ctx.navigator.show(back); }, nullptr, 48.0, BACK_VIOLET);
    // The text comes from the tutorial's own pages, so a change there shows here as well. A return
    // button stands at both ends of them.
    for (const TutorialPage& page : tutorial_pages()) {
        w.label(page.heading, 20.0, draw::CYAN);
        w.label(page.paragraph, 16.0);
    }
    w.button(
        "RETOUR", [&ctx, back] { ctx.navigator.show(back); }, nullptr, 56.0, BACK_VIOLET);
}

void CreditsScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    w.heading("CRÉDITS");
    w.label("Polices sous licence SIL Open Font License 1.1 :", 18.0, draw::CYAN);
    w.label("Anton · Barlow Condensed · IBM Plex Mono · Noto Sans Symbols 2", 16.0);
    w.label("Faits et sources :", 18.0, draw::CYAN);
    w.label(
        "Chaque vérité du jeu cite sa publication d'origine, affichée à la fin de la manche. Les déclarations "
        "inventées sont fictives et révélées comme telles.",
        16.0);
    // The illustrations are credited only when they are there to be seen.
    const bool illustrated = w.drawing().art().illustrated();
    // The std::string is needed for the joining: the conditional alone gives a character pointer,
    // which cannot be added to a literal. Without illustrations the line starts at "Musique".
    w.label(std::string(illustrated ? "Illustrations générées par Nuvira pour ce jeu. " : "") +
                "Musique et sons générés par code.",
            16.0);
    w.label("Code du jeu sous licence MIT ; textes, images et musique sous licence CC BY 4.0.", 16.0);
    // Copies _back into the callback, which then does not depend on this screen's member.
    w.button(
        "RETOUR", [&ctx, back = _back] { ctx.navigator.show(back); }, nullptr, 56.0, BACK_VIOLET);
}

void ResetScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    w.fit_panel();
    w.label("Effacer les verdicts et le procès en cours, puis revoir le tutoriel ?", 22.0, draw::ROSE);
    // The safe choice first, so it has the focus: Enter twice keeps everything.
    w.button(
        "NON", [&ctx, back = _back] { ctx.navigator.show(back); }, nullptr, 54.0, BACK_VIOLET);
    w.button(
        "OUI, TOUT EFFACER",
        [&ctx] {
            // The saved progress and the director's hold on the trial are both cleared before the
            // title opens, so the title is not shown over the old state.
            ctx.progress.reset();
            ctx.director.forget();
            ctx.navigator.go<TitleScreen>();
        },
        nullptr, 54.0, DESTRUCTIVE_RED);
}

void ConfirmScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    w.fit_panel();
    // One class asks two questions. Abandoning is handled here and returns early; what follows is
    // the question about replacing a saved trial.
    if (_kind == Kind::abandon) {
        w.heading("Abandonner ce procès ?");
        w.label("Les décisions de cette partie seront effacées. Vos verdicts précédents restent conservés.", 18.0);
        w.button(
            "CONTINUER LE PROCÈS", [&ctx, back = _back] { ctx.navigator.show(back); }, nullptr, 56.0, draw::PINK);
        w.button(
            "ABANDONNER", [&ctx] { abandon(ctx); }, nullptr, 52.0, DESTRUCTIVE_RED);
        return;
    }
    w.heading("Remplacer le procès en cours ?");
    w.label("Votre reprise actuelle sera effacée. Les verdicts déjà obtenus seront conservés.", 18.0);
    w.button(
        "GARDER MA PARTIE", [&ctx] { ctx.navigator.go<TitleScreen>(); }, nullptr, 56.0, draw::PINK);
    w.button(
        "CHOISIR UN NOUVEAU PROCÈS",
        [&ctx] {
            // Erases the checkpoint before the board opens, not when a new trial is picked:
            // leaving the board without choosing does not bring the old one back.
            ctx.progress.erase_checkpoint();
            ctx.navigator.go<BoardScreen>();
        },
        nullptr, 54.0, DESTRUCTIVE_RED);
}

// Picks the screen to land on. If the director reports that it abandoned nothing, that is the
// title; a daily trial leads to the daily screen, and another trial to the selection for the same
// case, in appeal or not. The trial state is read after the abandon, so daily, case_index and
// appeal must survive it.
void ConfirmScreen::abandon(ScreenContext& ctx) {
    if (!ctx.director.abandon()) {
        ctx.navigator.go<TitleScreen>();
    } else if (ctx.trial.state.daily) {
        ctx.navigator.go<DailyScreen>();
    } else {
        ctx.navigator.go<SelectScreen>(ctx.trial.state.case_index, ctx.trial.state.appeal);
    }
}

// Going back means declining, so it leads where the first button of each question leads: to the
// interrupted screen, or to the title with the checkpoint untouched.
ScreenPtr ConfirmScreen::back(ScreenContext&) const {
    return _kind == Kind::abandon ? _back : std::make_shared<TitleScreen>();
}

}  // namespace dolvere::screens
