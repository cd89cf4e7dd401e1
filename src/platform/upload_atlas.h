#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/application.h"

namespace dolvere::platform {

// A frame's changed rectangles packed side by side into one picture, so
// that they reach the GPU in a single upload: a browser's WebGL costs far
// more for each texture upload than for its bytes (each is a command to
// another process), and a frame may change in dozens of small places.
struct AtlasPlacement {
    PixelRect from;  // in the frame
    int x = 0;       // its top-left corner in the atlas
    int y = 0;
};
struct UploadAtlas {
    int width = 0;   // at most the width asked for
    int height = 0;  // the rows in use
    std::vector<AtlasPlacement> placements;
};

// Shelves of rectangles, the tallest first, in an atlas at most `width`
// wide (as narrow as leaves the least unused); none when they need more
// than `max_height` rows. Empty rectangles are left out.
std::optional<UploadAtlas> pack_upload_atlas(const std::vector<PixelRect>& rects, int width, int max_height);
// The atlas's rows (its width in pixels each, `height` rows) with each placed
// rectangle's pixels copied from the frame; what lies between them is left
// as it was.
void copy_into_atlas(const PixelFrame& frame, const UploadAtlas& atlas, std::vector<std::uint32_t>& pixels);

}  // namespace dolvere::platform
