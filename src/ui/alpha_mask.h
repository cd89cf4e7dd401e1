#pragma once

#include <cstdint>
#include <vector>

namespace dolvere::ui {

// Coverage only, one byte a pixel (0 clear, 255 full): a quarter of an
// image's memory for a picture that is a single colour, such as a pattern
// of dots laid over a whole frame. Filled with a colour through
// Canvas::fill_mask. Rows start on four-byte boundaries, as the canvas
// reads them.
class AlphaMask {
public:
    // A clear mask; sizes below 1 become 1.
    AlphaMask(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const { return _stride; }
    const std::uint8_t* data() const { return _coverage.data(); }

    // The coverage at (x, y); 0 outside the mask.
    std::uint8_t at(int x, int y) const;
    // Ignored outside the mask.
    void set(int x, int y, std::uint8_t coverage);

private:
    int _width = 1;
    int _height = 1;
    int _stride = 4;
    std::vector<std::uint8_t> _coverage;
};

}  // namespace dolvere::ui
