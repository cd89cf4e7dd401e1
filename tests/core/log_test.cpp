/*
 * Checks how overlapping LogRedirect objects share the log: the newest one still alive gets each
 * message, and when it ends an earlier one listens again. Once-only warnings are remembered per
 * listener, not globally.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"

namespace dolvere {
namespace {

using Heard = std::vector<std::string>;

LogSink recorder(Heard& heard) {
    // The sink holds a reference, so the vector must be declared before the redirect and outlive
    // it.
    return [&heard](std::string_view message) { heard.emplace_back(message); };
}

TEST(LogRedirect, TheNewestListensAndEachHearsACauseOnce) {
    Heard outer_heard, inner_heard;
    LogRedirect outer(recorder(outer_heard));
    log_warning_once("font", "font missing");
    {
        LogRedirect inner(recorder(inner_heard));
        log_warning("save failed");
        log_warning("save failed");  // plain warnings are never held back
        log_warning_once("font", "font missing");
        log_warning_once("font", "font missing");
    }
    // The outer listener heard this cause before the inner one existed, so it stays silent now.
    log_warning_once("font", "font missing");
    log_warning("after");

    EXPECT_EQ(inner_heard, (Heard{"save failed", "save failed", "font missing"}));
    EXPECT_EQ(outer_heard, (Heard{"font missing", "after"}));
}

TEST(LogRedirect, OneEndingOutOfTurnLeavesTheOthersChained) {
    Heard first_heard, third_heard;
    LogRedirect first(recorder(first_heard));
    // Held by pointer so that it can end before the third, which plain scopes would not allow.
    auto second = std::make_unique<LogRedirect>([](std::string_view) { ADD_FAILURE() << "ended"; });
    {
        LogRedirect third(recorder(third_heard));
        second.reset();
        log_warning("to the newest");
    }
    log_warning("past the one that ended");
    EXPECT_EQ(third_heard, Heard{"to the newest"});
    EXPECT_EQ(first_heard, Heard{"past the one that ended"});
}

}  // namespace
}  // namespace dolvere
