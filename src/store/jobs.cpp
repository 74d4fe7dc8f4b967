#include "store/jobs.h"

#include "model/coreguard.h"
#include "model/machineupload.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "model/runfoldernamer.h"
#include "model/syntheticproblems.h"
#include "model/trainingproblems.h"
#include "model/uploadfolder.h"
#include "model/userpath.h"
#include "remote/machinepreparation.h"
#include "services/jobcompletionnotifier.h"
#include "services/runarchive.h"
#include "store/credentials.h"
#include "store/jobsettings.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "store/notifyingset.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/secretwait.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

struct Jobs::JobTicket
{
    QUuid record;               // null until the start has been recorded
    bool stopRequested = false; // the user stopped the job
    QStringList pathsInUse;     // the job's run folder and what it reads, from its start on
    QString runFolder;          // the folder the job writes, once started; may be empty
    SecretMask secrets;         // what the job was handed, masked in what is said of it
};

namespace {

// The error with the secrets masked in its words.
JobStartError maskedError(JobStartError error, const SecretMask &secrets)
{
    error.detail = secrets.masked(error.detail);
    return error;
}

} // namespace

Jobs::Jobs(Runners runners, JobSettings &settings, PythonSetup &python, Preferences &preferences,
           Credentials &credentials, Navigation &navigation, JobCompletionNotifier &notifier,
           Machine machine, QObject *parent)
    : QObject(parent)
    , m_runners(runners)
    , m_settings(settings)
    , m_python(python)
    , m_preferences(preferences)
    , m_credentials(credentials)
    , m_navigation(navigation)
    , m_notifier(notifier)
    , m_machine(std::move(machine))
{
    for (const JobKind kind : allJobKinds) {
        PythonJobRunner *jobRunner = runner(kind);
        Q_ASSERT(jobRunner);
        connectRunner(jobRunner);
        m_views.insert(kind, new RunView(*jobRunner, this));
    }
    // The screens that bind to a kind's view alone see its start on the way there too.
    connect(this, &Jobs::startingChanged, this,
            [this](JobKind kind) { view(kind).setStarting(isStarting(kind)); });
    connect(&m_settings, &JobSettings::resumeChanged, this, &Jobs::dropUnwantedStarts);
}

Jobs::JobPaths Jobs::jobPaths() const
{
    return {m_python.pythonExecutable(), m_python.packagePath(), m_python.workingDirectory(),
            m_preferences.effectiveOutputRoot()};
}

QList<PythonJobRunner *> Jobs::allJobRunners() const
{
    return {m_runners.training, m_runners.synthetic, m_runners.hfUpload, m_runners.package};
}

PythonJobRunner *Jobs::runner(JobKind kind) const
{
    switch (kind) {
    case JobKind::training:
        return m_runners.training;
    case JobKind::synthetic:
        return m_runners.synthetic;
    case JobKind::hfUpload:
        return m_runners.hfUpload;
    case JobKind::package:
        break;
    }
    return m_runners.package;
}

void Jobs::connectRunner(PythonJobRunner *runner)
{
    connect(runner, &PythonJobRunner::isRunningChanged, this, [this] {
        updateAnyJobRunning();
        updateTrainingBusy();
    });
    // A record follows its own job's pause, resume and stop, whoever asked for them, and only
    // once the runner has carried them out. The runner's current ticket is its latest job's: a
    // stopped job still ending holds its own ticket in its completion callback.
    connect(runner, &PythonJobRunner::isPausedChanged, this, [this, runner] {
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner);
        if (!ticket || !runner->isRunning())
            return;
        const QString status = runner->isPaused() ? u"Paused"_s : u"Running"_s;
        changeRecord(ticket->record, [&](RunRecord &record) { record.status = status; });
    });
    connect(runner, &PythonJobRunner::stopRequested, this, [this, runner] {
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(runner);
        if (!ticket)
            return;
        ticket->stopRequested = true;
        changeRecord(ticket->record, [](RunRecord &record) { record.status = u"Stopped"_s; });
    });
}

void Jobs::updateAnyJobRunning()
{
    const QList<PythonJobRunner *> runners = allJobRunners();
    setAndNotify(this, m_anyJobRunning,
                 std::any_of(runners.begin(), runners.end(),
                             [](const PythonJobRunner *runner) { return runner->isRunning(); }),
                 &Jobs::anyJobRunningChanged);
}

bool Jobs::isBusy(JobKind kind) const
{
    return runner(kind)->isRunning() || isStarting(kind);
}

PendingStart *Jobs::pendingStart(JobKind kind, PendingStart::Stage stage) const
{
    PendingStart *pending = m_starts.value(kind);
    return pending && pending->stage() == stage ? pending : nullptr;
}

bool Jobs::isStarting(JobKind kind) const
{
    return pendingStart(kind, PendingStart::Stage::readingSecrets) != nullptr
           || m_machineStarts.contains(kind);
}

void Jobs::updateTrainingBusy()
{
    setAndNotify(this, m_trainingBusy, isBusy(JobKind::training), &Jobs::trainingBusyChanged);
}

void Jobs::changeRecord(const QUuid &id, const std::function<void(RunRecord &)> &change)
{
    for (RunRecord &record : m_runs) {
        if (record.id == id) {
            change(record);
            emit runsChanged();
            return;
        }
    }
}

Jobs::Completion Jobs::completionNotificationHandler(const std::shared_ptr<JobTicket> &ticket,
                                                     std::optional<NotificationTexts> texts)
{
    // The switch as it is when the job starts decides whether this job may notify at all.
    if (!m_preferences.completionNotificationsEnabled())
        texts.reset();
    return [store = QPointer<Jobs>(this), ticket, texts](const ProcessOutcome &outcome) {
        // The job's secrets are kept no longer than it runs.
        const auto forget = qScopeGuard([&ticket] { ticket->secrets = SecretMask(); });
        if (!store)
            return;
        if (store->m_liveTickets.removeAll(ticket) > 0)
            emit store->pathsInUseChanged();
        store->changeRecord(ticket->record, [&](RunRecord &record) {
            record.endedAt = store->m_machine.clock();
            record.status = jobRecordStatus(outcome, ticket->stopRequested);
        });
        if (!texts || !store->m_preferences.completionNotificationsEnabled())
            return;
        const CompletionNotice::Notice notice = CompletionNotice::of(*texts, outcome,
                                                                     ticket->stopRequested);
        store->m_notifier.send(ticket->secrets.masked(notice.title),
                               ticket->secrets.masked(notice.body));
    };
}

Jobs::StartOutcome Jobs::refuse(JobKind kind, const JobStartError &error, const QString &consoleLine)
{
    runner(kind)->appendSystemLine(consoleLine);
    view(kind).setLastError(error);
    return error;
}

Jobs::StartOutcome Jobs::recordStart(JobKind kind, const std::shared_ptr<JobTicket> &ticket,
                                     const PythonJobRunner::StartResult &result,
                                     const QString &title, const QString &failureLine)
{
    if (!result)
        return refuse(kind, result.error(), failureLine.arg(result.error().message()));
    PythonJobRunner *jobRunner = runner(kind);
    view(kind).setLastError(std::nullopt);
    // The process's end is reported through the event loop, so it always finds this record.
    RunRecord record(title, result.value(), m_machine.clock(), std::nullopt, u"Running"_s);
    ticket->record = record.id;
    m_currentTickets.insert(jobRunner, ticket);
    m_runs.prepend(record);
    emit runsChanged();
    const QString folder = jobRunner->lastRunFolder();
    if (!folder.isEmpty()) {
        ticket->runFolder = folder;
        ticket->pathsInUse.prepend(folder);
    }
    if (!ticket->pathsInUse.isEmpty()) {
        m_liveTickets.append(ticket);
        emit pathsInUseChanged();
    }
    return StartedJob{record.id, result.value(), folder};
}

JobLaunches::Context Jobs::planContext(JobKind kind, const JobPaths &paths,
                                       const std::optional<QString> &huggingFaceToken) const
{
    // The runner's own clock names the run folder, as it stamps the job's start.
    const PythonJobRunner::Options &options = runner(kind)->options();
    return {{paths.python, paths.package, paths.workingDirectory, options.environment(),
             huggingFaceToken},
            paths.outputRoot,
            options.clock(),
            options.loginShell,
            m_machine.home};
}

QStringList Jobs::pathsInUse() const
{
    QStringList paths;
    for (const auto &ticket : m_liveTickets)
        paths += ticket->pathsInUse;
    return paths;
}

QStringList Jobs::runFoldersInUse() const
{
    QStringList folders;
    for (const auto &ticket : m_liveTickets) {
        if (!ticket->runFolder.isEmpty())
            folders.append(ticket->runFolder);
    }
    return folders;
}

void Jobs::readJobSecrets(std::optional<SyntheticBackend> keyBackend, QObject *context,
                          std::function<void(const JobSecrets &)> done)
{
    const auto readToken = [this, context, done](std::optional<QString> key) {
        m_credentials.huggingFaceToken(context, [key, done](std::optional<QString> token) {
            done({key, token});
        });
    };
    if (keyBackend)
        m_credentials.syntheticProviderKey(*keyBackend, context, readToken);
    else
        readToken(std::nullopt);
}

QFuture<Jobs::StartOutcome> Jobs::startJob(JobStart start)
{
    const JobKind kind = start.kind;
    if (PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets))
        return pending->future();
    // A new start takes the place of one that waits for the user's answer.
    if (PendingStart *unanswered = m_starts.take(kind)) {
        unanswered->deleteLater();
        emit unansweredStartChanged(kind);
    }
    // What would refuse the start after the wait refuses it before: the user is not kept
    // waiting for the keyring to be told that the form cannot run.
    std::optional<JobStartError> refusal;
    if (runner(kind)->isRunning())
        refusal = JobStartError::from(RunnerError::alreadyRunning);
    else if (start.refusal)
        refusal = start.refusal();
    if (refusal) {
        if (start.abandoned)
            start.abandoned();
        return QtFuture::makeReadyFuture(
                refuse(kind, *refusal, start.failureLine.arg(refusal->message())));
    }
    // The switch as it is when the job is asked for decides whether it may notify at all.
    if (!m_preferences.completionNotificationsEnabled())
        start.notice.reset();
    auto *pending = new PendingStart(
            std::move(start),
            [this](std::optional<SyntheticBackend> keyBackend, QObject *context,
                   std::function<void(const JobSecrets &)> done) {
                readJobSecrets(keyBackend, context, std::move(done));
            },
            m_secretWait, this);
    connect(pending, &PendingStart::secretsRead, this,
            [this, pending](const JobSecrets &secrets) { finishStart(pending, secrets); });
    connect(pending, &PendingStart::gaveUp, this, [this, pending] { giveUpWaiting(pending); });
    m_starts.insert(kind, pending);
    emit startingChanged(kind);
    updateTrainingBusy();
    // The keyring answers in milliseconds as a rule, but a busy or stuck one takes as long as
    // the bus lets it (half a minute): the start shows what it waits for at once.
    runner(kind)->appendSystemLine(SecretWait::waitingLine(pending->start().readsProviderKey()));
    pending->readSecrets();
    return pending->future();
}

Jobs::StartOutcome Jobs::finishStart(PendingStart *pending, const JobSecrets &secrets)
{
    const JobKind kind = pending->kind();
    const JobStart &start = pending->start();
    // Told once the runner has answered: the controls go from "Starting" to the job's state.
    const bool wasStarting = pending->stage() == PendingStart::Stage::readingSecrets;
    if (m_starts.value(kind) == pending)
        m_starts.remove(kind);
    pending->deleteLater();
    auto ticket = std::make_shared<JobTicket>();
    for (const QString &path : start.pathsRead) {
        if (!path.trimmed().isEmpty())
            ticket->pathsInUse.append(UserPath::absolute(path.trimmed(), m_machine.home));
    }
    ticket->secrets = SecretMask({secrets.providerKey.value_or(QString()),
                                  secrets.huggingFaceToken.value_or(QString())});
    PythonJobRunner::StartResult result = start.launch(secrets,
                                                       completionNotificationHandler(ticket,
                                                                                     start.notice));
    if (!result)
        result = maskedError(result.error(), ticket->secrets);
    // The record's title is read now, when the runner answers.
    const StartOutcome outcome = recordStart(kind, ticket, result, start.recordTitle(),
                                             start.failureLine);
    pending->settle(outcome);
    if (wasStarting)
        emit startingChanged(kind);
    updateTrainingBusy();
    return outcome;
}

void Jobs::giveUpWaiting(PendingStart *pending)
{
    const JobKind kind = pending->kind();
    emit startingChanged(kind);
    const JobStartError error = SecretWait::gaveUp(pending->start().readsProviderKey(),
                                                   pending->bound());
    pending->settle(refuse(kind, error, pending->start().failureLine.arg(error.message())));
    updateTrainingBusy();
    emit unansweredStartChanged(kind);
}

std::optional<Jobs::UnansweredStart> Jobs::unansweredStart(JobKind kind) const
{
    const PendingStart *pending = pendingStart(kind, PendingStart::Stage::unanswered);
    if (!pending)
        return std::nullopt;
    return UnansweredStart{pending->start().readsProviderKey(), pending->bound()};
}

QFuture<Jobs::StartOutcome> Jobs::startWithoutSecrets(JobKind kind)
{
    PendingStart *pending = pendingStart(kind, PendingStart::Stage::unanswered);
    if (!pending)
        return QtFuture::makeReadyFuture(
                StartOutcome(JobStartError::system(tr("No start waits for an answer."))));
    m_starts.remove(kind);
    emit unansweredStartChanged(kind);
    const bool providerKey = pending->start().readsProviderKey();
    const StartOutcome outcome = finishStart(pending, JobSecrets{});
    if (outcome)
        runner(kind)->appendSystemLine(SecretWait::startedWithoutLine(providerKey));
    return QtFuture::makeReadyFuture(outcome);
}

QFuture<Jobs::StartOutcome> Jobs::readSecretsAgain(JobKind kind)
{
    PendingStart *pending = pendingStart(kind, PendingStart::Stage::unanswered);
    if (!pending)
        return QtFuture::makeReadyFuture(
                StartOutcome(JobStartError::system(tr("No start waits for an answer."))));
    pending->readSecrets(m_secretWait);
    emit unansweredStartChanged(kind);
    emit startingChanged(kind);
    updateTrainingBusy();
    runner(kind)->appendSystemLine(SecretWait::waitingLine(pending->start().readsProviderKey()));
    return pending->future();
}

void Jobs::dismissUnansweredStart(JobKind kind)
{
    PendingStart *pending = pendingStart(kind, PendingStart::Stage::unanswered);
    if (!pending)
        return;
    m_starts.remove(kind);
    pending->deleteLater();
    if (pending->start().abandoned)
        pending->start().abandoned();
    emit unansweredStartChanged(kind);
}

bool Jobs::cancelStart(JobKind kind)
{
    if (m_machineStarts.contains(kind)) {
        const MachineStart start = m_machineStarts.take(kind);
        delete start.preparation;
        emit startingChanged(kind);
        runner(kind)->appendSystemLine(SecretWait::cancelledLine());
        start.promise->addResult(
                StartOutcome(JobStartError::system(tr("The start was cancelled."))));
        start.promise->finish();
        updateTrainingBusy();
        return true;
    }
    PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets);
    if (!pending)
        return false;
    m_starts.remove(kind);
    pending->deleteLater();
    emit startingChanged(kind);
    if (pending->start().abandoned)
        pending->start().abandoned();
    runner(kind)->appendSystemLine(SecretWait::cancelledLine());
    pending->settle(StartOutcome(JobStartError::system(tr("The start was cancelled."))));
    updateTrainingBusy();
    return true;
}

void Jobs::dropUnwantedStarts()
{
    for (const JobKind kind : allJobKinds) {
        const PendingStart *pending = m_starts.value(kind);
        if (!pending || !pending->start().wanted || pending->start().wanted())
            continue;
        if (!cancelStart(kind))
            dismissUnansweredStart(kind);
    }
}

void Jobs::cancelStarts()
{
    for (const JobKind kind : allJobKinds) {
        cancelStart(kind);
        dismissUnansweredStart(kind);
    }
}

namespace {

// The problems' words as one reason, or nothing when there are none.
template<typename Problems>
std::optional<JobStartError> problemsRefusal(const Problems &problems)
{
    if (problems.isEmpty())
        return std::nullopt;
    QStringList lines;
    for (const auto &problem : problems)
        lines.append(problem.message);
    return JobStartError::system(lines.join(u' '));
}

} // namespace

QFuture<Jobs::StartOutcome> Jobs::startTraining()
{
    // A resume's settings stand in the form only for the start of its own job.
    const std::optional<quint64> resume = m_settings.pendingResume();
    if (const auto machine = m_machines && !resume
                                     ? m_machines->machine(m_machines->trainingMachine())
                                     : std::nullopt)
        return startTrainingOn(*machine);
    TrainingConfig config = m_settings.training();
    config.expandUserPaths(m_machine.home);
    const JobPaths paths = jobPaths();
    const int memoryPercent = m_preferences.resourceGuardMemoryPercent();
    const QString mode = title(config.trainMode);
    // Settings no run can use are refused before anything is written. Relative paths are the
    // job's own.
    const auto refusal = [config, paths] {
        const QDir jobFolder(paths.workingDirectory);
        return problemsRefusal(TrainingProblems::runProblems(config, [&](const QString &path) {
            return QFileInfo::exists(jobFolder.absoluteFilePath(path));
        }));
    };
    JobStart start;
    start.kind = JobKind::training;
    start.notice = CompletionNotice::training(mode);
    start.refusal = refusal;
    start.launch = [=, this](const JobSecrets &secrets,
                             Completion completion) -> PythonJobRunner::StartResult {
        // A busy runner refuses before this plan is made; the files may have gone meanwhile.
        const auto plan = [&]() -> Expected<JobLaunch, JobStartError> {
            if (const std::optional<JobStartError> refused = refusal())
                return *refused;
            // A resume the user called off while the start waited is called off with it; this
            // holds should the two ever cross.
            if (resume && m_settings.pendingResume() != resume)
                return JobStartError::system(tr("The resume was cancelled."));
            return JobLaunches::training(config, memoryPercent,
                                         planContext(JobKind::training, paths,
                                                     secrets.huggingFaceToken));
        };
        auto started = m_runners.training->start(plan, std::move(completion));
        // Started or not, the resume is done with: the form is the user's own again.
        if (resume && m_settings.pendingResume() == resume)
            m_settings.endResume();
        return started;
    };
    // A resumed job is named by its own mode: the form holds the user's by now.
    start.recordTitle = [this, resume, mode]() -> QString {
        return tr("%1 Training", "a job in the job list; %1 is its mode, such as SFT")
                .arg(resume ? mode : title(m_settings.training().trainMode));
    };
    start.failureLine = tr("Could not start training: %1", "%1 is why");
    start.pathsRead = {config.resumeAdapterFile};
    // "Cancel Resume" while the start waits calls the start off with the resume.
    start.wanted = [this, resume] { return !resume || m_settings.pendingResume() == resume; };
    // A resume called off before its job started gives the form back to the user.
    start.abandoned = [this, resume] {
        if (resume && m_settings.pendingResume() == resume)
            m_settings.endResume();
    };
    return startJob(std::move(start));
}

QFuture<Jobs::StartOutcome> Jobs::startSynthetic()
{
    SyntheticConfig config = m_settings.synthetic();
    if (const auto machine = m_machines && config.mayRunOnMachine()
                                     ? m_machines->machine(m_machines->syntheticMachine())
                                     : std::nullopt)
        return startSyntheticOn(*machine);
    // The folder of a generation to continue, as the runner takes it: absolute.
    if (const QString resume = config.resumeOutputDir.trimmed(); !resume.isEmpty())
        config.resumeOutputDir = UserPath::absolute(resume, m_machine.home);
    const JobPaths paths = jobPaths();
    const QString kind = title(config.kind);
    // Settings that cannot work are refused before a run folder is made.
    const auto refusal = [this, config] {
        const std::optional<qsizetype> held
                = SyntheticProblems::heldRecords(config,
                                                 m_listedSyntheticOutputs
                                                         ? m_listedSyntheticOutputs()
                                                         : QList<LocalRunOutput>(),
                                                 m_machine.home);
        return problemsRefusal(SyntheticProblems::problems(config, held));
    };
    JobStart start;
    start.kind = JobKind::synthetic;
    start.keyBackend = config.backend;
    start.notice = CompletionNotice::synthetic(kind);
    start.refusal = refusal;
    start.launch = [=, this](const JobSecrets &secrets,
                             Completion completion) -> PythonJobRunner::StartResult {
        // A busy runner refuses before this plan is made.
        const auto plan = [&]() -> Expected<JobLaunch, JobStartError> {
            if (const std::optional<JobStartError> refused = refusal())
                return *refused;
            return JobLaunches::synthetic(config, secrets.providerKey,
                                          planContext(JobKind::synthetic, paths,
                                                      secrets.huggingFaceToken));
        };
        return m_runners.synthetic->start(plan, std::move(completion));
    };
    start.recordTitle = [this]() -> QString {
        return tr("%1 Synthetic Data", "a job in the job list; %1 is its kind, such as DPO")
                .arg(title(m_settings.synthetic().kind));
    };
    start.failureLine = tr("Could not start synthetic job: %1", "%1 is why");
    start.pathsRead = {config.resumeOutputDir};
    return startJob(std::move(start));
}

QFuture<Jobs::StartOutcome> Jobs::startHFUpload(HFUploadTarget target)
{
    const HFUploadConfig config = m_settings.hfUpload();
    // A run that ran on a machine is uploaded there, from its folder there.
    const auto place = MachineUpload::place(config, target, m_machine.home);
    if (!place || *place) {
        if (m_machineStarts.contains(JobKind::hfUpload))
            return m_machineStarts.value(JobKind::hfUpload).promise->future();
        if (PendingStart *pending = pendingStart(JobKind::hfUpload,
                                                 PendingStart::Stage::readingSecrets))
            return pending->future();
    }
    if (!place) {
        const JobStartError error = JobStartError::system(place.error());
        return QtFuture::makeReadyFuture(
                refuse(JobKind::hfUpload, error,
                       tr("Could not start HF upload: %1", "%1 is why").arg(place.error())));
    }
    if (const std::optional<MachineUpload::Place> &there = *place) {
        const std::optional<RemoteMachine> machine = m_machines
                                                             ? m_machines->machine(there->machineId)
                                                             : std::nullopt;
        if (!machine) {
            const QString reason = tr("The machine %1 that holds the run is no longer set up: add "
                                      "it again in Settings.")
                                           .arg(there->machine);
            return QtFuture::makeReadyFuture(
                    refuse(JobKind::hfUpload, JobStartError::system(reason),
                           tr("Could not start HF upload: %1", "%1 is why").arg(reason)));
        }
        return startHFUploadOn(*machine, there->config, target);
    }
    const JobPaths paths = jobPaths();
    JobStart start;
    start.kind = JobKind::hfUpload;
    start.notice = CompletionNotice::upload();
    start.refusal = [config, target, home = m_machine.home]() -> std::optional<JobStartError> {
        const auto checked = UploadFolder::checkedConfig(config, target, home);
        if (checked)
            return std::nullopt;
        return JobStartError::system(checked.error().message);
    };
    start.launch = [=, this](const JobSecrets &secrets, Completion completion) {
        // A whole folder leaves the machine: a missing one, or "/" or the home folder named by a
        // slip, is refused before any config file is written. A busy runner refuses before this
        // plan is made.
        return m_runners.hfUpload->start(
                [&] {
                    return JobLaunches::hfUpload(config, target,
                                                 planContext(JobKind::hfUpload, paths,
                                                             secrets.huggingFaceToken));
                },
                std::move(completion));
    };
    start.recordTitle = [target]() -> QString {
        return tr("%1 HF Upload", "a job in the job list; %1 is what it uploads, such as Model")
                .arg(title(target));
    };
    start.failureLine = tr("Could not start HF upload: %1", "%1 is why");
    start.pathsRead = {config.localModelPath, config.localDatasetPath};
    return startJob(std::move(start));
}

QFuture<Jobs::StartOutcome> Jobs::startPackageJob(bool forceReinstall)
{
    auto ticket = std::make_shared<JobTicket>();
    const JobPaths paths = jobPaths();
    // Package jobs read no secret and post no notification, but their records end like any.
    const auto result = m_runners.package->start(
            [&]() -> Expected<JobLaunch, JobStartError> {
                return JobLaunches::packageUpdate(forceReinstall, planContext(JobKind::package,
                                                                              paths, std::nullopt));
            },
            completionNotificationHandler(ticket, std::nullopt));
    return QtFuture::makeReadyFuture(
            recordStart(JobKind::package, ticket, result,
                        forceReinstall ? tr("Package Reinstall", "a job in the job list")
                                       : tr("Package Update", "a job in the job list"),
                        forceReinstall ? tr("Could not start package reinstall: %1", "%1 is why")
                                       : tr("Could not start package update: %1", "%1 is why")));
}

QFuture<Jobs::StartOutcome> Jobs::updatePackages()
{
    return startPackageJob(false);
}

QFuture<Jobs::StartOutcome> Jobs::reinstallPackages()
{
    return startPackageJob(true);
}

QString Jobs::resumeRunFolderName(const PersistedRun &run, std::optional<qint64> step)
{
    QString name = run.id + u"-resume"_s;
    if (step)
        name += u"-from-"_s + NumberText::integer(*step);
    return RunFolderNamer::sanitize(name);
}

std::optional<QString> Jobs::resumeRefusal(PersistedRun &run)
{
    if (run.kind != PersistedRun::Kind::training || !run.folderURL.isLocalFile())
        return std::nullopt;
    // The file as it is now, not as it was listed: it may have been edited since. Read leniently,
    // a field of the wrong type would quietly become its default and train something else.
    const QString specPath = QDir(run.folderURL.toLocalFile()).filePath(RunFileNames::trainingSpec());
    auto spec = TrainingConfig::strictlyDecoded(specPath);
    if (spec) {
        run.spec = std::move(spec).value();
        return std::nullopt;
    }
    if (spec.error().kind == DataError::Kind::readFailed)
        return tr("%1 could not be read: %2", "%1 is a file, %2 why")
                .arg(specPath, spec.error().message());
    QString reason = spec.error().message();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return tr("%1 cannot be used as it stands. %2 Correct the file, or resume another run.",
              "%1 is a file, %2 why")
            .arg(specPath, reason);
}

TrainingConfig Jobs::resumedConfig(const PersistedRun &run, const TrainingResumeCandidate &candidate)
{
    TrainingConfig config = *run.spec;
    config.resumeAdapterFile = candidate.adapterFile;
    config.runFolderName = resumeRunFolderName(run, candidate.step);
    qint64 remaining = 0;
    if (config.epochs == 0 && candidate.step && *candidate.step < config.iters
        && !__builtin_sub_overflow(config.iters, *candidate.step, &remaining))
        config.iters = remaining;
    return config;
}

QFuture<Jobs::StartOutcome> Jobs::resumeTraining(const PersistedRun &listed)
{
    const auto refused = [this](const JobStartError &error, const QString &line) {
        return QtFuture::makeReadyFuture(
                refuse(JobKind::training, error, line.arg(error.message())));
    };
    // The settings being edited are kept for a start that could not happen anyway.
    if (isBusy(JobKind::training)) {
        // The refusal is a line of the training console: the user is shown it there.
        m_navigation.setSelection(SidebarSection::train);
        return refused(JobStartError::from(RunnerError::alreadyRunning),
                       tr("Could not start training: %1", "%1 is why"));
    }
    PersistedRun run = listed;
    if (const std::optional<QString> refusal = resumeRefusal(run))
        return refused(JobStartError::system(*refusal),
                       tr("Could not resume run: %1", "%1 is why"));
    // A run of another machine goes on there, from the checkpoint in its run folder there.
    if (run.machineRun)
        return resumeTrainingThere(run);
    // A candidate is found only for a run with its spec.
    const std::optional<TrainingResumeCandidate> candidate = RunArchive::resumeCandidate(run);
    if (!candidate) {
        return refused(JobStartError::system(tr("no saved adapter checkpoint was found.",
                                                "the end of: Could not resume run: ...")),
                       tr("Could not resume run: %1", "%1 is why"));
    }
    const TrainingConfig config = resumedConfig(run, *candidate);
    m_settings.setResumedTraining(config);
    m_navigation.setSelection(SidebarSection::train);
    m_runners.training->appendSystemLine(
            tr("Preparing resume from %1", "%1 is a checkpoint file").arg(candidate->adapterFile));
    return startTraining();
}

QFuture<Jobs::StartOutcome> Jobs::start(JobKind kind)
{
    switch (kind) {
    case JobKind::training:
        return startTraining();
    case JobKind::synthetic:
        return startSynthetic();
    case JobKind::hfUpload:
        return startHFUpload(HFUploadTarget::all);
    case JobKind::package:
        break;
    }
    return updatePackages();
}

QFuture<void> Jobs::togglePlayback(JobKind kind, std::chrono::milliseconds samePressWithin)
{
    PythonJobRunner *jobRunner = runner(kind);
    // A start on its way is the same press: start() hands back its future.
    if (isStarting(kind))
        return QFuture<void>(start(kind));
    if (!jobRunner->isRunning()) {
        m_startPresses[kind].start();
        return QFuture<void>(start(kind));
    }
    if (const auto press = m_startPresses.constFind(kind);
        press != m_startPresses.cend() && press->isValid()
        && std::chrono::milliseconds(press->elapsed()) < samePressWithin)
        return QtFuture::makeReadyFuture();
    // The record follows the runner's own state, and only when the action took effect.
    if (jobRunner->isPaused())
        jobRunner->resume();
    else
        jobRunner->pause();
    return QtFuture::makeReadyFuture();
}

QFuture<void> Jobs::toggleTrainingPlayback(std::chrono::milliseconds samePressWithin)
{
    return togglePlayback(JobKind::training, samePressWithin);
}

void Jobs::pause(JobKind kind)
{
    runner(kind)->pause();
}

void Jobs::resume(JobKind kind)
{
    runner(kind)->resume();
}

void Jobs::stop(JobKind kind)
{
    // A called-off start leaves the runner's console with its own line.
    if (cancelStart(kind) && !runner(kind)->isRunning())
        return;
    // The stopped job's record says so at once and gets its end time when the process ends.
    runner(kind)->stop();
}

} // namespace tessarine
