/*
 * Shows the steps of a trial round: the claim with its evidence, the defence when the claim is
 * judged true, and the result. The screens read the trial state and its rules to build their
 * labels and buttons, but change neither the credit nor the confidence themselves. Each decision
 * goes to the director, whether it comes from a button or as an index through `choose`, so both
 * routes must keep the same order of answers. The result screen is built once the round has been
 * counted, so it works from a fact of its own and not from the trial's current one.
 */
#include "game/screens/round/round_screens.h"

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/text_format.h"
#include "game/model/trial.h"
#include "game/screens/practice/practice_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/trial/trial_director.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/stamp.h"
#include "game/widgets/zig_button.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

std::string quoted(const std::string& text) { return "« " + text + " »"; }

// The scoreboard, counting from what the previous one showed, and the
// prosecutor's claim.
void round_header(ScreenContext& ctx, const model::Fact& f, model::Expression expr, bool typing,
                  const std::string& note) {
    const model::TrialState& s = ctx.trial.state;
    widgets::HudScript& hud = ctx.widgets.scoreboard(ctx.trial);
    const model::LastShown from = ctx.director.scoreboard_step();
    hud.from_credit = from.credit;
    hud.from_confidence = from.confidence;
    // The state counts rounds from 0 and the scoreboard from 1.
    hud.round_number = s.round_index + 1;
    hud.pending_lies = static_cast<int>(s.lies.size());
    ctx.widgets.band(model::prosecutor_name(ctx.trial), quoted(model::claim(f)), draw::PINK, expr, note, typing,
                     model::prosecutor_look(ctx.trial));
}

}  // namespace

// Cases count from 0 and backdrops from 1, so case 0 uses "proces_1". Each screen here sets it for
// itself and does not rely on the one before.
void set_case_backdrop(ScreenContext& ctx) {
    ctx.stage.set_bg_key("proces_" + std::to_string(ctx.trial.state.case_index + 1));
}

// Types out the prosecutor's claim and lists the numbered answers under it. The practice gets its
// coaching line in place of the reminder of gains and losses.
void EvidenceScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::RuleSet r = ctx.trial.rules();
    set_case_backdrop(ctx);
    ctx.sound.music_mood(sound::MusicMood::normal);
    const model::Fact& f = ctx.trial.current_fact();
    round_header(ctx, f, model::prosecutor_mood(ctx.trial), true, model::prosecutor_quip(ctx.trial));
    w.label("OBJECTION — quelle pièce contredit précisément cette déclaration ?", 15.0, draw::CYAN);
    if (ctx.trial.state.practice) {
        coach(ctx, model::CoachHook::evidence, ctx.trial.state.round_index);
    } else {
        w.label("Chaque pièce est vraie. Un fait seulement lié au sujet ne suffit pas. Réfutation : " +
                    model::signed_int(r.refute_gain) + " crédit, " + model::signed_int(r.refute_confidence_gain) +
                    " confiance ; erreur : " + model::loss_text(r.error_cost) + " crédit.",
                12.0, HINT_GREY);
    }
    // The closure keeps `i` by value: it is the piece's position in `f.derived`, the same number
    // `choose` passes on, while the label shows it plus one.
    for (std::size_t i = 0; i < f.derived.size(); ++i) {
        const model::EvidencePiece& piece = f.derived[i];
        auto& b = w.button(
            std::to_string(i + 1) + " · " + piece.text, [&ctx, i] { ctx.director.play_truth(i); }, nullptr, 46.0,
            EVIDENCE_VIOLET);
        b.set_alignment(ui::Align::left);
        // Small enough that the four answers fit under the claim at 1280 x 720.
        b.set_font_size(18.0);
        b.tooltip = "Source : " + piece.proof;
    }
    // The fixed 4 relies on a fact having three pieces of evidence, as does the limit of 3 in
    // `choose`. A change in that number must reach both.
    w.button(
        "4 · LA DÉCLARATION EST VRAIE — choisir ma défense", [&ctx] { ctx.director.judge_true(); }, nullptr, 46.0,
        DARK_CYAN);
}

// Indexes count from 0: 0 to 2 pick a piece of evidence, and from 3 on the claim is judged true.
bool EvidenceScreen::choose(ScreenContext& ctx, int index) {
    if (index < 3) {
        ctx.director.play_truth(static_cast<std::size_t>(index));
    } else {
        ctx.director.judge_true();
    }
    return true;
}

// Repeats the claim without typing it out again, then offers two ways to defend an established
// fact: admit it or bluff.
void TruthScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    const model::RuleSet r = ctx.trial.rules();
    const model::Fact& f = ctx.trial.current_fact();
    set_case_backdrop(ctx);
    round_header(ctx, f, model::Expression::laugh, false, _note);
    w.label("Le fait est établi. L'assumer… ou sauver les apparences ?", 18.0, draw::YELLOW);
    coach(ctx, model::CoachHook::truth, s.round_index);

    // The offer shows what confessing would bring now, not the rule's full gain, which is only a
    // ceiling. `credit_delta` is negative for a loss, so its sign is turned for `loss_text`: a
    // delta of -3 is passed as 3.
    const model::ConfessEffect e = ctx.trial.confess_eval(f);
    auto& assume = w.button(
        "1 · ASSUMER — « C'est la vérité. »\n" + model::loss_text(-e.credit_delta) + " crédit · +" +
            std::to_string(e.confidence_delta) + " confiance",
        [&ctx] { ctx.director.confess(); }, nullptr, 76.0, DARK_CYAN);
    assume.set_alignment(ui::Align::left);
    auto& bluff = w.button(
        "2 · BLUFFER — " + quoted(f.invented) + "\n" + model::signed_int(r.lie_gain) + " crédit · " +
            model::loss_text(r.lie_cost) + " confiance · ce mensonge reviendra à la fin.",
        [&ctx] { ctx.director.lie(); }, nullptr, 92.0, BLUFF_RED);
    bluff.set_alignment(ui::Align::left);
    bluff.set_font_size(20.0);
    // When confidence is too low the bluff stays visible but cannot be pressed, and `hint`
    // explains why.
    bluff.set_disabled(!ctx.trial.can_lie());
    hint(ctx);
}

// What bluffing now would leave, and what keeping every lie will cost.
void TruthScreen::hint(ScreenContext& ctx) const {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    const model::RuleSet r = ctx.trial.rules();
    // Ends here because the forecast below assumes the bluff can be paid for.
    if (!ctx.trial.can_lie()) {
        w.label("Bluff impossible : il faut " + std::to_string(r.lie_cost) + " confiance, vous en avez " +
                    std::to_string(s.confidence) + ". Assumer en rend jusqu'à " + std::to_string(r.confess_gain) + ".",
                14.0, draw::ROSE);
        return;
    }
    // Counts the bluff on offer together with the lies already told. Keeping them costs 1 for the
    // first, 2 for the second and so on, which adds up to n(n + 1) / 2: with two earlier lies,
    // count is 3 and the reserve 1 + 2 + 3 = 6.
    const int count = static_cast<int>(s.lies.size()) + 1;
    const int reserve = count * (count + 1) / 2;
    const std::string promise = count == 1 ? "ce mensonge" : "vos " + std::to_string(count) + " mensonges";
    w.label("Après ce bluff : " + std::to_string(s.confidence - r.lie_cost) + " confiance restante. Pour maintenir " +
                promise + " à la fin : " + std::to_string(reserve) + " confiance au total.",
            14.0, draw::YELLOW);
    // Beyond the maximum, no amount of saving can pay for every lie. If the maximum were 5, a
    // reserve of 6 would bring this warning, while a reserve of 5 would not.
    if (reserve > r.max_confidence) {
        w.label("La réserve est limitée à " + std::to_string(r.max_confidence) +
                    " : vous devrez vous rétracter au moins une fois (" + model::loss_text(r.avow_penalty) +
                    " crédit).",
                14.0, draw::ROSE);
    } else if (!s.practice) {
        w.label("Assumer une vérité rend de la confiance. Vous rétracter à la fin coûtera " +
                    std::to_string(r.avow_penalty) + " crédit par mensonge.",
                13.0, HINT_GREY);
    }
}

// Index 0 admits the truth and 1 bluffs, in the order of the buttons. Another index decides
// nothing, yet still returns true.
bool TruthScreen::choose(ScreenContext& ctx, int index) {
    if (index == 0) ctx.director.confess();
    if (index == 1) ctx.director.lie();
    return true;
}

// Explains the finished round from `_fact`, because `round_index` has already moved on and no
// longer points to it.
void ResultScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    const model::Fact& f = _fact;
    set_case_backdrop(ctx);
    auto& stamp = w.stamp();
    stamp.text = f.incriminating ? "VRAI" : "INVENTÉ";
    stamp.colour = f.incriminating ? draw::CYAN : draw::PINK;
    // Only what changed in the round gets a chip.
    using Chip = widgets::Stamp::Chip;
    // `s.snap` holds the values to compare with: credit 56 against 50 gives a chip of 6, while
    // equal values give none.
    if (const int d = s.credit - s.snap.credit; d != 0) stamp.items.push_back(Chip{Chip::Kind::credit, d});
    if (const int d = s.confidence - s.snap.confidence; d != 0) stamp.items.push_back(Chip{Chip::Kind::confidence, d});
    w.label("Crédit : " + std::to_string(s.credit) + " / " + std::to_string(ctx.trial.win_threshold()) +
                " requis · Confiance : " + std::to_string(s.confidence) + " / " +
                std::to_string(ctx.trial.rules().max_confidence),
            15.0, draw::CYAN);
    // With a reaction, the accused speaks in the band and `_message` becomes its note. Without
    // one, `_message` gets a plain label so that it is still shown.
    if (!s.reaction.line.empty()) {
        const model::CastRow& accused = model::ACCUSED[static_cast<std::size_t>(s.accused)];
        const model::Look look = model::look_of(s.accused);
        widgets::Band& band = w.band(utf8::to_upper(std::string(accused.name)), s.reaction.line, accused.colour,
                                     s.reaction.expression, _message, true, look);
        // A painted portrait is shown larger than the drawn one.
        if (w.drawing().art().portrait(look, s.reaction.expression)) band.set_portrait_size(150.0);
    } else {
        w.label(_message, 18.0, draw::YELLOW);
    }
    // The practice silences the prosecutor: the coaching line speaks instead.
    const std::string retort = s.practice ? std::string() : model::prosecutor_retort(ctx.trial);
    // Without a prosecutor from the cast there is no valid index into ACCUSED, so a general name
    // stands in for the lines below.
    const bool has_prosecutor = model::is_cast_index(s.prosecutor);
    const std::string who =
        has_prosecutor ? std::string(model::ACCUSED[static_cast<std::size_t>(s.prosecutor)].name) : "L'accusation";
    if (!retort.empty()) w.label(who + " : " + quoted(retort), 15.0, draw::ROSE.lightened(0.35));
    // An incriminating fact means the claim was the truth itself. Otherwise the claim was the
    // invented text, and the truth is given after it.
    if (f.incriminating) {
        w.label(who + " disait vrai : " + f.truth.text, 17.0);
    } else {
        w.label(who + " prétendait : " + quoted(f.invented), 16.0, LIE_PINK);
        w.label("La vérité : " + f.truth.text, 17.0);
    }
    w.label("Source : " + f.truth.source, 13.0, draw::CYAN);
    // For a true claim the invented text was never the prosecutor's: it is the bluff that the
    // truth screen offered.
    if (f.incriminating) w.label("Le mensonge possible : " + quoted(f.invented), 13.0, HINT_GREY);
    // The finished round is already counted, so after the first one `round_index` is 1 and the
    // coach needs 0.
    coach(ctx, model::CoachHook::result, s.round_index - 1);
    w.button(
        "SUITE »", [&ctx] { ctx.director.continue_trial(); }, nullptr, 54.0, draw::PINK);
}

}  // namespace dolvere::screens
