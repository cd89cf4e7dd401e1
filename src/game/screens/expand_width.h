#pragma once

#include "ui/control.h"

namespace dolvere::screens {

// The control claims its share of its row's width: the buttons of a row
// share it evenly.
inline void expand_width(ui::Control& c) {
    ui::SizeFlags flags = c.size_flags_horizontal();
    flags.expand = true;
    c.set_size_flags_horizontal(flags);
}

}  // namespace dolvere::screens
