/*
 * Shows the saved progress as text: one screen lists the honors, the other gives a band to each
 * member of the cast. Both read the progress anew when they are built and write nothing to it. The
 * board leads to the honors and the honors to the gallery; back() names the same screen as the
 * return button, so the two must change together.
 */
#include "game/screens/honors/honors_screens.h"

#include <algorithm>

#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/honors.h"
#include "game/model/progress.h"
#include "game/model/trial.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// "Le Procès de la Lune" shows as "Lune": each prefix goes, in this order,
// only when the title then begins with it.
std::string short_title(std::string title) {
    // The longer "de la" must come before "de": the other way round, "Le Procès de la Lune" would
    // end up as "la Lune". A title with none of these prefixes stays whole.
    for (const char* prefix : {"Le Procès de la ", "Le Procès des ", "Le Procès de "}) {
        const std::string p(prefix);
        // With a start position of 0, rfind can match at the very beginning and nowhere else.
        if (title.rfind(p, 0) == 0) title.erase(0, p.size());
    }
    return title;
}

// French keeps the singular for zero: 0 and 1 give "", 2 gives "s".
std::string plural(int n) { return n > 1 ? "s" : ""; }

}  // namespace

void HonorsScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const std::vector<model::Honor> list = ctx.progress.honors();
    // The count comes from the same list as the rows below, so the heading agrees with the marks.
    w.heading("PALMARÈS  " + std::to_string(model::earned_honors(list)) + " / " + std::to_string(model::HONOR_COUNT));
    auto& row = w.button_row(10.0);
    w.row_button(
        row, "RETOUR AUX PROCÈS", [&ctx] { ctx.navigator.go<BoardScreen>(); }, 46.0, MUTED_VIOLET);
    // Forward first: the focus starts on the gallery, not on the way back.
    w.focus_on(w.row_button(
        row, "LES DOUZE ACCUSÉS", [&ctx] { ctx.navigator.go<GalleryScreen>(); }, 46.0, EVIDENCE_VIOLET));
    for (const model::Honor& h : list) {
        w.label((h.earned ? "✔ " : "✘ ") + h.title, 18.0, h.earned ? draw::GREEN : UNEARNED_GREY);
        w.label(h.description, 13.0, h.earned ? draw::WHITE : UNEARNED_GREY);
    }
}

ScreenPtr HonorsScreen::back(ScreenContext&) const { return std::make_shared<BoardScreen>(); }

void GalleryScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    w.heading("LES DOUZE ACCUSÉS");
    w.button(
        "RETOUR AU PALMARÈS", [&ctx] { ctx.navigator.go<HonorsScreen>(); }, nullptr, 46.0, MUTED_VIOLET);
    for (std::size_t i = 0; i < model::CAST_SIZE; ++i) {
        const model::CastRow& who = model::ACCUSED[i];
        const int index = static_cast<int>(i);
        std::string marks;
        // One mark per story, in content order; n is also the story's number in the progress.
        for (std::size_t n = 0; n < ctx.content.stories.size(); ++n) {
            const auto names = ctx.progress.acquitted(static_cast<int>(n), false);
            // Matched by name, not by index: a renamed member of the cast would lose the
            // acquittals stored under the old name.
            const bool acquitted = std::find(names.begin(), names.end(), who.name) != names.end();
            if (!marks.empty()) marks += "  ";
            marks += std::string(acquitted ? "✔" : "–") + " " + short_title(ctx.content.stories[n].title);
        }
        std::string sub = std::string(who.trait) + " · " + model::acquitted_word(index) + " : " + marks;
        const auto record = ctx.progress.accuser_record(who.name);
        // The accuser's part appears once there is a win or a loss. A record of 1 and 2 reads "1
        // victoire, 2 défaites".
        if (record[0] + record[1] > 0) {
            sub += " · en accusation : " + std::to_string(record[0]) + " victoire" + plural(record[0]) + ", " +
                   std::to_string(record[1]) + " défaite" + plural(record[1]);
        }
        w.band(utf8::to_upper(std::string(who.name)), "« " + model::motto_of(ctx.content, index) + " »", who.colour,
               model::Expression::smug, sub, false, model::look_of(index));
    }
}

ScreenPtr GalleryScreen::back(ScreenContext&) const { return std::make_shared<HonorsScreen>(); }

}  // namespace dolvere::screens
