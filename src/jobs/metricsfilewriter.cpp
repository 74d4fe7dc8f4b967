#include "jobs/metricsfilewriter.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/trainingmetricio.h"

#include <QThreadPool>

#include <algorithm>

namespace tessarine {

MetricsFileWriter::MetricsFileWriter(Done onDone, QObject *parent)
    : QObject(parent)
    , m_onDone(std::move(onDone))
    , m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
}

MetricsFileWriter::~MetricsFileWriter()
{
    waitForDone();
    m_pool->waitForDone();
}

void MetricsFileWriter::post(const QString &path, QList<TrainingMetric> metrics, quint64 tag)
{
    std::lock_guard lock(m_mutex);
    // A write that has not begun would be overwritten at once: take its place instead.
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                     [&path](const Job &job) { return job.path == path; });
    if (queued != m_queue.end()) {
        queued->metrics = std::move(metrics);
        queued->tag = tag;
    } else {
        m_queue.push_back(Job{path, std::move(metrics), tag});
    }
    if (!m_draining) {
        m_draining = true;
        m_pool->start([this] { drain(); });
    }
}

void MetricsFileWriter::drain()
{
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        Written written{job.tag, {}, Clock::now(), {}};
        written.result = write(job.path, job.metrics);
        // The samples go before the lock is taken again: the last reference to a long list
        // costs time to release.
        job.metrics = QList<TrainingMetric>();
        written.ended = Clock::now();
        if (m_onDone) {
            QMetaObject::invokeMethod(
                    this, [this, written] { m_onDone(written); }, Qt::QueuedConnection);
        }
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
    }
    m_draining = false;
    m_idle.notify_all();
}

Expected<void, DataError> MetricsFileWriter::writeNow(const QString &path,
                                                      const QList<TrainingMetric> &metrics)
{
    {
        std::unique_lock lock(m_mutex);
        std::erase_if(m_queue, [&path](const Job &job) { return job.path == path; });
        m_idle.wait(lock, [this] { return !m_writing; });
    }
    return write(path, metrics);
}

Expected<void, DataError> MetricsFileWriter::write(const QString &path,
                                                   const QList<TrainingMetric> &metrics)
{
    // What a crash in the middle of an earlier write left would otherwise stay for good.
    AtomicFile::removeAbandoned(path);
    return TrainingMetricIO::write(metrics, path);
}

void MetricsFileWriter::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_draining; });
}

} // namespace tessarine
