// DOLVERE ! — opens the platform and runs the game's screen until the window
// closes.
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/sdl_platform.h"

namespace {

using namespace dolvere;
using namespace dolvere::platform;

// The first screen until the game's own screens arrive: the title, four
// answer boxes the keys 1 to 4 (or the pointer) pick, drawn straight on cairo.
class StartScreen : public Application {
public:
    void view_resized(const ViewMetrics& metrics) override {
        _view = metrics;
        _dirty = true;
    }
    void handle_event(const InputEvent& event) override {
        if (event.type == InputEvent::Type::key_down && !event.repeat) {
            const std::int32_t k = event.keycode;
            if (k >= key::digit_1 && k <= key::digit_4) select(k - key::digit_1);
            if (k >= key::keypad_1 && k <= key::keypad_4) select(k - key::keypad_1);
            if (event.action == Action::focus_next || event.action == Action::focus_right ||
                event.action == Action::focus_down) {
                select((_selected + 1) % 4);
            }
            if (event.action == Action::focus_prev || event.action == Action::focus_left ||
                event.action == Action::focus_up) {
                select((_selected + 3) % 4);
            }
        } else if (event.type == InputEvent::Type::pointer_down) {
            for (int i = 0; i < 4; ++i) {
                if (box(i).contains(event.position)) select(i);
            }
        } else if (event.type == InputEvent::Type::back_request) {
            _quit = true;
        }
    }
    void advance(double) override {}
    bool needs_redraw() const override { return _dirty; }
    void paint(PixelFrame& frame) override {
        _dirty = false;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(frame.pixels), CAIRO_FORMAT_ARGB32, frame.width, frame.height, frame.stride);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, frame.scale, frame.scale);
        cairo_set_source_rgb(cr, 0x08 / 255.0, 0x08 / 255.0, 0x0e / 255.0);
        cairo_paint(cr);
        const double cx = _view.size.x / 2;
        // A leaning pink band behind the title.
        cairo_move_to(cr, cx - 360, 120);
        cairo_line_to(cr, cx + 400, 120);
        cairo_line_to(cr, cx + 360, 290);
        cairo_line_to(cr, cx - 400, 290);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1.0, 0x19 / 255.0, 0xd8 / 255.0);
        cairo_fill(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        centred_text(cr, "DOLVERE !", cx, 245, 130, 0xfb / 255.0, 0xea / 255.0, 0.0);
        for (int i = 0; i < 4; ++i) {
            const Rect r = box(i);
            cairo_rectangle(cr, r.left(), r.top(), r.size.x, r.size.y);
            if (i == _selected) {
                cairo_set_source_rgb(cr, 0xfb / 255.0, 0xea / 255.0, 0.0);
            } else {
                cairo_set_source_rgb(cr, 0x40 / 255.0, 0x13 / 255.0, 0x6d / 255.0);
            }
            cairo_fill(cr);
            const double shade = i == _selected ? 0.03 : 0.96;
            centred_text(cr, std::to_string(i + 1), r.center().x, r.center().y + 18, 52, shade, shade, shade);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::optional<double> next_wakeup() const override { return std::nullopt; }
    bool quit_requested() const override { return _quit; }

private:
    Rect box(int i) const {
        const double w = 150, gap = 30;
        const double left = _view.size.x / 2 - (4 * w + 3 * gap) / 2;
        return {left + i * (w + gap), 400, w, 110};
    }
    void select(int i) {
        _selected = i;
        _dirty = true;
    }
    static void centred_text(cairo_t* cr, const std::string& text, double cx, double baseline, double size, double r,
                             double g, double b) {
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, baseline);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_show_text(cr, text.c_str());
    }

    ViewMetrics _view;
    int _selected = 0;
    bool _dirty = true;
    bool _quit = false;
};

}  // namespace

int main() {
    auto platform = SdlPlatform::create();
    if (!platform) {
        report_startup_error(platform.error());
        return 1;
    }
    const std::filesystem::path fonts = platform.value()->resource_dir() / "assets" / "fonts";
    if (!std::filesystem::is_directory(fonts)) {
        report_startup_error("the game's resources are missing: no folder " + fonts.string());
        return 1;
    }
    StartScreen screen;
    platform.value()->run(screen);
    return 0;
}
