#include "model/backgroundpool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace tessarine {

QThreadPool *backgroundPool()
{
    // Never destroyed, so that no caller can outlive it; as the application ends, the work still
    // running finishes before the application's objects go.
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        // Its work mostly waits (on files, child processes, the keyring) rather than computes,
        // so it is not held to the count of cores: on two cores, a listing stuck on a slow file
        // and an interpreter's probe would otherwise hold back a deletion until both ended.
        made->setMaxThreadCount(std::max(QThread::idealThreadCount(), 8));
        qAddPostRoutine([] { backgroundPool()->waitForDone(); });
        return made;
    }();
    return pool;
}

QThreadPool *framePool()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        // The calling thread takes a part as well.
        made->setMaxThreadCount(std::max(QThread::idealThreadCount() - 1, 1));
        qAddPostRoutine([] { framePool()->waitForDone(); });
        return made;
    }();
    return pool;
}

} // namespace tessarine
