#pragma once

namespace tessarine {

// While it lives, a start of the window system that fails (no platform plugin installed for the
// session, no display to connect to) ends the program with words that say what to do and the
// status `failedStatus`, instead of Qt's abort with a line for its own developers. Qt's own log
// lines of the start are printed as before. Made right before the application object, ended
// right after it.
class PlatformStartGuard
{
public:
    static constexpr int failedStatus = 1;

    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;
};

} // namespace tessarine
