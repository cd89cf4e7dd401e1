// Writes the contact sheets: pictures of the drawn characters, fonts and eye
// sheets to look at without running the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "eye_sheet_page.h"
#include "fonts_placed.h"
#include "game/draw/resources.h"
#include "portrait_pages.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contact_sheets OUT_FOLDER [RESOURCE_FOLDER]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path resources = argc == 3 ? argv[2] : DOLVERE_RESOURCE_DIR;
    // Checked before the output folder is made, so a run without fonts leaves nothing behind.
    if (!dolvere::tools::fonts_placed("contact_sheets", resources)) return 1;
    std::error_code ec;
    // The error is not examined here: if the folder cannot be made, writing the pages into it
    // fails and ends the run with 1.
    std::filesystem::create_directories(out, ec);
    dolvere::draw::Resources drawing(resources);

    bool ok = contact_sheets::write_portrait_pages(drawing.fonts(), out.string());
    // The call stands before `&& ok` so that it runs even after an earlier page failed, and one
    // run attempts every kind of page.
    ok = contact_sheets::write_font_page(drawing.fonts(), (out / "fonts.png").string()) && ok;
    ok = contact_sheets::write_eye_page((resources / "assets/eyes").string(), (out / "eyes.png").string()) && ok;
    if (!ok) return 1;
    std::printf("contact sheets written to %s\n", out.string().c_str());
    return 0;
}
