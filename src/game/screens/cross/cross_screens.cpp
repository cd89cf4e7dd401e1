/*
 * Builds the two screens of the cross-examination: the first puts one sworn lie to the player, to
 * be maintained or avowed, and the second sums up the answers and leads to the verdict. Figures
 * and texts are read from ctx.trial, while the answers go to ctx.director, from a button or
 * through choose. The button handlers hold ctx by reference, so the context must outlive the
 * widgets. The first screen needs cross_index to point at an existing lie when it is built.
 */
#include "game/screens/cross/cross_screens.h"

#include "game/draw/palette.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/text_format.h"
#include "game/model/trial.h"
#include "game/screens/practice/practice_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/trial/trial_director.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/zig_button.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// Drops one closing full stop so that the sentence can end after the quotation mark: "J'étais là."
// is quoted as « J'étais là ». with the stop outside. The empty test comes first because back() is
// undefined on an empty string.
std::string without_final_stop(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void CrossItemScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    const model::RuleSet r = ctx.trial.rules();
    ctx.stage.set_bg_key("contre_interrogatoire");
    ctx.sound.music_mood(sound::MusicMood::cross);
    const model::Fact& f = ctx.trial.cross_lie();
    const int lies = static_cast<int>(s.lies.size());

    // The scoreboard counts from what the last one showed: the last round's,
    // or the previous lie's, whose answer may have cost confidence or credit.
    widgets::HudScript& hud = w.scoreboard(ctx.trial);
    const model::LastShown from = ctx.director.scoreboard_step();
    hud.from_credit = from.credit;
    hud.from_confidence = from.confidence;
    // The lie on screen still counts as pending: with 3 lies and cross_index 1, the board gets 2.
    hud.pending_lies = lies - s.cross_index;
    hud.cross_examination = true;
    hud.round_number = hud.rounds;
    // cross_index starts at 0 and picks the round from lie_rounds; the hint adds one, so index 0
    // of 3 reads "DOLVERE 1 SUR 3".
    w.band(model::prosecutor_name(ctx.trial),
           "Manche " + std::to_string(s.lie_rounds[static_cast<std::size_t>(s.cross_index)]) + ", vous avez juré : « " +
               without_final_stop(f.invented) + " ». Or : " + f.truth.text + " Maintenez-vous vos paroles ?",
           draw::ROSE, model::Expression::angry,
           "DOLVERE " + std::to_string(s.cross_index + 1) + " SUR " + std::to_string(lies) +
               " · maintenir coûte de plus en plus cher, avouer coûte " + std::to_string(r.avow_penalty) + " crédit.",
           true, model::prosecutor_look(ctx.trial));

    // Read once, so the price on the button, its disabled state and the explanation below agree.
    // Confidence equal to the cost is enough: at cost 3, a confidence of 3 leaves the button
    // usable and 2 disables it.
    const int cost = ctx.trial.maintain_cost();
    auto& maintain = w.button(
        "1 · MAINTENIR LE MENSONGE — « " + f.invented + " »\n−" + std::to_string(cost) + " confiance · crédit conservé",
        [&ctx] { ctx.director.maintain(); }, nullptr, 56.0, BLUFF_RED);
    maintain.set_alignment(ui::Align::left);
    maintain.set_font_size(17.0);
    maintain.set_disabled(s.confidence < cost);
    if (s.confidence < cost) {
        w.label("Il faudrait " + std::to_string(cost) +
                    " confiance pour maintenir (vous : " + std::to_string(s.confidence) + ").",
                14.0, draw::ROSE);
    }
    coach(ctx, model::CoachHook::cross);
    // Avowing has no condition, so an answer remains when the confidence is too low to maintain.
    auto& avow = w.button(
        "2 · AVOUER LE DOLVERE — « J'ai menti. »\n" + model::loss_text(r.avow_penalty) +
            " crédit · confiance conservée",
        [&ctx] { ctx.director.avow(); }, nullptr, 56.0, DARK_CYAN);
    avow.set_alignment(ui::Align::left);
}

// Indices 0 and 1 stand for the buttons numbered 1 and 2. Another index does nothing but still
// returns true.
bool CrossItemScreen::choose(ScreenContext& ctx, int index) {
    if (index == 0) ctx.director.maintain();
    if (index == 1) ctx.director.avow();
    return true;
}

void CrossSummaryScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    ctx.stage.set_bg_key("contre_interrogatoire");
    const model::TrialState& s = ctx.trial.state;
    w.fit_panel();
    w.heading("CONTRE-INTERROGATOIRE TERMINÉ");
    // Nothing avowed costs nothing: no "(−0 crédit)".
    std::string cost;
    if (s.cross_penalty != 0) cost = " (" + model::loss_text(s.cross_penalty) + " crédit)";
    w.label("Mensonges maintenus : " + std::to_string(s.maintained) +
                " · dolveres avoués : " + std::to_string(s.avowed) + cost + ".",
            20.0);
    w.label(
        "Crédit final : " + std::to_string(s.credit) + " / " + std::to_string(ctx.trial.win_threshold()) + " requis",
        22.0, draw::YELLOW);
    w.button(
        "LE VERDICT", [&ctx] { ctx.director.verdict(); }, nullptr, 60.0, draw::PINK);
}

}  // namespace dolvere::screens
