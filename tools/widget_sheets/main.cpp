// Renders the zig button in every state and the zig panel into PNG contact
// sheets, so their look can be checked by eye without playing the game.
//
//   widget_sheets [OUT_DIR]     (default: ./widget_sheets)
//
// Writes zig_buttons.png and zig_panel.png.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/draw/game_theme.h"
#include "game/draw/resources.h"
#include "game/draw/palette.h"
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
#include "ui/text/text_layout.h"

namespace {

using namespace dolvere;
using platform::InputEvent;
using Type = platform::InputEvent::Type;

constexpr Color BACKDROP = Color::from_hex(0x1b1428);
constexpr double PAD = 24.0;  // room around a button for its shadow and zoom

// Cells whose text needs more room than their button has.
int overflowing_cells = 0;

// A scene of its own for one sheet cell, painted into an image.
struct Scene {
    Scene(draw::Resources& drawing, Vec2 view_size) {
        draw::apply_game_theme(tree.theme(), drawing.fonts());
        platform::ViewMetrics view;
        view.size = view_size;
        tree.view_resized(view);
    }
    void settle(double seconds = 0.5) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) tree.advance(1.0 / 60.0);
    }
    std::shared_ptr<const ui::Image> picture() {
        const Vec2 size = tree.view_size();
        ui::CairoCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
        canvas.clear(BACKDROP);
        tree.flush_layout();
        tree.paint_on(canvas);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(canvas.pixel_width() * canvas.pixel_height()));
        for (int y = 0; y < canvas.pixel_height(); ++y) {
            for (int x = 0; x < canvas.pixel_width(); ++x) pixels.push_back(canvas.pixel(x, y));
        }
        return ui::Image::from_pixels(canvas.pixel_width(), canvas.pixel_height(), std::move(pixels));
    }
    ui::SceneTree tree;
};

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
    std::vector<ButtonCell> cells{
        {"normal", "SUITE »", {360, 74}, nullptr, nullptr},
        {"hovered", "SUITE »", {360, 74}, nullptr, hover},
        {"focused (keyboard)", "SUITE »", {360, 74}, nullptr,
         [](Scene&, widgets::ZigButton& b) { b.grab_focus(); }},
        {"pressed (pointer over)", "SUITE »", {360, 74}, nullptr,
         [](Scene& s, widgets::ZigButton& b) {
             point(s, Type::pointer_motion, centre_of(b));
             point(s, Type::pointer_down, centre_of(b));
         }},
        {"pressed (pointer away)", "SUITE »", {360, 74}, nullptr,
         [](Scene& s, widgets::ZigButton& b) {
             point(s, Type::pointer_motion, centre_of(b));
             point(s, Type::pointer_down, centre_of(b));
             point(s, Type::pointer_motion, Vec2(2, 2));
         }},
        {"pressed (Enter held)", "SUITE »", {360, 74}, nullptr,
         [](Scene& s, widgets::ZigButton& b) {
             b.grab_focus();
             s.tree.handle_event(InputEvent::key_press(platform::key::enter, platform::Action::accept));
         }},
        {"disabled", "Bluffer (confiance insuffisante)", {360, 74},
         [](widgets::ZigButton& b) { b.set_disabled(true); }, nullptr},
        {"disabled, hovered", "Bluffer (confiance insuffisante)", {360, 74},
         [](widgets::ZigButton& b) { b.set_disabled(true); }, hover},
        {"long text wraps", "2 · Le rapport officiel de 2019 établit que la mesure n'a jamais été appliquée",
         {360, 96}, [](widgets::ZigButton& b) { b.base = Color::from_hex(0x5321a0); }, nullptr},
        {"return colour", "« RETOUR", {360, 74},
         [](widgets::ZigButton& b) { b.base = draw::VIOLET.lightened(0.15); }, nullptr},
        {"teal", "J'ASSUME.", {360, 74},
         [](widgets::ZigButton& b) { b.base = Color::from_hex(0x0a7f8a); }, nullptr},
        {"with portrait", "Lou Vif-Argent\nBonimenteur", {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(3)); }, nullptr},
        {"with portrait, hovered", "Lou Vif-Argent\nBonimenteur", {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(3)); }, hover},
        {"portrait, long name", "Baptiste Lemoine — Acteur de second rôle", {360, 110},
         [](widgets::ZigButton& b) { b.set_portrait(model::look_of(11)); }, nullptr},
        {"portrait, disabled", "Sœur Agnès", {360, 110},
         [](widgets::ZigButton& b) {
             b.set_portrait(model::look_of(1));
             b.set_disabled(true);
         },
         nullptr},
        {"with banner", "LE PROCÈS DES ONDES", {360, 110},
         [banner](widgets::ZigButton& b) { b.banner = banner; }, nullptr},
        {"with banner, hovered", "LE PROCÈS DES ONDES", {360, 110},
         [banner](widgets::ZigButton& b) { b.banner = banner; }, hover},
    };
    return cells;
}

std::shared_ptr<const ui::Image> render_button(draw::Resources& drawing, const ButtonCell& cell) {
    // Every cell the same size, so the sheet reads as a grid.
    Scene scene(drawing, Vec2(360, 110) + Vec2(2 * PAD, 2 * PAD));
    auto made = std::make_unique<widgets::ZigButton>(cell.text);
    made->art = &drawing.art();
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
        std::cerr << "widget_sheets: \"" << cell.caption << "\" needs " << need.x << " x " << need.y
                  << ", has " << cell.size.x << " x " << cell.size.y << "\n";
    }
    return scene.picture();
}

Result<void> write_buttons(draw::Resources& drawing, const std::filesystem::path& out) {
    const std::vector<ButtonCell> cells = button_cells();
    const int columns = 4;
    const double caption_h = 26.0;
    const double cell_w = 360 + 2 * PAD, cell_h = 110 + 2 * PAD + caption_h;
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    ui::CairoCanvas sheet(static_cast<int>(columns * cell_w), static_cast<int>(rows * cell_h));
    sheet.clear(Color::from_hex(0x0c0a12));
    const ui::TextStyle caption{drawing.fonts().mono(), 14.0};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Vec2 at{(i % columns) * cell_w, (i / columns) * cell_h};
        sheet.draw_string(cells[i].caption, caption, at + Vec2(PAD, 18), ui::TextPaint{});
        const auto picture = render_button(drawing, cells[i]);
        sheet.draw_image(*picture, Rect(at + Vec2(0, caption_h), Vec2(picture->width(), picture->height())),
                         std::nullopt, Color{1, 1, 1, 1}, ui::Filter::nearest);
    }
    return sheet.write_png((out / "zig_buttons.png").string());
}

Result<void> write_panel(draw::Resources& drawing, const std::filesystem::path& out) {
    Scene scene(drawing, {720, 480});
    auto panel = std::make_unique<widgets::ZigPanel>();
    panel->set_rect(Rect(40, 30, 600, 400));
    auto& list = panel->add<ui::VBoxContainer>();
    auto& title = list.add<ui::Label>("LE PROCÈS DE LA LUNE");
    title.set_font(drawing.fonts().title());
    title.set_font_size(40);
    title.set_font_color(draw::YELLOW);
    auto& line = list.add<ui::Label>("Manche 3 sur 8 · le procureur affirme :");
    line.set_font_size(22);
    line.set_font_color(draw::CYAN);
    auto& button = list.add<widgets::ZigButton>("1 · Une pièce qui contredit l'affirmation");
    button.art = &drawing.art();
    button.set_custom_minimum_size({0, 74});
    scene.tree.root().add_child(std::move(panel));
    scene.settle(0.1);
    const auto picture = scene.picture();
    ui::CairoCanvas sheet(picture->width(), picture->height());
    sheet.draw_image(*picture, Rect(0, 0, picture->width(), picture->height()));
    return sheet.write_png((out / "zig_panel.png").string());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "widget_sheets";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    draw::Resources drawing(DOLVERE_RESOURCE_DIR);
    drawing.art().set_illustrated(drawing.art().available());

    int failures = 0;
    for (const auto& [name, result] : {std::pair{"zig_buttons.png", write_buttons(drawing, out)},
                                       std::pair{"zig_panel.png", write_panel(drawing, out)}}) {
        if (!result.ok()) {
            std::cerr << "widget_sheets: " << name << ": " << result.error() << "\n";
            ++failures;
        } else {
            std::cout << (out / name).string() << "\n";
        }
    }
    return failures == 0 && overflowing_cells == 0 ? 0 : 1;
}
