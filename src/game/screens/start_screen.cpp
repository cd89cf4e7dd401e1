/*
 * Puts up the opening screen: a backdrop, a panel with one button per loaded story, a status line,
 * and buttons to copy the version and to quit. The constructor sets the theme, adds the sound,
 * builds the widgets and only then takes the tree's unhandled input. A number key activates the
 * matching story button, so keys and pointer share one path through its callback to chose(), which
 * answers in the status line, by vibration and with a beep. The callbacks capture this object, so
 * it must not move or be destroyed while the tree can still call them.
 */
#include "game/screens/start_screen.h"

#include <array>

#include "core/utf8.h"
#include "game/draw/game_theme.h"
#include "game/draw/resources.h"
#include "game/draw/palette.h"
#include "game/model/settings.h"
#include "game/sound/game_sound.h"
#include "game/widgets/zig_button.h"
#include "game/widgets/zig_panel.h"
#include "ui/box_container.h"
#include "ui/label.h"
#include "ui/scene_tree.h"
#include "ui/scroll_area.h"

namespace dolvere::screens {

namespace {

using platform::InputEvent;

ui::Label& add_label(ui::Node& parent, const std::string& text, double size, Color color) {
    auto& label = parent.add<ui::Label>(text);
    label.set_font_size(size);
    label.set_font_color(color);
    label.set_outline_color(draw::PURE_BLACK);
    label.set_outline_size(4.0);
    label.set_autowrap(true);
    label.mouse_filter = ui::MouseFilter::pass;
    return label;
}

// The index sets only the delay before the button appears, 0.05 seconds a step: index 3 waits
// 0.15.
widgets::ZigButton& add_button(ui::Node& parent, draw::Resources& drawing, const std::string& text,
                               Color base, int index) {
    auto& button = parent.add<widgets::ZigButton>(text);
    button.base = base;
    button.art = &drawing.art();
    button.set_custom_minimum_size(Vec2(0.0, 46.0));
    button.appear_delay = 0.05 * index;
    return button;
}

// Joins the topics in story order with a dot between them; a story without facts gives an empty
// string.
std::string topics_of(const model::Story& story) {
    std::string topics;
    for (const model::Fact& fact : story.facts) {
        if (!topics.empty()) topics += " · ";
        topics += fact.topic;
    }
    return topics;
}

}  // namespace

// The references are kept, not copies, so the tree, content, drawing and services must outlive
// this screen.
StartScreen::StartScreen(ui::SceneTree& tree, const model::Content& content, draw::Resources& drawing,
                         platform::Services& services, audio::Mixer& mixer)
    : _tree(tree), _content(content), _drawing(drawing), _services(services) {
    draw::apply_game_theme(_tree.theme(), _drawing.fonts());
    // Sound comes up after the default face and before anything is drawn, at
    // the default levels until the settings are read from the save.
    _sound = &_tree.root().add<sound::GameSound>(mixer, services.resource_dir());
    const model::Settings levels;
    _sound->set_sfx_level(levels.sfx);
    _sound->set_music_level(levels.music);
    build();
    // Installed last, when the status line and the story buttons it relies on exist.
    _tree.on_unhandled_input = [this](const InputEvent& e) { return unhandled(e); };
}

void StartScreen::build() {
    ui::Node& root = _tree.root();
    auto& backdrop = root.add<ui::Control>();
    backdrop.set_anchors_full_rect();
    backdrop.mouse_filter = ui::MouseFilter::ignore;
    // The handler is stored in the control it refers to, so the captured reference lasts as long
    // as the handler. The size is read at each draw and follows the window.
    backdrop.on_draw = [&backdrop](ui::Canvas& canvas) {
        const Vec2 size = backdrop.size();
        canvas.fill_rect(Rect(Vec2(), size), draw::BLACK);
        // A violet band leaning across the room, where the stage will stand.
        const std::array<Vec2, 4> band{Vec2(size.x * 0.55, 0), Vec2(size.x, 0), Vec2(size.x, size.y * 0.7),
                                       Vec2(size.x * 0.3, size.y)};
        // In a 1000 by 600 view the corners are (550, 0), (1000, 0), (1000, 420) and (300, 600).
        canvas.fill_polygon(band, draw::VIOLET);
    };

    // The content panel sits where the game's screens will show.
    auto& panel = root.add<widgets::ZigPanel>();
    panel.set_anchors_full_rect({150.0, 100.0, 150.0, 24.0});
    auto& scroll = panel.add<ui::ScrollArea>();
    auto& list = scroll.add<ui::VBoxContainer>();
    list.set_separation(4.0);
    list.set_size_flags_horizontal({.expand = true});
    list.mouse_filter = ui::MouseFilter::pass;

    auto& title = add_label(list, "DOLVERE !", 52.0, draw::YELLOW);
    title.set_font(_drawing.fonts().title());
    // Kept because chose() and the copy button write their answers here; it must be set before
    // either can run.
    _status = &add_label(list, "Choisissez un procès : touches 1 à 4, souris ou toucher.", 22.0, draw::CYAN);

    const Color case_colour = Color::from_hex(0x5321a0);
    for (std::size_t i = 0; i < _content.stories.size(); ++i) {
        const std::string text = std::to_string(i + 1) + " · " + utf8::to_upper(_content.stories[i].title);
        auto& button = add_button(list, _drawing, text, case_colour, static_cast<int>(i));
        // The index is captured by value, as the loop variable is gone when the button is pressed.
        // Pushing in the same order keeps _cases[i] matched to story i, which the number keys
        // depend on.
        button.on_pressed = [this, i] { chose(i); };
        _cases.push_back(&button);
    }
    add_label(list,
              "Tab, Maj+Tab et les flèches déplacent le focus ; Entrée ou Espace valide. "
              "F11 ou Alt+Entrée : plein écran.",
              17.0, draw::WHITE);
    // This button and the next carry on the stagger after the stories: with four of them, 0.20 and
    // 0.25 seconds. Neither joins _cases, so no number key reaches them.
    auto& copy = add_button(list, _drawing, "COPIER LA VERSION", draw::VIOLET.lightened(0.15),
                            static_cast<int>(_cases.size()));
    copy.on_pressed = [this] {
        _services.set_clipboard_text("DOLVERE ! " + _services.version());
        _status->set_text("Version " + _services.version() + " copiée.");
    };
    auto& quit = add_button(list, _drawing, "QUITTER", Color::from_hex(0x34284a), static_cast<int>(_cases.size()) + 1);
    quit.on_pressed = [this] { _tree.quit(); };

    // Without stories there is no first button, and no focus is set.
    if (!_cases.empty()) {
        widgets::ZigButton* first = _cases.front();
        _tree.call_deferred(*first, [first] { first->grab_focus(); });
    }
}

// The index is not checked here; it must be a valid place in the stories, as the one captured in
// build() is.
void StartScreen::chose(std::size_t story) {
    const model::Story& s = _content.stories[story];
    _status->set_text(s.title + " : " + topics_of(s));
    _services.vibrate(30);
    _sound->beep(520.0, 0.3);
}

// Returns true only when the event was used.
bool StartScreen::unhandled(const InputEvent& e) {
    if (e.type == InputEvent::Type::back_request) {
        _tree.quit();  // the first screen is the title: back leaves the game
        return true;
    }
    // Repeats are refused, so holding a number key down chooses once.
    if (e.type != InputEvent::Type::key_down || e.repeat) return false;
    const int index = platform::choice_of(e.action);
    // Refuses an action that maps to no choice and a number beyond the loaded stories: with three
    // stories, index 3 is left unhandled.
    if (index < 0 || static_cast<std::size_t>(index) >= _cases.size()) return false;
    _cases[static_cast<std::size_t>(index)]->activate();
    return true;
}

}  // namespace dolvere::screens
