#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>
#include <type_traits>

namespace tessarine {

namespace detail {

template<typename T, typename Done>
struct DoneResult
{
    using type = std::invoke_result_t<Done, const T &>;
};

template<typename Done>
struct DoneResult<void, Done>
{
    using type = std::invoke_result_t<Done>;
};

} // namespace detail

// A started promise, to be shared by the callbacks that will finish it.
template<typename T = void>
std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// Runs `done` with the result of `future` on the thread of `context` once the future has
// finished, and never once `context` is gone. The returned future finishes right after `done`
// has run, with what `done` returned, on the thread of `context`: waiting for it there with
// waitForFinished() would never end. It is cancelled when `context` goes first.
//
// Stands in for QFuture::then(context, ...), which in Qt 6.4 asserts when the context object has
// been destroyed before the future finishes.
template<typename T, typename Done>
auto whenFinished(const QFuture<T> &future, QObject *context, Done done)
{
    using R = typename detail::DoneResult<T, Done>::type;
    auto promise = startedPromise<R>();
    QFuture<R> result = promise->future();
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, promise, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         if constexpr (!std::is_void_v<T>) {
                             // A cancelled future has no result to hand on.
                             if (watcher->future().resultCount() == 0) {
                                 promise->future().cancel();
                                 promise->finish();
                                 return;
                             }
                         }
                         if constexpr (std::is_void_v<T> && std::is_void_v<R>) {
                             done();
                         } else if constexpr (std::is_void_v<T>) {
                             promise->addResult(done());
                         } else if constexpr (std::is_void_v<R>) {
                             done(watcher->result());
                         } else {
                             promise->addResult(done(watcher->result()));
                         }
                         promise->finish();
                     });
    watcher->setFuture(future);
    return result;
}

} // namespace tessarine
