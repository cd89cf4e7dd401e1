/*
 * Takes the place of a game in platform tests: what the platform does to it is logged in public
 * fields, and what the platform asks of it is answered from fields the test sets. Two optional
 * callbacks let a test act in the middle of an event or an advance.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/application.h"

namespace dolvere::platform::testing {

// An application that records what the platform does to it and fills its
// frame with one colour.
class RecordingApp : public Application {
public:
    void view_resized(const ViewMetrics& metrics) override { resizes.push_back(metrics); }
    void handle_event(const InputEvent& event) override {
        events.push_back(event);
        // Runs after the logging, so the callback finds this event at the back of the list.
        if (on_event) on_event(event);
    }
    void advance(double real_seconds) override {
        advances.push_back(real_seconds);
        if (on_advance) on_advance();
    }
    // Painting does not reset the flag; the test has to.
    bool needs_redraw() const override { return redraw; }
    void paint(PixelFrame& frame) override {
        ++paints;
        // Copies the pixel pointer, not the pixels, so it is good only while the caller's buffer
        // lives.
        last_frame = frame;
        for (int y = 0; y < frame.height; ++y) {
            // The stride is in bytes and a pixel takes four.
            for (int x = 0; x < frame.width; ++x) frame.pixels[y * (frame.stride / 4) + x] = colour;
        }
    }
    std::optional<double> next_wakeup() const override { return wakeup; }
    bool quit_requested() const override { return quit; }

    std::vector<ViewMetrics> resizes;
    std::vector<InputEvent> events;
    std::vector<double> advances;
    int paints = 0;
    PixelFrame last_frame;
    bool redraw = false;
    std::uint32_t colour = 0xff08080eu;
    std::optional<double> wakeup;
    bool quit = false;
    std::function<void(const InputEvent&)> on_event;
    std::function<void()> on_advance;
};

}  // namespace dolvere::platform::testing
