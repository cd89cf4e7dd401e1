/*
 * Builds the case board and the accused selection from the content, the rules of each case and the
 * stored progress, which this code reads but does not change. A click on a case, or on its appeal,
 * makes the navigator open the selection with the case index and an appeal flag; a click on an
 * accused hands mode, case and accused to the director, which starts the trial. Labels, colours
 * and ticks are computed once, while a screen is built. The click handlers hold the context by
 * reference, so it must outlive the widgets.
 */
#include "game/screens/board/board_screens.h"

#include <algorithm>
#include <cstdio>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/progress.h"
#include "game/model/rule_set.h"
#include "game/model/trial.h"
#include "game/screens/daily/daily_screen.h"
#include "game/screens/honors/honors_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/trial/trial_director.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/grid_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// The pitch of one column: the 205-wide accused button plus the 6 of GRID_GAP. Change the three
// numbers together, or SelectScreen::build miscounts the columns that fit.
constexpr double CELL_WIDTH = 211.0;
constexpr double GRID_GAP = 6.0;

using model::StoredResult;

// "✔ ACQUITTÉ  —  way", "✘ CONDAMNÉ…" or "PAS ENCORE JUGÉ", then the honest
// seal and the record.
std::string status_tag(const model::CaseRecord& r) {
    std::string tag;
    if (r.result == StoredResult::won) {
        tag = "✔ ACQUITTÉ";
        if (!r.way.empty()) tag += "  —  " + r.way;
    } else if (r.result == StoredResult::lost) {
        // Tests for a prefix. Such a way already carries the verdict word, so it follows the cross
        // directly instead of giving "CONDAMNÉ  —  CONDAMNÉ…".
        if (r.way.rfind("CONDAMNÉ", 0) == 0) {
            tag = "✘ " + r.way;
        } else {
            tag = "✘ CONDAMNÉ";
            if (!r.way.empty()) tag += "  —  " + r.way;
        }
    } else {
        tag = "PAS ENCORE JUGÉ";
    }
    if (r.honest) tag += "   ★ SANS MENTIR";
    // A negative best means there is no record to show, while a best of 0 is shown. A best of 72
    // with three acquitted names adds "   ·   record 72 · 3/12 accusés acquittés".
    if (r.best >= 0) {
        tag += "   ·   record " + std::to_string(r.best) + " · " + std::to_string(r.acquitted.size()) +
               "/12 accusés acquittés";
    }
    return tag;
}

// Splits on the same result values as status_tag, so the tag's text and colour agree; whatever is
// neither won nor lost falls through to yellow.
Color status_colour(const model::CaseRecord& r) {
    if (r.result == StoredResult::won) return draw::GREEN;
    if (r.result == StoredResult::lost) return LIE_PINK;
    return draw::YELLOW;
}

}  // namespace

void BoardScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    w.heading("Choisissez votre procès");
    // The content decides the number of rows and the total of the tally: four stories give rows 0
    // to 3 and "/ 4".
    const int cases = static_cast<int>(ctx.content.stories.size());
    for (int i = 0; i < cases; ++i) story_row(ctx, i);
    w.label("Procès gagnés : " + std::to_string(ctx.progress.cases_won(cases)) + " / " +
                std::to_string(ctx.content.stories.size()) +
                " · le sceau ★ SANS MENTIR récompense un acquittement sans aucun dolvere. Un acquittement ouvre le "
                "procès EN APPEL.",
            15.0, draw::CYAN);
    auto& modes = w.button_row(10.0);
    mode_buttons(ctx, modes);
}

ScreenPtr BoardScreen::back(ScreenContext&) const { return std::make_shared<TitleScreen>(); }

// Adds one row for case n, counted from 0: a wide button for the first instance and, once that is
// won, a second one for the appeal. An index outside the stories throws at the lookup.
void BoardScreen::story_row(ScreenContext& ctx, int n) {
    WidgetFactory& w = ctx.widgets;
    const model::Story& story = ctx.content.stories.at(static_cast<std::size_t>(n));
    auto& row = w.button_row(8.0);
    const model::CaseRecord record = ctx.progress.case_record(n, false);
    const model::RuleSet rules = model::rule_set(n);

    std::string topics;
    // The separator goes in front of a topic once there is text before it, so none is left
    // dangling at either end.
    for (const model::Fact& f : story.facts) topics += (topics.empty() ? "" : " · ") + f.topic;
    // snprintf stops at the buffer's size, so an overlong title shortens the heading and may drop
    // the threshold at its end. The 240 counts bytes, and accented letters take more than one.
    char head[240];
    std::snprintf(head, sizeof head, "PROCÈS %d — %s   (acquittement à %d)", n + 1, utf8::to_upper(story.title).c_str(),
                  rules.win_threshold);
    const Color col = record.result == StoredResult::won    ? WON_GREEN
                      : record.result == StoredResult::lost ? LOST_WINE
                                                            : draw::VIOLET.lightened(0.15);
    // The case's title first, its topics under it, its status on a tag.
    auto& b = w.row_button(
        row, head, [&ctx, n] { ctx.navigator.go<SelectScreen>(n, false); }, 0.0, col);
    b.set_alignment(ui::Align::left);
    b.set_font_size(20.0);
    b.set_detail(topics);
    b.set_tag(status_tag(record), status_colour(record));
    // The picture files are numbered from 1, like the heading: case 0 loads "fonds/proces_1.png".
    b.banner = w.drawing().art().texture("fonds/proces_" + std::to_string(n + 1) + ".png");

    // The appeal button exists only after a win in first instance; without this return the appeal
    // could be opened for a case not yet won.
    if (record.result != StoredResult::won) return;
    const StoredResult appeal = ctx.progress.case_result(n, true);
    // The threshold comes from the appeal's own rules, not from the first-instance rules read
    // above.
    std::string text = "EN APPEL\nseuil " + std::to_string(model::rule_set(n, true).win_threshold);
    if (appeal == StoredResult::won) text += "\n✔ gagné";
    if (appeal == StoredResult::lost) text += "\n✘ perdu";
    auto& a = w.button(
        text, [&ctx, n] { ctx.navigator.go<SelectScreen>(n, true); }, &row, 0.0,
        appeal == StoredResult::won ? WON_GREEN : LOST_WINE);
    a.set_custom_minimum_size(Vec2(170.0, 0.0));
    a.set_font_size(18.0);
}

// The honors button, then the daily trial's, sharing the board's last row.
void BoardScreen::mode_buttons(ScreenContext& ctx, ui::Node& row) {
    WidgetFactory& w = ctx.widgets;
    const int earned = model::earned_honors(ctx.progress.honors());
    w.row_button(
        row, "PALMARÈS  " + std::to_string(earned) + " / " + std::to_string(model::HONOR_COUNT),
        [&ctx] { ctx.navigator.go<HonorsScreen>(); }, 46.0, draw::VIOLET.lightened(0.15));
    // The tick and the streak are tested separately, so the button can show either one alone. Won
    // today with a streak of 3, it reads "★ PROCÈS DU JOUR  ✔  ·  série 3"; a streak of 0 is left
    // out.
    const bool won_today = ctx.progress.daily_result(ctx.today()) == StoredResult::won;
    const int streak = ctx.progress.daily_streak(ctx.local_date());
    std::string text = "★ PROCÈS DU JOUR";
    if (won_today) text += "  ✔";
    if (streak > 0) text += "  ·  série " + std::to_string(streak);
    w.row_button(
        row, text, [&ctx] { ctx.navigator.go<DailyScreen>(); }, 46.0, won_today ? WON_GREEN : BLUFF_RED);
}

// Threshold and starting values on the screen come from the rules for this case and mode, so the
// text follows any change made there. The case index must be a valid story, as the lookup throws
// otherwise.
void SelectScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::Story& story = ctx.content.stories.at(static_cast<std::size_t>(_case));
    const model::RuleSet rules = model::rule_set(_case, _appeal);
    w.heading(story.title + (_appeal ? "  —  EN APPEL" : ""));
    w.label("8 manches · objectif " + std::to_string(rules.win_threshold) +
                " crédit · départ : " + std::to_string(rules.start_credit) + " crédit et " +
                std::to_string(rules.start_confidence) + " confiance",
            15.0, draw::CYAN);
    if (_appeal) {
        w.label("En appel, une défense parfaitement honnête ne suffit plus : il faudra mentir… et tenir.", 15.0,
                draw::ROSE);
    }
    w.label("CHOISISSEZ VOTRE ACCUSÉ", 18.0, draw::WHITE);
    ui::Label& info = w.label(
        "Mêmes règles pour tous. Face à vous, l'accusation sera tenue par l'un des onze autres, "
        "tiré au sort.",
        13.0, HINT_GREY);
    // The buttons' handlers below keep this weak handle rather than a reference, so one that runs
    // after the label is gone finds that out instead of touching it.
    ui::Weak<ui::Label> info_weak(info);

    auto& grid = w.box().add<ui::GridContainer>();
    grid.set_separation(GRID_GAP, GRID_GAP);
    // As many columns as the panel's own width holds: the grid's width would
    // only say what its columns already asked for.
    const double room = w.panel().anchored_size().value_or(w.panel().size()).x - widgets::ZigPanel::MARGIN_LEFT -
                        widgets::ZigPanel::MARGIN_RIGHT;
    // n columns need n * 205 + (n - 1) * 6, which is n * 211 - 6, hence the one gap added before
    // dividing. A room of 838 gives 844 / 211 = 4 columns, while 837 is cut down to 3. The clamp
    // keeps one column in a very narrow panel and stops at four in a wide one.
    grid.set_columns(std::clamp(static_cast<int>((room + GRID_GAP) / CELL_WIDTH), 1, 4));
    grid.set_size_flags_horizontal({.expand = true});

    // Taken for the chosen mode, so a tick in the appeal list means acquitted in appeal, not in
    // first instance.
    const std::vector<std::string> acquitted = ctx.progress.acquitted(_case, _appeal);
    const model::TrialMode mode = _appeal ? model::TrialMode::appeal : model::TrialMode::normal;
    for (std::size_t i = 0; i < model::CAST_SIZE; ++i) {
        const model::CastRow& who = model::ACCUSED[i];
        const int index = static_cast<int>(i);
        std::string text = std::string(who.name) + "\n" + std::string(who.trait);
        if (std::find(acquitted.begin(), acquitted.end(), who.name) != acquitted.end())
            text += "\n✔ " + model::acquitted_word(index);
        auto& b = w.button(
            text,
            [&ctx, mode, index, case_index = _case] {
                // The values fill TrialSetup by position: mode, case, accused, date. The date
                // stays empty because only a daily trial uses it. The case index is captured as a
                // copy, so the click does not need this screen object.
                ctx.director.start({mode, case_index, index, ""});
            },
            &grid, 110.0, who.colour.darkened(0.45));
        b.set_custom_minimum_size(Vec2(205.0, 110.0));
        b.set_size_flags_horizontal({.expand = true});
        b.set_font_size(18.0);
        b.set_alignment(ui::Align::left);
        b.set_portrait(model::look_of(index));
        const std::string motto = model::motto_of(ctx.content, index);
        b.tooltip = motto;
        // Name, motto and colour are captured by value, since the handler runs long after this
        // loop pass has ended.
        auto show_motto = [info_weak, name = std::string(who.name), motto, col = who.colour.lightened(0.35)] {
            if (!info_weak) return;
            info_weak->set_text(name + " : « " + motto + " »");
            info_weak->set_font_color(col);
        };
        // Focus and pointer share one handler, so keyboard and mouse users both see the motto.
        b.on_focus_entered = show_motto;
        b.on_pointer_entered = show_motto;
    }
    w.button(
        "RETOUR AUX PROCÈS", [&ctx] { ctx.navigator.go<BoardScreen>(); }, nullptr, 48.0, MUTED_VIOLET);
}

ScreenPtr SelectScreen::back(ScreenContext&) const { return std::make_shared<BoardScreen>(); }

}  // namespace dolvere::screens
