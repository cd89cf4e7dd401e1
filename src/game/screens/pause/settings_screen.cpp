#include <algorithm>
#include <memory>
#include <vector>

#include "game/draw/palette.h"
#include "game/model/progress.h"
#include "game/model/settings.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/sound/game_sound.h"
#include "game/widgets/zig_button.h"

namespace dolvere::screens {

namespace {

const Color BACK_VIOLET = draw::VIOLET.lightened(0.15);
const Color ON_CYAN = draw::CYAN.darkened(0.45);

// Stores the changed settings (the game applies them at once) and shows the
// screen again with them.
void change(ScreenContext& ctx, const ScreenPtr& again, const std::function<void(model::Settings&)>& edit) {
    model::Settings s = ctx.progress.settings();
    edit(s);
    ctx.progress.store_settings(s);
    ctx.navigator.show(again);
}

}  // namespace

void SettingsScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const model::Settings s = ctx.progress.settings();
    const ScreenPtr back = _back;
    // Shown again after a change, the screen keeps the focus on the row
    // that was changed, and on the row that opened the credits or the reset.
    std::vector<widgets::ZigButton*> rows;
    auto again = [back](int row) { return std::make_shared<SettingsScreen>(back, row); };
    w.heading("RÉGLAGES");
    using Level = int model::Settings::*;
    for (const auto& [field, title] : {std::pair<Level, const char*>{&model::Settings::sfx, "EFFETS SONORES"},
                                       std::pair<Level, const char*>{&model::Settings::music, "MUSIQUE"}}) {
        const int level = std::clamp(s.*field, 0, 2);
        const int row = static_cast<int>(rows.size());
        rows.push_back(&w.button(
            std::string(title) + " : " + model::LEVEL_NAMES[static_cast<std::size_t>(level)],
            [&ctx, again = again(row), field = field] {
                // NORMAL → FAIBLE → COUPÉ → NORMAL, heard at the new effects
                // level: silent once they are cut.
                model::Settings changed = ctx.progress.settings();
                changed.*field = (std::clamp(changed.*field, 0, 2) + 2) % 3;
                ctx.progress.store_settings(changed);
                ctx.sound.beep(520.0, 0.3);
                ctx.navigator.show(again);
            },
            nullptr, 52.0, level > 0 ? draw::PINK : MUTED_VIOLET));
    }
    rows.push_back(&w.button(
        std::string("ANIMATIONS RÉDUITES : ") + (s.reduce_motion ? "OUI" : "NON"),
        [&ctx, again = again(2)] {
            change(ctx, again, [](model::Settings& c) { c.reduce_motion = !c.reduce_motion; });
        },
        nullptr, 52.0, s.reduce_motion ? ON_CYAN : MUTED_VIOLET));
    rows.push_back(&w.button(
        std::string("VOIX DES PERSONNAGES : ") + (s.voices ? "OUI" : "NON"),
        [&ctx, again = again(3)] { change(ctx, again, [](model::Settings& c) { c.voices = !c.voices; }); }, nullptr,
        52.0, s.voices ? draw::PINK : MUTED_VIOLET));
    const int text = std::clamp(s.text_size, 0, 1);
    // Labels and buttons built from now on take the new scale.
    rows.push_back(&w.button(
        std::string("TAILLE DU TEXTE : ") + model::TEXT_NAMES[static_cast<std::size_t>(text)],
        [&ctx, again = again(4)] {
            change(ctx, again, [](model::Settings& c) { c.text_size = (std::clamp(c.text_size, 0, 1) + 1) % 2; });
        },
        nullptr, 52.0, text > 0 ? ON_CYAN : MUTED_VIOLET));
    rows.push_back(&w.button(
        "EFFACER LA PROGRESSION", [&ctx, again = again(5)] { ctx.navigator.go<ResetScreen>(again); }, nullptr, 46.0,
        MUTED_VIOLET));
    rows.push_back(&w.button(
        "CRÉDITS", [&ctx, again = again(6)] { ctx.navigator.go<CreditsScreen>(again); }, nullptr, 46.0,
        MUTED_VIOLET));
    w.button(
        "RETOUR", [&ctx, back] { ctx.navigator.show(back); }, nullptr, 56.0, BACK_VIOLET);
    if (_row >= 0 && _row < static_cast<int>(rows.size())) w.focus_on(*rows[static_cast<std::size_t>(_row)]);
}

}  // namespace dolvere::screens
