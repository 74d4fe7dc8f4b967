#include "model/backgroundpool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace tessarine {

QThreadPool *backgroundPool()
{
    // Never destroyed, so that no caller can outlive it; as the application ends, the work still
    // running finishes before the application's objects go.
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        qAddPostRoutine([] { backgroundPool()->waitForDone(); });
        return made;
    }();
    return pool;
}

} // namespace tessarine
