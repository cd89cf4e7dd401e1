#pragma once

#include <vector>

#include "game/model/content.h"
#include "platform/input_event.h"
#include "platform/services.h"

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::sound {
class GameSound;
}

namespace dolvere::ui {
class Label;
class SceneTree;
}  // namespace dolvere::ui

namespace dolvere::widgets {
class ZigButton;
}

namespace dolvere::draw {
class Resources;
}

namespace dolvere::screens {

// The first screen, until the courtroom and its controller take over: the
// game's content panel with the four loaded cases as answers (pointer, touch,
// Tab and arrows, Enter, or the keys 1 to 4), a scrolling list and a way out.
// The game's sound starts with it: the music loops, a choice beeps.
class StartScreen {
public:
    StartScreen(ui::SceneTree& tree, const model::Content& content, draw::Resources& drawing,
                platform::Services& services, audio::Mixer& mixer);

    // The line under the title, which answers every choice.
    const ui::Label& status() const { return *_status; }
    sound::GameSound& sound() { return *_sound; }

private:
    void build();
    void chose(std::size_t story);
    bool unhandled(const platform::InputEvent& event);

    ui::SceneTree& _tree;
    const model::Content& _content;
    draw::Resources& _drawing;
    platform::Services& _services;
    ui::Label* _status = nullptr;
    sound::GameSound* _sound = nullptr;
    std::vector<widgets::ZigButton*> _cases;
};

}  // namespace dolvere::screens
