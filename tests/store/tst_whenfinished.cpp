#include "store/whenfinished.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <semaphore>

using namespace tessarine;

class TestWhenFinished : public QObject
{
    Q_OBJECT

private slots:
    // Work finished on another thread comes back on the context's thread, with what `done` made
    // of it in the returned future.
    void resultArrivesOnTheContextsThread()
    {
        QObject context;
        QThread *doneOn = nullptr;
        const QFuture<int> work = QtConcurrent::run([] { return 20; });
        const QFuture<QString> result = whenFinished(work, &context, [&doneOn](const int &value) {
            doneOn = QThread::currentThread();
            return QString::number(value + 1);
        });
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(doneOn, QThread::currentThread());
        QVERIFY(!result.isCanceled());
        QCOMPARE(result.result(), QStringLiteral("21"));
    }

    void voidWorkAndVoidDone()
    {
        QObject context;
        int calls = 0;
        const QFuture<void> result = whenFinished(QtConcurrent::run([] {}), &context,
                                                  [&calls] { ++calls; });
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(calls, 1);
        QVERIFY(!result.isCanceled());
    }

    // The context goes while the work is still under way: `done` never runs (it would touch a
    // destroyed object), the returned future ends cancelled, and the result that arrives later
    // is dropped without harm.
    void contextDestroyedBeforeTheResult()
    {
        std::binary_semaphore release(0);
        const QFuture<int> work = QtConcurrent::run([&release] {
            release.acquire();
            return 5;
        });
        auto context = std::make_unique<QObject>();
        bool called = false;
        const QFuture<int> result = whenFinished(work, context.get(), [&called](const int &value) {
            called = true;
            return value;
        });
        QVERIFY(!result.isFinished());

        context.reset();
        QVERIFY(result.isFinished());
        QVERIFY(result.isCanceled());

        release.release();
        QTRY_VERIFY(work.isFinished());
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }

    // A cancelled future has no result: `done` is not called with one that does not exist.
    void cancelledWorkCancelsTheResult()
    {
        QObject context;
        QPromise<int> promise;
        promise.start();
        bool called = false;
        const QFuture<int> result = whenFinished(promise.future(), &context,
                                                 [&called](const int &value) {
                                                     called = true;
                                                     return value;
                                                 });
        promise.future().cancel();
        promise.finish();
        QTRY_VERIFY(result.isFinished());
        QVERIFY(result.isCanceled());
        QVERIFY(!called);
    }

    void alreadyFinishedWork()
    {
        QObject context;
        const QFuture<int> result = whenFinished(QtFuture::makeReadyFuture(3), &context,
                                                 [](const int &value) { return value * 2; });
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result(), 6);
    }
};

QTEST_GUILESS_MAIN(TestWhenFinished)
#include "tst_whenfinished.moc"
