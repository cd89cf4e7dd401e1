// The way into a trial: a case, then the accused to defend. Plain lists of
// the controller's own buttons; the title screen and the case board of the
// game's menus take their place once they exist.
#include "core/utf8.h"
#include "game/draw/palette.h"
#include "game/model/trial.h"
#include "game/screens/game_controller.h"
#include "game/screens/screen_colours.h"
#include "game/widgets/zig_button.h"
#include "ui/label.h"

namespace dolvere::screens {

// Lists one button per entry of _content.stories. The entry's position becomes the case_index
// handed to show_accused_choice, so the order of the stories is also their numbering. The lambda
// copies index, because the loop counter is gone by the time of a click.
void GameController::show_case_choice() {
    set_resume(ScreenId::case_choice, [this] { show_case_choice(); });
    clear_box();
    label("DOLVERE !", 40.0, draw::YELLOW);
    label("Choisissez un procès.", 17.0, draw::CYAN);
    for (std::size_t i = 0; i < _content.stories.size(); ++i) {
        const int index = static_cast<int>(i);
        button(utf8::to_upper(_content.stories[i].title), [this, index] { show_accused_choice(index); }, nullptr,
               52.0, EVIDENCE_VIOLET);
    }
}

// case_index must be a position in _content.stories: at() throws for any other value.
void GameController::show_accused_choice(int case_index) {
    set_resume(ScreenId::accused_choice, [this, case_index] { show_accused_choice(case_index); });
    clear_box();
    set_cancel(ScreenId::case_choice, [this] { show_case_choice(); });
    const model::Story& story = _content.stories.at(static_cast<std::size_t>(case_index));
    label(story.title, 26.0, draw::YELLOW);
    label("Qui défendez-vous ?", 17.0, draw::CYAN);
    for (std::size_t i = 0; i < model::CAST_SIZE; ++i) {
        const model::CastRow& who = model::ACCUSED[i];
        const int accused = static_cast<int>(i);
        auto& b = button(std::string(who.name) + " — " + std::string(who.trait),
                         [this, case_index, accused] {
                             // The state is written on the click, not when the list opens, so
                             // going back leaves it as it was. start_trial receives only the
                             // accused, so the case and the cleared practice, appeal and daily
                             // marks must be in place before the call.
                             _trial.state.case_index = case_index;
                             _trial.state.practice = false;
                             _trial.state.appeal = false;
                             _trial.state.daily.reset();
                             start_trial(accused);
                         },
                         nullptr, 46.0, who.colour.darkened(0.45));
        const std::string motto = model::motto_of(_content, accused);
        // An empty motto sets no tooltip, which would otherwise show a pair of empty quotation
        // marks.
        if (!motto.empty()) b.tooltip = "« " + motto + " »";
    }
}

}  // namespace dolvere::screens
