#pragma once

#include <memory>
#include <string>

#include "core/result.h"
#include "platform/application.h"
#include "platform/services.h"

namespace dolvere::platform {

struct WindowOptions {
    std::string title = "DOLVERE !";
    int width = 1280;  // in window points; HiDPI screens give more pixels
    int height = 720;
};

// The game's window on the machine it runs on, and the frame loop that drives
// an application in it. What stands behind it (SDL) stays inside the
// platform layer.
class WindowPlatform : public Services {
public:
    // Runs the frame loop until the application or the window asks to stop.
    virtual void run(Application& app) = 0;
};

// Opens the window; the error names what failed. One per process.
Result<std::unique_ptr<WindowPlatform>> open_window_platform(const WindowOptions& options = {});

// Prints a start-up failure on standard error and, where a window can show
// it, in a message box too.
void report_startup_error(const std::string& message);

}  // namespace dolvere::platform
