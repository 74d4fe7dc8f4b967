// Starting, pausing, resuming and stopping jobs; their records and completion notifications.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfoldernamer.h"
#include "services/jobcompletionnotifier.h"

#include <QPointer>
#include <QPromise>

using namespace Qt::StringLiterals;

namespace tessarine {

struct AppStore::JobTicket
{
    QUuid record;                 // null until the start has been recorded
    bool stopRequested = false;   // the user stopped the job
    std::optional<int> endedWith; // the process's termination status, once it ended
};

AppStore::JobPaths AppStore::jobPaths() const
{
    return {m_pythonExecutable, m_packagePath, m_workingDirectory, effectiveOutputRoot()};
}

namespace {

// A future that finishes when the returned promise does.
std::shared_ptr<QPromise<void>> startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

} // namespace

QList<PythonJobRunner *> AppStore::allJobRunners() const
{
    return {m_trainingRunner, m_syntheticRunner, m_hfUploadRunner, m_packageRunner};
}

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

bool AppStore::canStartSelectedJob() const
{
    return m_selection == SidebarSection::train || m_selection == SidebarSection::synthetic
           || m_selection == SidebarSection::upload;
}

void AppStore::connectRunner(PythonJobRunner *runner)
{
    connect(runner, &PythonJobRunner::isRunningChanged, this, [this] { updateAnyJobRunning(); });
    // A record follows its own job's pause and resume, whoever asked for them.
    connect(runner, &PythonJobRunner::isPausedChanged, this, [this, runner] {
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner);
        if (!ticket || ticket->endedWith || !runner->isRunning())
            return;
        const QString status = runner->isPaused() ? u"Paused"_s : u"Running"_s;
        changeRecord(ticket->record, [&](RunRecord &record) { record.status = status; });
    });
    connect(runner, &PythonJobRunner::stopRequested, this, [this, runner] {
        if (const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner))
            ticket->stopRequested = true;
    });
}

void AppStore::updateAnyJobRunning()
{
    const QList<PythonJobRunner *> runners = allJobRunners();
    assign(m_anyJobRunning,
           std::any_of(runners.begin(), runners.end(),
                       [](const PythonJobRunner *runner) { return runner->isRunning(); }),
           &AppStore::anyJobRunningChanged);
}

std::shared_ptr<AppStore::JobTicket> AppStore::newTicket()
{
    return std::make_shared<JobTicket>();
}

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

void AppStore::endRecord(const std::shared_ptr<JobTicket> &ticket)
{
    if (ticket->record.isNull() || !ticket->endedWith)
        return;
    const int status = *ticket->endedWith;
    changeRecord(ticket->record, [&](RunRecord &record) {
        record.endedAt = QDateTime::currentDateTime();
        if (ticket->stopRequested)
            record.status = u"Stopped"_s;
        else if (status == 0)
            record.status = u"Completed"_s;
        else
            record.status = u"Failed (exit "_s + NumberText::integer(qint64(status)) + u')';
    });
}

AppStore::Completion AppStore::completionHandler(const std::shared_ptr<JobTicket> &ticket,
                                                 const QString &successTitle,
                                                 const QString &failureTitle,
                                                 const QString &successBody,
                                                 const QString &failureBody)
{
    // The switch as it is when the job starts decides whether this job may notify at all.
    const bool notify = m_completionNotificationsEnabled && !successTitle.isEmpty();
    return [store = QPointer<AppStore>(this), ticket, notify, successTitle, failureTitle,
            successBody, failureBody](int status) {
        ticket->endedWith = status;
        if (!store)
            return;
        store->endRecord(ticket);
        if (!notify || !store->m_completionNotificationsEnabled)
            return;
        if (status == 0) {
            store->m_notifier->send(successTitle, successBody);
        } else {
            store->m_notifier->send(failureTitle, failureBody + u" Exit status: "_s
                                                          + NumberText::integer(qint64(status))
                                                          + u'.');
        }
    };
}

void AppStore::recordStart(PythonJobRunner *runner, const std::shared_ptr<JobTicket> &ticket,
                           const PythonJobRunner::StartResult &result, const QString &title,
                           const QString &failurePrefix)
{
    if (!result) {
        runner->appendSystemLine(failurePrefix + result.error().message());
        return;
    }
    RunRecord record(title, result.value(), QDateTime::currentDateTime(), std::nullopt,
                     u"Running"_s);
    ticket->record = record.id;
    m_currentTickets.insert(runner, ticket);
    m_runs.prepend(record);
    Q_EMIT runsChanged();
    // A job that ended before its record was made ends its record now.
    endRecord(ticket);
}

QFuture<void> AppStore::startTraining()
{
    const TrainingConfig config = m_training;
    const JobPaths paths = jobPaths();
    const int memoryPercent = m_resourceGuardMemoryPercent;
    const QString mode = title(config.trainMode);
    auto ticket = newTicket();
    Completion completion = completionHandler(ticket, mode + u" training finished"_s,
                                              mode + u" training stopped"_s,
                                              u"The training run has completed."_s,
                                              u"The training run exited before completing "
                                              "successfully."_s);
    auto promise = startedPromise();
    huggingFaceToken(this, [=, this](std::optional<QString> token) {
        const auto result = m_trainingRunner->startTraining(config, paths.python, paths.package,
                                                            paths.workingDirectory,
                                                            paths.outputRoot, memoryPercent, token,
                                                            completion);
        recordStart(m_trainingRunner, ticket, result, title(m_training.trainMode) + u" Training"_s,
                    u"Could not start training: "_s);
        promise->finish();
    });
    return promise->future();
}

QFuture<void> AppStore::startSynthetic()
{
    const SyntheticConfig config = m_synthetic;
    const JobPaths paths = jobPaths();
    const QString kind = title(config.kind);
    auto ticket = newTicket();
    Completion completion = completionHandler(ticket, kind + u" data generation finished"_s,
                                              kind + u" data generation stopped"_s,
                                              u"The synthetic data job has completed."_s,
                                              u"The synthetic data job exited before completing "
                                              "successfully."_s);
    auto promise = startedPromise();
    syntheticProviderKey(config.backend, this, [=, this](std::optional<QString> key) {
        huggingFaceToken(this, [=, this](std::optional<QString> token) {
            const auto result = m_syntheticRunner->startSynthetic(config, paths.python,
                                                                  paths.package,
                                                                  paths.workingDirectory,
                                                                  paths.outputRoot, token, key,
                                                                  completion);
            recordStart(m_syntheticRunner, ticket, result,
                        title(m_synthetic.kind) + u" Synthetic Data"_s,
                        u"Could not start synthetic job: "_s);
            promise->finish();
        });
    });
    return promise->future();
}

QFuture<void> AppStore::startHFUpload(HFUploadTarget target)
{
    const HFUploadConfig config = m_hfUpload;
    const JobPaths paths = jobPaths();
    auto ticket = newTicket();
    Completion completion = completionHandler(ticket, u"Hugging Face upload finished"_s,
                                              u"Hugging Face upload stopped"_s,
                                              u"The upload job has completed."_s,
                                              u"The upload job exited before completing "
                                              "successfully."_s);
    auto promise = startedPromise();
    huggingFaceToken(this, [=, this](std::optional<QString> token) {
        const auto result = m_hfUploadRunner->startHFUpload(config, target, paths.python,
                                                            paths.package, paths.workingDirectory,
                                                            paths.outputRoot, token, completion);
        recordStart(m_hfUploadRunner, ticket, result, title(target) + u" HF Upload"_s,
                    u"Could not start HF upload: "_s);
        promise->finish();
    });
    return promise->future();
}

QFuture<void> AppStore::startPackageJob(bool forceReinstall)
{
    auto ticket = newTicket();
    // Package jobs post no notification, but their records end like every other.
    Completion completion = completionHandler(ticket, {}, {}, {}, {});
    const auto result = m_packageRunner->startPackageUpdate(m_pythonExecutable, m_packagePath,
                                                            m_workingDirectory, forceReinstall,
                                                            completion);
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

QString AppStore::resumeRunFolderName(const PersistedRun &run, std::optional<qint64> step)
{
    QString name = run.id + u"-resume"_s;
    if (step)
        name += u"-from-"_s + NumberText::integer(*step);
    return RunFolderNamer::sanitize(name);
}

QFuture<void> AppStore::resumeTraining(const PersistedRun &run)
{
    const std::optional<TrainingResumeCandidate> candidate = run.spec ? RunArchive::resumeCandidate(
                                                                     run)
                                                                      : std::nullopt;
    if (!candidate) {
        m_trainingRunner->appendSystemLine(
                u"Could not resume run: no saved adapter checkpoint was found."_s);
        return QtFuture::makeReadyFuture();
    }
    TrainingConfig config = *run.spec;
    config.resumeAdapterFile = candidate->adapterFile;
    config.runFolderName = resumeRunFolderName(run, candidate->step);
    qint64 remaining = 0;
    if (config.epochs == 0 && candidate->step && *candidate->step < config.iters
        && !__builtin_sub_overflow(config.iters, *candidate->step, &remaining))
        config.iters = remaining;
    setTraining(config);
    setSelection(SidebarSection::train);
    m_trainingRunner->appendSystemLine(u"Preparing resume from "_s + candidate->adapterFile);
    return startTraining();
}

QFuture<void> AppStore::togglePlayback(PythonJobRunner *runner)
{
    if (!runner->isRunning())
        return runner == m_trainingRunner ? startTraining() : startSelectedJob();
    // The record follows the runner's own state, and only when the action took effect.
    if (runner->isPaused())
        runner->resume();
    else
        runner->pause();
    return QtFuture::makeReadyFuture();
}

QFuture<void> AppStore::toggleTrainingPlayback()
{
    return togglePlayback(m_trainingRunner);
}

QFuture<void> AppStore::togglePlayback()
{
    PythonJobRunner *runner = selectedRunner();
    if (!runner || !runner->isRunning())
        return startSelectedJob();
    return togglePlayback(runner);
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

void AppStore::stopJob()
{
    // The stopped job's own record ends when its process does.
    if (PythonJobRunner *runner = selectedRunner())
        runner->stop();
}

} // namespace tessarine
