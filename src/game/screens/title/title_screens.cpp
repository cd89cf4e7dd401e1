// The title screen and the three pages of the tutorial.
#include "game/screens/title/title_screens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/progress.h"
#include "game/model/rule_set.h"
#include "game/screens/board/board_screens.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/practice/practice_screens.h"
#include "game/screens/screen_colours.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/tutorial_pages.h"
#include "game/screens/trial/trial_director.h"
#include "game/sound/game_sound.h"
#include "game/stage/tribunal_view.h"
#include "game/widgets/zig_button.h"
#include "platform/services.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/tween.h"

namespace dolvere::screens {

namespace {

constexpr const char* TITLE_TEXT = "DOLVERE !";
constexpr double TITLE_FONT_SIZE = 190.0;
constexpr double TITLE_TILT = -0.07;
constexpr Vec2 CYAN_GLITCH{-9.0, 5.0};
// How wide the title's items spread, their tilts and shadows included.
constexpr double TITLE_LAYOUT_WIDTH = 1180.0;
constexpr Vec2 PINK_GLITCH{10.0, -6.0};

// A widget of the title screen: where its centre sits from the layer's
// centre, its angle, and the size it keeps (zero: its natural size).
struct TitleItem {
    ui::Weak<ui::Control> control;
    Vec2 offset;
    double rotation = 0.0;
    Vec2 size;
};

// A copy of the title that jumps aside now and then. It jumps within its own
// drawing rather than by its position: a jump then repaints what the copy
// covered and covers, not the whole screen as a control's move does.
class TitleCopy final : public ui::Label {
public:
    using ui::Label::Label;

    void set_glitch(Vec2 glitch) {
        if (glitch == _glitch) return;
        queue_painted();
        _glitch = glitch;
        queue_painted();
    }

    void draw(ui::Canvas& canvas) override {
        ui::CanvasStateSaver moved(canvas);
        canvas.translate(local_glitch());
        ui::Label::draw(canvas);
    }

private:
    // What the text covers where it stands now: its box, with room for its
    // outline, for the lean of the title's face and for glyphs reaching a
    // little past their line. In upright slices, so that the tilt leaves
    // little of the screen between them and the text.
    void queue_painted() {
        constexpr int SLICES = 6;
        const Vec2 margin(std::ceil(outline_size() + font_size() * draw::Fonts::TITLE_SHEAR + 2.0),
                          std::ceil(outline_size() + font_size() * 0.12 + 2.0));
        const Rect box(local_glitch() - margin, size() + margin * 2.0);
        const double w = box.size.x / SLICES;
        for (int i = 0; i < SLICES; ++i) queue_redraw_rect(Rect(box.left() + w * i, box.top(), w, box.size.y));
    }

    // The jump is along the screen, the copy is turned: the jump in its frame.
    Vec2 local_glitch() const { return Transform::rotation(-rotation()).apply(_glitch); }

    Vec2 _glitch;
};
using TitleItems = std::vector<TitleItem>;

void layout_items(const ui::Weak<ui::Control>& layer, const TitleItems& items) {
    if (!layer) return;
    const Vec2 centre = layer->size() * 0.5;
    for (const TitleItem& item : items) {
        if (!item.control) continue;
        ui::Control& c = *item.control.get();
        const Vec2 size = item.size.x > 0.0 ? item.size : c.minimum_size();
        c.set_size(size);
        c.set_pivot(size * 0.5);
        c.set_rotation(item.rotation);
        c.set_position(centre + item.offset - size * 0.5);
    }
}

TitleCopy& title_copy(ui::Control& layer, draw::Fonts& fonts, Color col, double outline) {
    auto& l = layer.add<TitleCopy>(TITLE_TEXT);
    l.set_font(fonts.title());
    l.set_font_size(TITLE_FONT_SIZE);
    l.set_font_color(col);
    l.set_outline_color(draw::BLACK);
    l.set_outline_size(outline);
    l.mouse_filter = ui::MouseFilter::ignore;
    return l;
}

std::string progress_lines(const model::Progress& progress, int cases, const std::string& today, int streak) {
    const int won = progress.cases_won(cases);
    std::string third;
    if (won > 0) third = "Procès gagnés : " + std::to_string(won) + " / " + std::to_string(cases) + " · ";
    const bool won_today = progress.daily_result(today) == model::StoredResult::won;
    third += std::string("Procès du jour : ") + (won_today ? "✔ gagné" : "à plaider");
    if (streak > 0) third += " · série " + std::to_string(streak);
    return "8 manches · 12 accusés · preuves et bluff.\nLes vérités vous protègent… sauf quand elles vous "
           "accablent.\n" +
           third;
}

}  // namespace

void TitleScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    ctx.stage.set_bg_key("titre");
    // The stage as on a first visit: no accused, the jury back to its start,
    // whatever the last trial left on it.
    const stage::StageState fresh;
    ctx.stage.set_accused_col(fresh.accused_col);
    ctx.stage.set_accused_look(model::Look{});
    ctx.stage.set_win_threshold(fresh.win_threshold);
    ctx.stage.set_credit(fresh.credit);
    ctx.stage.set_avatar_shown(false);
    ctx.sound.music_mood(sound::MusicMood::normal);
    ui::Control& layer = w.open_title_layer();
    ctx.navigator.sync_menu_button();
    ui::Weak<ui::Control> layer_weak(layer);
    auto items = std::make_shared<TitleItems>();
    draw::Fonts& fonts = w.drawing().fonts();

    auto& cyan = title_copy(layer, fonts, draw::CYAN, 6.0);
    auto& pink = title_copy(layer, fonts, draw::PINK, 6.0);
    auto& white = title_copy(layer, fonts, draw::WHITE, 18.0);
    items->push_back({ui::Weak<ui::Control>(cyan), {-12.0, -140.0}, TITLE_TILT, {}});
    items->push_back({ui::Weak<ui::Control>(pink), {13.0, -119.0}, TITLE_TILT, {}});
    items->push_back({ui::Weak<ui::Control>(white), {0.0, -130.0}, TITLE_TILT, {}});

    auto& plate = w.button("VÉRITÉ OU SURVIE", nullptr, &layer, 76.0, draw::YELLOW);
    plate.set_font(fonts.title());
    plate.set_font_size(40.0);
    for (std::size_t s = 0; s < ui::Button::state_count; ++s)
        plate.set_font_color(static_cast<ui::Button::State>(s), draw::BLACK);
    plate.set_outline(draw::BLACK, 0.0);
    plate.mouse_filter = ui::MouseFilter::ignore;
    plate.focus_mode = ui::FocusMode::none;
    items->push_back({ui::Weak<ui::Control>(plate), {60.0, -10.0}, 0.04, {470.0, 76.0}});

    const bool resumable = ctx.progress.can_resume(ctx.content.stories);
    auto& main_button = w.button(
        resumable ? "REPRENDRE LE PROCÈS" : "ENTRER AU TRIBUNAL",
        [&ctx, resumable] {
            if (!resumable) {
                enter_court(ctx);
            } else if (!ctx.director.resume()) {
                ctx.navigator.go<BoardScreen>();
            }
        },
        &layer, 86.0, draw::PINK);
    main_button.set_font_size(34.0);
    items->push_back({ui::Weak<ui::Control>(main_button), {-190.0, 110.0}, -0.03, {500.0, 86.0}});

    auto& tuto = w.button(
        "COMMENT JOUER ?", [&ctx] { ctx.navigator.go<TutorialScreen>(0); }, &layer, 64.0, draw::VIOLET.lightened(0.15));
    tuto.set_font_size(26.0);
    items->push_back({ui::Weak<ui::Control>(tuto), {250.0, 150.0}, 0.035, {340.0, 64.0}});

    auto& settings = w.button(
        "RÉGLAGES", [&ctx] { ctx.navigator.go<SettingsScreen>(std::make_shared<TitleScreen>()); }, &layer, 52.0,
        DARK_CYAN);
    settings.set_font_size(20.0);
    items->push_back({ui::Weak<ui::Control>(settings), {-250.0, 190.0}, 0.02, {240.0, 52.0}});

    // On a desktop the game can be left from its title; a handheld's system
    // back does that already, and its players leave apps by the system's way.
    if (!ctx.services.is_handheld()) {
        auto& leave = w.button(
            "QUITTER", [&ctx] { ctx.navigator.quit(); }, &layer, 52.0, MUTED_VIOLET);
        leave.set_font_size(20.0);
        items->push_back({ui::Weak<ui::Control>(leave), {-480.0, 190.0}, -0.02, {170.0, 52.0}});
    }

    if (resumable) {
        auto& fresh = w.button(
            "NOUVEAU PROCÈS", [&ctx] { ctx.navigator.go<ConfirmScreen>(ConfirmScreen::Kind::new_trial, nullptr); },
            &layer, 50.0, MUTED_VIOLET);
        fresh.set_font_size(22.0);
        items->push_back({ui::Weak<ui::Control>(fresh), {180.0, 210.0}, -0.02, {340.0, 50.0}});
    }

    auto& lines = layer.add<ui::Label>(progress_lines(ctx.progress, static_cast<int>(ctx.content.stories.size()),
                                                      ctx.today(), ctx.progress.daily_streak(ctx.local_date())));
    lines.set_font(fonts.body());
    // Small enough to sit between the buttons and the crowd.
    lines.set_font_size(18.0);
    lines.set_font_color(draw::WHITE);
    lines.set_outline_color(draw::BLACK);
    lines.set_outline_size(7.0);
    lines.set_alignment(ui::Align::center);
    lines.mouse_filter = ui::MouseFilter::ignore;
    items->push_back({ui::Weak<ui::Control>(lines), {0.0, resumable ? 268.0 : 250.0}, 0.0, {}});

    // Appended rather than "v" + text: g++ 12 at -O3 warns falsely on that form.
    std::string version_text = "v";
    version_text += ctx.services.version();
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
    auto relayout = [layer_weak, items, version_weak = ui::Weak<ui::Control>(version)] {
        layout_items(layer_weak, *items);
        if (!layer_weak || !version_weak) return;
        // A box at the bottom-right corner: 160 to 14 units from the right
        // edge, 30 to 8 units from the bottom.
        const Vec2 s = layer_weak->size();
        version_weak->set_position(Vec2(s.x - 160.0, s.y - 30.0));
        version_weak->set_size(Vec2(146.0, 22.0));
        // A view narrower than the title's composition shows all of it, smaller.
        const double k = std::min(1.0, s.x / TITLE_LAYOUT_WIDTH);
        layer_weak->set_pivot(s * 0.5);
        layer_weak->set_scale(Vec2(k, k));
    };
    layer.on_resized = relayout;
    layer.tree()->call_deferred(layer, relayout);
    layer.tree()->call_deferred(main_button, [b = ui::Weak<widgets::ZigButton>(main_button)] {
        if (b) b->grab_focus();
    });

    if (!w.reduced()) {
        // The two coloured copies jump apart for a few frames now and then:
        // the title flickers like a badly tuned screen.
        ui::Tween& glitch = layer.create_tween();
        glitch.set_loops(0);
        auto shift = [cyan_weak = ui::Weak<TitleCopy>(cyan), pink_weak = ui::Weak<TitleCopy>(pink)](double t) {
            if (cyan_weak) cyan_weak->set_glitch(CYAN_GLITCH * t);
            if (pink_weak) pink_weak->set_glitch(PINK_GLITCH * t);
        };
        glitch.tween_method<double>(layer, shift, 0.0, 1.0, 0.04).set_delay(2.2);
        glitch.tween_method<double>(layer, shift, 1.0, 0.0, 0.05).set_delay(0.07);
    }
}

void enter_court(ScreenContext& ctx) {
    if (ctx.progress.tutorial_done()) {
        ctx.navigator.go<BoardScreen>();
    } else {
        ctx.navigator.go<TutorialScreen>(0);
    }
}

void TutorialScreen::build(ScreenContext& ctx) {
    WidgetFactory& w = ctx.widgets;
    const int page = _page;
    const auto& pages = tutorial_pages();
    const int last = static_cast<int>(pages.size()) - 1;
    const TutorialPage& p = pages.at(static_cast<std::size_t>(page));
    w.label("COMMENT JOUER  (" + std::to_string(page + 1) + "/" + std::to_string(pages.size()) + ")", 22.0, draw::CYAN);
    w.heading(p.heading);
    w.label(p.paragraph, 20.0);
    auto& row = w.button_row(12.0);
    if (page > 0) {
        w.row_button(
            row, "« PRÉCÉDENT", [&ctx, page] { ctx.navigator.go<TutorialScreen>(page - 1); }, 56.0,
            draw::VIOLET.lightened(0.15));
    }
    // The focus starts on the way forward: Enter reads on, it never goes back.
    if (page < last) {
        w.focus_on(w.row_button(
            row, "SUIVANT »", [&ctx, page] { ctx.navigator.go<TutorialScreen>(page + 1); }, 56.0, draw::PINK));
    } else {
        w.focus_on(w.row_button(
            row, "J'AI COMPRIS — AU TRIBUNAL", [&ctx] { end_tutorial(ctx); }, 56.0, draw::PINK));
        auto& practice = w.button(
            "S'ENTRAÎNER (2 MANCHES GUIDÉES)", [&ctx] { start_practice(ctx); }, nullptr, 56.0, WON_GREEN);
        practice.set_font_size(20.0);
    }
}

ScreenPtr TutorialScreen::back(ScreenContext&) const { return std::make_shared<TitleScreen>(); }

void end_tutorial(ScreenContext& ctx) {
    ctx.progress.mark_tutorial_done();
    ctx.navigator.go<BoardScreen>();
}

}  // namespace dolvere::screens
