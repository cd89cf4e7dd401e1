/*
 * Paints two simple scenes from flat shapes and saves each as a PNG, making the folders on the
 * way; the eyes are not attempted when the backdrop could not be written.
 */
#include "fixture_art.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "core/color.h"
#include "ui/canvas_cairo.h"

namespace stage_pictures {

namespace {

using dolvere::Color;
using dolvere::Rect;
using dolvere::Vec2;

bool write(dolvere::ui::CairoCanvas& canvas, const std::filesystem::path& path) {
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made is left for
    // write_png to report.
    std::filesystem::create_directories(path.parent_path(), ec);
    return canvas.write_png(path.string()).ok();
}

// A dusky hall: warm floor, cool walls, arches and a window of light.
bool write_backdrop(const std::filesystem::path& path) {
    dolvere::ui::CairoCanvas c(1600, 900);
    for (int i = 0; i < 30; ++i) {
        const double k = i / 29.0;
        // Thirty bands cover the 900 units of height, each one unit taller than its step so that
        // no seam shows. Red climbs from 0.15 to 0.5 on the way down.
        c.fill_rect(Rect(0, i * 30, 1600, 31), Color{0.15 + 0.35 * k, 0.12 + 0.1 * k, 0.3 - 0.15 * k, 1.0});
    }
    for (int i = 0; i < 6; ++i) {
        const double x = 120 + i * 260;
        c.fill_rect(Rect(x, 260, 90, 640), Color::from_hex(0x2a2040));
        // The radius is half the pillar's width, which rounds its top into an arch.
        c.fill_disc(Vec2(x + 45, 260), 45, Color::from_hex(0x3a2d58));
    }
    // Drawn last and translucent, so it tints the arches too.
    c.fill_polygon(std::vector<Vec2>{{700, 0}, {900, 0}, {1100, 900}, {500, 900}}, Color{1.0, 0.9, 0.6, 0.25});
    return write(c, path);
}

// Two big stylised eyes on a dark skin tone.
bool write_eyes(const std::filesystem::path& path) {
    dolvere::ui::CairoCanvas c(1200, 400);
    c.fill_rect(Rect(0, 0, 1200, 400), Color::from_hex(0xc89a78));
    for (const double x : {330.0, 870.0}) {
        c.fill_polygon(std::vector<Vec2>{{x - 220, 200}, {x, 110}, {x + 220, 200}, {x, 290}},
                       Color::from_hex(0xf5f4f2));
        c.fill_disc(Vec2(x, 200), 70, Color::from_hex(0x2a6a3a));
        c.fill_disc(Vec2(x, 200), 30, Color::from_hex(0x08080e));
        c.line(Vec2(x - 230, 80), Vec2(x + 200, 40), Color::from_hex(0x3a2418), 24);
    }
    return write(c, path);
}

}  // namespace

bool write_fixture_art(const std::filesystem::path& folder) {
    const std::filesystem::path root = folder / "assets" / "nuvira";
    return write_backdrop(root / "fonds" / "tribunal.png") && write_eyes(root / "yeux" / "corbin.png");
}

}  // namespace stage_pictures
