#include "model/backgroundpool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace tessarine {

QThreadPool *backgroundPool()
{
    // A child of the application: its destructor waits for the work still running before the
    // application's objects go. Without an application it lives until the process ends.
    static QThreadPool *const pool = new QThreadPool(QCoreApplication::instance());
    return pool;
}

} // namespace tessarine
