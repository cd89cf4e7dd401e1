// The daily trial: one draw of case, accused, prosecutor and rule per date,
// its screen, its start, and the share text after its verdict.
#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/daily.h"
#include "game/model/prosecutor_lines.h"
#include "game/screens/game_controller.h"
#include "game/screens/saved_text.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// The index is used unchecked, so it must be a valid cast index, as those of a draw are expected
// to be.
const model::CastRow& row(int index) { return model::ACCUSED[static_cast<std::size_t>(index)]; }

// A missing key and an empty string both mean that the day has not been pleaded. Of the remaining
// values only "won" counts as a win, and anything else reads as a loss that can be retried. The
// end test must come first, because the iterator may be dereferenced only when the key was found.
std::string daily_status(const nlohmann::json& save, const std::string& date) {
    const auto it = save.find(model::daily_key(date));
    const std::string result = saved_text(save, model::daily_key(date));
    if (it == save.end() || (it->is_string() && result.empty())) return "Pas encore plaidé aujourd'hui.";
    if (result == "won") return "✔ Gagné aujourd'hui.";
    return "✘ Perdu pour l'instant : vous pouvez retenter.";
}

}  // namespace

// Opening the screen clears the practice, appeal and daily marks of an earlier trial. The draw
// made here is only shown; start_daily is what puts one into the state.
void GameController::show_daily() {
    set_resume(ScreenId::daily, [this] { show_daily(); });
    model::TrialState& s = _trial.state;
    s.practice = false;
    s.appeal = false;
    s.daily.reset();
    clear_box();
    set_cancel(ScreenId::stories, [this] { show_stories(); });

    const model::DailyRecord d = model::daily_draw(today());
    const model::RuleModifier& rule = model::DAILY_MODS.at(static_cast<std::size_t>(d.mod));
    const model::Story& story = _content.stories.at(static_cast<std::size_t>(d.story));
    label("★ PROCÈS DU JOUR — " + d.date, 28.0, draw::YELLOW);
    // The threshold is the case's own plus the bonus of the rule, if it has one: a base of 60 with
    // a bonus of 5 shows 65, and a rule without a bonus shows 60.
    label(story.title + " · acquittement à " +
              std::to_string(model::WIN_BY_CASE.at(static_cast<std::size_t>(d.story)) +
                             rule.threshold_bonus.value_or(0)) +
              " · le même tirage pour tous aujourd'hui",
          15.0, draw::CYAN);
    // The two characters of the draw, as the trial will set them face to face.
    const model::CastRow& accused = row(d.character);
    const model::CastRow& prosecutor = row(d.prosecutor);
    widgets::dialogue(*_box, utf8::to_upper(std::string(accused.name)),
                      "« " + model::motto_of(_content, d.character) + " »", accused.colour, band_settings(),
                      model::Expression::determined, "VOTRE ACCUSÉ · " + std::string(accused.trait), false,
                      model::look_of(d.character));
    widgets::dialogue(*_box, utf8::to_upper(std::string(prosecutor.name)),
                      "« " + model::accuser_line_of(_content, d.prosecutor, "open") + " »", draw::PINK, band_settings(),
                      model::Expression::smug, "L'ACCUSATION · " + std::string(prosecutor.trait), false,
                      model::look_of(d.prosecutor));
    label("RÈGLE DU JOUR : " + std::string(rule.name) + " — " + rule.text, 17.0, draw::GREEN);
    // Counted from the local date, while the day's result is found under the date of the draw. A
    // streak of 0 or 1 keeps "jour" in the singular.
    const int streak = model::daily_streak(_save.save, local_date());
    label(daily_status(_save.save, d.date) + "  Série : " + std::to_string(streak) + " jour" + (streak > 1 ? "s" : "") +
              " · procès du jour gagnés : " + std::to_string(model::daily_wins(_save.save)),
          15.0, HINT_GREY);
    auto& buttons = button_row(10.0);
    row_button(
        buttons, "PLAIDER", [this] { start_daily(); }, 58.0, draw::PINK);
    row_button(
        buttons, "RETOUR AUX PROCÈS", [this] { show_stories(); }, 58.0, MUTED_VIOLET);
}

// Used for the first start and for a replay alike. The state is filled before start_trial, which
// is given only the two characters; the case and the daily record have to be there already.
// next_round then opens the play.
void GameController::start_daily() {
    // Drawn again: a screen left open past midnight pleads the new date.
    const model::DailyRecord d = model::daily_draw(today());
    model::TrialState& s = _trial.state;
    s.appeal = false;
    s.practice = false;
    s.daily = d;
    s.case_index = d.story;
    _trial.start_trial(d.character, d.prosecutor);
    next_round();
}

// The button itself carries the answer, by its new text, so b must still exist; the caller checks
// that through a weak reference.
void GameController::copy_share(widgets::ZigButton& b) {
    // Only a copy the system took is announced as done.
    if (_services.set_clipboard_text(model::daily_share(_trial))) {
        b.set_text("RÉSULTAT COPIÉ ✔");
        beep(660.0, 0.3);
    } else {
        b.set_text("COPIE IMPOSSIBLE ✘");
    }
}

// The verdict of a daily trial names its date, its rule and the streak.
void GameController::daily_verdict_line() {
    // s.daily must hold a record, since it is dereferenced below without a test. build_verdict
    // checks it before calling.
    const model::TrialState& s = _trial.state;
    label("PROCÈS DU JOUR " + s.daily->date + " · règle : " + std::string(_trial.rule().name) +
              " · série : " + std::to_string(model::daily_streak(_save.save, local_date())),
          15.0, draw::GREEN)
        .set_alignment(ui::Align::center);
}

// Replay today's draw, the board, or share the summary.
void GameController::daily_verdict_buttons() {
    // Replaying goes through start_daily, so the case, accused, prosecutor and rule come from the
    // draw and not from a choice of the player.
    auto& buttons = button_row(10.0);
    row_button(
        buttons, "REJOUER", [this] { start_daily(); }, 52.0, draw::PINK);
    row_button(
        buttons, "AUTRES PROCÈS", [this] { show_stories(); }, 52.0, draw::VIOLET.lightened(0.15));
    // Created without a handler, because the handler needs a reference to the button it belongs
    // to. The reference is weak: once the button is gone, the handler finds it empty and does
    // nothing.
    auto& share = row_button(buttons, "PARTAGER", nullptr, 52.0, WON_GREEN);
    share.on_pressed = [this, weak = ui::Weak<widgets::ZigButton>(share)] {
        if (weak) copy_share(*weak.get());
    };
}

}  // namespace dolvere::screens
