#include <gtest/gtest.h>

#include "game/widgets/zig_panel.h"
#include "game_harness.h"

using namespace dolvere;

namespace {

// A short screen's frame shrinks to its content, centred in the panel's
// place; the next full screen gets the whole panel back.
TEST(PanelFit, ShortScreensGetAFittedFrameAndTheBoardTheWholePanel) {
    harness::Game game;
    widgets::ZigPanel& panel = game.game().panel();
    EXPECT_FALSE(panel.fit_content());
    EXPECT_EQ(panel.frame_rect().size, panel.size());

    game.start(0, 2);
    game.press_cancel();
    game.run(0.6);
    ASSERT_TRUE(game.shows("PAUSE"));
    EXPECT_TRUE(panel.fit_content());
    const Rect frame = panel.frame_rect();
    EXPECT_LT(frame.size.y, panel.size().y - 100.0) << "the pause is far shorter than the panel";
    EXPECT_NEAR(frame.center().y, panel.size().y / 2.0, 1.0) << "centred";

    game.click("ABANDONNER LE PROCÈS");
    game.run(0.6);
    EXPECT_TRUE(panel.fit_content()) << "the abandon confirmation is short too";
    // Its content inside its own frame, not where the last screen's was.
    const auto* content = dynamic_cast<const ui::Control*>(panel.children().front().get());
    ASSERT_NE(content, nullptr);
    EXPECT_DOUBLE_EQ(content->rect().top(), panel.frame_rect().top() + widgets::ZigPanel::MARGIN_TOP);
    EXPECT_DOUBLE_EQ(content->rect().bottom(), panel.frame_rect().bottom() - widgets::ZigPanel::MARGIN_BOTTOM);
    game.click("CONTINUER LE PROCÈS");
    game.run(0.6);
    EXPECT_FALSE(panel.fit_content()) << "the round takes the whole panel";
}

}  // namespace
