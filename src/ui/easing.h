#pragma once

namespace dolvere::ui {

enum class Ease {
    linear,
    expo_out,  // fast start, long exponential settle
    cubic_out,
    back_out,  // passes the target slightly, then settles on it
};

// Maps progress t in 0..1 to the eased progress (back_out leaves 0..1 on the
// way; every curve gives 0 at t = 0 and 1 at t = 1).
double ease(Ease curve, double t);

}  // namespace dolvere::ui
