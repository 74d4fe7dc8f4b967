#pragma once

#include "model/backgroundpool.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace tessarine {

// Runs work that mostly waits on child processes in the background pool. The thread is handed back
// to the pool while it waits, as QFuture::waitForFinished does, so a long discovery scan never
// starves the other background work of its threads. The caller gets the result on its own
// thread with QFuture::then(context, ...) or a QFutureWatcher.
template<typename Work>
auto runBlockingTask(Work work)
{
    return QtConcurrent::run(backgroundPool(), [work = std::move(work)]() mutable {
        QThreadPool *pool = backgroundPool();
        pool->releaseThread();
        auto result = work();
        pool->reserveThread();
        return result;
    });
}

} // namespace tessarine
