/*
 * Builds the two screens that close a trial: the verdict, with its vote, texts and next steps, and
 * the list of decisions behind it. Both read the finished trial from the context and change none
 * of it. The outcome and the earlier best credit are not in that state: they travel through the
 * constructors, from verdict to history and back, so that a returning player sees the same
 * verdict. The text helpers at the top strip the figures from stored sentences, because the
 * history prints them on a line of their own.
 */
#include "game/screens/verdict/verdict_screens.h"

#include <algorithm>
#include <cstdio>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/daily.h"
#include "game/model/progress.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/text_format.h"
#include "game/model/trial.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/daily/daily_screen.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/trial/trial_director.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/vote.h"
#include "game/widgets/zig_button.h"
#include "platform/services.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// The round's figures have their own line: the choice and the reason are
// shown without them. "Bluff : +6 crédit, −2 confiance." reads "Bluff.", and
// a reason that opens with "+6 crédit. " goes on from its next sentence.
// Whether text at i opens with a signed figure: "+6", "-6" or "−6".
bool signed_figure_at(const std::string& text, std::size_t i) {
    // Callers must keep i within the text, since compare throws past the end; i equal to the size
    // is allowed and simply matches nothing.
    if (text.compare(i, 1, "+") == 0 || text.compare(i, 1, "-") == 0) return true;
    // U+2212, the typographic minus, takes three bytes in UTF-8, hence the length of 3 here and in
    // credit_sentence_at.
    return text.compare(i, 3, "\u2212") == 0;
}

// Works line by line, as a choice can hold several. A line is cut only when a signed figure
// directly follows its first " : " and " crédit" comes later; a colon used as plain punctuation
// leaves the line whole.
std::string choice_without_figures(const std::string& choice) {
    std::string out;
    std::size_t start = 0;
    while (start <= choice.size()) {
        // find gives npos on the last line, which min turns into the end of the text.
        const std::size_t end = std::min(choice.find('\n', start), choice.size());
        std::string line = choice.substr(start, end - start);
        const std::size_t colon = line.find(" : ");
        // In "Bluff : +6 crédit" the colon is found at 5, so the sign is looked for at 8, past the
        // three bytes of " : ".
        if (colon != std::string::npos && signed_figure_at(line, colon + 3) &&
            line.find(" crédit", colon) != std::string::npos)
            line = line.substr(0, colon) + ".";
        if (!out.empty()) out += "\n";
        out += line;
        start = end + 1;
    }
    return out;
}

// The length of a "+6 crédit. " (or "−6", "-6") at i; 0 when there is none.
std::size_t credit_sentence_at(const std::string& text, std::size_t i) {
    // The length is in bytes, ready for substr: "+6 crédit. " gives 12, as the é counts for two,
    // and the same with U+2212 gives 14.
    if (!signed_figure_at(text, i)) return 0;
    std::size_t j = i + (text.compare(i, 3, "\u2212") == 0 ? 3 : 1);
    const std::size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    const std::string rest = " crédit.";
    // A sign without digits is no figure, and the full stop is required: "+6 crédit, " returns 0
    // and the sentence stays as it is.
    if (j == digits || text.compare(j, rest.size(), rest) != 0) return 0;
    j += rest.size();
    // The space is optional, so that a figure closing the text is recognised too.
    if (j < text.size() && text[j] == ' ') ++j;
    return j - i;
}

// "+6 crédit. The explanation" reads "The explanation"; "Le jury avale le
// mensonge : +6 crédit. Confiance…" reads "Le jury avale le mensonge. Confiance…".
std::string reason_without_figures(const std::string& reason) {
    if (const std::size_t n = credit_sentence_at(reason, 0)) return reason.substr(n);
    const std::size_t colon = reason.find(" : ");
    // A full stop before the colon means that the colon belongs to a later sentence, and the
    // reason is kept whole. With no full stop at all, find returns npos, which is larger than any
    // position, and the search goes on.
    if (colon == std::string::npos || reason.find(". ") < colon) return reason;
    const std::size_t n = credit_sentence_at(reason, colon + 3);
    if (n == 0) return reason;
    const std::string after = reason.substr(colon + 3 + n);
    // When nothing follows the figure, the sentence ends on its full stop without a trailing
    // space.
    return reason.substr(0, colon) + "." + (after.empty() ? "" : " " + after);
}

void add_round_history(WidgetFactory& w, std::size_t i, const model::RoundEntry& e) {
    w.label(std::to_string(i + 1) + ". " + e.topic + " — " + std::string(model::outcome_header(e.outcome)), 18.0,
            draw::WHITE);
    // The colour follows the sign of the credit alone; a round that changed nothing counts as a
    // gain.
    w.label(model::signed_int(e.credit) + " crédit · " + model::signed_int(e.confidence) +
                " confiance · crédit après la manche : " + std::to_string(e.total),
            15.0, e.credit >= 0 ? draw::CYAN : draw::ROSE);
    if (!e.choice.empty()) w.label(choice_without_figures(e.choice), 14.0, HINT_GREY);
    const std::string reason = reason_without_figures(e.reason);
    // Tested after the stripping, because a reason made of nothing but its figure comes out empty
    // and would leave a blank label.
    if (!reason.empty()) w.label(reason, 14.0, draw::YELLOW);
    w.label(e.truth, 14.0, draw::WHITE);
    w.label("Source : " + e.source, 12.0, draw::CYAN);
}

}  // namespace

void copy_share(ScreenContext& ctx, widgets::ZigButton& b) {
    // Only a copy the system took is announced as done.
    if (ctx.services.set_clipboard_text(model::daily_share(ctx.trial))) {
        b.set_text("RÉSULTAT COPIÉ ✔");
        ctx.sound.beep(660.0, 0.3);
    } else {
        b.set_text("COPIE IMPOSSIBLE ✘");
    }
}

void VerdictScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const bool won = _won;
    ctx.stage.set_bg_key(won ? "verdict_acquitte" : "verdict_coupable");
    // Every showing of the verdict celebrates again.
    ctx.stage.celebrate(won);
    ctx.sound.music_mood(sound::MusicMood::normal);
    const model::TrialState& s = ctx.trial.state;
    const int need = ctx.trial.win_threshold();
    auto centred = [](ui::Label& l) { l.set_alignment(ui::Align::center); };

    auto& vote = w.vote();
    vote.won = won;
    // The votes come from the same credit and threshold as the final line below, so the picture
    // and the figures agree.
    vote.votes = model::votes_for_credit(s.credit, need);
    vote.stamp = won ? utf8::to_upper(model::acquitted_word(s.accused)) : std::string("COUPABLE");
    const model::VerdictWay way = ctx.trial.verdict_way(won);
    centred(w.label(way.title, 30.0, won ? draw::CYAN : draw::ROSE));
    centred(w.label(way.text + (s.appeal ? " En appel, la vérité seule ne pouvait pas suffire." : ""), 17.0));
    // Present only for a daily trial; the same test picks the set of buttons further down.
    if (s.daily) {
        // The verdict of a daily trial names its date, its rule and the streak.
        centred(w.label("PROCÈS DU JOUR " + s.daily->date + " · règle : " + std::string(ctx.trial.rule().name) +
                            " · série : " + std::to_string(ctx.progress.daily_streak(ctx.local_date())),
                        15.0, draw::GREEN));
    }
    const std::string motto = model::motto_of(ctx.content, s.accused);
    if (!motto.empty()) {
        centred(w.label("« " + motto + " » — " + std::string(model::cast_row(s.accused).name), 15.0,
                        model::cast_row(s.accused).colour.lightened(0.3)));
    }
    const std::string last_word = model::prosecutor_last_word(ctx.trial, won);
    // The index must be checked before cast_row is asked for the name, as a trial can have no
    // prosecutor.
    if (!last_word.empty() && model::is_cast_index(s.prosecutor)) {
        centred(w.label("« " + last_word + " » — " + std::string(model::cast_row(s.prosecutor).name) + ", pour l'accusation", 15.0,
                        draw::ROSE.lightened(0.35)));
    }
    std::string final_line = std::string(model::cast_row(s.accused).name) + " — crédit final " + std::to_string(s.credit) + " / " +
                             std::to_string(need) + " requis";
    // With 52 credit against 60 required, the line ends on "il manquait 8".
    if (!won) final_line += " (il manquait " + std::to_string(need - s.credit) + ")";
    centred(w.label(final_line, 17.0, draw::YELLOW));
    // A negative earlier best means there is nothing to beat, so no record is announced; equalling
    // the best is no record either.
    if (s.credit > _previous_best && _previous_best >= 0) {
        centred(w.label("NOUVEAU RECORD ! (ancien : " + std::to_string(_previous_best) + ")", 16.0, draw::GREEN));
    }
    // Six ints of at most eleven characters each fit with the text, whose accents and dots take
    // more than one byte; snprintf would cut a longer line instead of overrunning.
    char stats[200];
    std::snprintf(stats, sizeof stats,
                  "Réfutations %d · Vérités assumées %d · Bluffs %d (maintenus %d, rétractés %d) · Erreurs %d",
                  s.refutations, s.confessions, s.bluffs, s.maintained, s.avowed, s.errors);
    centred(w.label(stats, 14.0, HINT_GREY));
    buttons(ctx);
}

void VerdictScreen::buttons(ScreenContext& ctx) const {
    WidgetFactory& w = ctx.widgets;
    // Copies the two values instead of capturing this, so the handler does not depend on the
    // screen object it leads away from. The context is held by reference and must outlive the
    // button.
    auto history = [&ctx, won = _won, best = _previous_best] { ctx.navigator.go<HistoryScreen>(won, best); };
    if (ctx.trial.state.daily) {
        daily_buttons(ctx);
        w.button("COMPRENDRE MON PROCÈS", history, nullptr, 46.0, DARK_CYAN);
        return;
    }
    auto& row_box = w.button_row(10.0);
    // Read now and captured by value: the selection opens for the case and appeal this verdict was
    // built from.
    const int case_index = ctx.trial.state.case_index;
    const bool appeal = ctx.trial.state.appeal;
    w.row_button(
        row_box, "REJOUER", [&ctx] { ctx.director.replay(); }, 52.0, draw::PINK);
    w.row_button(
        row_box, "AUTRE ACCUSÉ", [&ctx, case_index, appeal] { ctx.navigator.go<SelectScreen>(case_index, appeal); },
        52.0, draw::VIOLET.lightened(0.15));
    w.row_button(
        row_box, "AUTRES PROCÈS", [&ctx] { ctx.navigator.go<BoardScreen>(); }, 52.0, draw::VIOLET.lightened(0.15));
    w.button("COMPRENDRE MON PROCÈS", history, nullptr, 46.0, DARK_CYAN);
}

// Replay today's draw, the board, or share the summary.
void VerdictScreen::daily_buttons(ScreenContext& ctx) const {
    WidgetFactory& w = ctx.widgets;
    auto& buttons = w.button_row(10.0);
    w.row_button(
        buttons, "REJOUER",
        [&ctx] {
            // Calls today() at the press, not when the screen is built, whereas replay() would
            // start again from the setup the trial already holds.
            ctx.director.start(model::TrialSetup{model::TrialMode::daily, 0, 0, ctx.today()});
        },
        52.0, draw::PINK);
    w.row_button(
        buttons, "AUTRES PROCÈS", [&ctx] { ctx.navigator.go<BoardScreen>(); }, 52.0, draw::VIOLET.lightened(0.15));
    // Created without a handler, because the handler needs the button itself, which exists only
    // once row_button has returned.
    auto& share = w.row_button(buttons, "PARTAGER", nullptr, 52.0, WON_GREEN);
    share.on_pressed = [&ctx, weak = ui::Weak<widgets::ZigButton>(share)] {
        // The weak handle is checked first, so a button that is gone is left alone.
        if (weak) copy_share(ctx, *weak.get());
    };
}

void HistoryScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    // One handler serves both return buttons, above and below a list that grows with the trial.
    auto to_verdict = [&ctx, won = _won, best = _previous_best] { ctx.navigator.go<VerdictScreen>(won, best); };
    w.heading("VOTRE PROCÈS — LES DÉCISIONS");
    w.label("Départ : " + std::to_string(ctx.trial.start_credit()) + " crédit · Arrivée : " + std::to_string(s.credit) +
                " / " + std::to_string(ctx.trial.win_threshold()) + " requis",
            17.0, draw::CYAN);
    w.button("RETOUR AU VERDICT", to_verdict, nullptr, 48.0, DARK_CYAN);
    for (std::size_t i = 0; i < s.trial_history.size(); ++i) add_round_history(w, i, s.trial_history[i]);
    if (!s.cross_history.empty()) w.label("CONTRE-INTERROGATOIRE", 20.0, draw::YELLOW);
    // The penalty is stored as a positive amount, so the minus sign is written into the text.
    if (s.cross_penalty > 0) {
        w.label("Contre-interrogatoire : −" + std::to_string(s.cross_penalty) + " crédit pour les dolveres avoués.",
                17.0, draw::ROSE);
    }
    for (const model::CrossEntry& c : s.cross_history) {
        w.label(c.topic + " — " + c.action + " : " + model::signed_int(c.credit) + " crédit, " +
                    model::signed_int(c.confidence) + " confiance",
                15.0, draw::CYAN);
    }
    w.button("RETOUR AU VERDICT", to_verdict, nullptr, 54.0, draw::PINK);
}

// Leads to the same place as the return buttons, with the same two values.
ScreenPtr HistoryScreen::back(ScreenContext&) const { return std::make_shared<VerdictScreen>(_won, _previous_best); }

}  // namespace dolvere::screens
