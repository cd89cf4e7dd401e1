#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "ui/text/font.h"

namespace dolvere::ui {

struct TextStyle {
    std::shared_ptr<Font> font;
    double size = 16.0;  // view units (the pixel size at scale 1)
};

enum class Align { left, center, right };

struct PositionedGlyph {
    const Font* font = nullptr;  // kept alive by TextLayout::faces
    std::uint32_t glyph = 0;     // glyph index in the font's file
    Vec2 position;               // pen position on the baseline, from the layout's top-left
    int character = 0;           // index (in code points) of the character it belongs to
};

struct TextLine {
    std::vector<PositionedGlyph> glyphs;
    double x = 0.0;         // left end, after alignment
    double width = 0.0;     // without trailing spaces
    double baseline = 0.0;  // y of the baseline from the layout's top
    int first_character = 0;
    int character_count = 0;  // including the spaces and break that end the line
};

// Lines of positioned glyphs in view units, independent of any canvas scale.
struct TextLayout {
    std::vector<TextLine> lines;  // at least one line
    Vec2 size;                    // widest line x line count * line height
    // The width alignment worked in: max_width when wrapping, else size.x.
    double box_width = 0.0;
    double ascent = 0.0;   // of the style's face, above the baseline
    double descent = 0.0;  // below the baseline, positive
    double line_height = 0.0;
    double font_size = 0.0;
    int character_count = 0;                         // code points in the whole text
    bool truncated = false;                          // lines were dropped by max_lines
    std::vector<std::shared_ptr<const Font>> faces;  // every face a glyph points at
};

// Shapes, wraps and aligns a UTF-8 text. A character the style's face lacks
// comes from the first face of its fallback chain that has it. Lines break at
// "\n" and, when max_width > 0, at Unicode line-break opportunities; a word is
// broken inside only when it alone is wider than max_width. max_lines <= 0
// keeps every line. French typography holds without non-breaking spaces in
// the text: a plain space before » ! ? : ; after « or between two digits
// never ends a line.
TextLayout layout_text(std::string_view utf8, const TextStyle& style, double max_width = 0.0, Align align = Align::left,
                       int max_lines = 0);

// Size of the text laid out without wrapping.
Vec2 measure_text(std::string_view utf8, const TextStyle& style);
// Advance width of one line of text (no wrapping; lines split at "\n" give the widest).
double text_width(std::string_view utf8, const TextStyle& style);

}  // namespace dolvere::ui
