#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>
#include <vector>

#include "platform/frame_presenter.h"

namespace dolvere::platform {

// The frame on the page's canvas through WebGL 2, without SDL's renderer:
// one texture the size of the frame, each changed rectangle sent straight
// from the frame's rows (WebGL 2 reads a rectangle out of longer rows, where
// SDL's WebGL 1 path first copies it row by row into a packed buffer), and
// one triangle over the canvas whose shader turns the frame's BGRA bytes
// into RGBA. A lost context is waited out; once the browser gives it back,
// the frame is sent whole again. One per page.
class WebGlPresenter final : public FramePresenter {
public:
    // Null where the browser has no WebGL 2: SDL's renderer presents then,
    // and the canvas is left as it was, free for it.
    static std::unique_ptr<WebGlPresenter> open();
    ~WebGlPresenter() override;
    WebGlPresenter(const WebGlPresenter&) = delete;
    WebGlPresenter& operator=(const WebGlPresenter&) = delete;

    bool present(const PixelFrame& frame, const std::vector<PixelRect>* changed) override;
    bool needs_present() const override;

private:
    WebGlPresenter() = default;

    std::vector<int> _rects;  // x, y, width, height of each rectangle sent
};

}  // namespace dolvere::platform

#endif
