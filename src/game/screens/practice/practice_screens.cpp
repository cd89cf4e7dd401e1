/*
 * Guides the player through a practice trial and sums up its lessons at the end. The practice runs
 * on the ordinary trial screens: starting it hands the director a setup in practice mode, and
 * those screens call the coaching function, which stays silent unless the trial state carries the
 * practice flag. The closing screen reads the final credit and confidence from that same state and
 * takes the figures of its lessons from the trial's rules. From there the player ends the tutorial
 * or starts the practice again.
 */
#include "game/screens/practice/practice_screens.h"

#include "game/draw/palette.h"
#include "game/model/practice_content.h"
#include "game/model/text_format.h"
#include "game/model/trial.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/trial/trial_director.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

// Trial screens may call this without testing the mode first. Outside the practice, or when the
// hook has no line for that round, no label is made.
void coach(ScreenContext& ctx, model::CoachHook hook, int round) {
    if (!ctx.trial.state.practice) return;
    const std::string line = model::coach_line(hook, round);
    if (line.empty()) return;
    ctx.widgets.label("ENTRAÎNEMENT — " + line, 14.0, draw::GREEN).set_outline_color(draw::BLACK);
}

// RECOMMENCER comes through here too, so a repeat begins with the same setup as the first run.
void start_practice(ScreenContext& ctx) { ctx.director.start(model::TrialSetup{model::TrialMode::practice, 0, 0, ""}); }

void PracticeEndScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::TrialState& s = ctx.trial.state;
    // The amounts quoted below come from the rules of the trial just played, so the text follows a
    // change of the rules.
    const model::RuleSet r = ctx.trial.rules();
    w.fit_panel();
    w.heading("ENTRAÎNEMENT TERMINÉ");
    w.label("Crédit : " + std::to_string(s.credit) + " (départ " + std::to_string(r.start_credit) +
                ") · Confiance : " + std::to_string(s.confidence) + " / " + std::to_string(r.max_confidence),
            18.0, draw::CYAN);
    w.label("• Une invention se réfute avec la pièce qui la CONTREDIT : " + model::signed_int(r.refute_gain) +
                " crédit, " + model::signed_int(r.refute_confidence_gain) + " confiance.",
            17.0);
    w.label("• Une vérité se reconnaît, puis s'assume (" + model::loss_text(r.confess_cost) + ", " +
                model::signed_int(r.confess_gain) + " confiance) ou se bluffe (" + model::signed_int(r.lie_gain) +
                ", " + model::loss_text(r.lie_cost) + " confiance).",
            17.0);
    w.label("• Chaque bluff revient à la fin : le maintenir coûte de la confiance, l'avouer coûte " +
                std::to_string(r.avow_penalty) + " crédit.",
            17.0);
    w.label("Au vrai procès : 8 manches, et le jury vote. Atteignez le seuil d'acquittement… avec ou sans mentir.",
            16.0, HINT_GREY);
    auto& row = w.button_row(12.0);
    w.row_button(
        row, "AU TRIBUNAL »", [&ctx] { end_tutorial(ctx); }, 58.0, draw::PINK);
    w.row_button(
        row, "RECOMMENCER", [&ctx] { start_practice(ctx); }, 58.0, draw::VIOLET.lightened(0.15));
}

// Cancelling leads to a new title screen, not to a trial screen, since the practice is over.
ScreenPtr PracticeEndScreen::back(ScreenContext&) const { return std::make_shared<TitleScreen>(); }

}  // namespace dolvere::screens
