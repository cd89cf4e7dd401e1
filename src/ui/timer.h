#pragma once

#include <functional>

#include "ui/signal.h"
#include "ui/weak.h"

namespace dolvere::ui {

class Node;

// A one-shot timer owned by the scene tree (SceneTree::create_timer). It
// counts scaled time unless it ignores the time scale, fires once and is then
// deleted: keep a Weak<Timer> to cancel it later.
class Timer : public Tracked {
public:
    Timer(double seconds, bool ignore_time_scale);

    Signal<> on_timeout;

    // The timeout is skipped when this node is freed by then.
    Timer& guard_with(const Node& node);
    void cancel() { _cancelled = true; }

    double time_left() const { return _left; }
    bool ignores_time_scale() const { return _ignore_time_scale; }
    bool is_pending() const { return !_cancelled && !_fired; }

    // Counts down; true when it fired during this step (the caller runs the
    // callback through fire()).
    bool step(double scaled_dt, double real_dt);
    void fire();

private:
    double _left;
    bool _ignore_time_scale;
    bool _cancelled = false;
    bool _fired = false;
    bool _guarded = false;
    Weak<const Node> _guard;
};

}  // namespace dolvere::ui
