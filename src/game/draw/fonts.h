#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ui/text/font.h"

namespace dolvere::ui {
class TextEngine;
}

namespace dolvere::draw {

// The game's three faces, each loaded once per set of resources and shared
// by everything that draws text. A character a face lacks comes from the
// symbols face. Should one of the shipped files fail to load, title(),
// body() and mono() answer with another of the faces that did, so text still
// shows.
class Fonts {
public:
    // How far the title face's outlines drop per unit to the right.
    static constexpr double TITLE_SHEAR = 0.22;

    static constexpr const char* TITLE_FILE = "assets/fonts/anton.ttf";
    static constexpr const char* BODY_FILE = "assets/fonts/barlow_condensed_bold.ttf";
    static constexpr const char* MONO_FILE = "assets/fonts/plex_mono_bold.ttf";
    static constexpr const char* SYMBOLS_FILE = "assets/fonts/symbols_fallback.ttf";
    // Every font file the game ships, for what checks that they are there.
    static constexpr std::array<const char*, 4> FILES{TITLE_FILE, BODY_FILE, MONO_FILE, SYMBOLS_FILE};

    // Faces from the font files under `resource_dir` (the game's read-only
    // resource folder, the one holding assets/fonts), opened by `engine`.
    Fonts(std::filesystem::path resource_dir, std::shared_ptr<ui::TextEngine> engine);

    const std::filesystem::path& resource_dir() const { return _resource_dir; }

    // Anton with every glyph sheared about its own origin, (x, y) -> (x, y -
    // 0.22 x) with y up; advances and measured widths are the plain face's.
    std::shared_ptr<ui::Font> title();
    // Barlow Condensed bold: the default face of labels and buttons.
    std::shared_ptr<ui::Font> body();
    // IBM Plex Mono bold: numbers and counters.
    std::shared_ptr<ui::Font> mono();
    // Noto Sans Symbols 2, the fallback of the three others; it has none itself.
    std::shared_ptr<ui::Font> symbols();

    // The face of a font file, from the cache or loaded and cached under its
    // path; every face but the symbols face falls back to the symbols face.
    // A file that cannot be loaded is logged once and gives null, remembered
    // so storage is not asked again.
    std::shared_ptr<ui::Font> face(const std::string& path);

    // How many faces have been read from storage (each file at most once).
    int load_count() const { return _loads; }

private:
    std::string resource_path(const char* relative) const;
    std::shared_ptr<ui::Font> or_any_face(std::shared_ptr<ui::Font> face);

    std::filesystem::path _resource_dir;
    std::shared_ptr<ui::TextEngine> _engine;
    // Key: a file path for a plain face, "title" for the sheared face. A null
    // value remembers a file that did not load.
    std::map<std::string, std::shared_ptr<ui::Font>> _faces;
    int _loads = 0;
};

}  // namespace dolvere::draw
