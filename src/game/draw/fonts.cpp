#include "game/draw/fonts.h"

#include "core/log.h"
#include "ui/text/text_engine.h"

namespace dolvere::draw {

Fonts::Fonts(std::filesystem::path resource_dir, std::shared_ptr<ui::TextEngine> engine)
    : _resource_dir(std::move(resource_dir)), _engine(std::move(engine)) {}

std::string Fonts::resource_path(const char* relative) const { return (_resource_dir / relative).string(); }

// A face that failed to load is replaced by the first of the others that
// loads, so text still shows; only with no font file at all is it null.
std::shared_ptr<ui::Font> Fonts::or_any_face(std::shared_ptr<ui::Font> face) {
    if (face) return face;
    for (const char* file : {BODY_FILE, MONO_FILE, TITLE_FILE}) {
        if (auto other = this->face(resource_path(file))) return other;
    }
    return symbols();
}

std::shared_ptr<ui::Font> Fonts::face(const std::string& path) {
    if (auto it = _faces.find(path); it != _faces.end()) return it->second;

    ++_loads;
    auto loaded = _engine->load_font(path);
    if (!loaded.ok()) {
        log_warning("cannot load the font " + path + ": " + loaded.error());
        _faces.emplace(path, nullptr);
        return nullptr;
    }
    std::shared_ptr<ui::Font> font = loaded.value();
    const std::string symbols_path = resource_path(SYMBOLS_FILE);
    if (path != symbols_path) {
        if (auto fallback = face(symbols_path)) font->set_fallbacks({fallback});
    }
    _faces.emplace(path, font);
    return font;
}

std::shared_ptr<ui::Font> Fonts::title() {
    if (auto it = _faces.find("title"); it != _faces.end()) return it->second;
    std::shared_ptr<ui::Font> plain = face(resource_path(TITLE_FILE));
    std::shared_ptr<ui::Font> sheared;
    if (plain) {
        // The outline transform works with y up: y' = y - 0.22 x.
        sheared = plain->with_transform(ui::GlyphTransform{1.0, 0.0, -TITLE_SHEAR, 1.0});
    } else {
        sheared = or_any_face(nullptr);
    }
    _faces.emplace("title", sheared);
    return sheared;
}

std::shared_ptr<ui::Font> Fonts::body() { return or_any_face(face(resource_path(BODY_FILE))); }

std::shared_ptr<ui::Font> Fonts::mono() { return or_any_face(face(resource_path(MONO_FILE))); }

std::shared_ptr<ui::Font> Fonts::symbols() { return face(resource_path(SYMBOLS_FILE)); }

}  // namespace dolvere::draw
