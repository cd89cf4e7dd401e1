#pragma once

#include <memory>

namespace dolvere::ui {

// Something that tweens, timers and deferred calls may refer to without owning
// it: the token dies with the object, so a Weak<T> knows when it is gone.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

private:
    template <typename T>
    friend class Weak;
    std::shared_ptr<char> _token = std::make_shared<char>(0);
};

// A non-owning reference that answers null once its target was deleted.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T& target) : _ptr(&target), _token(target.Tracked::_token) {}
    Weak(T* target) {
        if (target) *this = Weak(*target);
    }
    template <typename U>
    Weak(const Weak<U>& other) : _ptr(other._ptr), _token(other._token) {}

    T* get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() { *this = Weak(); }

    template <typename U>
    bool operator==(const Weak<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <typename U>
    friend class Weak;
    T* _ptr = nullptr;
    std::weak_ptr<char> _token;
};

}  // namespace dolvere::ui
