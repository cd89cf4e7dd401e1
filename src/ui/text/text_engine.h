#pragma once

#include <memory>
#include <string>

#include "core/result.h"

namespace dolvere::ui {

class Font;
class GlyphCache;

// What drawing text needs once per game: the FreeType library that opens
// font files, the cache of the glyphs they rasterise, and the buffer
// HarfBuzz shapes in. Every face opened through an engine holds on to it, so
// the engine outlives each face, glyph and layout made with it, whatever
// order they are freed in. Two engines share nothing. Drawing thread only.
class TextEngine {
public:
    static std::shared_ptr<TextEngine> create();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // A face of the font file at `path`, with no fallbacks and no
    // transform; the error says why the file cannot be used.
    Result<std::shared_ptr<Font>> load_font(const std::string& path);

    GlyphCache& glyphs() { return *_glyphs; }

    // FreeType and HarfBuzz, for the text engine's own sources
    // (ui/text/text_handles.h).
    struct Handles;
    Handles& handles() { return *_handles; }

private:
    TextEngine();

    std::weak_ptr<TextEngine> _self;
    std::unique_ptr<Handles> _handles;  // before the cache: its stroker belongs to the library
    std::unique_ptr<GlyphCache> _glyphs;
};

}  // namespace dolvere::ui
