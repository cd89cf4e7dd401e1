#include "ui/easing.h"

#include <algorithm>
#include <cmath>

namespace dolvere::ui {

double ease(Ease curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case Ease::linear: return t;
        case Ease::expo_out:
            // 1 - 2^(-10t) stops 0.1 % short of 1; close the gap exactly at the end.
            return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::cubic_out: {
            const double u = 1.0 - t;
            return 1.0 - u * u * u;
        }
        case Ease::back_out: {
            // The classic overshoot of about 10 % near t = 0.6.
            constexpr double c1 = 1.70158;
            constexpr double c3 = c1 + 1.0;
            const double u = t - 1.0;
            return 1.0 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace dolvere::ui
