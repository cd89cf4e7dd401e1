#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ui/text/font.h"

namespace dolvere::draw {

// The game's three faces, each loaded once per run and shared by everything
// that draws text. A character a face lacks comes from the symbols face.
// Should one of the shipped files fail to load, title(), body() and mono()
// answer with another of the faces that did, so text still shows.
class Fonts {
public:
    Fonts() = delete;

    // How far the title face's outlines drop per unit to the right.
    static constexpr double TITLE_SHEAR = 0.22;

    static constexpr const char* TITLE_FILE = "assets/fonts/anton.ttf";
    static constexpr const char* BODY_FILE = "assets/fonts/barlow_condensed_bold.ttf";
    static constexpr const char* MONO_FILE = "assets/fonts/plex_mono_bold.ttf";
    static constexpr const char* SYMBOLS_FILE = "assets/fonts/symbols_fallback.ttf";

    // The game's read-only resource folder (the one holding assets/fonts).
    // Set once at start-up, before the first face is asked for.
    static void set_resource_dir(std::filesystem::path dir);
    static const std::filesystem::path& resource_dir();

    // Anton with every glyph sheared about its own origin, (x, y) -> (x, y -
    // 0.22 x) with y up; advances and measured widths are the plain face's.
    static std::shared_ptr<ui::Font> title();
    // Barlow Condensed bold: the default face of labels and buttons.
    static std::shared_ptr<ui::Font> body();
    // IBM Plex Mono bold: numbers and counters.
    static std::shared_ptr<ui::Font> mono();
    // Noto Sans Symbols 2, the fallback of the three others; it has none itself.
    static std::shared_ptr<ui::Font> symbols();

    // The face of a font file, from the cache or loaded and cached under its
    // path; every face but the symbols face falls back to the symbols face.
    // A file that cannot be loaded is reported once on standard error and
    // gives null, remembered so storage is not asked again.
    static std::shared_ptr<ui::Font> face(const std::string& path);

    // How many faces have been read from storage (each file at most once).
    static int load_count();
};

}  // namespace dolvere::draw
