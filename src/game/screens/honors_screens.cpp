// The honors list and the gallery of the twelve: pure views of the save,
// reached from the case board.
#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/honors.h"
#include "game/model/verdict_record.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"

namespace dolvere::screens {

namespace {

// "Le Procès de la Lune" shows as "Lune": each prefix goes, in this order,
// only when the title then begins with it.
std::string short_title(std::string title) {
    // The loop does not stop at a match, so the order counts: "de la" is tried before "de", which
    // would otherwise leave "la" in front of the name.
    for (const char* prefix : {"Le Procès de la ", "Le Procès des ", "Le Procès de "}) {
        const std::string p(prefix);
        // Tests for a prefix without searching the rest of the title.
        if (title.rfind(p, 0) == 0) title.erase(0, p.size());
    }
    return title;
}

// Zero takes the singular, as French does: "0 défaite", "1 défaite", "2 défaites".
std::string plural(int n) { return n > 1 ? "s" : ""; }

}  // namespace

// Rebuilds the whole list from the save on each call, so it reflects the verdicts recorded so far.
void GameController::show_honors() {
    // The callback calls this same method, so resuming builds the page again instead of keeping
    // its old widgets.
    set_resume(ScreenId::honors, [this] { show_honors(); });
    clear_box();
    // Same destination as the return button below; keep the two in step.
    set_cancel(ScreenId::stories, [this] { show_stories(); });
    const std::vector<model::Honor> list = model::honors(_save.save);
    label("PALMARÈS  " + std::to_string(model::earned_honors(list)) + " / " + std::to_string(model::HONOR_COUNT), 30.0,
          draw::YELLOW);
    auto& row = button_row(10.0);
    row_button(
        row, "RETOUR AUX PROCÈS", [this] { show_stories(); }, 46.0, MUTED_VIOLET);
    row_button(
        row, "LES DOUZE ACCUSÉS", [this] { show_gallery(); }, 46.0, EVIDENCE_VIOLET);
    // Unearned honors are listed too, greyed and crossed, with their description still readable.
    for (const model::Honor& h : list) {
        label((h.earned ? "✔ " : "✘ ") + h.title, 18.0, h.earned ? draw::GREEN : UNEARNED_GREY);
        label(h.description, 13.0, h.earned ? draw::WHITE : UNEARNED_GREY);
    }
}

// Builds a band for each member of the cast, with a mark per story and, where there is one, the
// record as accuser.
void GameController::show_gallery() {
    set_resume(ScreenId::gallery, [this] { show_gallery(); });
    clear_box();
    set_cancel(ScreenId::honors, [this] { show_honors(); });
    label("LES DOUZE ACCUSÉS", 30.0, draw::YELLOW);
    button(
        "RETOUR AU PALMARÈS", [this] { show_honors(); }, nullptr, 46.0, MUTED_VIOLET);
    for (std::size_t i = 0; i < model::CAST_SIZE; ++i) {
        const model::CastRow& who = model::ACCUSED[i];
        const int index = static_cast<int>(i);
        // Starts empty for each member of the cast, so marks do not carry over from the one
        // before.
        std::string marks;
        for (std::size_t n = 0; n < _content.stories.size(); ++n) {
            // The save is asked by story number, then searched by the name in the cast table; the
            // two spellings must match exactly.
            const auto names = model::acquitted_names(_save.save, static_cast<int>(n), false);
            const bool acquitted = std::find(names.begin(), names.end(), who.name) != names.end();
            // Two spaces go between marks, none before the first.
            if (!marks.empty()) marks += "  ";
            marks += std::string(acquitted ? "✔" : "–") + " " + short_title(_content.stories[n].title);
        }
        std::string sub = std::string(who.trait) + " · " + model::acquitted_word(index) + " : " + marks;
        const auto record = model::accuser_record(_save.save, who.name);
        // Index 0 holds the wins and 1 the losses. With both at zero the line ends after the
        // marks.
        if (record[0] + record[1] > 0) {
            sub += " · en accusation : " + std::to_string(record[0]) + " victoire" + plural(record[0]) + ", " +
                   std::to_string(record[1]) + " défaite" + plural(record[1]);
        }
        widgets::dialogue(*_box, utf8::to_upper(std::string(who.name)), "« " + model::motto_of(_content, index) + " »",
                          who.colour, band_settings(), model::Expression::smug, sub, false, model::look_of(index));
    }
}

}  // namespace dolvere::screens
