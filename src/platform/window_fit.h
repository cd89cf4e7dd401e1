#pragma once

namespace dolvere::platform {

// The width of the window manager's frame on each side of a window.
struct FrameExtents {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a first window goes: its inner size and the position of its inner
// top-left corner.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The largest window no bigger than `width` x `height`, of the same shape,
// whose frame fits inside the display's usable area (the screen less its
// panels), centred in that area. So a title bar never pushes the bottom of
// a 1280 x 720 window off a 1280 x 720 screen.
WindowPlacement fit_window(int width, int height, int usable_x, int usable_y, int usable_width, int usable_height,
                           FrameExtents frame);

}  // namespace dolvere::platform
