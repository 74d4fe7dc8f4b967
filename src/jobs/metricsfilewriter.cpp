#include "jobs/metricsfilewriter.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/trainingmetricio.h"

#include <QThreadPool>

#include <algorithm>
#include <iterator>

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

bool MetricsFileWriter::post(const QString &path, MetricSampleList metrics, quint64 tag, Done then,
                             qint64 mark)
{
    std::lock_guard lock(m_mutex);
    // A write that has not begun would be overwritten at once: take its place instead.
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                     [&path](const Job &job) { return job.path == path; });
    const bool added = queued == m_queue.end();
    if (!added) {
        queued->metrics = std::move(metrics);
        queued->tag = tag;
        queued->mark = mark;
    } else {
        m_queue.push_back(Job{path, std::move(metrics), tag, {}, mark});
    }
    Job &job = added ? m_queue.back() : *queued;
    if (then)
        job.then.push_back(std::move(then));
    if (!m_draining) {
        m_draining = true;
        m_pool->start([this] { drain(); });
    }
    return added;
}

void MetricsFileWriter::drain()
{
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        Written written{job.tag, {}, Clock::now(), {}, job.metrics.size(), job.mark};
        // The writes made while a job runs stay on one thread. Several threads end a write
        // sooner but spend more processor time on it in all, and the sooner a write ends the
        // sooner the schedule allows the next one: a long run would take that much more from the
        // trainer. A write that something waits for (the job's last, before its end shows) takes
        // the threads.
        written.result = write(job.path, job.metrics,
                               job.then.empty() ? TrainingMetricIO::kOneThread
                                                : TrainingMetricIO::WriteTuning{});
        // The samples go before the lock is taken again: the last reference to a long list
        // costs time to release.
        job.metrics = MetricSampleList();
        written.ended = Clock::now();
        if (m_onDone || !job.then.empty()) {
            QMetaObject::invokeMethod(
                    this,
                    [this, written, then = std::move(job.then)] {
                        if (m_onDone)
                            m_onDone(written);
                        for (const Done &next : then)
                            next(written);
                    },
                    Qt::QueuedConnection);
        }
        lock.lock();
        m_writing = false;
        m_idle.notify_all();
    }
    m_draining = false;
    m_idle.notify_all();
}

Expected<void, DataError> MetricsFileWriter::writeNow(const QString &path,
                                                      const MetricSampleList &metrics)
{
    std::vector<Done> then;
    {
        std::unique_lock lock(m_mutex);
        for (Job &job : m_queue) {
            if (job.path == path)
                std::move(job.then.begin(), job.then.end(), std::back_inserter(then));
        }
        std::erase_if(m_queue, [&path](const Job &job) { return job.path == path; });
        m_idle.wait(lock, [this] { return !m_writing; });
    }
    const auto written = write(path, metrics, {});
    // What was to follow the dropped writes follows this one, as it would have followed them.
    if (!then.empty()) {
        const Written done{0, written, Clock::now(), Clock::now(), metrics.size()};
        QMetaObject::invokeMethod(
                this,
                [done, then = std::move(then)] {
                    for (const Done &next : then)
                        next(done);
                },
                Qt::QueuedConnection);
    }
    return written;
}

Expected<void, DataError> MetricsFileWriter::write(const QString &path,
                                                   const MetricSampleList &metrics,
                                                   const TrainingMetricIO::WriteTuning &tuning)
{
    // What a crash in the middle of an earlier write left would otherwise stay for good.
    AtomicFile::removeAbandoned(path);
    return TrainingMetricIO::writeSamples(metrics, path, tuning);
}

void MetricsFileWriter::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_draining; });
}

} // namespace tessarine
