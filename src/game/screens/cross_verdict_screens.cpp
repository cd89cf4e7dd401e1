// After the eighth round: the cross-examination of every lie, its summary,
// the verdict (recorded once, in show_verdict) and the history of the trial.
#include <cstdio>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/checkpoint.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/text_format.h"
#include "game/model/verdict_record.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/vote.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// Last argument of flash_then for the two answers; show_verdict passes 700 or 120 in the same
// place.
constexpr double MAINTAIN_SOUND = 300.0;
constexpr double AVOW_SOUND = 180.0;

// Works on its own copy of the text, so the stored fact keeps its full stop. Only one stop is
// removed, and an empty text comes back empty.
std::string without_final_stop(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Accused and prosecutor are looked up in the same table. The index is not checked, so it must
// already be a valid cast index.
const model::CastRow& row(int index) { return model::ACCUSED[static_cast<std::size_t>(index)]; }

}  // namespace

// Entry to the cross-examination. cross_start runs before the lies are counted, and a trial
// without lies goes straight to the verdict, with neither the title card nor the summary.
void GameController::show_cross() {
    _trial.cross_start();
    const std::size_t lies = _trial.state.lies.size();
    if (lies == 0) {
        show_verdict();
        return;
    }
    // The card takes a plural from two lies on: "1 DOLVERE À JUSTIFIER", "3 DOLVERES À JUSTIFIER".
    card_then("CONTRE-INTERROGATOIRE", std::to_string(lies) + " DOLVERE" + (lies > 1 ? "S" : "") + " À JUSTIFIER",
              draw::ROSE, 0, [this] { show_cross_item(); });
}

// One step of a loop that runs through callbacks: this screen waits for cross_maintain or
// cross_avow, whose flash calls it again for the next lie. When cross_over says that none is left,
// it hands over to show_cross_result. The test comes before any use of cross_lie, which needs a
// lie to be current.
void GameController::show_cross_item() {
    set_resume(ScreenId::cross, [this] { show_cross_item(); });
    if (_trial.cross_over()) {
        show_cross_result();
        return;
    }
    clear_box();
    // The phase in which the keys 1 and 2 reach the two answers, and the one both answers name to
    // take_decision.
    _phase = Phase::cross;
    _view->set_bg_key("contre_interrogatoire");
    music_mood("cross");
    model::TrialState& s = _trial.state;
    const model::Fact& f = _trial.cross_lie();
    // Credit and confidence as they stand before this lie is answered; set again for each lie.
    s.snap = model::Snap{s.credit, s.confidence};
    const int lies = static_cast<int>(s.lies.size());

    // The scoreboard stands still here: no count from the last one.
    widgets::HudScript& hud = add_scoreboard();
    hud.from_credit = s.credit;
    hud.from_confidence = s.confidence;
    // Counts the lie on screen as well: the last of 4 lies, at cross_index 3, still gives 1.
    hud.pending_lies = lies - s.cross_index;
    hud.cross_examination = true;
    hud.round_number = hud.rounds;
    widgets::dialogue(*_box, model::prosecutor_name(_trial),
                      "Manche " + std::to_string(s.lie_rounds[static_cast<std::size_t>(s.cross_index)]) +
                          ", vous avez juré : « " + without_final_stop(f.invented) + " ». Or : " + f.truth.text +
                          " Maintenez-vous vos paroles ?",
                      draw::ROSE, dialogue_settings(), model::Expression::angry,
                      "DOLVERE " + std::to_string(s.cross_index + 1) + " SUR " + std::to_string(lies) +
                          " · maintenir coûte de plus en plus cher, avouer coûte 8 crédit.",
                      true, model::prosecutor_look(_trial));

    // One reading of the cost serves the button text, the disabled state and the hint. The hint
    // appears under exactly the condition that disables the button, so a greyed button is
    // explained.
    const int cost = _trial.maintain_cost();
    auto& maintain = button(
        "1 · MAINTENIR LE MENSONGE — « " + f.invented + " »\n−" + std::to_string(cost) + " confiance · crédit conservé",
        [this] { cross_maintain(); }, nullptr, 56.0, BLUFF_RED);
    maintain.set_alignment(ui::Align::left);
    maintain.set_font_size(17.0);
    maintain.set_disabled(s.confidence < cost);
    if (s.confidence < cost) {
        label("Il faudrait " + std::to_string(cost) +
                  " confiance pour maintenir (vous : " + std::to_string(s.confidence) + ").",
              14.0, draw::ROSE);
    }
    coach("cross");
    auto& avow = button(
        "2 · AVOUER LE DOLVERE — « J'ai menti. »\n−8 crédit · confiance conservée", [this] { cross_avow(); }, nullptr,
        56.0, DARK_CYAN);
    avow.set_alignment(ui::Align::left);
    // Comes after s.snap is filled, so the state handed over already holds the values from before
    // the answer. It runs for each lie, not just the first.
    model::checkpoint(_save, s, model::CheckpointScreen::cross);
}

// The number key calls this directly, without passing through the button, so the button's disabled
// state is not enough and the same comparison is made again here.
void GameController::cross_maintain() {
    // Tested before the guard: a refused maintain leaves the screen usable.
    if (_trial.state.confidence < _trial.maintain_cost()) return;
    // Asked before the trial is touched: a refused decision returns with credit, confidence and
    // the list of lies unchanged.
    if (!take_decision(Phase::cross)) return;
    // The trial must take the answer before the flash starts, because show_cross_item asks the
    // trial at the end of it whether lies remain and which one is current.
    _trial.cross_maintain();
    flash_then(
        draw::PINK, "JE MAINTIENS !", model::Expression::smirk, [this] { show_cross_item(); }, MAINTAIN_SOUND);
}

// Unlike cross_maintain, this has no confidence test, so a player who cannot pay to maintain can
// still go on. The order is the same: guard, change to the trial, then the flash that leads back
// to show_cross_item.
void GameController::cross_avow() {
    if (!take_decision(Phase::cross)) return;
    _trial.cross_avow();
    _view->set_shake(1.0);
    flash_then(
        draw::CYAN, "J'AI MENTI.", model::Expression::despair, [this] { show_cross_item(); }, AVOW_SOUND);
}

// Reads the totals left by the answers and changes none of them, so it can be built again on
// resume. The verdict is settled only when the button is pressed.
void GameController::show_cross_result() {
    set_resume(ScreenId::cross_result, [this] { show_cross_result(); });
    clear_box();
    _view->set_bg_key("contre_interrogatoire");
    const model::TrialState& s = _trial.state;
    label("CONTRE-INTERROGATOIRE TERMINÉ", 30.0, LIE_PINK);
    label("Mensonges maintenus : " + std::to_string(s.maintained) + " · dolveres avoués : " + std::to_string(s.avowed) +
              " (−" + std::to_string(s.cross_penalty) + " crédit).",
          20.0);
    label("Crédit final : " + std::to_string(s.credit) + " / " + std::to_string(_trial.win_threshold()) + " requis",
          22.0, draw::YELLOW);
    button(
        "LE VERDICT", [this] { show_verdict(); }, nullptr, 60.0, draw::PINK);
    // Saved under its own screen mark, distinct from the one used while lies are still being
    // answered.
    model::checkpoint(_save, s, model::CheckpointScreen::cross_result);
}

void GameController::show_verdict() {
    // The verdict is recorded here once; the verdict and history screens only
    // read it. A failed write leaves the verdict shown and the warning logged.
    // A practice trial records nothing and ends on its own summary.
    if (_trial.state.practice) {
        show_practice_end();
        return;
    }
    // record_verdict runs here and not in build_verdict, because the latter runs again on resume
    // and on the way back from the history. The previous best is kept in a member for the same
    // reason: each rebuild compares against the score from before this trial.
    const model::VerdictRecord record = model::record_verdict(_save, _trial);
    const bool won = record.won;
    _previous_best = record.previous_best;
    _eyes_who = "juge";
    const std::string text =
        won ? utf8::to_upper(model::acquitted_word(_trial.state.accused)) + " !" : std::string("COUPABLE !");
    flash_then(
        draw::YELLOW, text, won ? model::Expression::happy : model::Expression::angry,
        [this, won] { build_verdict(won); }, won ? 700.0 : 120.0);
}

// Draws the verdict from the trial state, _previous_best and the won value it is given. It records
// nothing, so it may be called as often as needed; a screen added here that writes results would
// write them again on each showing.
void GameController::build_verdict(bool won) {
    set_resume(ScreenId::verdict, [this, won] { build_verdict(won); });
    clear_box();
    _view->set_bg_key(won ? "verdict_acquitte" : "verdict_coupable");
    // Every showing of the verdict celebrates again.
    _view->celebrate(won);
    music_mood("normal");
    const model::TrialState& s = _trial.state;
    const int need = _trial.win_threshold();
    // Takes the label that label() has just returned, so creation and centring fit in one
    // expression.
    auto centred = [](ui::Label& l) { l.set_alignment(ui::Align::center); };

    // The vote widget borrows the fonts and the mixer through pointers, so both must outlive it.
    auto& vote = _box->add<widgets::Vote>();
    vote.reduced = reduced();
    vote.fonts = &_drawing.fonts();
    vote.mixer = &_mixer;
    vote.won = won;
    vote.votes = model::votes_for_credit(s.credit, need);
    vote.stamp = won ? utf8::to_upper(model::acquitted_word(s.accused)) : std::string("COUPABLE");
    const model::VerdictWay way = _trial.verdict_way(won);
    centred(label(way.title, 30.0, won ? draw::CYAN : draw::ROSE));
    centred(label(way.text + (s.appeal ? " En appel, la vérité seule ne pouvait pas suffire." : ""), 17.0));
    if (s.daily) daily_verdict_line();
    const std::string motto = model::motto_of(_content, s.accused);
    if (!motto.empty()) {
        centred(label("« " + motto + " » — " + std::string(row(s.accused).name), 15.0,
                      row(s.accused).colour.lightened(0.3)));
    }
    const std::string last_word = model::prosecutor_last_word(_trial, won);
    // The prosecutor's index is tested before row() uses it, since row() does not check its range.
    if (!last_word.empty() && model::is_cast_index(s.prosecutor)) {
        centred(label("« " + last_word + " » — " + std::string(row(s.prosecutor).name) + ", pour l'accusation", 15.0,
                      draw::ROSE.lightened(0.35)));
    }
    std::string final_line = std::string(row(s.accused).name) + " — crédit final " + std::to_string(s.credit) + " / " +
                             std::to_string(need) + " requis";
    // The shortfall is given only for a lost trial: a credit of 52 against 60 required adds "(il
    // manquait 8)".
    if (!won) final_line += " (il manquait " + std::to_string(need - s.credit) + ")";
    centred(label(final_line, 17.0, draw::YELLOW));
    // A negative previous best announces no record, and neither does a tie: with a best of 60, a
    // credit of 60 shows nothing and 61 shows "ancien : 60". The test looks at the credit alone,
    // not at whether the trial was won.
    if (s.credit > _previous_best && _previous_best >= 0) {
        centred(label("NOUVEAU RECORD ! (ancien : " + std::to_string(_previous_best) + ")", 16.0, draw::GREEN));
    }
    // The fixed text takes about 90 bytes in UTF-8 and six numbers take at most 11 characters
    // each, so the line fits in 200. Count again before adding a field: snprintf would cut the end
    // off, possibly inside an accented letter.
    char stats[200];
    std::snprintf(stats, sizeof stats,
                  "Réfutations %d · Vérités assumées %d · Bluffs %d (maintenus %d, rétractés %d) · Erreurs %d",
                  s.refutations, s.confessions, s.bluffs, s.maintained, s.avowed, s.errors);
    centred(label(stats, 14.0, HINT_GREY));
    verdict_buttons();
}

// A daily trial gets its own replay and sharing buttons and returns early, because the ordinary
// row would restart with a chosen accused instead of the day's draw. The history button is offered
// in both cases.
void GameController::verdict_buttons() {
    if (_trial.state.daily) {
        daily_verdict_buttons();
        button(
            "COMPRENDRE MON PROCÈS", [this] { show_trial_history(); }, nullptr, 46.0, DARK_CYAN);
        return;
    }
    auto& row_box = _box->add<ui::HBoxContainer>();
    row_box.set_separation(10.0);
    // Copied into locals so that the handlers capture the values of this verdict.
    const int accused = _trial.state.accused;
    const int case_index = _trial.state.case_index;
    // Marks a button as expanding, so the three share the width of the row.
    auto share = [](widgets::ZigButton& b) {
        b.set_size_flags_horizontal({.expand = true});
        return &b;
    };
    share(button(
        "REJOUER", [this, accused] { start_trial(accused); }, &row_box, 52.0, draw::PINK));
    share(button(
        "AUTRE ACCUSÉ", [this, case_index] { pick_story(case_index, _trial.state.appeal); }, &row_box, 52.0,
        draw::VIOLET.lightened(0.15)));
    share(button(
        "AUTRES PROCÈS", [this] { show_stories(); }, &row_box, 52.0, draw::VIOLET.lightened(0.15)));
    button(
        "COMPRENDRE MON PROCÈS", [this] { show_trial_history(); }, nullptr, 46.0, DARK_CYAN);
}

// A view of the finished trial that changes nothing in it. The result is asked of the trial again,
// since build_verdict needs it for the way back by the cancel action or by either button.
void GameController::show_trial_history() {
    set_resume(ScreenId::history, [this] { show_trial_history(); });
    clear_box();
    const model::TrialState& s = _trial.state;
    const bool won = _trial.won();
    set_cancel(ScreenId::verdict, [this, won] { build_verdict(won); });
    label("VOTRE PROCÈS — LES DÉCISIONS", 26.0, draw::YELLOW);
    label("Départ : " + std::to_string(_trial.start_credit()) + " crédit · Arrivée : " + std::to_string(s.credit) +
              " / " + std::to_string(_trial.win_threshold()) + " requis",
          17.0, draw::CYAN);
    // The same return stands above and below the list, whose length grows with the rounds and
    // lies.
    button(
        "RETOUR AU VERDICT", [this, won] { build_verdict(won); }, nullptr, 48.0, DARK_CYAN);
    for (std::size_t i = 0; i < s.trial_history.size(); ++i) add_round_history(i, s.trial_history[i]);
    // Left out when nothing was lost by avowing; the entries below still list each answer,
    // maintained lies included.
    if (s.cross_penalty > 0) {
        label("Contre-interrogatoire : −" + std::to_string(s.cross_penalty) + " crédit pour les dolveres avoués.", 17.0,
              draw::ROSE);
    }
    for (const model::CrossEntry& c : s.cross_history) {
        label(c.topic + " — " + c.action + " : " + model::signed_int(c.credit) + " crédit, " +
                  model::signed_int(c.confidence) + " confiance",
              15.0, draw::CYAN);
    }
    button(
        "RETOUR AU VERDICT", [this, won] { build_verdict(won); }, nullptr, 54.0, draw::PINK);
}

// i counts from 0 and is shown from 1. The choice and the reason are skipped when empty, so a
// round without them leaves no blank lines, while the truth and its source are shown for each
// round. A credit change of 0 takes the colour of a gain.
void GameController::add_round_history(std::size_t i, const model::RoundEntry& e) {
    label(std::to_string(i + 1) + ". " + e.topic + " — " + std::string(model::outcome_header(e.outcome)), 18.0,
          draw::WHITE);
    label(model::signed_int(e.credit) + " crédit · " + model::signed_int(e.confidence) +
              " confiance · crédit après la manche : " + std::to_string(e.total),
          15.0, e.credit >= 0 ? draw::CYAN : draw::ROSE);
    if (!e.choice.empty()) label(e.choice, 14.0, HINT_GREY);
    if (!e.reason.empty()) label(e.reason, 14.0, draw::YELLOW);
    label(e.truth, 14.0, draw::WHITE);
    label("Source : " + e.source, 12.0, draw::CYAN);
}

}  // namespace dolvere::screens
