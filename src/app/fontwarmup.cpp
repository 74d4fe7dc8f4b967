#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace tessarine {

void startFontWarmUp()
{
    // Qt's font database asks fontconfig for its configuration when the first text is measured,
    // a few tens of milliseconds later: reading the configuration and its caches is about
    // a tenth of the main thread's work up to the first frame. Fontconfig keeps one configuration
    // for the process and sets it atomically, so Qt's later call finds this one; should Qt come
    // first after all, it reads its own and this one is dropped. Nothing waits for the thread.
    std::thread([] { FcInit(); }).detach();
}

} // namespace tessarine
