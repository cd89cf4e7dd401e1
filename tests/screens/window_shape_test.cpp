#include <gtest/gtest.h>

#include "game/widgets/zig_button.h"
#include "game_harness.h"
#include "ui/scene_tree.h"

using namespace dolvere;

namespace {

// How many pixels tall the first line of the first case's button is, on a
// window of the given size.
double case_text_pixels(int width, int height) {
    harness::Game::Options options;
    options.width = width;
    options.height = height;
    harness::Game game(options);
    widgets::ZigButton* button = game.button(game.first_case());
    if (button == nullptr) return 0.0;
    const std::vector<Rect> lines = button->text_line_boxes();
    if (lines.empty()) return 0.0;
    return lines.front().size.y * game.tree().view().scale;
}

// A portrait window gets a view of its own width rather than the landscape
// layout shrunk into it: its text is at least as tall on screen as on the
// desktop's 1280 x 720 window.
TEST(WindowShape, APortraitWindowShowsTextAtLeastAsTallAsTheDesktopWindow) {
    const double desktop = case_text_pixels(1280, 720);
    const double portrait = case_text_pixels(800, 1000);
    ASSERT_GT(desktop, 0.0);
    EXPECT_GE(portrait, desktop);
}

}  // namespace
