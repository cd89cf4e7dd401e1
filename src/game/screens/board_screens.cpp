// The hub between trials: the case board with each case's results and its
// appeal, and the accused selection where a trial starts.
#include <algorithm>
#include <cstdio>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/daily.h"
#include "game/model/honors.h"
#include "game/model/verdict_record.h"
#include "game/screens/game_controller.h"
#include "game/screens/saved_text.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/grid_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// Width of one accused button, 205, plus the gap of 6. The resize handler in show_select divides
// by it, so it must follow both numbers.
constexpr double CELL_WIDTH = 211.0;
constexpr double GRID_GAP = 6.0;

// "✔ ACQUITTÉ  —  way", "✘ CONDAMNÉ…" or "PAS ENCORE JUGÉ", then the honest
// seal and the record.
std::string status_tag(const nlohmann::json& save, int n) {
    // The key of the first instance is also the prefix of the "_way" and "_honest" entries and of
    // what previous_best reads, so all parts of the tag speak of the same case and mode.
    const std::string key = model::result_key(n, false);
    const std::string result = saved_text(save, key);
    const std::string way = saved_text(save, key + "_way");
    std::string tag;
    if (result == "won") {
        tag = "✔ ACQUITTÉ";
        if (!way.empty()) tag += "  —  " + way;
    } else if (result == "lost") {
        // A way that starts with the verdict word is used as it is; any other way is put after the
        // word, which keeps it from appearing twice.
        if (way.rfind("CONDAMNÉ", 0) == 0) {
            tag = "✘ " + way;
        } else {
            tag = "✘ CONDAMNÉ";
            if (!way.empty()) tag += "  —  " + way;
        }
    } else {
        tag = "PAS ENCORE JUGÉ";
    }
    // Only a JSON boolean true earns the seal; a missing entry, a number or a text does not.
    const auto honest = save.find(key + "_honest");
    if (honest != save.end() && honest->is_boolean() && honest->get<bool>()) tag += "   ★ SANS MENTIR";
    const int best = model::previous_best(save, key);
    // previous_best gives -1 when no number is stored, which hides the record. The count uses
    // acquitted_names, so repeated or unknown names in the save do not swell it.
    if (best >= 0) {
        tag += "   ·   record " + std::to_string(best) + " · " +
               std::to_string(model::acquitted_names(save, n, false).size()) + "/12 accusés acquittés";
    }
    return tag;
}

}  // namespace

// Draws the board and registers itself as the screen's resume action. The old widgets are cleared
// before the new ones are added, so calling it again redraws the board instead of adding a second
// one.
void GameController::show_stories() {
    set_resume(ScreenId::stories, [this] { show_stories(); });
    // The trial state is shared between screens. A practice flag left on would make record_verdict
    // return before storing anything for the next trial.
    _trial.state.practice = false;
    clear_box();
    set_cancel(ScreenId::none, [this] { show_title(); });
    label("Choisissez votre procès", 30.0, draw::YELLOW);
    const int cases = static_cast<int>(_content.stories.size());
    for (int i = 0; i < cases; ++i) story_row(i);
    label("Procès gagnés : " + std::to_string(cases_won(_save.save, cases)) + " / " +
              std::to_string(_content.stories.size()) +
              " · le sceau ★ SANS MENTIR récompense un acquittement sans aucun dolvere. Un acquittement ouvre le "
              "procès EN APPEL.",
          15.0, draw::CYAN);
    auto& modes = button_row(10.0);
    board_mode_buttons(modes);
}

// Builds the row of case n, counted from 0. Both buttons lead through pick_story, which notes case
// and mode in the trial state before the selection is drawn.
void GameController::story_row(int n) {
    const model::Story& story = _content.stories.at(static_cast<std::size_t>(n));
    auto& row = button_row(8.0);
    const std::string key = model::result_key(n, false);
    const std::string result = saved_text(_save.save, key);

    std::string topics;
    for (const model::Fact& f : story.facts) topics += (topics.empty() ? "" : " · ") + f.topic;
    // A longer heading is cut at the buffer's end, not written past it. Each story also needs its
    // entry in WIN_BY_CASE, as the lookup throws for an index beyond the table.
    char head[240];
    std::snprintf(head, sizeof head, "PROCÈS %d — %s   (acquittement à %d)", n + 1, utf8::to_upper(story.title).c_str(),
                  model::WIN_BY_CASE.at(static_cast<std::size_t>(n)));
    const Color col = result == "won" ? WON_GREEN : result == "lost" ? LOST_WINE : draw::VIOLET.lightened(0.15);
    auto& b = row_button(
        row, std::string(head) + "\n" + topics + "\n" + status_tag(_save.save, n), [this, n] { pick_story(n); }, 96.0,
        col);
    b.set_alignment(ui::Align::left);
    b.set_font_size(18.0);
    // Case 0 uses "fonds/proces_1.png": the files count from 1.
    b.banner = _drawing.art().texture("fonds/proces_" + std::to_string(n + 1) + ".png");

    // Cases lost or not yet judged stop here, so the appeal is offered only after a win in first
    // instance.
    if (result != "won") return;
    const std::string appeal = saved_text(_save.save, model::result_key(n, true));
    // The appeal's threshold is the case's own plus APPEAL_BONUS: 60 + 8 = 68, or 65 + 8 = 73 for
    // the last entry of the table.
    std::string text =
        "EN APPEL\nseuil " + std::to_string(model::WIN_BY_CASE.at(static_cast<std::size_t>(n)) + model::APPEAL_BONUS);
    if (appeal == "won") text += "\n✔ gagné";
    if (appeal == "lost") text += "\n✘ perdu";
    auto& a = button(
        text, [this, n] { pick_story(n, true); }, &row, 96.0, appeal == "won" ? WON_GREEN : LOST_WINE);
    a.set_custom_minimum_size(Vec2(170.0, 96.0));
    a.set_font_size(18.0);
}

// The honors button, then the daily trial's, sharing the board's last row.
void GameController::board_mode_buttons(ui::Node& row) {
    const int earned = model::earned_honors(model::honors(_save.save));
    row_button(
        row, "PALMARÈS  " + std::to_string(earned) + " / " + std::to_string(model::HONOR_COUNT),
        [this] { show_honors(); }, 46.0, draw::VIOLET.lightened(0.15));
    // The tick depends on today's stored result alone and the streak on its own count, so either
    // can appear without the other.
    const bool won_today = saved_text(_save.save, model::daily_key(today())) == "won";
    const int streak = model::daily_streak(_save.save, local_date());
    std::string text = "★ PROCÈS DU JOUR";
    if (won_today) text += "  ✔";
    if (streak > 0) text += "  ·  série " + std::to_string(streak);
    row_button(
        row, text, [this] { show_daily(); }, 46.0, won_today ? WON_GREEN : BLUFF_RED);
}

// Writes the choice into the trial state first, because show_select takes no arguments and reads
// case and mode from there. The daily record is dropped, since record_verdict would otherwise file
// the verdict as a daily one and leave the case's result alone.
void GameController::pick_story(int i, bool in_appeal) {
    model::TrialState& s = _trial.state;
    s.appeal = in_appeal;
    s.daily.reset();
    s.case_index = i;
    show_select();
}

// Draws the accused selection for the case and mode held in the trial state. It can therefore
// serve as its own resume action without parameters, but pick_story or another caller must have
// set both beforehand.
void GameController::show_select() {
    set_resume(ScreenId::select, [this] { show_select(); });
    model::TrialState& s = _trial.state;
    // Practice and daily are reset here as well, because a resume comes in without passing through
    // pick_story. The appeal flag and the case index are left alone: they are the choice being
    // shown.
    s.practice = false;
    s.daily.reset();
    clear_box();
    set_cancel(ScreenId::stories, [this] { show_stories(); });
    const model::Story& story = _trial.story();
    label(story.title + (s.appeal ? "  —  EN APPEL" : ""), 26.0, draw::YELLOW);
    label("8 manches · objectif " + std::to_string(_trial.win_threshold()) +
              " crédit · départ : 50 crédit et 2 confiance",
          15.0, draw::CYAN);
    if (s.appeal) {
        label("En appel, une défense parfaitement honnête ne suffit plus : il faudra mentir… et tenir.", 15.0,
              draw::ROSE);
    }
    label("CHOISISSEZ VOTRE ACCUSÉ", 18.0, draw::WHITE);
    ui::Label& info = label(
        "Mêmes règles pour tous. Face à vous, l'accusation sera tenue par l'un des onze autres, "
        "tiré au sort.",
        13.0, HINT_GREY);
    // The motto handlers test this weak handle before use, so one that fires after the label has
    // been removed does nothing.
    ui::Weak<ui::Label> info_weak(info);

    auto& grid = _box->add<ui::GridContainer>();
    grid.set_separation(GRID_GAP, GRID_GAP);
    // A starting value, which the handler below replaces at each resize.
    grid.set_columns(4);
    grid.set_size_flags_horizontal({.expand = true});
    grid.on_resized = [&grid] {
        // The last column needs no gap after it, so one gap is added before dividing: a width of
        // 627 gives 633 / 211 = 3 columns. The cast to int drops the fraction, and the clamp turns
        // a result of 0 into 1 column.
        const int columns = static_cast<int>((grid.size().x + GRID_GAP) / CELL_WIDTH);
        grid.set_columns(std::clamp(columns, 1, 4));
    };

    const std::vector<std::string> acquitted = model::acquitted_names(_save.save, s.case_index, s.appeal);
    for (std::size_t i = 0; i < model::CAST_SIZE; ++i) {
        const model::CastRow& who = model::ACCUSED[i];
        const int index = static_cast<int>(i);
        std::string text = std::string(who.name) + "\n" + std::string(who.trait);
        // The list holds names, not cast indices, so the match is by name; the index then selects
        // the wording of the tick.
        if (std::find(acquitted.begin(), acquitted.end(), who.name) != acquitted.end())
            text += "\n✔ " + model::acquitted_word(index);
        // Only the accused is passed on; case and mode are already in the trial state.
        auto& b = button(
            text, [this, index] { start_trial(index); }, &grid, 110.0, who.colour.darkened(0.45));
        b.set_custom_minimum_size(Vec2(205.0, 110.0));
        b.set_size_flags_horizontal({.expand = true});
        b.set_font_size(18.0);
        b.set_alignment(ui::Align::left);
        b.set_portrait(model::look_of(index));
        const std::string motto = model::motto_of(_content, index);
        b.tooltip = motto;
        // Holds copies of the texts and the colour, so it depends on nothing local to this loop.
        auto show_motto = [info_weak, name = std::string(who.name), motto, col = who.colour.lightened(0.35)] {
            if (!info_weak) return;
            info_weak->set_text(name + " : « " + motto + " »");
            info_weak->set_font_color(col);
        };
        // The same handler serves keyboard focus and the pointer, so the line above the grid
        // changes with either.
        b.on_focus_entered = show_motto;
        b.on_pointer_entered = show_motto;
    }
    button(
        "RETOUR AUX PROCÈS", [this] { show_stories(); }, nullptr, 48.0, MUTED_VIOLET);
}

}  // namespace dolvere::screens
