/*
 * Gives the canvas tests shared font faces and a way to compare colours. The faces are loaded by
 * one engine on first use and kept in statics, so later callers get the same objects. Colour
 * checks go through the macro at the end, which compares within a tolerance and prints both
 * colours when they differ.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/color.h"
#include "ui/canvas_cairo.h"
#include "ui/text/font.h"
#include "ui/text/text_engine.h"

namespace dolvere::ui::testing {

inline std::string font_path(const std::string& name) {
    return std::string(DOLVERE_RESOURCE_DIR) + "/assets/fonts/" + name;
}

// The text engine the shared test faces come from.
inline const std::shared_ptr<TextEngine>& text_engine() {
    static const std::shared_ptr<TextEngine> engine = TextEngine::create();
    return engine;
}

// The game's body face with the symbols face as its fallback, loaded once.
struct Fonts {
    std::shared_ptr<Font> body;
    std::shared_ptr<Font> symbols;
    std::shared_ptr<Font> display;  // Anton, no shear

    static const Fonts& get() {
        static const Fonts fonts = [] {
            Fonts f;
            TextEngine& engine = *text_engine();
            auto body = engine.load_font(font_path("barlow_condensed_bold.ttf"));
            auto symbols = engine.load_font(font_path("symbols_fallback.ttf"));
            auto display = engine.load_font(font_path("anton.ttf"));
            // All three or none: one face that fails to load leaves every pointer null, so testing
            // body alone tells whether the set can be used.
            if (body && symbols && display) {
                f.body = body.value();
                f.symbols = symbols.value();
                f.display = display.value();
                f.body->set_fallbacks({f.symbols});
                f.display->set_fallbacks({f.symbols});
            }
            return f;
        }();
        return fonts;
    }
};

inline bool near_color(Color a, Color b, double tolerance = 0.02) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, a %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

// Evaluates actual a second time for the message on failure, so it must have no side effects. A
// braced colour needs its own parentheses, or its commas split the macro's arguments.
#define EXPECT_COLOR_NEAR(actual, expected)                                      \
    EXPECT_TRUE(::dolvere::ui::testing::near_color((actual), (expected)))        \
        << "actual " << ::dolvere::ui::testing::describe(actual) << " expected " \
        << ::dolvere::ui::testing::describe(expected)

}  // namespace dolvere::ui::testing
