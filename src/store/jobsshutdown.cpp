#include "store/jobsshutdown.h"

#include "jobs/pythonjobrunner.h"
#include "model/coreguard.h"
#include "store/jobs.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

JobsShutdown::JobsShutdown(Jobs &jobs, QObject *parent)
    : JobsShutdown(jobs, Bounds{}, parent)
{}

JobsShutdown::JobsShutdown(Jobs &jobs, Bounds bounds, QObject *parent)
    : QObject(parent)
    , m_jobs(jobs)
    , m_bounds(bounds)
    , m_killTimer(new QTimer(this))
    , m_giveUpTimer(new QTimer(this))
{
    m_killTimer->setSingleShot(true);
    m_giveUpTimer->setSingleShot(true);
    connect(m_killTimer, &QTimer::timeout, this, [this] {
        for (PythonJobRunner *runner : m_jobs.allJobRunners())
            runner->killProcesses();
    });
    connect(m_giveUpTimer, &QTimer::timeout, this, &JobsShutdown::finish);
    for (PythonJobRunner *runner : m_jobs.allJobRunners()) {
        // Queued: the runner announces itself settled from inside the handling of a job's end,
        // whose other handlers (the job's record) come first.
        connect(runner, &PythonJobRunner::settled, this, &JobsShutdown::check, Qt::QueuedConnection);
    }
}

JobsShutdown::Confirmation JobsShutdown::confirmation(bool anyJobRunning, const QString &machine)
{
    if (anyJobRunning && !machine.isEmpty()) {
        return {u"The training job runs on "_s + machine
                        + u". Stop it and quit, or keep it running there? Tessarine follows a "
                          u"job kept running again when it starts next."_s,
                u"Stop It and Quit"_s, u"Keep It Running on "_s + machine};
    }
    if (anyJobRunning)
        return {u"A job is running. Stop it and quit?"_s, u"Stop and Quit"_s, {}};
    return {u"No job is running now. Quit Tessarine?"_s, u"Quit"_s, {}};
}

JobsShutdown::Confirmation JobsShutdown::confirmation() const
{
    return confirmation(m_jobs.anyJobRunning(), m_jobs.trainingRunsOn());
}

bool JobsShutdown::needsConfirmation() const
{
    return m_jobs.anyJobRunning();
}

void JobsShutdown::begin(bool keepMachineJob)
{
    if (m_underway)
        return;
    m_underway = true;
    // A start still waiting for the keyring would start its job after the others were stopped.
    m_jobs.cancelStarts();
    // Left to run on: its runner no longer runs it, and is settled once its files are written.
    if (keepMachineJob)
        m_jobs.keepMachineJobRunning();
    for (PythonJobRunner *runner : m_jobs.allJobRunners()) {
        // Each record says "Stopped" at once and gets its end when the process has ended.
        if (runner->isRunning())
            runner->stop();
    }
    m_killTimer->start(m_bounds.killAfter);
    m_giveUpTimer->start(m_bounds.giveUpAfter);
    QMetaObject::invokeMethod(this, &JobsShutdown::check, Qt::QueuedConnection);
}

void JobsShutdown::check()
{
    if (!m_underway)
        return;
    const QList<PythonJobRunner *> runners = m_jobs.allJobRunners();
    if (std::all_of(runners.begin(), runners.end(),
                    [](const PythonJobRunner *runner) { return runner->isSettled(); }))
        finish();
}

void JobsShutdown::finish()
{
    if (!m_underway)
        return;
    m_underway = false;
    m_killTimer->stop();
    m_giveUpTimer->stop();
    emit finished();
}

} // namespace tessarine
