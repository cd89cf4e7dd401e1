/*
 * Shows the trial drawn for today and starts it. The record from daily_draw holds indices, which
 * build turns into a story, a rule and two cast members, while ctx.progress supplies the day's
 * result, the streak and the wins. The drawn record is for display only: the director receives the
 * daily mode and the date. Going back and the second button both lead to the board.
 */
#include "game/screens/daily/daily_screen.h"

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/daily.h"
#include "game/model/progress.h"
#include "game/model/prosecutor_lines.h"
#include "game/model/rule_set.h"
#include "game/model/trial.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/trial/trial_director.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// The lost case leaves the switch for the common return, so the function has a value to return on
// each path. With no default label, a compiler can warn when a new result is added and not
// handled.
std::string daily_status(model::StoredResult result) {
    switch (result) {
        case model::StoredResult::none: return "Pas encore plaidé aujourd'hui.";
        case model::StoredResult::won: return "✔ Gagné aujourd'hui.";
        case model::StoredResult::lost: break;
    }
    return "✘ Perdu pour l'instant : vous pouvez retenter.";
}

}  // namespace

void DailyScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    // The rule and the story are fetched with at(), so an index outside its table throws instead
    // of reading past the end.
    const model::DailyRecord d = model::daily_draw(ctx.today());
    const model::RuleModifier& rule = model::DAILY_MODS.at(static_cast<std::size_t>(d.mod));
    const model::Story& story = ctx.content.stories.at(static_cast<std::size_t>(d.story));
    w.heading("★ PROCÈS DU JOUR — " + d.date);
    // The day's rule is passed to rule_set, so the threshold shown takes it into account.
    w.label(story.title + " · acquittement à " + std::to_string(model::rule_set(d.story, false, rule).win_threshold) +
                " · le même tirage pour tous aujourd'hui",
            15.0, draw::CYAN);
    // The two characters of the draw, as the trial will set them face to face.
    const model::CastRow& accused = model::cast_row(d.character);
    const model::CastRow& prosecutor = model::cast_row(d.prosecutor);
    w.band(utf8::to_upper(std::string(accused.name)), "« " + model::motto_of(ctx.content, d.character) + " »",
           accused.colour, model::Expression::determined, "VOTRE ACCUSÉ · " + std::string(accused.trait), false,
           model::look_of(d.character));
    w.band(utf8::to_upper(std::string(prosecutor.name)),
           "« " + model::accuser_line_of(ctx.content, d.prosecutor, "open") + " »", draw::PINK, model::Expression::smug,
           "L'ACCUSATION · " + std::string(prosecutor.trait), false, model::look_of(d.prosecutor));
    w.label("RÈGLE DU JOUR : " + std::string(rule.name) + " — " + rule.text, 17.0, draw::GREEN);
    // The streak is worked out from local_date(), whereas the result below is looked up under the
    // date of the draw. The word takes its plural from 2 on: "0 jour", "1 jour", "2 jours".
    const int streak = ctx.progress.daily_streak(ctx.local_date());
    w.label(daily_status(ctx.progress.daily_result(d.date)) + "  Série : " + std::to_string(streak) + " jour" +
                (streak > 1 ? "s" : "") + " · procès du jour gagnés : " + std::to_string(ctx.progress.daily_wins()),
            15.0, HINT_GREY);
    auto& buttons = w.button_row(10.0);
    // Drawn again at the start: a screen left open past midnight pleads the new date.
    w.row_button(
        buttons, "PLAIDER",
        [&ctx] {
            ctx.director.start(model::TrialSetup{model::TrialMode::daily, 0, 0, ctx.today()});
        },
        58.0, draw::PINK);
    w.row_button(
        buttons, "RETOUR AUX PROCÈS", [&ctx] { ctx.navigator.go<BoardScreen>(); }, 58.0, MUTED_VIOLET);
}

// Takes all it needs from ctx, so it can be called without a DailyScreen being open.
void start_daily(ScreenContext& ctx) {
    ctx.director.start(model::TrialSetup{model::TrialMode::daily, 0, 0, ctx.today()});
}

// Makes a new board each time; the context is not needed for it.
ScreenPtr DailyScreen::back(ScreenContext&) const { return std::make_shared<BoardScreen>(); }

}  // namespace dolvere::screens
