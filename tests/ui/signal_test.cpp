#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/signal.h"

namespace dolvere::ui {
namespace {

TEST(Signal, AssigningReplacesAndConnectingAdds) {
    std::vector<std::string> heard;
    Signal<int> changed;
    EXPECT_FALSE(changed);
    changed = [&](int v) { heard.push_back("first " + std::to_string(v)); };
    changed = [&](int v) { heard.push_back("only " + std::to_string(v)); };
    const std::size_t second = changed.connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
    changed(1);
    changed.disconnect(second);
    changed(2);
    changed = nullptr;
    EXPECT_FALSE(changed);
    changed(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"only 1", "second 1", "only 2"}));
}

// What a subscriber does to the signal while it runs takes effect safely:
// one it drops is not called, one it adds waits for the next emission, and
// reassigning does not pull the running function from under it.
TEST(Signal, SubscribersMayChangeTheSignalWhileItRuns) {
    std::vector<std::string> heard;
    Signal<> pressed;
    std::size_t later = 0;
    pressed.connect([&] {
        heard.push_back("a");
        pressed.disconnect(later);
        pressed.connect([&] { heard.push_back("added"); });
    });
    later = pressed.connect([&] { heard.push_back("dropped"); });
    pressed();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));

    heard.clear();
    pressed = [&, mine = std::string("kept alive")] {
        pressed = [&] { heard.push_back("replacement"); };
        heard.push_back(mine);  // the closure's own state, read after the reassignment
    };
    pressed();
    pressed();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept alive", "replacement"}));
}

}  // namespace
}  // namespace dolvere::ui
