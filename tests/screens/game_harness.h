#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/screens/board/board_screens.h"
#include "game/screens/cross/cross_screens.h"
#include "game/screens/headless_game.h"
#include "game/screens/practice/practice_screens.h"
#include "game/screens/round/round_screens.h"
#include "game/screens/shell/navigator.h"
#include "game/screens/shell/widget_factory.h"
#include "game/screens/title/title_screens.h"
#include "game/screens/trial/transitions.h"
#include "game/screens/trial/trial_director.h"
#include "game/screens/verdict/verdict_screens.h"

namespace dolvere::widgets {
class Stamp;
class ZigButton;
}  // namespace dolvere::widgets

namespace harness {

// The shipped game on a headless window, played as a player would: keys,
// clicks and the clock, reading what the screen shows and what the save holds.
class Game {
public:
    struct Options {
        // The 1280 x 720 view painted at half scale: the same layout, a
        // quarter of the pixels to paint every frame.
        int width = 640;
        int height = 360;
        // Written to save.json before the game starts.
        nlohmann::json save = nlohmann::json::object();
        // Written as is instead, when not empty: a damaged save.
        std::string raw_save;
        bool handheld = false;
        dolvere::platform::SafeArea safe_area;
        // The local date the game sees; none: the system's.
        std::optional<std::chrono::year_month_day> today;
        // Most tests begin on the case board; these begin where the player
        // does, on the title screen.
        bool at_title = false;
        // The save's file operations; none: the real ones.
        dolvere::model::FileOps* file_ops = nullptr;
    };

    Game();
    explicit Game(const Options& options);
    ~Game();

    dolvere::screens::GameController& game() { return _game->game(); }
    dolvere::platform::HeadlessPlatform& host() { return _game->host(); }
    dolvere::ui::SceneTree& tree() { return _game->tree(); }
    const dolvere::model::Content& content() const { return _game->content(); }
    const dolvere::model::TrialState& state() { return game().trial().state; }

    // Frames of real time.
    void run(double seconds);
    // Runs until the panel shows again (a transition is over), at most `limit` seconds.
    void settle(double limit = 8.0);

    // A top-row digit by its physical key (what a French layout needs), or
    // a keypad digit by the key it produces.
    void press_digit(int digit, dolvere::platform::Modifiers modifiers = {}, bool repeat = false);
    void press_keypad(int digit);
    void press_cancel();
    void back_request();
    void inject_digit(int digit);
    // The event the platform makes of a top-row digit key.
    static dolvere::platform::InputEvent digit_key(int digit, dolvere::platform::Modifiers modifiers = {});

    // The texts of the labels, buttons, stamps and votes of the current
    // screen (the title layer's too, while it shows), in order.
    std::vector<std::string> texts();
    bool shows(const std::string& needle);
    // The current screen's stamp; null when it has none.
    const dolvere::widgets::Stamp* stamp();
    // The first button of the current screen whose text begins with `prefix`; null when none.
    dolvere::widgets::ZigButton* button(const std::string& prefix);
    // Clicks at the centre of that button (it must exist).
    void click(const std::string& prefix);
    void inject_click(const std::string& prefix);
    void click_at(dolvere::Vec2 at);
    // The beginning of case i's button text on the case board.
    static std::string case_button(int i);
    // The first case's button text.
    std::string first_case();

    bool save_file_error_free() { return game().save_file().save_error.ok(); }
    // The save file as it is on disk.
    nlohmann::json save_on_disk() const;

    // One decision by key, then its transition plays out.
    void answer(int key);
    // Plays the running trial on until `stop` is the screen shown, or to the
    // verdict: refutes every invention, bluffs the first true claim and
    // assumes the others, maintains every lie it can.
    void play_until(dolvere::screens::ScreenId stop);
    // One decision of that play, its transition played out; false when the
    // screen shown takes none.
    bool decide();

    // From the case board: a case, then an accused; the trial's face-off,
    // gavel and round card play out.
    void start(int case_index, int accused);

private:
    void build(const Options& options);
    std::vector<const dolvere::ui::Node*> screen_nodes();

    std::unique_ptr<dolvere::screens::HeadlessGame> _game;
};

// A piece that does not refute an invented claim (its index on screen).
int weak_piece(const dolvere::model::Content& content, const dolvere::model::Fact& f);

}  // namespace harness
