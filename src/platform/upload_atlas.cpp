/*
 * Packs a frame's rectangles into shelves, rows filled from left to right, and copies their pixels
 * into one picture. The packing drops empty rectangles, sorts the rest, lays them out at several
 * widths and keeps the smallest area. The copy then follows the placements found, so they must lie
 * inside the frame it is given.
 */
#include "platform/upload_atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dolvere::platform {

namespace {

// Shelves in an atlas exactly `width` wide; none past `max_height` rows.
std::optional<UploadAtlas> shelves(const std::vector<PixelRect>& tallest_first, int width, int max_height) {
    UploadAtlas atlas;
    atlas.width = width;
    atlas.placements.reserve(tallest_first.size());
    int shelf_y = 0, shelf_height = 0, x = 0;
    for (const PixelRect& r : tallest_first) {
        // A full shelf is closed and the next starts below it: at width 10, widths 6 and 5 take
        // two shelves.
        if (x + r.width > width) {
            shelf_y += shelf_height;
            shelf_height = 0;
            x = 0;
        }
        if (shelf_y + r.height > max_height) return std::nullopt;
        atlas.placements.push_back({r, x, shelf_y});
        x += r.width;
        shelf_height = std::max(shelf_height, r.height);
    }
    atlas.height = shelf_y + shelf_height;
    return atlas;
}

}  // namespace

std::optional<UploadAtlas> pack_upload_atlas(const std::vector<PixelRect>& rects, int width, int max_height) {
    std::vector<PixelRect> order;
    order.reserve(rects.size());
    int widest = 0;
    for (const PixelRect& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        // One rectangle that is too wide fails the whole packing.
        if (r.width > width) return std::nullopt;
        order.push_back(r);
        widest = std::max(widest, r.width);
    }
    // Tallest first, so that each shelf is about as tall as what it holds.
    std::stable_sort(order.begin(), order.end(),
                     [](const PixelRect& a, const PixelRect& b) { return a.height > b.height; });
    // The upload is the atlas's whole area: of a few widths, the one whose
    // shelves leave the least unused.
    std::optional<UploadAtlas> best;
    for (const int divisor : {1, 2, 3, 4, 6, 8}) {
        // Never narrower than the widest rectangle: for width 100 and widest 40, the tries are
        // 100, 50, then 40.
        const int w = std::max(widest, width / divisor);
        auto atlas = shelves(order, w, max_height);
        // On equal areas the earlier, wider atlas stays.
        if (atlas && (!best || static_cast<std::int64_t>(atlas->width) * atlas->height <
                                   static_cast<std::int64_t>(best->width) * best->height)) {
            best = std::move(atlas);
        }
    }
    // With nothing to pack, this is an atlas of height 0, not nullopt.
    return best;
}

void copy_into_atlas(const PixelFrame& frame, const UploadAtlas& atlas, std::vector<std::uint32_t>& pixels) {
    const auto width = static_cast<std::size_t>(atlas.width);
    // Grows but never shrinks, so a reused buffer may run past the atlas's last row.
    pixels.resize(std::max(pixels.size(), width * static_cast<std::size_t>(atlas.height)));
    const auto* src = reinterpret_cast<const unsigned char*>(frame.pixels);
    for (const AtlasPlacement& p : atlas.placements) {
        const std::size_t row = static_cast<std::size_t>(p.from.width) * 4;
        for (int y = 0; y < p.from.height; ++y) {
            // The frame's stride counts bytes, the atlas's width pixels.
            const unsigned char* from =
                src + static_cast<std::size_t>(p.from.y + y) * static_cast<std::size_t>(frame.stride) +
                static_cast<std::size_t>(p.from.x) * 4;
            std::memcpy(&pixels[static_cast<std::size_t>(p.y + y) * width + static_cast<std::size_t>(p.x)], from, row);
        }
    }
}

}  // namespace dolvere::platform
