#include "ui/timer.h"

#include <algorithm>

#include "ui/node.h"

namespace dolvere::ui {

Timer::Timer(double seconds, bool ignore_time_scale)
    : _left(std::max(0.0, seconds)), _ignore_time_scale(ignore_time_scale) {}

Timer& Timer::guard_with(const Node& node) {
    _guard = Weak<const Node>(node);
    _guarded = true;
    return *this;
}

bool Timer::step(double scaled_dt, double real_dt) {
    if (!is_pending()) return false;
    _left -= _ignore_time_scale ? real_dt : scaled_dt;
    // Frame times add up with rounding errors: a hair short counts as due.
    if (_left > 1e-9) return false;
    _left = 0.0;
    _fired = true;
    return true;
}

void Timer::fire() {
    if (_guarded && (!_guard || _guard->is_queued_for_free())) return;
    if (on_timeout) on_timeout();
}

}  // namespace dolvere::ui
