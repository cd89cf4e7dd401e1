#pragma once

#include <string>

namespace dolvere::draw {
class Fonts;
}

namespace contact_sheets {

// The twelve cast portraits and the prosecutor in the eight expressions,
// one page still (t = 1.0, as on the selection buttons) and one talking with
// the mouth open. Returns false when a page cannot be written.
bool write_portrait_pages(dolvere::draw::Fonts& fonts, const std::string& out_folder);

// The three faces and the symbols they borrow, to check the title's shear.
bool write_font_page(dolvere::draw::Fonts& fonts, const std::string& out_path);

}  // namespace contact_sheets
