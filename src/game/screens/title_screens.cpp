// The title screen, laid out on its own full-window layer around the
// window's centre, and the three pages of the tutorial.
#include <memory>
#include <vector>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/model/checkpoint.h"
#include "game/model/daily.h"
#include "game/screens/game_controller.h"
#include "game/screens/saved_text.h"
#include "game/screens/screen_colours.h"
#include "game/screens/tutorial_pages.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/tween.h"

namespace dolvere::screens {

namespace {

constexpr const char* TITLE_TEXT = "DOLVERE !";
constexpr double TITLE_FONT_SIZE = 190.0;
constexpr double TITLE_TILT = -0.07;
// Displacements at the glitch's peak, added to the copies' own offsets: cyan goes from x -12 to
// -21 and pink from 13 to 23, so the gap between them opens from 25 to 44.
constexpr Vec2 CYAN_GLITCH{-9.0, 5.0};
constexpr Vec2 PINK_GLITCH{10.0, -6.0};

// A widget of the title screen: where its centre sits from the layer's
// centre, its angle, and the size it keeps (zero: its natural size).
struct TitleItem {
    // Weak, because the callbacks that hold the items may run after the widget is gone.
    ui::Weak<ui::Control> control;
    Vec2 offset;
    double rotation = 0.0;
    Vec2 size;
    Vec2 glitch;  // the glitch's current displacement
};
using TitleItems = std::vector<TitleItem>;

// Turns offsets between centres into top-left positions. On a 1280 by 720 layer the main button,
// offset (-190, 110) and sized 500 by 86, lands at (640 - 190 - 250, 360 + 110 - 43) = (200, 427).
// Each pass starts again from the stored offsets, so repeated calls never add up.
void layout_items(const ui::Weak<ui::Control>& layer, const TitleItems& items) {
    if (!layer) return;
    const Vec2 centre = layer->size() * 0.5;
    for (const TitleItem& item : items) {
        if (!item.control) continue;
        ui::Control& c = *item.control.get();
        // The width alone decides: a fixed size needs a positive x. A natural size is read again
        // at each pass.
        const Vec2 size = item.size.x > 0.0 ? item.size : c.minimum_size();
        c.set_size(size);
        // Turning around the middle keeps the tilted widget's centre at its offset.
        c.set_pivot(size * 0.5);
        c.set_rotation(item.rotation);
        c.set_position(centre + item.offset + item.glitch - size * 0.5);
    }
}

ui::Label& title_copy(ui::Control& layer, draw::Fonts& fonts, Color col, double outline) {
    auto& l = layer.add<ui::Label>(TITLE_TEXT);
    l.set_font(fonts.title());
    l.set_font_size(TITLE_FONT_SIZE);
    l.set_font_color(col);
    l.set_outline_color(draw::BLACK);
    l.set_outline_size(outline);
    l.mouse_filter = ui::MouseFilter::ignore;
    return l;
}

// The win count and the streak appear only above zero, the daily trial in every case. With 2 wins
// out of 4, today's won and a streak of 3, the last line reads "Procès gagnés : 2 / 4 · Procès du
// jour : ✔ gagné · série 3".
std::string progress_lines(const nlohmann::json& save, int cases, const std::string& today, int streak) {
    const int won = cases_won(save, cases);
    std::string third;
    if (won > 0) third = "Procès gagnés : " + std::to_string(won) + " / " + std::to_string(cases) + " · ";
    const bool won_today = saved_text(save, model::daily_key(today)) == "won";
    third += std::string("Procès du jour : ") + (won_today ? "✔ gagné" : "à plaider");
    if (streak > 0) third += " · série " + std::to_string(streak);
    return "8 manches · 12 accusés · preuves et bluff.\nLes vérités vous protègent… sauf quand elles vous "
           "accablent.\n" +
           third;
}

}  // namespace

void GameController::show_title() {
    _trial.state.practice = false;
    _resume_cb = {};
    clear_box();
    _view->set_bg_key("titre");
    music_mood("normal");
    ui::Control& layer = open_title_layer();
    ui::Weak<ui::Control> layer_weak(layer);
    // Shared by the resize, deferred and glitch callbacks, which run after this function returns;
    // a resize in mid-glitch thus sees the current displacement.
    auto items = std::make_shared<TitleItems>();
    draw::Fonts& fonts = _drawing.fonts();

    auto& cyan = title_copy(layer, fonts, draw::CYAN, 6.0);
    auto& pink = title_copy(layer, fonts, draw::PINK, 6.0);
    auto& white = title_copy(layer, fonts, draw::WHITE, 18.0);
    // The cyan and pink copies must stay the first two items: the glitch below reaches them by
    // index 0 and 1.
    items->push_back({ui::Weak<ui::Control>(cyan), {-12.0, -140.0}, TITLE_TILT, {}, {}});
    items->push_back({ui::Weak<ui::Control>(pink), {13.0, -119.0}, TITLE_TILT, {}, {}});
    items->push_back({ui::Weak<ui::Control>(white), {0.0, -130.0}, TITLE_TILT, {}, {}});

    // A button used as a plain sign: it has no callback, ignores the mouse, takes no focus, and
    // has the same text colour in each state.
    auto& plate = button("VÉRITÉ OU SURVIE", nullptr, &layer, 76.0, draw::YELLOW);
    plate.set_font(fonts.title());
    plate.set_font_size(40.0);
    for (std::size_t s = 0; s < ui::Button::state_count; ++s)
        plate.set_font_color(static_cast<ui::Button::State>(s), draw::BLACK);
    plate.set_outline(draw::BLACK, 0.0);
    plate.mouse_filter = ui::MouseFilter::ignore;
    plate.focus_mode = ui::FocusMode::none;
    items->push_back({ui::Weak<ui::Control>(plate), {60.0, -10.0}, 0.04, {470.0, 76.0}, {}});

    // Read once, so the main button's text and action, the extra button and the place of the
    // progress lines all agree.
    const bool resumable = can_resume();
    auto& main_button = button(
        resumable ? "REPRENDRE LE PROCÈS" : "ENTRER AU TRIBUNAL",
        [this, resumable] { resumable ? resume_trial() : enter_court(); }, &layer, 86.0, draw::PINK);
    main_button.set_font_size(34.0);
    items->push_back({ui::Weak<ui::Control>(main_button), {-190.0, 110.0}, -0.03, {500.0, 86.0}, {}});

    auto& tuto = button(
        "COMMENT JOUER ?", [this] { show_tuto(0); }, &layer, 64.0, draw::VIOLET.lightened(0.15));
    tuto.set_font_size(26.0);
    items->push_back({ui::Weak<ui::Control>(tuto), {250.0, 150.0}, 0.035, {340.0, 64.0}, {}});

    // The callback handed to the settings builds the title afresh.
    auto& settings = button(
        "RÉGLAGES", [this] { show_settings(ScreenCallback(ScreenId::none, [this] { show_title(); })); }, &layer, 52.0,
        DARK_CYAN);
    settings.set_font_size(20.0);
    items->push_back({ui::Weak<ui::Control>(settings), {-250.0, 190.0}, 0.02, {240.0, 52.0}, {}});

    // The main button resumes in this case, so a new trial needs its own button, which goes
    // through a confirmation.
    if (resumable) {
        auto& fresh = button(
            "NOUVEAU PROCÈS", [this] { confirm_new_trial(); }, &layer, 50.0, MUTED_VIOLET);
        fresh.set_font_size(22.0);
        items->push_back({ui::Weak<ui::Control>(fresh), {180.0, 220.0}, -0.02, {340.0, 50.0}, {}});
    }

    auto& lines = layer.add<ui::Label>(progress_lines(_save.save, static_cast<int>(_content.stories.size()), today(),
                                                      model::daily_streak(_save.save, local_date())));
    lines.set_font(fonts.body());
    lines.set_font_size(22.0);
    lines.set_font_color(draw::WHITE);
    lines.set_outline_color(draw::BLACK);
    lines.set_outline_size(7.0);
    lines.set_alignment(ui::Align::center);
    lines.mouse_filter = ui::MouseFilter::ignore;
    // The new-trial button reaches down to 220 + 25 = 245, so the lines move from 250 to 285 when
    // it is there.
    items->push_back({ui::Weak<ui::Control>(lines), {0.0, resumable ? 285.0 : 250.0}, 0.0, {}, {}});

    // Appended rather than "v" + text: g++ 12 at -O3 warns falsely on that form.
    std::string version_text = "v";
    version_text += _services.version();
    auto& version = layer.add<ui::Label>(version_text);
    version.set_font(fonts.mono());
    version.set_font_size(14.0);
    version.set_font_color(draw::WHITE.at_alpha(0.6));
    version.set_outline_color(draw::BLACK);
    version.set_outline_size(4.0);
    version.set_alignment(ui::Align::right);
    version.mouse_filter = ui::MouseFilter::ignore;
    version.set_anchors_full_rect();

    for (TitleItem& item : *items) {
        if (item.size.x > 0.0) item.control->set_custom_minimum_size(item.size);
    }
    // The version label is not among the items: it follows the layer's corner, not its centre, and
    // is placed here.
    auto relayout = [layer_weak, items, version_weak = ui::Weak<ui::Control>(version)] {
        layout_items(layer_weak, *items);
        if (!layer_weak || !version_weak) return;
        // A box at the bottom-right corner: 160 to 14 units from the right
        // edge, 30 to 8 units from the bottom.
        const Vec2 s = layer_weak->size();
        version_weak->set_position(Vec2(s.x - 160.0, s.y - 30.0));
        version_weak->set_size(Vec2(146.0, 22.0));
    };
    layer.on_resized = relayout;
    // Besides the resizes, one deferred pass places the widgets once this function has finished
    // adding them.
    tree()->call_deferred(layer, relayout);
    tree()->call_deferred(main_button, [b = ui::Weak<widgets::ZigButton>(main_button)] {
        if (b) b->grab_focus();
    });

    // With reduced effects no tween is made and the displacements stay at zero.
    if (!reduced()) {
        // The two coloured copies jump apart for a few frames now and then:
        // the title flickers like a badly tuned screen.
        ui::Tween& glitch = layer.create_tween();
        glitch.set_loops(0);
        // Sets the displacement from t instead of adding to it, so t = 0 brings both copies back
        // exactly to rest.
        auto shift = [items, layer_weak](double t) {
            (*items)[0].glitch = CYAN_GLITCH * t;
            (*items)[1].glitch = PINK_GLITCH * t;
            layout_items(layer_weak, *items);
        };
        // One cycle waits 2.2 s, jumps out in 0.04 s, holds for 0.07 s and returns in 0.05 s.
        glitch.tween_method<double>(layer, shift, 0.0, 1.0, 0.04).set_delay(2.2);
        glitch.tween_method<double>(layer, shift, 1.0, 0.0, 0.05).set_delay(0.07);
    }
}

void GameController::enter_court() {
    const auto it = _save.save.find("tuto_proofs_bluff");
    // The type is tested before the read because get<bool>() throws on a value that is not a
    // boolean; a missing or odd entry leads to the tutorial.
    if (it != _save.save.end() && it->is_boolean() && it->get<bool>()) {
        show_stories();
    } else {
        show_tuto(0);
    }
}

// Each page turn builds the screen again through this same method. The page counts from 0, and
// at() throws for one outside the array, a negative one included, since the cast makes it huge.
void GameController::show_tuto(int page) {
    // Resuming comes back to this same page, while cancelling goes to the title from whichever
    // page is open.
    set_resume(ScreenId::tutorial, [this, page] { show_tuto(page); });
    clear_box();
    set_cancel(ScreenId::none, [this] { show_title(); });
    const auto& pages = tutorial_pages();
    const int last = static_cast<int>(pages.size()) - 1;
    const TutorialPage& p = pages.at(static_cast<std::size_t>(page));
    label("COMMENT JOUER  (" + std::to_string(page + 1) + "/" + std::to_string(pages.size()) + ")", 22.0, draw::CYAN);
    label(p.heading, 32.0, draw::YELLOW);
    label(p.paragraph, 20.0);
    auto& row = button_row(12.0);
    if (page > 0) {
        row_button(
            row, "« PRÉCÉDENT", [this, page] { show_tuto(page - 1); }, 56.0, draw::VIOLET.lightened(0.15));
    }
    // The last page has no next one: it offers the way to the board, which marks the tutorial as
    // read, and the guided practice.
    if (page < last) {
        row_button(
            row, "SUIVANT »", [this, page] { show_tuto(page + 1); }, 56.0, draw::PINK);
    } else {
        row_button(
            row, "J'AI COMPRIS — AU TRIBUNAL", [this] { end_tuto(); }, 56.0, draw::PINK);
        auto& practice = button(
            "S'ENTRAÎNER (2 MANCHES GUIDÉES)", [this] { start_practice(); }, nullptr, 56.0, WON_GREEN);
        practice.set_font_size(20.0);
    }
}

// Stores a boolean under the key that enter_court() looks up, so both must change together. It is
// written before the board opens, and later entries skip the tutorial.
void GameController::end_tuto() {
    _save.save["tuto_proofs_bluff"] = true;
    _save.write_save();
    show_stories();
}

}  // namespace dolvere::screens
