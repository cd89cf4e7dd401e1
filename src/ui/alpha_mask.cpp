/*
 * Keeps coverage row by row in one zeroed buffer, indexed only after a bounds check.
 */
#include "ui/alpha_mask.h"

#include <algorithm>
#include <cstddef>

namespace dolvere::ui {

// Members initialise in declaration order: the stride needs the clamped width, the buffer needs
// stride and height. Width 5 gives stride 8.
AlphaMask::AlphaMask(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _stride((_width + 3) / 4 * 4),
      _coverage(static_cast<std::size_t>(_stride) * static_cast<std::size_t>(_height), 0) {}

std::uint8_t AlphaMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(_stride) + static_cast<std::size_t>(x)];
}

void AlphaMask::set(int x, int y, std::uint8_t coverage) {
    // Testing x against the width, not the stride, keeps row padding at 0.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(_stride) + static_cast<std::size_t>(x)] = coverage;
}

}  // namespace dolvere::ui
