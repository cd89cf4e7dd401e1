// The guided practice trial: two rounds of fixed content on the normal trial
// screens, a coaching line on each, and a summary instead of the verdict.
#include "game/draw/palette.h"
#include "game/model/practice_content.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// Zélie Fontaine defends the practice trial.
constexpr int PRACTICE_ACCUSED = 10;

}  // namespace

void GameController::coach(std::string_view key) {
    if (!_trial.state.practice) return;
    const std::string line = model::coach_line(key);
    if (line.empty()) return;
    label("ENTRAÎNEMENT — " + line, 14.0, draw::GREEN).set_outline_color(draw::BLACK);
}

void GameController::start_practice() {
    model::TrialState& s = _trial.state;
    s.practice = true;
    s.appeal = false;
    s.daily.reset();
    // The practice borrows the first case's threshold and backdrop.
    s.case_index = 0;
    start_trial(PRACTICE_ACCUSED);
}

void GameController::show_practice_end() {
    _resume_cb = {};
    clear_box();
    set_cancel(ScreenId::none, [this] { show_title(); });
    const model::TrialState& s = _trial.state;
    label("ENTRAÎNEMENT TERMINÉ", 34.0, draw::YELLOW);
    label("Crédit : " + std::to_string(s.credit) + " (départ 50) · Confiance : " + std::to_string(s.confidence) +
              " / " + std::to_string(model::MAX_CONFIDENCE),
          18.0, draw::CYAN);
    label("• Une invention se réfute avec la pièce qui la CONTREDIT : +6 crédit, +1 confiance.", 17.0);
    label("• Une vérité se reconnaît, puis s'assume (−3, +2 confiance) ou se bluffe (+6, −2 confiance).", 17.0);
    label("• Chaque bluff revient à la fin : le maintenir coûte de la confiance, l'avouer coûte 8 crédit.", 17.0);
    label("Au vrai procès : 8 manches, et le jury vote. Atteignez le seuil d'acquittement… avec ou sans mentir.", 16.0,
          HINT_GREY);
    auto& row = button_row(12.0);
    row_button(
        row, "AU TRIBUNAL »", [this] { end_tuto(); }, 58.0, draw::PINK);
    row_button(
        row, "RECOMMENCER", [this] { start_practice(); }, 58.0, draw::VIOLET.lightened(0.15));
    _trial.state.practice = false;
}

}  // namespace dolvere::screens
