#include "platform/dialog_text.h"

#include <vector>

#include "core/utf8.h"

namespace dolvere::platform {

namespace {

// One paragraph (no line break in it), wrapped; runs of spaces between
// words become one.
void wrap_paragraph(const std::vector<char32_t>& text, std::size_t columns, std::vector<char32_t>& out) {
    std::vector<std::vector<char32_t>> words(1);
    for (const char32_t c : text) {
        if (c != U' ') {
            words.back().push_back(c);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    std::vector<char32_t> line;
    auto end_line = [&] {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back(U'\n');
        line.clear();
    };
    for (std::vector<char32_t>& word : words) {
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > columns) end_line();
        // A word longer than a line goes out in pieces of a whole line.
        while (line.empty() && word.size() > columns) {
            line.assign(word.begin(), word.begin() + static_cast<long>(columns));
            word.erase(word.begin(), word.begin() + static_cast<long>(columns));
            end_line();
        }
        if (!line.empty()) line.push_back(U' ');
        line.insert(line.end(), word.begin(), word.end());
    }
    end_line();
}

}  // namespace

std::string wrap_for_dialog(std::string_view text, std::size_t columns) {
    if (columns == 0) columns = 1;
    const std::vector<char32_t> all = utf8::decode(text);
    std::vector<char32_t> out;
    std::vector<char32_t> paragraph;
    for (std::size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != U'\n') {
            paragraph.push_back(all[i]);
            continue;
        }
        if (paragraph.empty()) {
            out.push_back(U'\n');
        } else {
            wrap_paragraph(paragraph, columns, out);
        }
        paragraph.clear();
    }
    // Every paragraph ended with a break; the text's own end has none.
    if (!out.empty()) out.pop_back();
    return utf8::encode(out);
}

}  // namespace dolvere::platform
