#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dolvere::utf8 {

// Decodes UTF-8 into code points. Invalid bytes become U+FFFD, so text from
// anywhere can be shown without failing.
std::vector<char32_t> decode(std::string_view text);

// Encodes code points as UTF-8.
std::string encode(const std::vector<char32_t>& code_points);
void append(std::string& out, char32_t code_point);

// Number of code points in the text (invalid bytes count one each).
std::size_t length(std::string_view text);

// Unicode full upper-casing ("Sœur Agnès" -> "SŒUR AGNÈS", "ß" -> "SS").
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

// True when the bytes are valid UTF-8.
bool is_valid(std::string_view text);

}  // namespace dolvere::utf8
