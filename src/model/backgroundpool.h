#pragma once

class QThreadPool;

namespace tessarine {

// The threads of the application's own background work: listings, scans, long reads, waits on
// child processes and on the keyring. Not Qt's global pool: Qt's painting splits a large fill
// across the global pool's threads and waits for every part, so work that held those threads
// for long would hold up the window's painting (on two cores, two such tasks froze it). Made on
// first use; waited for as the application object goes, as the global pool is.
QThreadPool *backgroundPool();

// The threads a frame's work is split across, one a core: short computations that the calling
// thread waits for and takes part in (QtConcurrent::blockingMap), never waits on anything else.
// Apart from backgroundPool, so that a frame never queues behind a long read.
QThreadPool *framePool();

} // namespace tessarine
