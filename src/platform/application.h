#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/geometry.h"
#include "platform/input_event.h"

namespace dolvere::platform {

// Pixels the application paints into each frame: premultiplied ARGB32 in
// native byte order (cairo's ARGB32, SDL's ARGB8888), rows `stride` bytes apart.
struct PixelFrame {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    // Pixels per view unit: the view is painted at this scale into the frame.
    double scale = 1.0;
};

// A rectangle of a frame, in whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The view: 1280 x 720 units at least in a landscape window, 720 units wide
// in a portrait one, expanded in one dimension to the window's aspect; one
// factor maps units to pixels.
struct ViewMetrics {
    Vec2 size{1280.0, 720.0};
    double scale = 1.0;  // pixels per unit in the painted frame

    static constexpr Vec2 design_size{1280.0, 720.0};
    // For a frame of the given pixel size.
    static ViewMetrics for_pixels(int width, int height);
};

// What a platform drives: the platform owns the window (or the offscreen
// surface), the clock and the event source; the application owns everything
// that is drawn. The toolkit's scene tree implements it.
class Application {
public:
    virtual ~Application() = default;

    // The view changed size (window resized, fullscreen toggled).
    virtual void view_resized(const ViewMetrics& metrics) = 0;
    // One input event, already in view units.
    virtual void handle_event(const InputEvent& event) = 0;
    // Advances the frame by real seconds: timers, tweens, updates, deferred
    // work, frees and layout.
    virtual void advance(double real_seconds) = 0;
    // True when the next frame must be painted.
    virtual bool needs_redraw() const = 0;
    virtual void paint(PixelFrame& frame) = 0;
    // The parts of the frame the last paint() changed, everything else left
    // as it was; none when it painted the whole frame. A platform uploads
    // and presents only these.
    virtual std::optional<std::vector<PixelRect>> painted_region() const { return std::nullopt; }
    // Real seconds until the application needs a frame although nothing is
    // drawn (a timer); none when only an event can wake it.
    virtual std::optional<double> next_wakeup() const = 0;
    // True once the application asked the platform to stop.
    virtual bool quit_requested() const = 0;
};

}  // namespace dolvere::platform
