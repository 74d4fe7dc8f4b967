/*
 * Runs an orderly quit while jobs may still be going: it words the questions to ask first, stops
 * the jobs, and reports how the attempt ended. begin() stops the runners and starts two timers,
 * and check() then waits until every runner is settled, unless the give-up timer calls finish()
 * earlier. finish() emits finished(), or samplesUnwritten() when samples are still not on disk.
 * After that a caller can call begin() for another try or giveUpUnwritten() to accept the loss.
 * m_underway marks an attempt in progress, and the slots rely on it to ignore calls that come at
 * other times.
 */
#include "store/jobsshutdown.h"

#include "jobs/pythonjobrunner.h"
#include "model/coreguard.h"
#include "store/jobs.h"

#include <QCoreApplication>
#include <QLocale>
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
    // The runners are asked for when the timer fires. Killing does not end the attempt: that still
    // takes the runners settling or the second timer.
    connect(m_killTimer, &QTimer::timeout, this, [this] {
        for (PythonJobRunner *runner : m_jobs.allJobRunners())
            runner->killProcesses();
    });
    // Goes straight to finish(), past the isSettled() test, so a runner that never settles cannot
    // hold up the quit for good.
    connect(m_giveUpTimer, &QTimer::timeout, this, &JobsShutdown::finish);
    for (PythonJobRunner *runner : m_jobs.allJobRunners()) {
        // Queued: the runner announces itself settled from inside the handling of a job's end,
        // whose other handlers (the job's record) come first.
        connect(runner, &PythonJobRunner::settled, this, &JobsShutdown::check, Qt::QueuedConnection);
        // The question's text depends on unwritten samples and on running jobs, so a change in
        // either is passed on and a question already on screen can be worded anew.
        connect(runner, &PythonJobRunner::unwrittenSamplesChanged, this,
                &JobsShutdown::confirmationChanged);
    }
    connect(&m_jobs, &Jobs::anyJobRunningChanged, this, &JobsShutdown::confirmationChanged);
}

namespace {

// Gives the free functions below a tr() that looks texts up under the context JobsShutdown.
struct JobsShutdownText
{
    Q_DECLARE_TR_FUNCTIONS(JobsShutdown)
};

// One sentence per run: which samples, and what the file system said.
QString unwrittenSentences(const QList<UnwrittenSamples> &unwritten, bool lastTryFailed)
{
    QStringList sentences;
    for (const UnwrittenSamples &samples : unwritten)
        sentences.append(lastTryFailed ? samples.stillUnwrittenSentence()
                                       : samples.notInFileSentence());
    return sentences.join(u' ');
}

} // namespace

namespace {

// "The training job", "The synthetic data job", "The Hub upload", as a question names it.
QString machineJobTitle(JobKind kind)
{
    // A package job shares the training job's title. There is no default case, so a compiler can
    // warn when a new JobKind is not handled here.
    switch (kind) {
    case JobKind::synthetic:
        return JobsShutdownText::tr("the synthetic data job");
    case JobKind::hfUpload:
        return JobsShutdownText::tr("the Hub upload");
    case JobKind::training:
    case JobKind::package:
        break;
    }
    return JobsShutdownText::tr("the training job");
}

} // namespace

JobsShutdown::Confirmation JobsShutdown::confirmation(bool anyJobRunning,
                                                      const QList<Jobs::MachineJob> &onMachines,
                                                      const QList<UnwrittenSamples> &unwritten,
                                                      bool jobsHere)
{
    // Machine jobs count only while a job is running; otherwise keep stays empty and no choice to
    // leave jobs running is offered.
    const bool onMachine = anyJobRunning && !onMachines.isEmpty();
    const bool several = onMachines.size() > 1;
    QString keep;
    QString running = JobsShutdownText::tr("A job is running. Stop it and quit?");
    QString stop = JobsShutdownText::tr("Stop and Quit");
    if (onMachine && !several) {
        const Jobs::MachineJob &job = onMachines.first();
        keep = JobsShutdownText::tr("Keep It Running on %1").arg(job.machine);
        stop = JobsShutdownText::tr("Stop It and Quit");
        if (job.kind == JobKind::training) {
            running = JobsShutdownText::tr("The training job runs on %1. Stop it and quit, or "
                                           "keep it running there? Tessarine follows a job kept "
                                           "running again when it starts next.")
                              .arg(job.machine);
        } else {
            QString what = machineJobTitle(job.kind);
            // The title is worded for the middle of a sentence but opens this one: "the Hub
            // upload" becomes "The Hub upload".
            what[0] = what[0].toUpper();
            // Both values go into one arg() call, so a "%2" inside the first would not be taken
            // for a placeholder.
            running = JobsShutdownText::tr("%1 runs on %2. Stop it and quit, or keep it running "
                                           "there? Tessarine follows a job kept running again "
                                           "when it starts next.")
                              .arg(what, job.machine);
        }
    } else if (onMachine) {
        // In an English locale, training on alpha and an upload on beta read "the training job on
        // alpha and the Hub upload on beta".
        QStringList jobs;
        for (const Jobs::MachineJob &job : onMachines) {
            jobs.append(JobsShutdownText::tr("%1 on %2", "a job on a machine")
                                .arg(machineJobTitle(job.kind), job.machine));
        }
        keep = JobsShutdownText::tr("Keep Them Running There");
        stop = JobsShutdownText::tr("Stop Them and Quit");
        running = JobsShutdownText::tr("Jobs run on other machines: %1. Stop them and quit, or "
                                       "keep them running there? Tessarine follows the jobs kept "
                                       "running again when it starts next.")
                          .arg(QLocale().createSeparatedList(jobs));
    }
    if (onMachine && jobsHere)
        running += u' ' + JobsShutdownText::tr("The jobs of this computer stop either way.");
    const QString quit = JobsShutdownText::tr("Quit");
    if (unwritten.isEmpty()) {
        if (anyJobRunning)
            return {running, stop, keep};
        // Reached when the last job ends while the question is still open.
        return {JobsShutdownText::tr("No job is running now. Quit Tessarine?"), quit, {}};
    }
    // With a job running, its question comes first and a blank line sets off the samples; without
    // one, the text begins with the samples and the button says just "Quit".
    QString question = anyJobRunning ? running + u"\n\n"_s : QString();
    question += unwrittenSentences(unwritten, false) + u' '
                + JobsShutdownText::tr("Quitting tries once more to write them, and asks again "
                                       "before they are lost.");
    return {question, anyJobRunning ? stop : quit, keep};
}

JobsShutdown::Confirmation JobsShutdown::confirmation() const
{
    const QList<Jobs::MachineJob> onMachines = m_jobs.machineJobs();
    const QList<PythonJobRunner *> runners = m_jobs.allJobRunners();
    // Counts running jobs without a machine run, which keepMachineJobsRunning() does not spare.
    const auto runningHere = std::count_if(runners.begin(), runners.end(),
                                           [](const PythonJobRunner *runner) {
                                               return runner->isRunning() && !runner->machineRun();
                                           });
    return confirmation(m_jobs.anyJobRunning(), onMachines, unwrittenSamples(), runningHere > 0);
}

JobsShutdown::Confirmation JobsShutdown::lossConfirmation(const QList<UnwrittenSamples> &unwritten)
{
    if (unwritten.isEmpty())
        return {JobsShutdownText::tr("Every sample is written now. Quit Tessarine?"),
                JobsShutdownText::tr("Quit"),
                {}};
    return {unwrittenSentences(unwritten, true) + u' '
                    + JobsShutdownText::tr("If Tessarine quits now, they are lost. To keep them, "
                                           "free space on that disk, or allow writing there, and "
                                           "keep Tessarine open: it goes on trying to write them."),
            JobsShutdownText::tr("Quit and Lose Them"),
            {}};
}

JobsShutdown::Confirmation JobsShutdown::lossConfirmation() const
{
    return lossConfirmation(unwrittenSamples());
}

bool JobsShutdown::needsConfirmation() const
{
    // Tests the same two conditions the question is built from, so the two must change together.
    return m_jobs.anyJobRunning() || !unwrittenSamples().isEmpty();
}

QList<UnwrittenSamples> JobsShutdown::unwrittenSamples() const
{
    QList<UnwrittenSamples> unwritten;
    for (const PythonJobRunner *runner : m_jobs.allJobRunners())
        unwritten += runner->unwrittenSamples();
    return unwritten;
}

void JobsShutdown::begin(bool keepMachineJob)
{
    // A second call during an attempt is dropped, along with its keepMachineJob choice.
    if (m_underway)
        return;
    m_underway = true;
    // A start still waiting for the keyring would start its job after the others were stopped.
    m_jobs.cancelStarts();
    // Left to run on: its runner no longer runs it, and is settled once its files are written.
    if (keepMachineJob)
        m_jobs.keepMachineJobsRunning();
    for (PythonJobRunner *runner : m_jobs.allJobRunners()) {
        // Each record says "Stopped" at once and gets its end when the process has ended.
        if (runner->isRunning())
            runner->stop();
        runner->retryUnwrittenSamples();
    }
    // Both timers count from here, and finish() stops both, so the kill happens only if killAfter
    // is shorter than giveUpAfter: with 5 and 10 seconds, runners get 5 more after the kill.
    m_killTimer->start(m_bounds.killAfter);
    m_giveUpTimer->start(m_bounds.giveUpAfter);
    // Runners already settled may never signal again, so one check is made regardless. Being
    // queued, it lets begin() return before finished() can be emitted.
    QMetaObject::invokeMethod(this, &JobsShutdown::check, Qt::QueuedConnection);
}

void JobsShutdown::check()
{
    // Runners also settle in ordinary use, when no quit is in progress.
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
    // Cleared before either signal goes out, so a slot may call begin() or giveUpUnwritten()
    // directly, and a check() still queued does nothing.
    m_underway = false;
    m_killTimer->stop();
    m_giveUpTimer->stop();
    // Never given up without a word: the user is asked.
    if (!unwrittenSamples().isEmpty()) {
        emit samplesUnwritten();
        return;
    }
    emit finished();
}

void JobsShutdown::giveUpUnwritten()
{
    // Ignored during an attempt, whose own finish() reports the outcome.
    if (!m_underway)
        emit finished();
}

} // namespace tessarine
