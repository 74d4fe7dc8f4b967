#pragma once

namespace tessarine {

// Reads the system's font configuration on a thread of its own while the application connects to
// the display and builds its window, so that the window's first text finds it ready.
void startFontWarmUp();

} // namespace tessarine
