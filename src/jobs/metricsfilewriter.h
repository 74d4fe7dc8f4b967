#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/trainingmetric.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThreadPool;

namespace tessarine {

// Writes metrics.json files for a job runner away from its thread.
//
// A long run's file takes tens of milliseconds to write, and the runner rewrites it every time
// the samples pause: on the main thread that stalls the window. The runner hands over a copy of
// its samples (an implicitly shared one, so the copy costs nothing) and goes on. Writes run one at
// a time in the order they were asked for, so an older list never replaces a newer one; a queued
// write that has not begun is replaced by a newer one for the same file.
class MetricsFileWriter : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    // How one write made in the background went.
    struct Written
    {
        quint64 tag = 0; // what the write was posted with
        Expected<void, DataError> result;
        Clock::time_point started;
        Clock::time_point ended;
    };
    // Receives every background write once it has ended, on the writer's own thread.
    using Done = std::function<void(const Written &written)>;

    explicit MetricsFileWriter(Done onDone, QObject *parent = nullptr);
    // Finishes the writes already asked for: samples handed over are never lost.
    ~MetricsFileWriter() override;

    // Queues a write of `metrics` to `path` and returns at once.
    void post(const QString &path, QList<TrainingMetric> metrics, quint64 tag);
    // Writes on the calling thread once the write in progress, if any, has ended; queued writes
    // to the same file are dropped, as this one is newer.
    Expected<void, DataError> writeNow(const QString &path, const QList<TrainingMetric> &metrics);
    // Blocks until every queued write has been made (for tests and shutdown).
    void waitForDone();

private:
    struct Job
    {
        QString path;
        QList<TrainingMetric> metrics;
        quint64 tag = 0;
    };

    void drain();

    static Expected<void, DataError> write(const QString &path,
                                           const QList<TrainingMetric> &metrics);

    Done m_onDone;
    std::unique_ptr<QThreadPool> m_pool;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    bool m_draining = false; // a task of the pool works through the queue
    bool m_writing = false;  // that task is writing the job it took
};

} // namespace tessarine
