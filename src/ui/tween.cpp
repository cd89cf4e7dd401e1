/*
 * Plays queued animation steps against a clock. Steps are sorted into groups as they are added:
 * members of a group run side by side, and the groups run in order. step() spends the frame's time
 * on the current group, hands what is left to the next and rewinds the steps when the tween loops.
 * A Tweener is given the time since its group began, not the frame's share, and turns it into
 * eased progress.
 */
#include "ui/tween.h"

#include <algorithm>

namespace dolvere::ui {

Tweener& Tweener::set_delay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}

Tweener& Tweener::set_ease(Ease curve) {
    _ease = curve;
    return *this;
}

// With a delay of 0.2 and a duration of 0.5, an elapsed time of 0.45 gives t = 0.5. A finished
// step answers true without applying again, so it can share a group with longer steps.
bool Tweener::advance_to(double elapsed) {
    if (_finished) return true;
    if (elapsed < _delay) return false;
    if (!_started) {
        _started = true;
        start();
    }
    const double t = _duration > 0.0 ? (elapsed - _delay) / _duration : 1.0;
    apply(ease(_ease, std::min(t, 1.0)));
    _finished = t >= 1.0;
    return _finished;
}

namespace {

class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> fn) : Tweener(0.0, Ease::linear), _fn(std::move(fn)) {}

protected:
    void start() override {
        if (_fn) _fn();
    }

private:
    std::function<void()> _fn;
};

}  // namespace

Tweener& Tween::tween_callback(std::function<void()> fn) {
    auto step = std::make_unique<CallbackTweener>(std::move(fn));
    auto& ref = *step;
    append(std::move(step));
    return ref;
}

void Tween::append(std::unique_ptr<Tweener> step) {
    // chain() outranks both ways of asking for parallel, and the first step has no group to join.
    // The two one-shot flags are then cleared, so they affect just this step.
    const bool join = !_groups.empty() && !_chain_next && (_parallel_all || _parallel_next);
    _parallel_next = false;
    _chain_next = false;
    if (!join) _groups.emplace_back();
    _groups.back().steps.push_back(std::move(step));
}

Tween& Tween::set_parallel(bool parallel) {
    _parallel_all = parallel;
    return *this;
}

Tween& Tween::parallel() {
    _parallel_next = true;
    return *this;
}

Tween& Tween::chain() {
    _chain_next = true;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // A negative count becomes 0 and so loops for ever.
    _loops = std::max(0, loops);
    return *this;
}

Tween& Tween::set_ignore_time_scale(bool ignore) {
    _ignore_time_scale = ignore;
    return *this;
}

Tween& Tween::set_ease(Ease curve) {
    _default_ease = curve;
    return *this;
}

void Tween::stop() { _done = true; }

void Tween::emit_finished() {
    // Marked first, so a handler that asks is_running() gets false.
    _done = true;
    if (on_finished) on_finished();
}

bool Tween::step(double dt) {
    if (_done) return false;
    if (_groups.empty()) {
        emit_finished();
        return false;
    }
    double remaining = std::max(0.0, dt);
    // A loop whose steps all take no time would spin for ever inside one
    // frame; each pass through the loop must consume time to repeat.
    bool consumed_since_loop = true;
    while (!_done) {
        Group& group = _groups[_current];
        // Measured when the group starts, since set_delay() is called on a step after it was
        // appended.
        if (_group_elapsed == 0.0) {
            group.end = 0.0;
            for (auto& s : group.steps) group.end = std::max(group.end, s->end_time());
        }
        const double needed = group.end - _group_elapsed;
        // With 0.05 s left in the group and a dt of 0.1, this group takes 0.05 and the next gets
        // the rest.
        const double take = std::min(remaining, std::max(0.0, needed));
        _group_elapsed += take;
        remaining -= take;
        if (take > 0.0) consumed_since_loop = true;
        bool all_done = true;
        // Indexes, not iterators: a callback step may add steps to this tween.
        for (std::size_t i = 0; i < group.steps.size(); ++i) {
            if (!group.steps[i]->advance_to(_group_elapsed)) all_done = false;
            if (_done) return false;  // stopped from inside a callback
        }
        if (!all_done) return true;

        _group_elapsed = 0.0;
        if (++_current < _groups.size()) continue;

        ++_loops_done;
        if (_loops != 0 && _loops_done >= _loops) {
            emit_finished();
            return false;
        }
        if (!consumed_since_loop) return true;
        consumed_since_loop = false;
        _current = 0;
        // Rewound steps call start() again: callbacks run once more, and a property step without
        // from() begins at the value it finds then.
        for (auto& g : _groups)
            for (auto& s : g.steps) s->rewind();
        if (remaining <= 0.0) return true;
    }
    return false;
}

}  // namespace dolvere::ui
