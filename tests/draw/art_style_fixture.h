#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/draw/art_style.h"
#include "ui/canvas_cairo.h"

namespace dolvere::draw::testing {

// A resource folder of its own per test, and an illustration cache in its
// start-up state pointed at it.
class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("dolvere_art_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / ArtStyle::ROOT);
        art = ArtStyle(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes an opaque PNG of one colour at ROOT/rel.
    void write_png(const std::string& rel, int width = 8, int height = 8, std::uint32_t rgb = 0x808080) const {
        write_split_png(rel, width, height, rgb, rgb);
    }

    // Writes a PNG whose left half is `left` and right half `right`.
    void write_split_png(const std::string& rel, int width, int height, std::uint32_t left, std::uint32_t right) const {
        const std::filesystem::path path = dir / ArtStyle::ROOT / rel;
        std::filesystem::create_directories(path.parent_path());
        ui::CairoCanvas canvas(width, height);
        canvas.fill_rect(Rect(0, 0, width / 2.0, height), Color::from_hex(left));
        canvas.fill_rect(Rect(width / 2.0, 0, width / 2.0, height), Color::from_hex(right));
        const auto written = canvas.write_png(path.string());
        ASSERT_TRUE(written.ok()) << written.error();
    }

    // Illustrations switched on, as start-up does when the probe finds them.
    void illustrate() { art.set_illustrated(true); }

    std::filesystem::path dir;
    ArtStyle art{std::filesystem::path()};
};

}  // namespace dolvere::draw::testing
