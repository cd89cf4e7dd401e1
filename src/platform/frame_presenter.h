#pragma once

#include <vector>

#include "platform/application.h"

namespace dolvere::platform {

// Shows the painted frames in the window by the platform's own means (the
// browser's WebGL) instead of an SDL renderer, stretched over the whole
// window.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;

    // Shows `frame`. With `changed`, only those rectangles differ from the
    // frame of the last call that returned true, and only they need be
    // taken. False when nothing could be shown (the GPU context is lost):
    // the next call that succeeds takes the whole frame.
    virtual bool present(const PixelFrame& frame, const std::vector<PixelRect>* changed) = 0;
    // True when the window lost what it showed (a context given back after
    // a loss): the last frame must be presented again.
    virtual bool needs_present() const = 0;
};

}  // namespace dolvere::platform
