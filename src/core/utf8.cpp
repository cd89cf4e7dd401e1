/*
 * Converts between UTF-8 and code points, and changes case, on top of utf8proc. Decoding and
 * encoding replace what they cannot convert with U+FFFD instead of failing. Length and case
 * mapping go through decode(), so they treat damaged text the same way, while is_valid() walks the
 * bytes itself to report the damage.
 */
#include "core/utf8.h"

#include <utf8proc.h>

namespace dolvere::utf8 {

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // does not reallocate.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &cp);
        // An error code is negative and cannot advance the loop. Skipping exactly one byte
        // guarantees progress and lets decoding resume at the next valid sequence.
        if (used <= 0) {
            out.push_back(U'\uFFFD');
            used = 1;
        } else {
            out.push_back(static_cast<char32_t>(cp));
        }
        bytes += used;
        remaining -= used;
    }
    return out;
}

void append(std::string& out, char32_t code_point) {
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code_point), buffer);
    // Zero means the value is not encodable, for instance above 0x10FFFF.
    if (n <= 0) {
        n = utf8proc_encode_char(0xFFFD, buffer);
    }
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

std::string encode(const std::vector<char32_t>& code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t cp : code_points) append(out, cp);
    return out;
}

// Counts code points, not visible characters: an "e" followed by a combining acute accent counts
// as two.
std::size_t length(std::string_view text) { return decode(text).size(); }

namespace {

// utf8proc's simple mapping handles one code point; full mappings such as
// "ß" -> "SS" come from its decomposition with case folding turned off, so we
// special-case the few one-to-many upper-case mappings French text can meet.
std::string map_case(std::string_view text, bool upper) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : decode(text)) {
        // Must come before the simple mapping, which can only return one code point: "Straße"
        // becomes "STRASSE", one code point longer.
        if (upper && cp == U'ß') {
            out += "SS";
            continue;
        }
        const auto mapped = upper ? utf8proc_toupper(static_cast<utf8proc_int32_t>(cp))
                                  : utf8proc_tolower(static_cast<utf8proc_int32_t>(cp));
        append(out, static_cast<char32_t>(mapped));
    }
    return out;
}

}  // namespace

std::string to_upper(std::string_view text) { return map_case(text, true); }
std::string to_lower(std::string_view text) { return map_case(text, false); }

bool is_valid(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &cp);
        if (used <= 0) return false;
        bytes += used;
        remaining -= used;
    }
    return true;
}

}  // namespace dolvere::utf8
