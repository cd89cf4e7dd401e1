#include "core/log.h"

#include <cstdio>

namespace dolvere {

namespace {

LogRedirect* current = nullptr;

void to_stderr(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

// The causes heard while nobody redirects: standard error hears each once too.
std::set<std::string, std::less<>>& heard_without_redirect() {
    static std::set<std::string, std::less<>> heard;
    return heard;
}

}  // namespace

LogRedirect::LogRedirect(LogSink sink) : _sink(std::move(sink)), _previous(current) { current = this; }

LogRedirect::~LogRedirect() {
    // Usually the newest ends first; one that ends out of turn is taken out
    // of the chain so the newer ones still fall back past it.
    if (current == this) {
        current = _previous;
        return;
    }
    for (LogRedirect* r = current; r != nullptr; r = r->_previous) {
        if (r->_previous == this) {
            r->_previous = _previous;
            return;
        }
    }
}

void log_warning(std::string_view message) {
    if (current == nullptr) {
        to_stderr(message);
    } else if (current->_sink) {
        current->_sink(message);
    }
}

void log_warning_once(std::string_view cause, std::string_view message) {
    auto& heard = current != nullptr ? current->_heard : heard_without_redirect();
    if (heard.find(cause) != heard.end()) return;
    heard.emplace(cause);
    log_warning(message);
}

}  // namespace dolvere
