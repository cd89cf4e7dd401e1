#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dolvere::platform {

// The system's message boxes size themselves to their longest line: a
// start-up message is broken into lines of at most `columns` characters
// (code points), at spaces where it can, inside a long word (a path, a
// piece of JSON) where it must. Line breaks already in the text stay.
std::string wrap_for_dialog(std::string_view text, std::size_t columns = 72);

}  // namespace dolvere::platform
