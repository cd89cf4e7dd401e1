#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/scene_tree.h"

using namespace dolvere;
using namespace dolvere::platform;

// The headless platform drives the toolkit's scene tree the way the window
// does: view size, input in view units, frames, painted pixels.
TEST(HeadlessScene, ClickPressesAButtonAndThePaintShowsIt) {
    auto created = HeadlessPlatform::create(640, 360, DOLVERE_RESOURCE_DIR);
    ASSERT_TRUE(created.ok());
    HeadlessPlatform& platform = *created.value();
    ui::SceneTree tree;
    auto& button = tree.root().add<ui::Button>();
    button.set_rect(Rect(100, 100, 200, 80));  // view units: pixels 50..150 x 50..90
    int presses = 0;
    button.on_pressed = [&] { ++presses; };
    button.on_draw = [&](ui::Canvas& canvas) {
        canvas.fill_rect(Rect(Vec2(), button.size()), presses ? Color::from_hex(0xfbea00) : Color::from_hex(0x40136d));
        if (presses) button.queue_redraw();
    };
    platform.attach(tree);
    platform.step();
    EXPECT_EQ(platform.pixel(100, 70), 0xff40136du);
    EXPECT_EQ(platform.pixel(20, 20), 0xff000000u);  // the tree clears to black

    platform.click(Vec2(200, 140));
    platform.step();
    EXPECT_EQ(presses, 1);
    platform.step();
    EXPECT_EQ(platform.pixel(100, 70), 0xfffbea00u);

    // A tap lands on the same place; a click outside presses nothing.
    platform.click(Vec2(200, 140), true);
    platform.click(Vec2(600, 600));
    platform.step();
    EXPECT_EQ(presses, 2);
}
