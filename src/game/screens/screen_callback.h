#pragma once

#include <functional>
#include <utility>

namespace dolvere::screens {

// The screens a re-show callback can rebuild. The pause menu tells the trial
// screens from the others by it.
enum class ScreenId {
    none,
    stories,
    select,
    daily,
    honors,
    gallery,
    tutorial,
    evidence,
    truth,
    result,
    cross,
    cross_result,
    verdict,
    history,
};

constexpr bool is_trial_screen(ScreenId id) {
    return id == ScreenId::evidence || id == ScreenId::truth || id == ScreenId::result || id == ScreenId::cross ||
           id == ScreenId::cross_result;
}

// A screen function bound to its arguments, and which screen it is. Empty
// while the current screen cannot be re-shown or has no back target.
struct ScreenCallback {
    ScreenId id = ScreenId::none;
    std::function<void()> show;

    ScreenCallback() = default;
    ScreenCallback(ScreenId screen, std::function<void()> fn) : id(screen), show(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(show); }
    void operator()() const {
        // A copy: the screen it shows replaces the callback that is running.
        auto fn = show;
        if (fn) fn();
    }
};

}  // namespace dolvere::screens
