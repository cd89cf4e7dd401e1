#pragma once

#include <string>

namespace contact_sheets {

// One page of the eight eye sheets, each tinted in three colours the way the
// eyes close-up tints them, scaled by 3 with nearest sampling on the black band,
// the left eye as painted and the right one mirrored. Returns false when a
// sheet is missing or the page cannot be written.
bool write_eye_page(const std::string& eyes_folder, const std::string& out_path);

}  // namespace contact_sheets
