#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dolvere::ui {

// The subscribers of one event. Assigning a function makes it the only
// subscriber, which is what most screens want (a button, its action);
// connect() adds one more and answers an id for disconnect(). Emitting calls
// them in the order they came. A subscriber may connect, disconnect or
// reassign during an emission: those it adds wait for the next one, those it
// drops are not called again.
template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(Slot slot) { *this = std::move(slot); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Signal& operator=(Slot slot) {
        for (auto& e : _slots) e->live = false;
        if (slot) _slots.push_back(std::make_unique<Entry>(Entry{++_last_id, std::move(slot), true}));
        compact();
        return *this;
    }

    std::size_t connect(Slot slot) {
        if (!slot) return 0;
        _slots.push_back(std::make_unique<Entry>(Entry{++_last_id, std::move(slot), true}));
        return _last_id;
    }

    void disconnect(std::size_t id) {
        for (auto& e : _slots)
            if (e->id == id) e->live = false;
        compact();
    }

    explicit operator bool() const {
        for (const auto& e : _slots)
            if (e->live) return true;
        return false;
    }

    void operator()(Args... args) {
        // Each entry has a place of its own: one added meanwhile never moves
        // the one running; dead ones are erased once no emission runs.
        ++_emitting;
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *_slots[i];
            if (e.live) e.fn(args...);
        }
        --_emitting;
        compact();
    }

private:
    struct Entry {
        std::size_t id = 0;
        Slot fn;
        bool live = true;
    };

    void compact() {
        if (_emitting > 0) return;
        std::erase_if(_slots, [](const auto& e) { return !e->live; });
    }

    std::vector<std::unique_ptr<Entry>> _slots;  // empty costs no allocation
    std::size_t _last_id = 0;
    int _emitting = 0;
};

}  // namespace dolvere::ui
