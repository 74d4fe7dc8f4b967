#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/metricsamplelist.h"
#include "model/trainingmetricio.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThreadPool;

namespace tessarine {

// Writes metrics.json files for a job runner away from its thread.
//
// A long run's file takes tens of milliseconds to write, and the runner rewrites it every time
// the samples pause, and a run of a million samples takes seconds: on the main thread that
// stalls the window. The runner hands over a copy of its samples (one that shares their blocks,
// so the copy costs nothing) and goes on. Writes run one at a time in the order they were asked
// for, so an older list never replaces a newer one; a queued write that has not begun is
// replaced by a newer one for the same file, which takes over what was to follow it.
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
        qsizetype count = 0; // the samples written, or to be written by a write that failed
        qint64 mark = 0;     // what the samples were posted with: how far their source was read
    };
    // Receives every background write once it has ended, on the thread the writer lives on.
    using Done = std::function<void(const Written &written)>;

    explicit MetricsFileWriter(Done onDone, QObject *parent = nullptr);
    // Finishes the writes already asked for: samples handed over are never lost.
    ~MetricsFileWriter() override;

    // Queues a write of `metrics` to `path` and returns at once. `then`, when given, runs on the
    // writer's thread of life after the file holds these samples or newer ones: after the
    // write, or after the newer write that took its place.
    // `mark` comes back with the write that holds these samples (a newer one's takes over).
    // Returns whether a write was queued, rather than one that had not begun taken over.
    bool post(const QString &path, MetricSampleList metrics, quint64 tag, Done then = {},
              qint64 mark = 0);
    // Writes on the calling thread once the write in progress, if any, has ended; queued writes
    // to the same file are dropped, as this one is newer.
    Expected<void, DataError> writeNow(const QString &path, const MetricSampleList &metrics);
    // Blocks until every queued write has been made (for tests and shutdown).
    void waitForDone();

private:
    struct Job
    {
        QString path;
        MetricSampleList metrics;
        quint64 tag = 0;
        std::vector<Done> then;
        qint64 mark = 0;
    };

    void drain();

    static Expected<void, DataError> write(const QString &path, const MetricSampleList &metrics,
                                           const TrainingMetricIO::WriteTuning &tuning);

    Done m_onDone;
    std::unique_ptr<QThreadPool> m_pool;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<Job> m_queue;
    bool m_draining = false; // a task of the pool works through the queue
    bool m_writing = false;  // that task is writing the job it took
};

} // namespace tessarine
