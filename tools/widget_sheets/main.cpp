// Renders the zig button in every state and the zig panel into PNG contact
// sheets, so their look can be checked by eye without playing the game.
//
//   widget_sheets [OUT_DIR]     (default: ./widget_sheets)
//
// Writes zig_buttons.png, zig_panel.png, the trial widgets' sheets (bands,
// scoreboards, stamps, votes) and the blips and ticks as WAV files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/art_style.h"
#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "platform/application.h"
#include "platform/input_event.h"
#include "ui/box_container.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/text/text_layout.h"

#include "fonts_placed.h"
#include "sheet_scene.h"
#include "trial_sheets.h"

namespace {

using namespace dolvere;
using platform::InputEvent;
using Type = platform::InputEvent::Type;

constexpr double PAD = 24.0;  // room around a button for its shadow and zoom

// Cells whose text needs more room than their button has.
int overflowing_cells = 0;

using sheets::Scene;

struct ButtonCell {
    std::string caption;
    std::string text;
    Vec2 size{360, 74};
    std::function<void(widgets::ZigButton&)> configure;
    // What happens to the button once it is on screen (pointer, focus).
    std::function<void(Scene&, widgets::ZigButton&)> drive;
};

void point(Scene& s, Type type, Vec2 at) { s.tree.handle_event(InputEvent::pointer(type, at)); }
Vec2 centre_of(const widgets::ZigButton& b) { return b.position() + b.size() * 0.5; }

// A picture to stand in for a case banner: diagonal stripes, so cropping
// and the parallelogram's clip show.
std::shared_ptr<const ui::Image> striped_banner() {
    const int w = 320, h = 90;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool stripe = ((x + y) / 18) % 2 == 0;
            const std::uint32_t rgb = stripe ? 0x00e9f5u : 0x102040u;
            pixels[static_cast<std::size_t>(y * w + x)] = 0xff000000u | rgb;
        }
    }
    auto image = ui::Image::from_pixels(w, h, std::move(pixels));
    image->set_filter(ui::Filter::bilinear);
    return image;
}

std::vector<ButtonCell> button_cells() {
    const auto banner = striped_banner();
    auto hover = [](Scene& s, widgets::ZigButton& b) { point(s, Type::pointer_motion, centre_of(b)); };
    // Pressed with the pointer, which then slides off the button.
    auto press_then_leave = [](Scene& s, widgets::ZigButton& b) {
        point(s, Type::pointer_motion, centre_of(b));
        point(s, Type::pointer_down, centre_of(b));
        point(s, Type::pointer_motion, Vec2(2, 2));
    };
    std::vector<ButtonCell> cells{
        {"normal", "SUITE »", {360, 74}, nullptr, nullptr},
        {"hovered", "SUITE »", {360, 74}, nullptr, hover},
        {"focused (keyboard)", "SUITE »", {360, 74}, nullptr, [](Scene&, widgets::ZigButton& b) { b.grab_focus(); }},
        {"pressed (pointer over)",
         "SUITE »",
         {360, 74},
         nullptr,
         [](Scene& s, widgets::ZigButton& b) {
             point(s, Type::pointer_motion, centre_of(b));
             point(s, Type::pointer_down, centre_of(b));
         }},
        {"pressed (pointer away)", "SUITE »", {360, 74}, nullptr, press_then_leave},
        {"pressed with focus, pointer away",
         "SUITE »",
         {360, 74},
         nullptr,
         [press_then_leave](Scene& s, widgets::ZigButton& b) {
             b.grab_focus();
             press_then_leave(s, b);
         }},
        {"pressed (Enter held)",
         "SUITE »",
         {360, 74},
         nullptr,
         [](Scene& s, widgets::ZigButton& b) {
             b.grab_focus();
             s.tree.handle_event(InputEvent::key_press(platform::key::enter, platform::Action::accept));
         }},
        {"disabled",
         "Bluffer (confiance insuffisante)",
         {360, 74},
         [](widgets::ZigButton& b) { b.set_disabled(true); },
         nullptr},
        {"disabled, hovered",
         "Bluffer (confiance insuffisante)",
         {360, 74},
         [](widgets::ZigButton& b) { b.set_disabled(true); },
         hover},
        {"long text wraps",
         "2 · Le rapport officiel de 2019 établit que la mesure n'a jamais été appliquée",
         {360, 110},
         [](widgets::ZigButton& b) { b.base = Color::from_hex(0x5321a0); },
         nullptr},
        {"return colour",
         "« RETOUR",
         {360, 74},
         [](widgets::ZigButton& b) { b.base = draw::VIOLET.lightened(0.15); },
         nullptr},
        {"teal", "J'ASSUME.", {360, 74}, [](widgets::ZigButton& b) { b.base = Color::from_hex(0x0a7f8a); }, nullptr},
        {"with portrait",
         "Lou Vif-Argent\nBonimenteur",
         {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(3)); },
         nullptr},
        {"with portrait, hovered",
         "Lou Vif-Argent\nBonimenteur",
         {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(3)); },
         hover},
        {"portrait, long name",
         "Baptiste Lemoine — Acteur de second rôle",
         {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(11)); },
         nullptr},
        {"portrait, 205 x 110",
         "Capitaine Orsay",
         {205, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(9)); },
         nullptr},
        {"portrait, disabled",
         "Sœur Agnès",
         {360, 110},
         [](widgets::ZigButton& b) {
             b.set_portrait(model::look_of(1));
             b.set_disabled(true);
         },
         nullptr},
        {"title, detail and status tag",
         "PROCÈS 1 — LES ÉTOILES",
         {360, 160},
         [](widgets::ZigButton& b) {
             b.set_alignment(ui::Align::left);
             b.set_detail("Les lunes de Jupiter · Vitesse de la lumière · La comète de Halley");
             b.set_tag("✔ ACQUITTÉ  —  SANS MENTIR", draw::GREEN);
             b.base = Color::from_hex(0x5a3a8a);
         },
         nullptr},
        {"with banner",
         "LE PROCÈS DES ONDES",
         {360, 110},
         [banner](widgets::ZigButton& b) { b.banner = banner; },
         nullptr},
        {"with banner, hovered",
         "LE PROCÈS DES ONDES",
         {360, 110},
         [banner](widgets::ZigButton& b) { b.banner = banner; },
         hover},
    };
    return cells;
}

// Whether a line of text (its box from the face's ascent to its descent)
// stays inside the body parallelogram of a button of this size: within the
// body's height, and with its outlined ends clear of the slanted sides and
// their outline wherever the line is.
bool inside_body(Vec2 size, const Rect& line) {
    const Rect r(3.0, 3.0, size.x - 12.0, size.y - 12.0);
    if (line.top() < r.top() || line.bottom() > r.bottom()) return false;
    const Rect inked = line.grown(widgets::ZigButton::OUTLINE_SIZE / 2.0);
    const draw::Points body = draw::Zig::para(r, widgets::ZigButton::SKEW);
    const Vec2 corners[] = {inked.position, {inked.right(), inked.top()}, inked.end(), {inked.left(), inked.bottom()}};
    // The right side runs from body[1] down to body[2], the left one from body[3] up to body[0].
    for (const auto& [a, b] : {std::pair{body[1], body[2]}, std::pair{body[3], body[0]}}) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        for (const Vec2 p : corners) {
            // The body runs clockwise on screen: inside is to the right of each side.
            const double inside = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / length;
            if (inside < 2.0) return false;
        }
    }
    return true;
}

std::shared_ptr<const ui::Image> render_button(draw::Resources& drawing, const ButtonCell& cell) {
    // Every cell the same size, so the sheet reads as a grid; a taller button
    // makes its own row taller.
    const Vec2 cell_size(std::max(360.0, cell.size.x), std::max(110.0, cell.size.y));
    Scene scene(drawing, cell_size + Vec2(2 * PAD, 2 * PAD));
    auto made = std::make_unique<widgets::ZigButton>(cell.text);
    made->set_context(sheets::widget_context(drawing));
    made->set_rect(Rect(Vec2(PAD, PAD), cell.size));
    if (cell.configure) cell.configure(*made);
    auto& button = static_cast<widgets::ZigButton&>(scene.tree.root().add_child(std::move(made)));
    scene.settle(0.05);
    if (cell.drive) cell.drive(scene, button);
    scene.settle();
    // Text that needs more room than the button was given would overflow it.
    const Vec2 need = button.minimum_size();
    if (need.x > cell.size.x + 0.5 || need.y > cell.size.y + 0.5) {
        ++overflowing_cells;
        std::cerr << "widget_sheets: \"" << cell.caption << "\" needs " << need.x << " x " << need.y << ", has "
                  << cell.size.x << " x " << cell.size.y << "\n";
    }
    // And the text must stay inside the slanted body, clear of its outline.
    for (const Rect& line : button.text_line_boxes()) {
        if (!inside_body(button.size(), line)) {
            ++overflowing_cells;
            std::cerr << "widget_sheets: \"" << cell.caption << "\" has text crossing the button's edge: line "
                      << line.left() << "," << line.top() << " to " << line.right() << "," << line.bottom() << "\n";
            break;
        }
    }
    return scene.picture();
}

Result<void> write_buttons(draw::Resources& drawing, const std::filesystem::path& out) {
    std::vector<sheets::Cell> cells;
    for (const ButtonCell& cell : button_cells()) cells.push_back({cell.caption, render_button(drawing, cell)});
    return sheets::write_sheet(drawing, (out / "zig_buttons.png").string(), cells, 4);
}

// The panel as a screen fills it: a scroll area holding a list of labels,
// full-width buttons and a row of two, with the pointer over one button:
// the zoomed button must keep its slanted ends and outline.
std::shared_ptr<const ui::Image> render_panel(draw::Resources& drawing, int hovered) {
    Scene scene(drawing, {720, 480});
    auto panel = std::make_unique<widgets::ZigPanel>();
    panel->set_rect(Rect(40, 30, 600, 400));
    auto& scroll = panel->add<ui::ScrollArea>();
    auto& list = scroll.add<ui::VBoxContainer>();
    list.set_separation(8);
    list.set_size_flags_horizontal({.expand = true});
    auto& title = list.add<ui::Label>("LE PROCÈS DE LA LUNE");
    title.set_font(drawing.fonts().title());
    title.set_font_size(40);
    title.set_font_color(draw::YELLOW);
    auto& line = list.add<ui::Label>("Manche 3 sur 8 · le procureur affirme :");
    line.set_font_size(22);
    line.set_font_color(draw::CYAN);
    std::vector<widgets::ZigButton*> buttons;
    for (const char* text : {"1 · Une pièce qui contredit l'affirmation", "2 · Une autre pièce du dossier"}) {
        auto& button = list.add<widgets::ZigButton>(text);
        button.set_context(sheets::widget_context(drawing));
        button.set_custom_minimum_size({0, 74});
        buttons.push_back(&button);
    }
    auto& row = list.add<ui::HBoxContainer>();
    row.set_separation(10);
    for (const char* text : {"REJOUER", "AUTRE ACCUSÉ"}) {
        auto& button = row.add<widgets::ZigButton>(text);
        button.set_context(sheets::widget_context(drawing));
        button.set_custom_minimum_size({0, 52});
        button.set_size_flags_horizontal({.expand = true});
        buttons.push_back(&button);
    }
    scene.tree.root().add_child(std::move(panel));
    scene.settle(0.1);
    widgets::ZigButton& target = *buttons[static_cast<std::size_t>(hovered)];
    point(scene, Type::pointer_motion, target.global_bounds().position + target.size() * 0.5);
    scene.settle(0.5);
    return scene.picture();
}

Result<void> write_panel(draw::Resources& drawing, const std::filesystem::path& out) {
    return sheets::write_sheet(drawing, (out / "zig_panel.png").string(),
                               {{"list, first button hovered", render_panel(drawing, 0)},
                                {"row, right button hovered", render_panel(drawing, 3)}},
                               2);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "widget_sheets";
    if (!dolvere::tools::fonts_placed("widget_sheets", DOLVERE_RESOURCE_DIR)) return 1;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    draw::Resources drawing(DOLVERE_RESOURCE_DIR);
    drawing.art().set_illustrated(drawing.art().available());

    int failures = 0;
    for (const auto& [name, result] : {std::pair{"zig_buttons.png", write_buttons(drawing, out)},
                                       std::pair{"zig_panel.png", write_panel(drawing, out)},
                                       std::pair{"bands.png", sheets::write_bands(drawing, out)},
                                       std::pair{"bands_narrow.png", sheets::write_narrow_bands(drawing, out)},
                                       std::pair{"scoreboard_*.png", sheets::write_scoreboards(drawing, out)},
                                       std::pair{"stamps.png", sheets::write_stamps(drawing, out)},
                                       std::pair{"votes.png", sheets::write_votes(drawing, out)},
                                       std::pair{"blips.wav, ticks.wav", sheets::write_sounds(out)}}) {
        if (!result.ok()) {
            std::cerr << "widget_sheets: " << name << ": " << result.error() << "\n";
            ++failures;
        } else {
            std::cout << (out / name).string() << "\n";
        }
    }
    return failures == 0 && overflowing_cells == 0 ? 0 : 1;
}
