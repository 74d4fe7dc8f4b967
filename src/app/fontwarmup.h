#pragma once

namespace tessarine {

// Reads the system's font configuration on a thread of its own while the application builds its
// store and window, so that the window's first text finds it ready. Once the application exists.
void startFontWarmUp();

} // namespace tessarine
