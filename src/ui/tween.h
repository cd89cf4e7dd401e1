#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/easing.h"
#include "ui/signal.h"
#include "ui/weak.h"

namespace dolvere::ui {

class Node;

// One step of a tween: waits its delay, then runs for its duration.
class Tweener {
public:
    virtual ~Tweener() = default;
    Tweener& set_delay(double seconds);
    Tweener& set_ease(Ease curve);
    double end_time() const { return _delay + _duration; }

protected:
    explicit Tweener(double duration, Ease curve) : _duration(duration), _ease(curve) {}
    // Called once the delay is over, before the first apply().
    virtual void start() {}
    // Eased progress; 1 at the end.
    virtual void apply(double /*progress*/) {}

private:
    friend class Tween;
    // Moves to `elapsed` seconds since the step began; true once finished.
    bool advance_to(double elapsed);
    void rewind() {
        _started = false;
        _finished = false;
    }

    double _delay = 0.0;
    double _duration = 0.0;
    Ease _ease = Ease::linear;
    bool _started = false;
    bool _finished = false;
};

// At t = 1 the target itself, so a finished tween lands exactly on it.
inline double tween_lerp(double a, double b, double t) { return t == 1.0 ? b : a + (b - a) * t; }
inline Vec2 tween_lerp(Vec2 a, Vec2 b, double t) { return t == 1.0 ? b : a + (b - a) * t; }
inline Color tween_lerp(Color a, Color b, double t) {
    if (t == 1.0) return b;
    return {tween_lerp(a.r, b.r, t), tween_lerp(a.g, b.g, t), tween_lerp(a.b, b.b, t), tween_lerp(a.a, b.a, t)};
}

// Animates one value through a getter and a setter. The target is held
// weakly: once it is gone the step does nothing.
template <typename V>
class PropertyTweener : public Tweener {
public:
    PropertyTweener(std::function<bool()> alive, std::function<V()> get, std::function<void(V)> set, V to,
                    double duration, Ease curve)
        : Tweener(duration, curve), _alive(std::move(alive)), _get(std::move(get)), _set(std::move(set)), _to(to) {}

    // Starts from this value instead of the value found when the step starts.
    PropertyTweener& from(V value) {
        _from = value;
        _fixed_from = true;
        return *this;
    }

protected:
    void start() override {
        if (!_fixed_from && _alive()) _from = _get();
    }
    void apply(double progress) override {
        if (_alive()) _set(tween_lerp(_from, _to, progress));
    }

private:
    std::function<bool()> _alive;
    std::function<V()> _get;
    std::function<void(V)> _set;
    V _from{};
    V _to{};
    bool _fixed_from = false;
};

// Steps run one after another unless made parallel: set_parallel(true) makes
// every later step run alongside the previous one, parallel() only the next.
// A tween belongs to a node (Node::create_tween) and dies with it; it is
// deleted once finished or stopped, so hold it through a Weak<Tween>.
class Tween : public Tracked {
public:
    Tween() = default;

    // The target may be of a class derived from the one that declares the
    // getter and setter: tween_property(button, &Control::scale, &Control::set_scale, ...).
    template <typename Target, typename T, typename V>
    PropertyTweener<V>& tween_property(Target& target, V (T::*getter)() const, void (T::*setter)(V),
                                       std::type_identity_t<V> to, double duration) {
        Weak<T> weak(static_cast<T&>(target));
        auto step = std::make_unique<PropertyTweener<V>>(
            [weak] { return !weak.expired(); }, [weak, getter] { return (weak.get()->*getter)(); },
            [weak, setter](V v) { (weak.get()->*setter)(v); }, to, duration, _default_ease);
        auto& ref = *step;
        append(std::move(step));
        return ref;
    }
    // Calls `fn` with values from `from` to `to` while `guard` still exists.
    template <typename V, typename F>
    PropertyTweener<V>& tween_method(const Tracked& guard, F fn, V from, std::type_identity_t<V> to, double duration);
    Tweener& tween_callback(std::function<void()> fn);

    Tween& set_parallel(bool parallel = true);
    Tween& parallel();
    Tween& chain();
    // 0 loops for ever; n plays the steps n times.
    Tween& set_loops(int loops = 0);
    Tween& set_ignore_time_scale(bool ignore = true);
    // The curve given to steps added after this call.
    Tween& set_ease(Ease curve);

    void stop();
    bool is_running() const { return !_done; }
    bool ignores_time_scale() const { return _ignore_time_scale; }

    Signal<> on_finished;

    // Advances by dt seconds; false once the tween is over.
    bool step(double dt);

private:
    struct Group {
        std::vector<std::unique_ptr<Tweener>> steps;
        double end = 0.0;
    };
    void append(std::unique_ptr<Tweener> step);
    void emit_finished();

    std::vector<Group> _groups;
    std::size_t _current = 0;
    double _group_elapsed = 0.0;
    int _loops = 1;
    int _loops_done = 0;
    bool _parallel_all = false;
    bool _parallel_next = false;
    bool _chain_next = false;
    bool _ignore_time_scale = false;
    bool _done = false;
    Ease _default_ease = Ease::linear;
};

template <typename V, typename F>
PropertyTweener<V>& Tween::tween_method(const Tracked& guard, F fn, V from, std::type_identity_t<V> to,
                                        double duration) {
    Weak<const Tracked> weak(guard);
    auto step =
        std::make_unique<PropertyTweener<V>>([weak] { return !weak.expired(); }, [from] { return from; },
                                             std::function<void(V)>(std::move(fn)), to, duration, _default_ease);
    step->from(from);
    auto& ref = *step;
    append(std::move(step));
    return ref;
}

}  // namespace dolvere::ui
