/*
 * Puts five impossible requests to the canvas, image and glyph code and checks that each gives an
 * empty or minimal result and one warning. Each table row makes its request twice while the log is
 * redirected into a list, which shows both that a warning came and that the repeat added none. The
 * results are checked inside the rows' own lambdas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "core/log.h"
#include "platform/application.h"
#include "ui/canvas_cairo.h"
#include "ui/image.h"
#include "ui/text/glyph_cache.h"

namespace dolvere::ui {
namespace {

// What the toolkit falls back on when it cannot do as asked still works, and
// says so once per cause, however often it happens.
TEST(FallbackWarnings, EachFallbackIsLoggedOnceAndStillGivesAResult) {
    // Stops here without the fonts, because the last two rows dereference body.
    ASSERT_TRUE(testing::Fonts::get().body) << "run scripts/setup.sh to place the fonts";
    struct Case {
        const char* name;
        const char* said;  // a piece of the warning
        std::function<void()> fall_back;
    };
    const Case cases[] = {
        {"a frame with no pixels", "cannot paint a frame",
         [] {
             platform::PixelFrame nowhere;
             nowhere.width = 64;
             nowhere.height = 64;
             CairoCanvas canvas(nowhere);
             canvas.fill_rect(Rect(0, 0, 64, 64), Color{1, 0, 0, 1});
             EXPECT_EQ(canvas.pixel_width(), 1);
         }},
        {"a canvas too large for cairo", "pixel canvas",
         [] {
             // Only the width is at fault: cairo allows an image surface at most 32767 pixels on a
             // side.
             CairoCanvas canvas(100000, 10);
             canvas.fill_rect(Rect(0, 0, 10, 10), Color{1, 0, 0, 1});
             EXPECT_EQ(canvas.pixel_width(), 1);
         }},
        {"pixels of the wrong count", "was given 3 pixels",
         [] {
             const Image image(2, 2, std::vector<std::uint32_t>(3, 0xffffffffu));
             EXPECT_EQ(image.pixel(1, 1), 0u) << "transparent instead";
         }},
        {"a glyph the face does not have", "is left out of the text",
         [] {
             const auto& font = *testing::Fonts::get().body;
             EXPECT_TRUE(font.engine().glyphs().mask(font, 0xfffffu, 20.0).empty());
         }},
        {"a size FreeType refuses", "refuses the size",
         [] {
             const auto& font = *testing::Fonts::get().body;
             EXPECT_TRUE(font.engine().glyphs().mask(font, 36, 100000.0).empty());
         }},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a warning counts only for its own row, and declared before the
        // redirect so that it outlives the callback writing to it.
        std::vector<std::string> heard;
        LogRedirect capture([&heard](std::string_view m) { heard.emplace_back(m); });
        c.fall_back();
        c.fall_back();
        // Has to end the test, not just record a failure: front() on an empty list is undefined.
        // Two messages would mean the repeat was logged too.
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_NE(heard.front().find(c.said), std::string::npos) << c.name << ": " << heard.front();
    }
}

}  // namespace
}  // namespace dolvere::ui
