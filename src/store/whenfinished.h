#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>
#include <type_traits>

namespace tessarine {

// Runs `done` with the result of `future` on the thread of `context` once the future has
// finished, and never once `context` is gone. The returned future finishes right after `done`
// has run, on the thread of `context`: waiting for it there with waitForFinished() would never
// end. It is cancelled when `context` goes first.
//
// Stands in for QFuture::then(context, ...), which in Qt 6.4 asserts when the context object has
// been destroyed before the future finishes.
template<typename T, typename Done>
QFuture<void> whenFinished(const QFuture<T> &future, QObject *context, Done done)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, promise, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         if constexpr (std::is_void_v<T>)
                             done();
                         else
                             done(watcher->result());
                         promise->finish();
                     });
    watcher->setFuture(future);
    return promise->future();
}

} // namespace tessarine
