// Resuming an interrupted trial from its checkpoint, and the two screens that
// discard the checkpoint at the player's request.
#include "game/draw/palette.h"
#include "game/model/checkpoint.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/zig_panel.h"

namespace dolvere::screens {

namespace {

// Returns a reference, so the empty object for a missing key has to be static: a local one would
// be gone before the caller reads it.
const nlohmann::json& active_trial(const nlohmann::json& save) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto it = save.find("active_trial");
    return it != save.end() ? *it : none;
}

}  // namespace

bool GameController::can_resume() const { return model::valid_checkpoint(active_trial(_save.save), _content.stories); }

// When the checkpoint gives no resume point, the player lands on the list of stories. Otherwise
// the stored screen is rebuilt, with `detail` passed on as the text that the truth and result
// screens take.
void GameController::resume_trial() {
    const std::optional<model::ResumePoint> point = model::resume_trial_state(_save.save, _trial);
    if (!point) {
        show_stories();
        return;
    }
    show_panel();
    // Straight back to the screen, without the trial's openers; each screen
    // stores its checkpoint again as it is built.
    switch (point->screen) {
        case model::CheckpointScreen::evidence: show_round(); break;
        case model::CheckpointScreen::truth: show_truth_options(point->detail); break;
        case model::CheckpointScreen::result: show_result(point->detail, _trial.finished_fact()); break;
        case model::CheckpointScreen::cross: show_cross_item(); break;
        case model::CheckpointScreen::cross_result: show_cross_result(); break;
    }
}

// Only asks. CONTINUER and cancel both run `back`, and the checkpoint stays stored until
// `abandon_trial` is called.
void GameController::confirm_abandon(ScreenCallback back) {
    _resume_cb = {};
    clear_box();
    _cancel_cb = back;
    label("Abandonner ce procès ?", 30.0, draw::YELLOW);
    label("Les décisions de cette partie seront effacées. Vos verdicts précédents restent conservés.", 18.0);
    button(
        "CONTINUER LE PROCÈS", [back] { back(); }, nullptr, 56.0, draw::PINK);
    button(
        "ABANDONNER", [this] { abandon_trial(); }, nullptr, 52.0, draw::ROSE);
}

void GameController::abandon_trial() {
    model::TrialState& s = _trial.state;
    // Leaves before the erasure below, so a checkpoint of another trial in the save is not touched
    // by giving up a practice.
    if (s.practice) {
        // Nothing of a practice trial is stored: nothing to erase.
        s.practice = false;
        show_title();
        return;
    }
    model::erase_checkpoint(_save);
    // A daily trial returns to the daily screen, any other to the selection.
    if (s.daily) {
        show_daily();
    } else {
        show_select();
    }
}

// Both GARDER MA PARTIE and cancel go to the title with the checkpoint still in the save.
void GameController::confirm_new_trial() {
    _resume_cb = {};
    clear_box();
    set_cancel(ScreenId::none, [this] { show_title(); });
    label("Remplacer le procès en cours ?", 30.0, draw::YELLOW);
    label("Votre reprise actuelle sera effacée. Les verdicts déjà obtenus seront conservés.", 18.0);
    button(
        "GARDER MA PARTIE", [this] { show_title(); }, nullptr, 56.0, draw::PINK);
    button(
        "CHOISIR UN NOUVEAU PROCÈS", [this] { begin_new_trial(); }, nullptr, 54.0, draw::ROSE);
}

// The checkpoint goes before the new story is chosen, so leaving the list of stories afterwards
// does not bring the old trial back.
void GameController::begin_new_trial() {
    model::erase_checkpoint(_save);
    show_stories();
}

}  // namespace dolvere::screens
