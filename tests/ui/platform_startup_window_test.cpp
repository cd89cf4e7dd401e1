// The first window's size and the start-up message's lines: what the player
// sees before the game itself draws anything.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/utf8.h"
#include "platform/dialog_text.h"
#include "platform/window_fit.h"

namespace dolvere::platform {
namespace {

// A window that does not fit shrinks at 16:9 to the space left inside the frame, then is centred
// there. In the first case the title bar leaves 698 units of height, 698 * 16 / 9 rounds down to
// 1240 wide, and x is (1280 - 1240) / 2 = 20. In the third, 738 - 28 - 4 leaves 706, hence 1255
// wide, and x is 4 + (1358 - 1255) / 2 = 55.
TEST(FirstWindow, FitsTheUsableAreaWithItsFrame) {
    struct Case {
        const char* what;
        int x, y, w, h;  // the usable area
        FrameExtents frame;
        // The content without its frame, so y already lies past the title bar.
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"a 1280 x 720 screen with a 22 unit title bar", 0, 0, 1280, 720, {22, 0, 0, 0}, {20, 22, 1240, 698}},
        {"a big screen: the asked size, centred", 0, 0, 1920, 1080, {22, 0, 0, 0}, {320, 191, 1280, 720}},
        {"a panel at the top and thick borders", 0, 30, 1366, 738, {28, 4, 4, 4}, {55, 58, 1255, 706}},
        {"no frame at all", 0, 0, 1280, 720, {}, {0, 0, 1280, 720}},
        {"a small tall screen: its width decides", 0, 0, 800, 1280, {20, 0, 0, 0}, {0, 20 + (1280 - 20 - 450) / 2, 800, 450}},
    };
    for (const Case& c : cases) {
        const WindowPlacement got = fit_window(1280, 720, c.x, c.y, c.w, c.h, c.frame);
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        // The whole frame lies in the usable area.
        EXPECT_GE(got.y - c.frame.top, c.y) << c.what;
        EXPECT_LE(got.y + got.height + c.frame.bottom, c.y + c.h) << c.what;
        EXPECT_LE(got.x + got.width + c.frame.right, c.x + c.w) << c.what;
    }
}

// An empty line between two breaks is kept, which the "Erreur." case needs, but a break at the
// very end adds no extra line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Widths count characters: the nine letters of "étéétéété" take 15 bytes, so counting bytes would
// cut the word at 10. A word with no space to break at is cut when the line is full, as
// "/usr/share" is at exactly 10.
TEST(StartupMessage, WrapsToTheDialogsWidth) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short enough", "Très bien.", {"Très bien."}},
        {"at spaces", "un deux trois quatre cinq", {"un deux", "trois", "quatre", "cinq"}},
        {"accents count as one", "étéétéété été", {"étéétéété", "été"}},
        {"a word longer than a line", "voir /usr/share/dolvere/data", {"voir", "/usr/share", "/dolvere/d", "ata"}},
        {"its own breaks stay", "Erreur.\n\ndata/story1.json", {"Erreur.", "", "data/story", "1.json"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines_of(wrap_for_dialog(c.text, 10)), c.lines) << c.what;

    // A cut arguments.json quoted whole: no line is wider than the dialog.
    const std::string cut = "data/arguments.json : " + std::string(400, '{') + " " + std::string(300, 'x');
    // No width is passed here, so this also pins the default one at 72 characters.
    for (const std::string& line : lines_of(wrap_for_dialog(cut))) EXPECT_LE(utf8::length(line), 72u);
}

}  // namespace
}  // namespace dolvere::platform
