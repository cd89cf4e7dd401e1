#include "game/draw/fonts.h"

#include <cstdio>
#include <map>

namespace dolvere::draw {
namespace {

struct FontCache {
    std::filesystem::path resource_dir;
    // Key: a file path for a plain face, "title" for the sheared face. A null
    // value remembers a file that did not load.
    std::map<std::string, std::shared_ptr<ui::Font>> faces;
    int loads = 0;
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

std::string resource_path(const char* relative) {
    return (cache().resource_dir / relative).string();
}

// A face that failed to load is replaced by the first of the others that
// loads, so text still shows; only with no font file at all is it null.
std::shared_ptr<ui::Font> or_any_face(std::shared_ptr<ui::Font> face) {
    if (face) return face;
    for (const char* file : {Fonts::BODY_FILE, Fonts::MONO_FILE, Fonts::TITLE_FILE}) {
        if (auto other = Fonts::face(resource_path(file))) return other;
    }
    return Fonts::symbols();
}

}  // namespace

void Fonts::set_resource_dir(std::filesystem::path dir) { cache().resource_dir = std::move(dir); }

const std::filesystem::path& Fonts::resource_dir() { return cache().resource_dir; }

std::shared_ptr<ui::Font> Fonts::face(const std::string& path) {
    auto& faces = cache().faces;
    if (auto it = faces.find(path); it != faces.end()) return it->second;

    ++cache().loads;
    auto loaded = ui::Font::load(path);
    if (!loaded.ok()) {
        std::fprintf(stderr, "Dolvere: cannot load the font %s: %s\n", path.c_str(),
                     loaded.error().c_str());
        faces.emplace(path, nullptr);
        return nullptr;
    }
    std::shared_ptr<ui::Font> font = loaded.value();
    const std::string symbols_path = resource_path(SYMBOLS_FILE);
    if (path != symbols_path) {
        if (auto fallback = face(symbols_path)) font->set_fallbacks({fallback});
    }
    faces.emplace(path, font);
    return font;
}

std::shared_ptr<ui::Font> Fonts::title() {
    auto& faces = cache().faces;
    if (auto it = faces.find("title"); it != faces.end()) return it->second;
    std::shared_ptr<ui::Font> plain = face(resource_path(TITLE_FILE));
    std::shared_ptr<ui::Font> sheared;
    if (plain) {
        // The outline transform works with y up: y' = y - 0.22 x.
        sheared = plain->with_transform(ui::GlyphTransform{1.0, 0.0, -TITLE_SHEAR, 1.0});
    } else {
        sheared = or_any_face(nullptr);
    }
    faces.emplace("title", sheared);
    return sheared;
}

std::shared_ptr<ui::Font> Fonts::body() { return or_any_face(face(resource_path(BODY_FILE))); }

std::shared_ptr<ui::Font> Fonts::mono() { return or_any_face(face(resource_path(MONO_FILE))); }

std::shared_ptr<ui::Font> Fonts::symbols() { return face(resource_path(SYMBOLS_FILE)); }

int Fonts::load_count() { return cache().loads; }

}  // namespace dolvere::draw
