// Starting, pausing, resuming and stopping jobs; their records and completion notifications.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfoldernamer.h"
#include "model/userpath.h"
#include "services/jobcompletionnotifier.h"
#include "store/whenfinished.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

// Starts each kind of job on its own runner and keeps a RunRecord in step with it until it ends.
// startJob makes a ticket, builds the completion callback around it, reads the secrets
// asynchronously, starts the runner and then calls recordStart, which adds the record to m_runs
// and puts its id on the ticket. Pause, resume and stop signals reach the record through
// m_currentTickets, while the completion callback holds the ticket itself. Package jobs need no
// secrets, so they call the runner directly and join the same path at recordStart.
struct AppStore::JobTicket
{
    QUuid record;               // null until the start has been recorded
    bool stopRequested = false; // the user stopped the job
};

// A copy of the paths as they are now. The start methods take it before the secrets are read, so a
// setting changed during that wait does not reach the job being started.
AppStore::JobPaths AppStore::jobPaths() const
{
    return {m_pythonExecutable, m_packagePath, m_workingDirectory, effectiveOutputRoot()};
}

QList<PythonJobRunner *> AppStore::allJobRunners() const
{
    return {m_trainingRunner, m_syntheticRunner, m_hfUploadRunner, m_packageRunner};
}

// Training and its metrics share one runner. Guide, runs and about have none, so callers have to
// handle null. The package runner is not reachable through the sidebar selection.
PythonJobRunner *AppStore::selectedRunner() const
{
    switch (m_selection) {
    case SidebarSection::train:
    case SidebarSection::metrics:
        return m_trainingRunner;
    case SidebarSection::synthetic:
        return m_syntheticRunner;
    case SidebarSection::upload:
        return m_hfUploadRunner;
    case SidebarSection::guide:
    case SidebarSection::runs:
    case SidebarSection::about:
        break;
    }
    return nullptr;
}

// Narrower than selectedRunner: from metrics a training run can be paused or stopped but not
// started. The sections named here have to match the cases in startSelectedJob.
bool AppStore::canStartSelectedJob() const
{
    return m_selection == SidebarSection::train || m_selection == SidebarSection::synthetic
           || m_selection == SidebarSection::upload;
}

void AppStore::connectRunner(PythonJobRunner *runner)
{
    connect(runner, &PythonJobRunner::isRunningChanged, this, [this] { updateAnyJobRunning(); });
    // A record follows its own job's pause, resume and stop, whoever asked for them, and only
    // once the runner has carried them out. The runner's current ticket is its latest job's: a
    // stopped job still ending holds its own ticket in its completion callback.
    connect(runner, &PythonJobRunner::isPausedChanged, this, [this, runner] {
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner);
        // A change of the paused flag on a runner that is not running must not write "Running"
        // over the status its record already has.
        if (!ticket || !runner->isRunning())
            return;
        const QString status = runner->isPaused() ? u"Paused"_s : u"Running"_s;
        changeRecord(ticket->record, [&](RunRecord &record) { record.status = status; });
    });
    connect(runner, &PythonJobRunner::stopRequested, this, [this, runner] {
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner);
        if (!ticket)
            return;
        // Setting the status below is not enough, because the completion callback writes the
        // status again when the process ends. The flag tells it then that the user asked for the
        // stop.
        ticket->stopRequested = true;
        changeRecord(ticket->record, [](RunRecord &record) { record.status = u"Stopped"_s; });
    });
}

// Recomputed from all the runners on each signal, not counted up and down, so a repeated signal
// cannot make it drift.
void AppStore::updateAnyJobRunning()
{
    const QList<PythonJobRunner *> runners = allJobRunners();
    assign(m_anyJobRunning,
           std::any_of(runners.begin(), runners.end(),
                       [](const PythonJobRunner *runner) { return runner->isRunning(); }),
           &AppStore::anyJobRunningChanged);
}

// An id without a record changes nothing and emits nothing. The change function gets a reference
// into m_runs while the list is being walked, so it must not add or remove runs.
void AppStore::changeRecord(const QUuid &id, const std::function<void(RunRecord &)> &change)
{
    for (RunRecord &record : m_runs) {
        if (record.id == id) {
            change(record);
            Q_EMIT runsChanged();
            return;
        }
    }
}

// Builds the callback that closes a job's record and may post a notification. Without texts the
// record is still closed, which is how package jobs use it.
AppStore::Completion AppStore::completionNotificationHandler(
        const std::shared_ptr<JobTicket> &ticket, std::optional<NotificationTexts> texts)
{
    // The switch as it is when the job starts decides whether this job may notify at all.
    if (!m_completionNotificationsEnabled)
        texts.reset();
    // The callback can outlive the store, and QPointer turns null when the store is destroyed. The
    // ticket is shared, not copied, because the callback is built before the start is recorded:
    // the record id and the stop flag are filled in later and read only when the process ends.
    return [store = QPointer<AppStore>(this), ticket, texts](const ProcessOutcome &outcome) {
        if (!store)
            return;
        const int status = outcome.status();
        store->changeRecord(ticket->record, [&](RunRecord &record) {
            record.endedAt = store->m_machine.clock();
            record.status = jobRecordStatus(outcome, ticket->stopRequested);
        });
        // The switch is read a second time here. Turning notifications off during a job silences
        // it, while turning them on during a job does not help, since the texts were already
        // dropped at the start.
        if (!texts || !store->m_completionNotificationsEnabled)
            return;
        // The exit status alone picks the texts, even after a stop by the user. With status 3, an
        // upload's message ends "completing successfully. Exit status: 3."
        if (status == 0) {
            store->m_notifier->send(texts->successTitle, texts->successBody);
        } else {
            store->m_notifier->send(texts->failureTitle,
                                    texts->failureBody + u" Exit status: "_s
                                            + NumberText::integer(qint64(status)) + u'.');
        }
    };
}

// Turns the runner's answer into either a record or a log line. A failed start adds no record and
// leaves m_currentTickets as it was, so an earlier job on that runner keeps its ticket.
void AppStore::recordStart(PythonJobRunner *runner, const std::shared_ptr<JobTicket> &ticket,
                           const PythonJobRunner::StartResult &result, const QString &title,
                           const QString &failurePrefix)
{
    if (!result) {
        runner->appendSystemLine(failurePrefix + result.error().message());
        return;
    }
    // The process's end is reported through the event loop, so it always finds this record.
    RunRecord record(title, result.value(), m_machine.clock(), std::nullopt, u"Running"_s);
    // From here on the completion callback and the signal handlers, which hold or look up this
    // same ticket, can find the record.
    ticket->record = record.id;
    m_currentTickets.insert(runner, ticket);
    // Newest first.
    m_runs.prepend(record);
    Q_EMIT runsChanged();
}

// Reads the secrets one after the other: the provider key, if a backend is given, then the Hugging
// Face token, and only then calls done with both. A missing key or token is passed on as an empty
// optional and does not end the start here.
void AppStore::readJobSecrets(std::optional<SyntheticBackend> keyBackend,
                              std::function<void(const JobSecrets &)> done)
{
    // The callbacks are copied into each lambda because a read may answer after this method has
    // returned.
    const auto readToken = [this, done](std::optional<QString> key) {
        huggingFaceToken(this, [key, done](std::optional<QString> token) { done({key, token}); });
    };
    if (keyBackend)
        syntheticProviderKey(*keyBackend, this, readToken);
    else
        readToken(std::nullopt);
}

// The returned future finishes once the runner has accepted or refused the job, not when the job
// ends.
QFuture<void> AppStore::startJob(PythonJobRunner *runner,
                                 std::optional<SyntheticBackend> keyBackend,
                                 const NotificationTexts &texts, JobStart start,
                                 std::function<QString()> recordTitle, const QString &failurePrefix)
{
    auto ticket = std::make_shared<JobTicket>();
    Completion completion = completionNotificationHandler(ticket, texts);
    auto promise = startedPromise();
    // Everything is captured by value, since the parameters are gone by the time the secrets
    // arrive. start and recordTitle are called as arguments of one call, and C++ does not fix
    // their order, so neither may rely on the other having run.
    readJobSecrets(keyBackend, [=, this](const JobSecrets &secrets) {
        // The record's title is read now, when the runner answers.
        recordStart(runner, ticket, start(secrets, completion), recordTitle(), failurePrefix);
        promise->finish();
    });
    return promise->future();
}

QFuture<void> AppStore::startTraining()
{
    // The job runs with this copy, so edits made to the form while the secrets are being read do
    // not change it.
    const TrainingConfig config = m_training;
    const JobPaths paths = jobPaths();
    const int memoryPercent = m_resourceGuardMemoryPercent;
    const QString mode = title(config.trainMode);
    return startJob(
            m_trainingRunner, std::nullopt,
            {mode + u" training finished"_s, mode + u" training stopped"_s,
             u"The training run has completed."_s,
             u"The training run exited before completing successfully."_s},
            [=, this](const JobSecrets &secrets, Completion completion) {
                return m_trainingRunner->startTraining(config, paths.python, paths.package,
                                                       paths.workingDirectory, paths.outputRoot,
                                                       memoryPercent, secrets.huggingFaceToken,
                                                       std::move(completion));
            },
            [this] { return title(m_training.trainMode) + u" Training"_s; },
            u"Could not start training: "_s);
}

QFuture<void> AppStore::startSynthetic()
{
    // A copy that can be changed: the absolute resume folder goes to the runner, while m_synthetic
    // keeps the text as entered. A blank folder is left alone.
    SyntheticConfig config = m_synthetic;
    // The folder of a generation to continue, as the runner takes it: absolute.
    if (const QString resume = config.resumeOutputDir.trimmed(); !resume.isEmpty())
        config.resumeOutputDir = UserPath::absolute(resume, m_machine.home);
    const JobPaths paths = jobPaths();
    const QString kind = title(config.kind);
    // Passing the backend makes startJob read that provider's key as well; training and upload
    // pass none.
    return startJob(
            m_syntheticRunner, config.backend,
            {kind + u" data generation finished"_s, kind + u" data generation stopped"_s,
             u"The synthetic data job has completed."_s,
             u"The synthetic data job exited before completing successfully."_s},
            [=, this](const JobSecrets &secrets, Completion completion) {
                return m_syntheticRunner->startSynthetic(config, paths.python, paths.package,
                                                         paths.workingDirectory, paths.outputRoot,
                                                         secrets.huggingFaceToken,
                                                         secrets.providerKey,
                                                         std::move(completion));
            },
            [this] { return title(m_synthetic.kind) + u" Synthetic Data"_s; },
            u"Could not start synthetic job: "_s);
}

QFuture<void> AppStore::startHFUpload(HFUploadTarget target)
{
    const HFUploadConfig config = m_hfUpload;
    const JobPaths paths = jobPaths();
    return startJob(
            m_hfUploadRunner, std::nullopt,
            {u"Hugging Face upload finished"_s, u"Hugging Face upload stopped"_s,
             u"The upload job has completed."_s,
             u"The upload job exited before completing successfully."_s},
            [=, this](const JobSecrets &secrets, Completion completion) {
                // The target is a parameter and not part of the stored upload settings, so it is
                // captured separately for both the start and the title.
                return m_hfUploadRunner->startHFUpload(config, target, paths.python, paths.package,
                                                       paths.workingDirectory, paths.outputRoot,
                                                       secrets.huggingFaceToken,
                                                       std::move(completion));
            },
            [target] { return title(target) + u" HF Upload"_s; }, u"Could not start HF upload: "_s);
}

// With no secrets to wait for, the runner answers within this call. The record is therefore in
// place, or the failure logged, before the method returns its already finished future.
QFuture<void> AppStore::startPackageJob(bool forceReinstall)
{
    auto ticket = std::make_shared<JobTicket>();
    // Package jobs read no secret and post no notification, but their records end like any.
    const auto result = m_packageRunner
                                ->startPackageUpdate(m_pythonExecutable, m_packagePath,
                                                     m_workingDirectory, forceReinstall,
                                                     completionNotificationHandler(ticket,
                                                                                   std::nullopt));
    recordStart(m_packageRunner, ticket, result,
                forceReinstall ? u"Package Reinstall"_s : u"Package Update"_s,
                forceReinstall ? u"Could not start package reinstall: "_s
                               : u"Could not start package update: "_s);
    return QtFuture::makeReadyFuture();
}

QFuture<void> AppStore::updatePackages()
{
    return startPackageJob(false);
}

QFuture<void> AppStore::reinstallPackages()
{
    return startPackageJob(true);
}

// Run "run7" at step 400 gives "run7-resume-from-400", and without a known step "run7-resume",
// before the name is sanitized.
QString AppStore::resumeRunFolderName(const PersistedRun &run, std::optional<qint64> step)
{
    QString name = run.id + u"-resume"_s;
    if (step)
        name += u"-from-"_s + NumberText::integer(*step);
    return RunFolderNamer::sanitize(name);
}

QFuture<void> AppStore::resumeTraining(const PersistedRun &run)
{
    // A candidate is found only for a run with its spec.
    const std::optional<TrainingResumeCandidate> candidate = resumeCandidate(run);
    if (!candidate) {
        m_trainingRunner->appendSystemLine(
                u"Could not resume run: no saved adapter checkpoint was found."_s);
        return QtFuture::makeReadyFuture();
    }
    TrainingConfig config = *run.spec;
    config.resumeAdapterFile = candidate->adapterFile;
    config.runFolderName = resumeRunFolderName(run, candidate->step);
    qint64 remaining = 0;
    // Only a run measured in iterations is shortened: with iters 1000 and a checkpoint at step
    // 400, 600 remain. A run measured in epochs, a checkpoint without a step and a step at or past
    // iters all leave the count as it was, as does a subtraction that overflows, possible with a
    // negative step.
    if (config.epochs == 0 && candidate->step && *candidate->step < config.iters
        && !__builtin_sub_overflow(config.iters, *candidate->step, &remaining))
        config.iters = remaining;
    // Has to come before startTraining, which takes its configuration from m_training and not from
    // an argument. Selecting the train section also points stopJob and togglePlayback at the
    // resumed job.
    setTraining(config);
    setSelection(SidebarSection::train);
    m_trainingRunner->appendSystemLine(u"Preparing resume from "_s + candidate->adapterFile);
    return startTraining();
}

// Does not check that a job is running; both callers do so first.
void AppStore::pauseOrResume(PythonJobRunner *runner)
{
    // The record follows the runner's own state, and only when the action took effect.
    if (runner->isPaused())
        runner->resume();
    else
        runner->pause();
}

// Acts on the training runner whatever section is selected, unlike togglePlayback.
QFuture<void> AppStore::toggleTrainingPlayback()
{
    if (!m_trainingRunner->isRunning())
        return startTraining();
    pauseOrResume(m_trainingRunner);
    return QtFuture::makeReadyFuture();
}

QFuture<void> AppStore::togglePlayback()
{
    PythonJobRunner *runner = selectedRunner();
    // An idle or absent runner leads to a start, which does nothing in sections that cannot start
    // a job. On metrics with no training under way, this call therefore has no effect.
    if (!runner || !runner->isRunning())
        return startSelectedJob();
    pauseOrResume(runner);
    return QtFuture::makeReadyFuture();
}

QFuture<void> AppStore::startSelectedJob()
{
    switch (m_selection) {
    case SidebarSection::train:
        return startTraining();
    case SidebarSection::synthetic:
        return startSynthetic();
    case SidebarSection::upload:
        return startHFUpload(HFUploadTarget::all);
    default:
        return QtFuture::makeReadyFuture();
    }
}

// Acts on the runner of the selected section, so from metrics it stops training, and from guide,
// runs or about it does nothing.
void AppStore::stopJob()
{
    // The stopped job's record says so at once and gets its end time when the process ends.
    if (PythonJobRunner *runner = selectedRunner())
        runner->stop();
}

} // namespace tessarine
