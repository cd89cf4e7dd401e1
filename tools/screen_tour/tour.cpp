#include "tour.h"

#include "game/screens/shell/navigator.h"

#include <cstdio>
#include <fstream>

#include "core/utf8.h"
#include "game/model/calendar.h"
#include "game/model/honest_defence.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/canvas_cairo.h"

namespace tour {

using namespace dolvere;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// The jury's twelve cards take longer than any other screen to settle.
constexpr double VOTE_SETTLE_SECONDS = 2.8;
constexpr double WAIT_LIMIT = 10.0;
constexpr std::uint64_t TOUR_SEED = 1789;

// Overlay peaks, from the start of their transition.
constexpr double EYES_PEAK = 0.45;
constexpr double CARD_PEAK = 0.6;
constexpr double FACE_OFF_PEAK = 1.2;
constexpr double SHOT_HIT_PEAK = 0.3;
constexpr double SHOT_MISS_PEAK = 0.45;

widgets::ZigButton* find_button(const ui::Node& n, const std::string& prefix) {
    for (const auto& child : n.children()) {
        if (child->is_queued_for_free()) continue;
        auto* b = dynamic_cast<widgets::ZigButton*>(child.get());
        if (b != nullptr && b->text().rfind(prefix, 0) == 0) return b;
        if (auto* below = find_button(*child, prefix)) return below;
    }
    return nullptr;
}

}  // namespace

Result<std::unique_ptr<Tour>> Tour::create(int width, int height, std::filesystem::path out, Variant variant) {
    std::unique_ptr<Tour> t(new Tour(width, height, std::move(out), variant));
    platform::HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.resource_dir = DOLVERE_RESOURCE_DIR;
    // A pinned date keeps the daily trial and the title's daily line the same
    // from one run of the tour to the next, and a pinned seed the prosecutor
    // and the eyes' jitter: two runs give the same pictures, byte for byte.
    using namespace std::chrono;
    auto settings = [variant](platform::HeadlessPlatform& host) {
        if (variant.large_text) std::ofstream(host.user_data_dir() / "save.json") << R"({"text_size": 1})";
    };
    auto made = screens::HeadlessGame::create(options, settings, nullptr,
                                              model::fixed_local_date(year(2026) / December / 30), TOUR_SEED);
    if (!made) return make_error(made.error());
    t->_headless = std::move(made).value();
    t->_host = &t->_headless->host();
    t->_game = &t->_headless->game();
    return t;
}

Tour::Tour(int width, int height, std::filesystem::path out, Variant variant)
    : _width(width), _height(height), _variant(variant), _out(std::move(out)) {}

Result<void> Tour::write(const std::string& what) {
    ++_step;
    char name[160];
    std::snprintf(name, sizeof name, "%dx%d%s_%02d_%s.png", _width, _height, _variant.large_text ? "_large" : "", _step,
                  what.c_str());
    // A canvas over the frame just painted, only to write it out.
    const ui::CairoCanvas frame(_host->frame());
    return frame.write_png((_out / name).string());
}

Result<void> Tour::screen(const std::string& what, double settle) {
    double waited = 0.0;
    while (!_game->panel().is_visible()) {
        _host->step(FRAME);
        waited += FRAME;
        if (waited > WAIT_LIMIT) return make_error("no screen came for " + what);
    }
    _host->run_for(settle, FRAME);
    _seen_token = _game->navigator().token();
    return write(what);
}

Result<void> Tour::overlay(const std::string& what, double peak) {
    double waited = 0.0;
    while (_game->navigator().token() == _seen_token) {
        _host->step(FRAME);
        waited += FRAME;
        if (waited > WAIT_LIMIT) return make_error("no transition came for " + what);
    }
    _seen_token = _game->navigator().token();
    _host->run_for(peak, FRAME);
    return write(what);
}

Result<void> Tour::press(int digit) {
    // As the platform gives the top-row key: the answer it chooses.
    platform::InputEvent e = platform::InputEvent::key_press(
        '0' + digit, static_cast<platform::Action>(static_cast<int>(platform::Action::choose_1) + digit - 1));
    e.scancode = 30 + digit - 1;
    _host->inject(e);
    _host->step(FRAME);
    return {};
}

Result<void> Tour::click(const std::string& prefix) {
    // The whole controller: the panel's list, the menu button and the title layer.
    widgets::ZigButton* b = find_button(*_game, prefix);
    if (b == nullptr) return make_error("no button " + prefix);
    b->grab_focus();  // scrolls it into view
    _host->run_for(0.3, FRAME);
    _host->click(b->global_bounds().center());
    // The pointer leaves, so no hover or tooltip lingers in the pictures.
    _host->inject(platform::InputEvent::pointer(platform::InputEvent::Type::pointer_left, Vec2()));
    _host->step(FRAME);
    return {};
}

int Tour::refuting_key() { return model::refuting_piece(_headless->content(), _game->trial().current_fact()) + 1; }

int Tour::weak_key() { return refuting_key() % 3 + 1; }

#define TRY(expr)                          \
    do {                                   \
        if (auto r = (expr); !r) return r; \
    } while (false)

Result<void> Tour::answer_round(int key, const std::string& what) {
    TRY(press(key));
    return overlay("eyes_" + what, EYES_PEAK);
}

Result<void> Tour::play() {
    TRY(title("title_first_visit"));
    TRY(click("ENTRER AU TRIBUNAL"));
    TRY(screen("tutorial_1"));
    TRY(click("SUIVANT"));
    TRY(screen("tutorial_2"));
    TRY(click("SUIVANT"));
    TRY(screen("tutorial_3"));
    TRY(click("J'AI COMPRIS"));
    TRY(screen("case_board"));
    TRY(click("PROCÈS 1 — "));
    TRY(screen("accused_selection"));
    TRY(click(std::string(model::ACCUSED[2].name)));
    TRY(overlay("face_off", FACE_OFF_PEAK));
    TRY(overlay("gavel", EYES_PEAK));
    TRY(overlay("round_card", CARD_PEAK));
    TRY(screen("evidence"));

    // Round 1, invented: refuted.
    TRY(press(refuting_key()));
    TRY(overlay("shot_hit", SHOT_HIT_PEAK));
    TRY(overlay("eyes_refuted", EYES_PEAK));
    TRY(screen("result_refuted"));
    TRY(click("SUITE »"));
    TRY(overlay("round_card_2", CARD_PEAK));
    TRY(screen("evidence_true_claim"));
    // Round 2, true: bluffed.
    TRY(press(4));
    TRY(screen("truth_options"));
    TRY(answer_round(2, "bluffed"));
    TRY(screen("result_bluffed"));
    if (_variant.trial_only) return {};
    TRY(click("SUITE »"));
    // Round 3, invented: a weak piece.
    TRY(screen("evidence_3"));
    TRY(press(weak_key()));
    TRY(overlay("shot_miss", SHOT_MISS_PEAK));
    TRY(overlay("eyes_off_topic", EYES_PEAK));
    TRY(screen("result_off_topic"));
    TRY(click("SUITE »"));
    // Round 4, true: an objection, then assumed.
    TRY(screen("evidence_4"));
    TRY(answer_round(1, "objection"));
    TRY(screen("truth_options_after_objection"));
    TRY(answer_round(1, "assumed"));
    TRY(screen("result_assumed"));
    TRY(click("SUITE »"));
    // Round 5, true: the second bluff, at the reserve's edge.
    TRY(screen("evidence_5"));
    TRY(press(4));
    TRY(screen("truth_options_second_bluff"));
    TRY(answer_round(2, "bluffed_again"));
    TRY(screen("result_bluffed_again"));
    TRY(click("SUITE »"));
    // Round 6, invented: declared true.
    TRY(screen("evidence_6"));
    TRY(answer_round(4, "trapped"));
    TRY(screen("result_trapped"));
    TRY(click("SUITE »"));
    // Rounds 7 and 8.
    TRY(screen("evidence_7"));
    TRY(press(4));
    TRY(screen("truth_options_7"));
    TRY(answer_round(1, "assumed_7"));
    TRY(screen("result_7"));
    TRY(click("SUITE »"));
    TRY(screen("evidence_8"));
    TRY(press(refuting_key()));
    TRY(overlay("shot_hit_8", SHOT_HIT_PEAK));
    TRY(screen("result_8"));
    TRY(click("SUITE »"));

    // The cross-examination, the verdict and the history.
    TRY(overlay("cross_card", CARD_PEAK));
    TRY(screen("cross_item_1"));
    TRY(answer_round(1, "maintained"));
    TRY(screen("cross_item_2"));
    TRY(answer_round(2, "avowed"));
    TRY(screen("cross_result"));
    TRY(click("LE VERDICT"));
    TRY(overlay("verdict_flash", EYES_PEAK));
    TRY(screen("verdict", VOTE_SETTLE_SECONDS));
    TRY(click("COMPRENDRE MON PROCÈS"));
    TRY(screen("history"));
    return menus();
}

// Everything around the trial: the pause and what it opens, the board's
// modes, the title with a trial to resume, and the guided practice.
Result<void> Tour::menus() {
    TRY(click("❚❚ MENU"));
    TRY(screen("pause_over_history"));
    TRY(click("RÉGLAGES"));
    TRY(screen("settings"));
    TRY(click("CRÉDITS"));
    TRY(screen("credits"));
    TRY(click("RETOUR"));
    TRY(screen("settings_again"));
    TRY(click("EFFACER LA PROGRESSION"));
    TRY(screen("reset_confirmation"));
    TRY(click("NON"));
    TRY(screen("settings_after_no"));
    TRY(click("RETOUR"));
    TRY(screen("pause_again"));
    TRY(click("RÈGLES EN BREF"));
    TRY(screen("rules"));
    TRY(click("RETOUR"));
    TRY(screen("pause_after_rules"));
    TRY(click("ÉCRAN TITRE"));
    TRY(title("title_after_a_verdict"));
    TRY(click("ENTRER AU TRIBUNAL"));
    TRY(screen("case_board_after_a_verdict"));
    TRY(click("PALMARÈS"));
    TRY(screen("honors"));
    TRY(click("LES DOUZE ACCUSÉS"));
    TRY(screen("gallery"));
    TRY(click("RETOUR AU PALMARÈS"));
    TRY(screen("honors_again"));
    TRY(click("RETOUR AUX PROCÈS"));
    TRY(screen("case_board_again"));
    TRY(click("★ PROCÈS DU JOUR"));
    TRY(screen("daily"));
    TRY(click("RETOUR AUX PROCÈS"));
    TRY(screen("case_board_before_a_trial"));

    // A trial stopped on its first evidence screen: the title offers it back.
    TRY(click("PROCÈS 2 — "));
    TRY(screen("accused_selection_2"));
    TRY(click(std::string(model::ACCUSED[5].name)));
    TRY(screen("evidence_to_resume"));
    TRY(click("❚❚ MENU"));
    TRY(screen("pause_in_a_round"));
    TRY(click("ABANDONNER LE PROCÈS"));
    TRY(screen("abandon_confirmation"));
    TRY(click("CONTINUER LE PROCÈS"));
    TRY(screen("evidence_continued"));
    TRY(click("❚❚ MENU"));
    TRY(screen("pause_before_title"));
    TRY(click("ÉCRAN TITRE"));
    TRY(title("title_with_a_trial_to_resume"));
    TRY(click("NOUVEAU PROCÈS"));
    TRY(screen("new_trial_confirmation"));
    TRY(click("GARDER MA PARTIE"));
    TRY(title("title_kept"));
    TRY(click("REPRENDRE LE PROCÈS"));
    TRY(screen("evidence_resumed"));

    // The guided practice, from the tutorial's last page.
    TRY(click("❚❚ MENU"));
    TRY(screen("pause_before_practice"));
    TRY(click("ÉCRAN TITRE"));
    TRY(title("title_before_practice"));
    TRY(click("COMMENT JOUER ?"));
    TRY(screen("tutorial_again"));
    TRY(click("SUIVANT"));
    TRY(screen("tutorial_again_2"));
    TRY(click("SUIVANT"));
    TRY(screen("tutorial_again_3"));
    TRY(click("S'ENTRAÎNER"));
    TRY(screen("practice_evidence_1"));
    TRY(press(2));
    TRY(screen("practice_result_1"));
    TRY(click("SUITE »"));
    TRY(screen("practice_evidence_2"));
    TRY(press(4));
    TRY(screen("practice_truth"));
    TRY(press(2));
    TRY(screen("practice_result_2"));
    TRY(click("SUITE »"));
    TRY(screen("practice_cross"));
    TRY(press(1));
    TRY(screen("practice_cross_result"));
    TRY(click("LE VERDICT"));
    TRY(screen("practice_end"));
    return {};
}

Result<void> Tour::title(const std::string& what) {
    _host->run_for(SETTLE_SECONDS, FRAME);
    _seen_token = _game->navigator().token();
    return write(what);
}

#undef TRY

}  // namespace tour
