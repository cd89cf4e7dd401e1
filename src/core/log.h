#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace dolvere {

// The game's warnings: failures it survives (a save that could not be
// written, an illustration that does not decode, a glyph FreeType cannot
// rasterise). Every layer reports them here and nowhere else; where they end
// up is the platform's choice (SDL's log on the desktop, a record in the
// headless platform), standard error until a platform says otherwise.
// Main thread only.
void log_warning(std::string_view message);

// Logs `message` the first time `cause` is met under the current
// destination, and nothing after: for a fallback that would otherwise speak
// once per frame or per glyph.
void log_warning_once(std::string_view cause, std::string_view message);

using LogSink = std::function<void(std::string_view message)>;

// Sends the warnings to `sink` for as long as it lives, then back to where
// they went before. Each redirection starts with no cause heard, so whoever
// listens (a platform, a test) hears every cause once.
class LogRedirect {
public:
    explicit LogRedirect(LogSink sink);
    ~LogRedirect();
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

private:
    friend void log_warning(std::string_view message);
    friend void log_warning_once(std::string_view cause, std::string_view message);

    LogSink _sink;
    std::set<std::string, std::less<>> _heard;
    LogRedirect* _previous = nullptr;
};

}  // namespace dolvere
