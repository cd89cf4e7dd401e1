// DOLVERE ! — opens the platform, builds the first screen on the scene
// toolkit and runs the frame loop until the window closes.
#include <SDL.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "platform/sdl_platform.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"
#include "ui/text/font.h"

namespace {

using namespace dolvere;
using dolvere::platform::InputEvent;

constexpr Color PINK = Color::from_hex(0xff19d8);
constexpr Color YELLOW = Color::from_hex(0xfbea00);
constexpr Color CYAN = Color::from_hex(0x00e9f5);
constexpr Color VIOLET = Color::from_hex(0x40136d);
constexpr Color BLACK = Color::from_hex(0x08080e);
constexpr Color WHITE = Color::from_hex(0xf5f4f2);

struct Fonts {
    std::shared_ptr<ui::Font> title;
    std::shared_ptr<ui::Font> body;
};

Result<Fonts> load_fonts(const std::filesystem::path& resources) {
    const std::filesystem::path dir = resources / "assets" / "fonts";
    auto load = [&](const char* name) { return ui::Font::load((dir / name).string()); };
    auto symbols = load("symbols_fallback.ttf");
    if (!symbols) return make_error(symbols.error());
    auto title = load("anton.ttf");
    if (!title) return make_error(title.error());
    auto body = load("barlow_condensed_bold.ttf");
    if (!body) return make_error(body.error());
    title.value()->set_fallbacks({symbols.value()});
    body.value()->set_fallbacks({symbols.value()});
    return Fonts{title.value(), body.value()};
}

// A parallelogram leaning right, filling `size` less `lean` on each side.
std::array<Vec2, 4> leaning(Vec2 size, double lean) {
    return {Vec2(lean, 0), Vec2(size.x, 0), Vec2(size.x - lean, size.y), Vec2(0, size.y)};
}

// The first screen, until the game's own screens replace it: the title, four
// numbered answers (pointer, touch, focus with Tab or arrows, Enter, or the
// keys 1 to 4), a scrolling list, and a way out.
class StartScreen {
public:
    StartScreen(ui::SceneTree& tree, const Fonts& fonts, platform::Services& services)
        : _tree(tree), _fonts(fonts), _services(services) {
        _tree.theme().default_font = fonts.body;
        _tree.theme().default_font_size = 28.0;
        build();
        _tree.on_unhandled_input = [this](const InputEvent& e) { return unhandled(e); };
    }

private:
    void build() {
        ui::Node& root = _tree.root();
        auto& backdrop = root.add<ui::Control>();
        backdrop.set_anchors_full_rect();
        backdrop.mouse_filter = ui::MouseFilter::ignore;
        backdrop.on_draw = [&backdrop](ui::Canvas& canvas) {
            const Vec2 size = backdrop.size();
            canvas.fill_rect(Rect(Vec2(), size), BLACK);
            // A pink band leaning across the top, behind the title.
            const double top = 34.0, height = 150.0, lean = 60.0;
            const std::array<Vec2, 4> band{Vec2(size.x * 0.2 + lean, top), Vec2(size.x * 0.8 + lean, top),
                                           Vec2(size.x * 0.8, top + height), Vec2(size.x * 0.2, top + height)};
            canvas.fill_polygon(band, PINK);
        };

        ui::FullRectAnchor margins;
        margins.left = margins.right = 120.0;
        margins.top = 40.0;
        margins.bottom = 30.0;
        auto& column = root.add<ui::VBoxContainer>();
        column.set_anchors_full_rect(margins);
        column.set_separation(16.0);
        column.mouse_filter = ui::MouseFilter::ignore;

        auto& title = column.add<ui::Label>("DOLVERE !");
        title.set_font(_fonts.title);
        title.set_font_size(108.0);
        title.set_font_color(YELLOW);
        title.set_outline_color(BLACK);
        title.set_outline_size(8.0);
        title.set_alignment(ui::Align::center);
        title.mouse_filter = ui::MouseFilter::ignore;

        _status = &column.add<ui::Label>("Choisissez une réponse : touches 1 à 4, souris ou toucher.");
        _status->set_font_color(CYAN);
        _status->set_alignment(ui::Align::center);
        _status->set_autowrap(true);
        _status->mouse_filter = ui::MouseFilter::ignore;

        auto& scroll = column.add<ui::ScrollArea>();
        scroll.size_flags_vertical.expand = true;
        auto& list = scroll.add<ui::VBoxContainer>();
        list.set_separation(12.0);
        list.mouse_filter = ui::MouseFilter::pass;

        const char* answers[] = {"1 · PREMIÈRE RÉPONSE", "2 · DEUXIÈME RÉPONSE", "3 · TROISIÈME RÉPONSE",
                                 "4 · LA DÉCLARATION EST VRAIE"};
        for (int i = 0; i < 4; ++i) {
            ui::Button& b = add_button(list, answers[i], VIOLET.lightened(0.15));
            b.on_pressed = [this, i] { answered(i); };
            _answers[static_cast<std::size_t>(i)] = &b;
        }
        auto& help = list.add<ui::Label>(
            "Tab, Maj+Tab et les flèches déplacent le focus ; Entrée ou Espace valide. "
            "F11 ou Alt+Entrée : plein écran. Échap : retour.");
        help.set_autowrap(true);
        help.set_font_size(24.0);
        help.set_font_color(WHITE.darkened(0.2));
        help.mouse_filter = ui::MouseFilter::pass;
        ui::Button& copy = add_button(list, "COPIER LA VERSION", VIOLET);
        copy.on_pressed = [this] {
            _services.set_clipboard_text("DOLVERE ! " + _services.version());
            _status->set_text("Version " + _services.version() + " copiée.");
        };
        ui::Button& quit = add_button(list, "QUITTER", Color::from_hex(0xe83981));
        quit.on_pressed = [this] { _tree.quit(); };

        // The first answer takes the keyboard focus once the screen is laid out.
        ui::Button* first = _answers[0];
        _tree.call_deferred(*first, [first] { first->grab_focus(); });
    }

    ui::Button& add_button(ui::Node& parent, const std::string& text, Color base) {
        auto& b = parent.add<ui::Button>(text);
        b.focus_mode = ui::FocusMode::all;
        b.set_font_size(30.0);
        ui::Margins m;
        m.left = m.right = 34.0;
        m.top = m.bottom = 12.0;
        b.set_content_margins(m);
        b.set_font_color(ui::Button::State::normal, WHITE);
        b.set_font_color(ui::Button::State::hovered, WHITE);
        b.set_font_color(ui::Button::State::focused, BLACK);
        b.set_font_color(ui::Button::State::pressed, BLACK);
        b.set_font_color(ui::Button::State::hover_pressed, BLACK);
        // The plate is a child drawn behind the button's text.
        auto& plate = b.add<ui::Control>();
        plate.show_behind_parent = true;
        plate.mouse_filter = ui::MouseFilter::ignore;
        plate.set_anchors_full_rect();
        ui::Button* owner = &b;
        plate.on_draw = [owner, &plate, base](ui::Canvas& canvas) {
            // The plate follows the same state as the text colour, so the
            // text always reads on it.
            Color fill = base;
            switch (owner->state()) {
            case ui::Button::State::focused:
            case ui::Button::State::pressed:
            case ui::Button::State::hover_pressed: fill = YELLOW; break;
            case ui::Button::State::hovered: fill = base.lightened(0.2); break;
            default: break;
            }
            canvas.fill_polygon(leaning(plate.size(), 18.0), fill);
        };
        return b;
    }

    void answered(int index) {
        _status->set_text("Réponse " + std::to_string(index + 1) + " choisie.");
        _services.vibrate(30);
    }

    bool unhandled(const InputEvent& e) {
        if (e.type == InputEvent::Type::back_request) {
            _tree.quit();  // the first screen is the title: back leaves the game
            return true;
        }
        if (e.type != InputEvent::Type::key_down || e.repeat) return false;
        if (e.modifiers.ctrl || e.modifiers.alt || e.modifiers.gui) return false;
        // The top-row digits by their position (so a French layout works
        // without Shift), the keypad digits by the key they produce.
        int index = -1;
        if (e.scancode >= SDL_SCANCODE_1 && e.scancode <= SDL_SCANCODE_4) {
            index = e.scancode - SDL_SCANCODE_1;
        } else if (e.keycode >= platform::key::keypad_1 && e.keycode <= platform::key::keypad_4) {
            index = e.keycode - platform::key::keypad_1;
        }
        if (index < 0) return false;
        _answers[static_cast<std::size_t>(index)]->activate();
        return true;
    }

    ui::SceneTree& _tree;
    Fonts _fonts;
    platform::Services& _services;
    ui::Label* _status = nullptr;
    std::array<ui::Button*, 4> _answers{};
};

}  // namespace

int main() {
    auto created = platform::SdlPlatform::create();
    if (!created) {
        platform::report_startup_error(created.error());
        return 1;
    }
    platform::SdlPlatform& sdl = *created.value();
    auto fonts = load_fonts(sdl.resource_dir());
    if (!fonts) {
        platform::report_startup_error("the game's resources in " + sdl.resource_dir().string() +
                                       " are incomplete: " + fonts.error());
        return 1;
    }
    ui::SceneTree tree;
    StartScreen screen(tree, fonts.value(), sdl);
    sdl.run(tree);
    return 0;
}
