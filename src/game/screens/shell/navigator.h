#pragma once

#include <functional>
#include <string>

#include "core/geometry.h"
#include "game/screens/shell/screen.h"

namespace dolvere::ui {
class Control;
}

namespace dolvere::widgets {
class ZigButton;
}

namespace dolvere::platform {
struct InputEvent;
}

namespace dolvere::screens {

// Where the player stands and how they move: the screen shown, the phase
// guard (which decision the screen takes, once), the continuation token of
// the timed transitions, the pause over a screen and back to it, the cancel
// action, and the menu button that opens the pause.
class Navigator {
public:
    Navigator(ui::Control& root, WidgetFactory& widgets, platform::Services& services);

    // The context the screens are built with; set once at start-up.
    void attach(ScreenContext& ctx) { _ctx = &ctx; }
    void build_menu_button();
    widgets::ZigButton& menu_button() const { return *_menu_btn; }

    // Builds `screen` in place of the current one. A trial screen then
    // takes its decision, and stores its checkpoint.
    void show(ScreenPtr screen);
    template <typename S, typename... Args>
    void go(Args&&... args) {
        show(std::make_shared<S>(std::forward<Args>(args)...));
    }
    // The screen shown (or whose transition runs), and its id.
    const ScreenPtr& current() const { return _current; }
    ScreenId screen() const;
    // The backdrop of the screen before the current one: the pause shows over it.
    const std::string& previous_backdrop() const { return _previous_backdrop; }

    // The phase guard: true once for a decision of the screen `expected`
    // while it shows; the screen takes no other decision until the next one.
    bool take_decision(ScreenId expected);
    // The trial screen whose decision is awaited; none during a transition.
    ScreenId accepting() const { return _accepting; }

    // A new transition: the token grows, the back action goes, the panel hides.
    int begin_transition();
    int token() const { return _token; }
    // Runs cb after `seconds` of game time if `token` is still current.
    void after(double seconds, int token, std::function<void()> cb);
    // The end of a transition: the panel shows again.
    void end_transition();

    // The pause over the current screen; nothing when it cannot be paused.
    void pause();
    // The cancel action: back, else the pause; false when neither applies.
    bool cancel();
    // The system back request: cancel, else quit from the title screen.
    void back_requested();
    // Ends the game, as closing its window does.
    void quit();
    // The keys 1 to 4 (`index` 0 to 3) for the screen whose decision is awaited.
    bool choose(int index);
    // The pause menu comes with the game's menus; until one is installed the
    // menu button stays hidden and the cancel action has nothing to open.
    std::function<void()> pause_screen;

    void sync_menu_button();
    Vec2 safe_inset() const;

private:
    ui::Control* _root;
    WidgetFactory* _widgets;
    platform::Services* _services;
    ScreenContext* _ctx = nullptr;
    widgets::ZigButton* _menu_btn = nullptr;
    ScreenPtr _current;
    std::string _previous_backdrop;
    ScreenId _accepting = ScreenId::none;
    bool _in_transition = false;
    int _token = 0;
};

}  // namespace dolvere::screens
