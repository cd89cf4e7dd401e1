// The pause menu over any screen that can be shown again, and what it opens:
// the rules summary, the settings (applied at once and saved), the credits
// and the reset of all progress.
#include <algorithm>

#include "game/draw/palette.h"
#include "game/model/reset.h"
#include "game/model/settings.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/screens/tutorial_pages.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"

namespace dolvere::screens {

namespace {

// A missing key, or a value that is not a number, gives `absent` instead of throwing. The number
// is not checked against a range, so callers clamp it before it picks a name from a table.
int level_of(const nlohmann::json& save, const char* key, int absent) {
    const auto it = save.find(key);
    return it != save.end() && it->is_number() ? it->get<int>() : absent;
}

// Only a real boolean counts. A stored 1 is treated like a missing key and gives `absent`.
bool flag_of(const nlohmann::json& save, const char* key, bool absent) {
    const auto it = save.find(key);
    return it != save.end() && it->is_boolean() ? it->get<bool>() : absent;
}

const Color BACK_VIOLET = draw::VIOLET.lightened(0.15);
const Color ON_CYAN = draw::CYAN.darkened(0.45);

}  // namespace

// Rebuilds `_settings` from the save, then hands the values to the sound, the stage and the menu
// button, skipping each of these while its pointer is null. The cycle and toggle methods change
// the save first and then call this, so the save stays the source and `_settings` follows it.
void GameController::apply_settings() {
    _settings = model::normalise_settings(_save.save);
    if (_sound != nullptr) {
        _sound->set_sfx_level(_settings.sfx);
        _sound->set_music_level(_settings.music);
    }
    // Widgets already on screen keep the flag they were made with; the stage
    // and the menu button live for the whole run, so they follow at once.
    widgets::Band::voices_on = _settings.voices;
    if (_view != nullptr) _view->set_reduced(_settings.reduce_motion);
    if (_menu_btn != nullptr) _menu_btn->reduced = _settings.reduce_motion;
}

// Judged by the id of the screen held for resuming, so the answer is lost once `_resume_cb` has
// been emptied.
bool GameController::in_trial() const { return is_trial_screen(_resume_cb.id); }

// Copies what it needs of the interrupted screen, empties the panel and builds the menu in its
// place. `back` then travels by value in the closures: resuming calls it, and the rules and
// settings receive a callback that rebuilds this menu around it.
void GameController::show_pause_menu() {
    // With the panel hidden the request is dropped before any state has changed.
    if (!_panel->is_visible()) return;
    // These three reads come before `_resume_cb` is emptied and the box cleared: `in_trial` looks
    // at `_resume_cb`, and the backdrop is kept as a copy to be set again afterwards.
    const ScreenCallback back = _resume_cb;
    const bool trial = in_trial();
    const std::string backdrop = _view->state().bg_key;
    // Emptied first: the menu button hides on the screens that cannot be re-shown.
    _resume_cb = {};
    clear_box();
    // The pause shows over the backdrop of the screen it interrupts.
    _view->set_bg_key(backdrop);
    // Cancelling does the same as REPRENDRE.
    _cancel_cb = back;
    label("PAUSE", 40.0, draw::YELLOW);
    if (trial) {
        const model::TrialState& s = _trial.state;
        std::string what;
        if (s.practice) {
            what = "ENTRAÎNEMENT";
        } else {
            what = _trial.story().title;
            if (s.appeal) what += " — EN APPEL";
            if (s.daily) what += " — PROCÈS DU JOUR (" + std::string(_trial.rule().name) + ")";
        }
        std::string against;
        // Without a prosecutor from the cast, `against` stays empty and the line simply leaves
        // that part out. The test also guards the index into ACCUSED.
        if (model::is_cast_index(s.prosecutor))
            against = " contre " + std::string(model::ACCUSED[static_cast<std::size_t>(s.prosecutor)].name);
        // `round_index` counts from 0 and can already stand past the last fact when a result is on
        // screen. With 8 facts, index 2 shows 3 / 8, and index 8 is held at 8 / 8 instead of 9 /
        // 8.
        const int rounds = static_cast<int>(s.facts.size());
        label(what + " · " + std::string(model::ACCUSED[static_cast<std::size_t>(s.accused)].name) + against +
                  " · manche " + std::to_string(std::min(s.round_index + 1, rounds)) + " / " + std::to_string(rounds) +
                  " · objectif " + std::to_string(_trial.win_threshold()) + " crédit",
              15.0, draw::CYAN);
    }
    // The way back from the rules and the settings. It carries the interrupted screen along,
    // because those screens empty `_resume_cb` themselves.
    const ScreenCallback to_pause(ScreenId::none, [this, back] { show_pause_from(back); });
    button(
        "REPRENDRE", [back] { back(); }, nullptr, 60.0, draw::PINK);
    button(
        "RÉGLAGES", [this, to_pause] { show_settings(to_pause); }, nullptr, 52.0, DARK_CYAN);
    button(
        "RÈGLES EN BREF", [this, to_pause] { show_rules(to_pause); }, nullptr, 52.0, DARK_CYAN);
    // Uses the value read at the top, as `_resume_cb` is empty by now and `in_trial` would no
    // longer see the trial.
    if (trial)
        button(
            "ABANDONNER LE PROCÈS", [this, back] { confirm_abandon(back); }, nullptr, 52.0, BACK_VIOLET);
    if (!_save.save_error.ok()) {
        label("La sauvegarde a échoué. Gardez le jeu ouvert pour conserver ce procès.", 16.0, draw::ROSE);
    }
    button(
        "ÉCRAN TITRE", [this] { show_title(); }, nullptr, 52.0, BACK_VIOLET);
}

// Puts the interrupted screen back into `_resume_cb` first, since the menu takes both its way back
// and its trial test from there.
void GameController::show_pause_from(ScreenCallback back) {
    _resume_cb = std::move(back);
    show_pause_menu();
}

void GameController::show_rules(ScreenCallback back) {
    // Emptied first: the menu button hides on the screens that cannot be re-shown.
    _resume_cb = {};
    clear_box();
    _cancel_cb = back;
    label("RÈGLES EN BREF", 34.0, draw::YELLOW);
    button(
        "RETOUR", [back] { back(); }, nullptr, 48.0, BACK_VIOLET);
    // The summary has no text of its own: it prints the heading and paragraph of each tutorial
    // page, so editing a page changes both places.
    for (const TutorialPage& page : tutorial_pages()) {
        label(page.heading, 20.0, draw::CYAN);
        label(page.paragraph, 16.0);
    }
    button(
        "RETOUR", [back] { back(); }, nullptr, 56.0, BACK_VIOLET);
}

// Each row shows what the save holds at the moment of building. A change therefore edits the save
// and calls this again with the same `back`, which redraws the rows and keeps the original way
// out.
void GameController::show_settings(ScreenCallback back) {
    // Emptied first: the menu button hides on the screens that cannot be re-shown.
    _resume_cb = {};
    clear_box();
    _cancel_cb = back;
    const nlohmann::json& save = _save.save;
    label("RÉGLAGES", 40.0, draw::YELLOW);
    // The closure outlives the loop's list, so it copies the key pointer out of the pair. The
    // pointer leads to a string literal, which lives as long as the program.
    for (const auto& [key, title] : {std::pair{"sfx", "EFFETS SONORES"}, std::pair{"music", "MUSIQUE"}}) {
        // A missing level counts as 2. The clamp keeps the index inside the three levels, so a
        // stored 7 reads as 2 and a stored -1 as 0.
        const int level = std::clamp(level_of(save, key, 2), 0, 2);
        button(
            std::string(title) + " : " + model::LEVEL_NAMES[static_cast<std::size_t>(level)],
            [this, key = key, back] { cycle_setting(key, back); }, nullptr, 52.0,
            level > 0 ? draw::PINK : MUTED_VIOLET);
    }
    const bool motion = flag_of(save, "reduce_motion", false);
    button(
        std::string("ANIMATIONS RÉDUITES : ") + (motion ? "OUI" : "NON"),
        [this, back] { toggle_setting("reduce_motion", false, back); }, nullptr, 52.0, motion ? ON_CYAN : MUTED_VIOLET);
    // The default must agree with the one given to `toggle_setting`. With no stored value this row
    // shows OUI, and the first press has to store false; a default of false there would store true
    // and leave the row unchanged.
    const bool voices = flag_of(save, "voices", true);
    button(
        std::string("VOIX DES PERSONNAGES : ") + (voices ? "OUI" : "NON"),
        [this, back] { toggle_setting("voices", true, back); }, nullptr, 52.0, voices ? draw::PINK : MUTED_VIOLET);
    const int text = std::clamp(level_of(save, "text_size", 0), 0, 1);
    button(
        std::string("TAILLE DU TEXTE : ") + model::TEXT_NAMES[static_cast<std::size_t>(text)],
        [this, back] { cycle_text(back); }, nullptr, 52.0, text > 0 ? ON_CYAN : MUTED_VIOLET);
    // The reset and the credits get the settings' own `back`, not a callback to the settings. They
    // wrap it themselves to rebuild this screen.
    button(
        "EFFACER LA PROGRESSION", [this, back] { confirm_reset(back); }, nullptr, 46.0, MUTED_VIOLET);
    button(
        "CRÉDITS", [this, back] { show_credits(back); }, nullptr, 46.0, MUTED_VIOLET);
    button(
        "RETOUR", [back] { back(); }, nullptr, 56.0, BACK_VIOLET);
}

// NORMAL → FAIBLE → COUPÉ → NORMAL.
void GameController::cycle_setting(const char* key, const ScreenCallback& back) {
    const int level = std::clamp(level_of(_save.save, key, 2), 0, 2);
    // Adding 2 modulo 3 steps down by one without going negative: 2 becomes 1, 1 becomes 0, and 0
    // becomes 2.
    _save.save[key] = (level + 2) % 3;
    apply_settings();
    _save.write_save();
    // Heard at the new effects level: silent once they are cut.
    beep(520.0, 0.3);
    show_settings(back);
}

// `absent` is the value the row shows while the key is missing, so the first press stores its
// opposite.
void GameController::toggle_setting(const char* key, bool absent, const ScreenCallback& back) {
    _save.save[key] = !flag_of(_save.save, key, absent);
    apply_settings();
    _save.write_save();
    show_settings(back);
}

// Labels and buttons built from now on take the new scale.
void GameController::cycle_text(const ScreenCallback& back) {
    const int size = std::clamp(level_of(_save.save, "text_size", 0), 0, 1);
    // Switches between the two sizes: 0 becomes 1, and 1 becomes 0.
    _save.save["text_size"] = (size + 1) % 2;
    apply_settings();
    _save.write_save();
    show_settings(back);
}

// `back` is where the settings return to, not where this screen does. Both RETOUR and cancel go
// through `to_settings`, which rebuilds the settings with it.
void GameController::show_credits(ScreenCallback back) {
    _resume_cb = {};
    clear_box();
    const ScreenCallback to_settings(ScreenId::none, [this, back] { show_settings(back); });
    _cancel_cb = to_settings;
    label("CRÉDITS", 40.0, draw::YELLOW);
    label("Polices sous licence SIL Open Font License 1.1 :", 18.0, draw::CYAN);
    label("Anton · Barlow Condensed · IBM Plex Mono · Noto Sans Symbols 2", 16.0);
    label("Faits et sources :", 18.0, draw::CYAN);
    label(
        "Chaque vérité du jeu cite sa publication d'origine, affichée à la fin de la manche. Les déclarations "
        "inventées sont fictives et révélées comme telles.",
        16.0);
    label("Illustrations générées par Nuvira pour ce jeu. Musique et sons générés par code.", 16.0);
    label("Code du jeu sous licence MIT ; textes, images et musique sous licence CC BY 4.0.", 16.0);
    button(
        "RETOUR", [to_settings] { to_settings(); }, nullptr, 56.0, BACK_VIOLET);
}

void GameController::confirm_reset(const ScreenCallback& back) {
    _resume_cb = {};
    clear_box();
    const ScreenCallback to_settings(ScreenId::none, [this, back] { show_settings(back); });
    _cancel_cb = to_settings;
    label("Effacer les verdicts et le procès en cours, puis revoir le tutoriel ?", 22.0, draw::ROSE);
    // Nothing is erased before this button is pressed; NON and cancel both lead back to the
    // settings.
    button(
        "OUI, TOUT EFFACER", [this] { do_reset(); }, nullptr, 54.0, draw::ROSE);
    button(
        "NON", [to_settings] { to_settings(); }, nullptr, 54.0, BACK_VIOLET);
}

// The running trial lives in `_trial`, outside the save, so clearing and writing the save does not
// touch it. It is forgotten separately before the title screen is built.
void GameController::do_reset() {
    model::reset_progress(_save.save);
    _save.write_save();
    model::forget_trial(_trial.state);
    show_title();
}

}  // namespace dolvere::screens
