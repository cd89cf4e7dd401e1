#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/result.h"
#include "game/screens/headless_game.h"

namespace tour {

// One playthrough at one window size: the game on the headless platform and
// the folder its pictures go to, named "<width>x<height>_<step>_<what>.png"
// ("<width>x<height>_large_..." with large text).
class Tour {
public:
    // What sets a tour apart from the full one at normal text size.
    struct Variant {
        bool large_text = false;  // "TAILLE DU TEXTE : GRANDE"
        bool trial_only = false;  // from the title to the first two rounds' results
    };

    static dolvere::Result<std::unique_ptr<Tour>> create(int width, int height, std::filesystem::path out,
                                                         Variant variant);

    // Plays the scripted trial; the first failure stops it.
    dolvere::Result<void> play();
    int pictures() const { return _step; }

private:
    Tour(int width, int height, std::filesystem::path out, Variant variant);

    // Long enough for the buttons to come in, the stamps to slam down and
    // the bands to finish typing.
    static constexpr double SETTLE_SECONDS = 1.8;

    // The next screen, once its transition is over and its widgets settled.
    dolvere::Result<void> screen(const std::string& what, double settle = SETTLE_SECONDS);
    // The title screen, which has no panel to wait for.
    dolvere::Result<void> title(const std::string& what);
    dolvere::Result<void> menus();
    // The next overlay, `peak` seconds after its transition took the token.
    dolvere::Result<void> overlay(const std::string& what, double peak);
    dolvere::Result<void> write(const std::string& what);
    dolvere::Result<void> press(int digit);
    dolvere::Result<void> click(const std::string& prefix);
    dolvere::Result<void> answer_round(int key, const std::string& what);
    int refuting_key();
    int weak_key();

    int _width;
    int _height;
    Variant _variant;
    std::filesystem::path _out;
    int _step = 0;
    int _seen_token = 0;
    std::unique_ptr<dolvere::screens::HeadlessGame> _headless;
    dolvere::platform::HeadlessPlatform* _host = nullptr;
    dolvere::screens::GameController* _game = nullptr;
};

}  // namespace tour
