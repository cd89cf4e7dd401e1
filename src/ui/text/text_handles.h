#pragma once

#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "ui/text/text_engine.h"

namespace dolvere::ui {

struct HbBufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// The C handles an engine owns. The library is null when FreeType could not
// start; every font then fails to open.
struct TextEngine::Handles {
    Handles();
    ~Handles();
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;

    FT_Library freetype = nullptr;
    // Reused by every layout: shaping is done one run at a time.
    std::unique_ptr<hb_buffer_t, HbBufferDeleter> shaping{hb_buffer_create()};
};

}  // namespace dolvere::ui
