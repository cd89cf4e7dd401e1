#include "ui/text/text_layout.h"

#include <algorithm>
#include <mutex>
#include <string>

#include <hb.h>
#include <linebreak.h>
#include <utf8proc.h>

#include "core/utf8.h"
#include "ui/text/font_file.h"
#include "ui/text/text_handles.h"

namespace dolvere::ui {

namespace {

// One glyph as shaped, before lines exist.
struct ShapedGlyph {
    const Font* font = nullptr;
    std::uint32_t glyph = 0;
    int cluster = 0;  // code point index
    double advance = 0.0;
    Vec2 offset;  // y up, as HarfBuzz gives it
};

bool is_line_separator(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0b || c == 0x0c || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x205f ||
           is_line_separator(c);
}

// Marks, joiners and variation selectors belong with the character before
// them: taken from another face they would show as boxes or float alone.
bool attaches_to_previous(char32_t c) {
    if (c == 0x200c || c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xe0100 && c <= 0xe01ef)) {
        return true;
    }
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

// Pass 1: the face of each character. Spaces and separators keep the face of
// what precedes them (when it has them) so runs are not split around every
// space.
std::vector<const Font*> pick_faces(const std::vector<char32_t>& text, const Font& primary) {
    const std::vector<const Font*> chain = primary.chain();
    std::vector<const Font*> faces(text.size(), &primary);
    const Font* previous = &primary;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (is_line_separator(c) || (is_space(c) && previous->has_glyph(c)) ||
            (i > 0 && attaches_to_previous(c) && (previous->has_glyph(c) || !primary.has_glyph(c)))) {
            faces[i] = previous;
            continue;
        }
        const Font* chosen = &primary;
        for (const Font* candidate : chain) {
            if (candidate->has_glyph(c)) {
                chosen = candidate;
                break;
            }
        }
        faces[i] = chosen;
        previous = chosen;
    }
    return faces;
}

// Pass 2: shape each run of one face between separators. Clusters are code
// point indices into the whole text, so glyphs map back to characters.
std::vector<ShapedGlyph> shape(const std::vector<char32_t>& text, const std::vector<const Font*>& faces, double size) {
    std::vector<ShapedGlyph> out;
    out.reserve(text.size());
    const auto* data = reinterpret_cast<const std::uint32_t*>(text.data());
    const int length = static_cast<int>(text.size());
    int start = 0;
    while (start < length) {
        if (is_line_separator(text[start])) {
            ++start;
            continue;
        }
        int end = start + 1;
        while (end < length && faces[end] == faces[start] && !is_line_separator(text[end])) {
            ++end;
        }
        const Font* font = faces[start];
        FontFile& file = font->file();
        // Each run is shaped in the buffer of the engine that opened its face.
        hb_buffer_t* buffer = file.engine().handles().shaping.get();
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, data, length, static_cast<unsigned>(start), end - start);
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_guess_segment_properties(buffer);
        // Lines are placed in character order; right-to-left scripts are not
        // part of the game's texts.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(file.shaper(), buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const double k = size / file.units_per_em();
        for (unsigned g = 0; g < count; ++g) {
            out.push_back(ShapedGlyph{font, infos[g].codepoint, static_cast<int>(infos[g].cluster),
                                      positions[g].x_advance * k,
                                      Vec2(positions[g].x_offset * k, positions[g].y_offset * k)});
        }
        start = end;
    }
    return out;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool is_space_or_end(const std::vector<char32_t>& text, std::size_t i) {
    return i >= text.size() || text[i] == U' ' || is_line_separator(text[i]);
}

// The word of text that starts at i, up to the next space or line end.
std::u32string word_at(const std::vector<char32_t>& text, std::size_t i) {
    std::u32string word;
    while (!is_space_or_end(text, i)) word.push_back(text[i++]);
    return word;
}

// The word of text that ends just before `end`.
std::u32string word_before(const std::vector<char32_t>& text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && !is_space_or_end(text, start - 1)) --start;
    return std::u32string(text.begin() + static_cast<std::ptrdiff_t>(start),
                          text.begin() + static_cast<std::ptrdiff_t>(end));
}

// The units the game's texts write after a number. The word may carry the
// punctuation that ends its sentence ("crédit." "%).").
bool is_unit(std::u32string word) {
    while (!word.empty() && (word.back() == U'.' || word.back() == U',' || word.back() == U')' || word.back() == U'…'))
        word.pop_back();
    static const std::u32string UNITS[] = {U"crédit", U"crédits", U"%",      U"€",       U"°",        U"ans",
                                           U"an",     U"euros",   U"km",     U"m",       U"cm",       U"mm",
                                           U"kg",     U"g",       U"s",      U"h",       U"min",      U"mètres",
                                           U"points", U"jours",   U"heures", U"minutes", U"secondes", U"fois"};
    return std::find(std::begin(UNITS), std::end(UNITS), word) != std::end(UNITS);
}

// "n° 8", "N° 12": the sign and its number go together.
bool is_number_sign(const std::u32string& word) { return word == U"n°" || word == U"N°" || word == U"nº"; }

// A number that ends its text or its sentence ("Tu pars de 50."): left
// alone at the start of a line it reads as a stray figure.
bool is_closing_number(const std::vector<char32_t>& text, std::size_t i) {
    if (i >= text.size() || !is_digit(text[i])) return false;
    while (i < text.size() && (is_digit(text[i]) || text[i] == U',')) ++i;
    if (is_space_or_end(text, i)) return i >= text.size() || is_line_separator(text[i]);
    return (text[i] == U'.' || text[i] == U'…') && is_space_or_end(text, i + 1);
}

// French is typed with plain spaces where print wants non-breaking ones:
// before » ! ? : ; and after «, between the groups of a number such as
// "17 500", between a number and its unit ("6 crédit", "70 %"), after "n°",
// and before a number that closes its sentence. A line must not break at
// those spaces, so the break after each such run of spaces is taken away;
// the text itself is left as typed.
void keep_french_spaces(const std::vector<char32_t>& text, std::vector<char>& breaks) {
    const std::size_t n = text.size();
    // The line breaker may part "n" from its "°".
    for (std::size_t j = 1; j < n; ++j) {
        if ((text[j] == U'°' || text[j] == U'º') && (text[j - 1] == U'n' || text[j - 1] == U'N') &&
            breaks[j - 1] == LINEBREAK_ALLOWBREAK)
            breaks[j - 1] = LINEBREAK_NOBREAK;
    }
    std::size_t i = 0;
    while (i < n) {
        if (text[i] != U' ') {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < n && text[i] == U' ') ++i;
        if (first == 0 || i == n) continue;
        const char32_t before = text[first - 1], after = text[i];
        const bool glued = after == U'»' || after == U'!' || after == U'?' || after == U':' || after == U';' ||
                           before == U'«' || (is_digit(before) && is_digit(after)) ||
                           (is_digit(before) && is_unit(word_at(text, i))) ||
                           (is_digit(after) && is_number_sign(word_before(text, first))) || is_closing_number(text, i);
        if (!glued) continue;
        for (std::size_t j = first; j < i; ++j) {
            if (breaks[j] == LINEBREAK_ALLOWBREAK) breaks[j] = LINEBREAK_NOBREAK;
        }
    }
}

struct LineRange {
    int start = 0;
    int end = 0;  // exclusive
};

// Pass 3: greedy line filling. A line ends at a mandatory break, or, when the
// next character would overflow max_width, at the last break opportunity;
// only a word that alone overflows is cut inside, at a cluster boundary.
std::vector<LineRange> break_lines(const std::vector<char32_t>& text, const std::vector<double>& advances,
                                   const std::vector<bool>& cluster_start, double max_width, int max_lines,
                                   bool& truncated) {
    static std::once_flag init;
    std::call_once(init, [] { init_linebreak(); });
    const int n = static_cast<int>(text.size());
    std::vector<char> breaks(text.size());
    if (n > 0) {
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "fr", breaks.data());
        keep_french_spaces(text, breaks);
    }
    std::vector<LineRange> lines;
    auto room = [&] { return max_lines <= 0 || static_cast<int>(lines.size()) < max_lines; };
    int pos = 0;
    while (pos < n && room()) {
        double x = 0.0;
        int last_opportunity = -1;
        int end = n;
        for (int j = pos; j < n; ++j) {
            if (breaks[j] == LINEBREAK_MUSTBREAK && j < n - 1) {
                end = j + 1;
                break;
            }
            x += advances[j];
            if (max_width > 0.0 && !is_space(text[j]) && x > max_width && j > pos) {
                if (last_opportunity > pos) {
                    end = last_opportunity;
                } else {
                    end = j;
                    while (end > pos + 1 && !cluster_start[end]) {
                        --end;
                    }
                }
                break;
            }
            if (breaks[j] == LINEBREAK_ALLOWBREAK) {
                last_opportunity = j + 1;
            }
        }
        lines.push_back({pos, end});
        pos = end;
    }
    truncated = pos < n;
    // A text ending in a line break ends with an empty line.
    if (!truncated && n > 0 && is_line_separator(text[n - 1]) && room()) {
        lines.push_back({n, n});
    }
    if (lines.empty()) {
        lines.push_back({0, 0});
    }
    return lines;
}

}  // namespace

TextLayout layout_text(std::string_view utf8, const TextStyle& style, double max_width, Align align, int max_lines) {
    TextLayout layout;
    const double size = std::max(0.0, style.size);
    layout.font_size = size;
    if (!style.font) {
        layout.lines.emplace_back();
        return layout;
    }
    const FontFile& primary = style.font->file();
    layout.ascent = primary.ascent() * size;
    layout.descent = primary.descent() * size;
    layout.line_height = primary.line_height() * size;

    const std::vector<char32_t> text = utf8::decode(utf8);
    layout.character_count = static_cast<int>(text.size());
    const std::vector<const Font*> faces = pick_faces(text, *style.font);
    const std::vector<ShapedGlyph> shaped = shape(text, faces, size);

    std::vector<double> advances(text.size(), 0.0);
    std::vector<bool> cluster_start(text.size() + 1, false);
    cluster_start[text.size()] = true;
    for (const ShapedGlyph& g : shaped) {
        advances[static_cast<std::size_t>(g.cluster)] += g.advance;
        cluster_start[static_cast<std::size_t>(g.cluster)] = true;
    }
    const std::vector<LineRange> ranges =
        break_lines(text, advances, cluster_start, max_width, max_lines, layout.truncated);

    // Pass 4: place the glyphs of each line and align it in the box.
    const double gap = std::max(0.0, layout.line_height - layout.ascent - layout.descent);
    std::size_t next = 0;  // shaped glyphs are in character order (left to right text)
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        const LineRange& range = ranges[index];
        TextLine line;
        line.first_character = range.start;
        line.character_count = range.end - range.start;
        line.baseline = static_cast<double>(index) * layout.line_height + gap / 2 + layout.ascent;
        double pen = 0.0;
        while (next < shaped.size() && shaped[next].cluster < range.start) {
            ++next;
        }
        for (; next < shaped.size() && shaped[next].cluster < range.end; ++next) {
            const ShapedGlyph& g = shaped[next];
            line.glyphs.push_back(
                PositionedGlyph{g.font, g.glyph, Vec2(pen + g.offset.x, line.baseline - g.offset.y), g.cluster});
            pen += g.advance;
            if (!is_space(text[static_cast<std::size_t>(g.cluster)])) {
                line.width = pen;
            }
        }
        layout.size.x = std::max(layout.size.x, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.size.y = static_cast<double>(layout.lines.size()) * layout.line_height;
    layout.box_width = max_width > 0.0 ? max_width : layout.size.x;
    const double k = align == Align::left ? 0.0 : (align == Align::center ? 0.5 : 1.0);
    for (TextLine& line : layout.lines) {
        line.x = (layout.box_width - line.width) * k;
        for (PositionedGlyph& g : line.glyphs) {
            g.position.x += line.x;
        }
    }

    // Every face of the chain stays alive as long as the layout, so the
    // glyphs' face pointers do too.
    auto keep = [&layout](const std::shared_ptr<Font>& font, auto& self) -> void {
        for (const auto& kept : layout.faces) {
            if (kept == font) {
                return;
            }
        }
        layout.faces.push_back(font);
        for (const auto& fallback : font->fallbacks()) {
            self(fallback, self);
        }
    };
    keep(style.font, keep);
    return layout;
}

Vec2 measure_text(std::string_view utf8, const TextStyle& style) { return layout_text(utf8, style).size; }

double text_width(std::string_view utf8, const TextStyle& style) { return layout_text(utf8, style).size.x; }

}  // namespace dolvere::ui
