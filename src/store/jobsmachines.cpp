// Jobs on other machines: the training start that makes its machine ready first, leaving such a
// job running there at a quit, and following it again at the next launch.

#include "store/jobs.h"

#include "model/coreguard.h"
#include "model/machinerunrecord.h"
#include "model/syntheticproblems.h"
#include "model/trainingproblems.h"
#include "model/userpath.h"
#include "remote/machinepreparation.h"
#include "remote/remotefoldercopy.h"
#include "remote/remotejob.h"
#include "remote/sshconnection.h"
#include "store/jobsettings.h"
#include "store/machines.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/secretwait.h"

#include <QDir>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

void Jobs::setMachines(Machines *machines)
{
    m_machines = machines;
    for (PythonJobRunner *runner : {m_runners.training, m_runners.synthetic, m_runners.hfUpload}) {
        runner->setMachineLauncher(
                [machines = QPointer<Machines>(machines)](const QString &id,
                                                          QObject *parent) -> JobHandle * {
                    SshConnection *connection = machines && machines->machine(id)
                                                        ? machines->connection(id)
                                                        : nullptr;
                    return connection ? new RemoteJob(*connection, parent) : nullptr;
                });
    }
}

QString Jobs::trainingRunsOn() const
{
    const auto &run = m_runners.training->machineRun();
    return m_runners.training->isRunning() && run ? run->machine : QString();
}

QFuture<Jobs::StartOutcome> Jobs::startTrainingOn(const RemoteMachine &machine)
{
    const JobKind kind = JobKind::training;
    if (m_machineStarts.contains(kind))
        return m_machineStarts.value(kind).promise->future();
    if (PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets))
        return pending->future();
    const TrainingConfig config = m_settings.training();
    // The form's paths are the machine's: only what no run can use is refused here.
    std::optional<JobStartError> refusal;
    if (runner(kind)->isRunning()) {
        refusal = JobStartError::from(RunnerError::alreadyRunning);
    } else if (const auto problems = TrainingProblems::runProblems(config,
                                                                   [](const QString &) {
                                                                       return true;
                                                                   });
               !problems.isEmpty()) {
        QStringList lines;
        for (const auto &problem : problems)
            lines.append(problem.message);
        refusal = JobStartError::system(lines.join(u' '));
    }
    return startOnMachine(kind, machine, refusal, u"Could not start training: "_s,
                          [this, config, machine](const MachinePreparation &ready) {
                              return machineTrainingStart(config, machine, ready);
                          });
}

QFuture<Jobs::StartOutcome> Jobs::startOnMachine(
        JobKind kind, const RemoteMachine &machine, const std::optional<JobStartError> &refusal,
        const QString &failurePrefix, std::function<JobStart(const MachinePreparation &)> makeStart)
{
    if (refusal)
        return QtFuture::makeReadyFuture(refuse(kind, *refusal, failurePrefix + refusal->message()));

    auto *preparation = new MachinePreparation(*m_machines->connection(machine.id),
                                               m_python.workingDirectory(), this);
    auto promise = std::make_shared<QPromise<StartOutcome>>();
    promise->start();
    m_machineStarts.insert(kind, MachineStart{preparation, promise});
    emit startingChanged(kind);
    updateTrainingBusy();
    runner(kind)->appendSystemLine(u"Getting "_s + machine.title()
                                   + u" ready for the job: what it has, and this version of the "
                                     u"Python side there…"_s);
    connect(preparation, &MachinePreparation::finished, this,
            [this, kind, preparation, promise, failurePrefix, makeStart] {
                if (m_machineStarts.value(kind).preparation != preparation)
                    return;
                m_machineStarts.remove(kind);
                preparation->deleteLater();
                const auto settle = [promise](const StartOutcome &outcome) {
                    promise->addResult(outcome);
                    promise->finish();
                };
                if (const auto &error = preparation->error()) {
                    emit startingChanged(kind);
                    updateTrainingBusy();
                    settle(refuse(kind, JobStartError::system(*error), failurePrefix + *error));
                    return;
                }
                // The start goes on as any start: it reads the token, then the runner starts it.
                QFuture<StartOutcome> started = startJob(makeStart(*preparation));
                emit startingChanged(kind);
                updateTrainingBusy();
                started.then(this, settle);
            });
    preparation->start();
    return promise->future();
}

JobStart Jobs::machineTrainingStart(TrainingConfig config, const RemoteMachine &machine,
                                    const MachinePreparation &ready)
{
    // "~" in the form's paths is the machine's home there.
    config.expandUserPaths(ready.report().home);
    const JobLaunches::MachinePlace place{machine.id, machine.title(), machine.pythonExecutable,
                                          ready.pythonSide(), ready.report().outputFolder};
    const JobPaths paths = jobPaths();
    const int memoryPercent = m_preferences.resourceGuardMemoryPercent();
    const QString mode = title(config.trainMode);
    JobStart start;
    start.kind = JobKind::training;
    start.notice = CompletionNotice::Texts{mode + u" training on "_s + place.machine,
                                           u"The training run on "_s + place.machine};
    start.launch = [=, this](const JobSecrets &secrets,
                             Completion completion) -> PythonJobRunner::StartResult {
        return m_runners.training->start(
                [&]() -> Expected<JobLaunch, JobStartError> {
                    return JobLaunches::trainingOnMachine(config, memoryPercent,
                                                          planContext(JobKind::training, paths,
                                                                      secrets.huggingFaceToken),
                                                          place);
                },
                std::move(completion));
    };
    start.recordTitle = [mode, place]() -> QString {
        return mode + u" Training on "_s + place.machine;
    };
    start.failurePrefix = u"Could not start training: "_s;
    return start;
}

QFuture<Jobs::StartOutcome> Jobs::startSyntheticOn(const RemoteMachine &machine)
{
    const JobKind kind = JobKind::synthetic;
    if (m_machineStarts.contains(kind))
        return m_machineStarts.value(kind).promise->future();
    if (PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets))
        return pending->future();
    const SyntheticConfig config = m_settings.synthetic();
    std::optional<JobStartError> refusal;
    if (runner(kind)->isRunning()) {
        refusal = JobStartError::from(RunnerError::alreadyRunning);
    } else if (const auto problems = SyntheticProblems::problems(config); !problems.isEmpty()) {
        QStringList lines;
        for (const auto &problem : problems)
            lines.append(problem.message);
        refusal = JobStartError::system(lines.join(u' '));
    }
    const auto makeStart = [this, config, machine](const MachinePreparation &ready) {
        SyntheticConfig there = config;
        // "~" in the form's paths is the machine's home there.
        there.datasetPath = UserPath::expandTilde(there.datasetPath, ready.report().home);
        const JobLaunches::MachinePlace place{machine.id, machine.title(), machine.pythonExecutable,
                                              ready.pythonSide(), ready.report().outputFolder};
        const JobPaths paths = jobPaths();
        const QString kindTitle = title(config.kind);
        JobStart start;
        start.kind = JobKind::synthetic;
        start.keyBackend = config.backend;
        start.notice = CompletionNotice::Texts{kindTitle + u" data generation on "_s + place.machine,
                                               u"The synthetic data job on "_s + place.machine};
        start.launch = [=, this](const JobSecrets &secrets, Completion completion) {
            auto copyBack = std::make_shared<std::function<void()>>();
            auto started = m_runners.synthetic->start(
                    [&]() -> Expected<JobLaunch, JobStartError> {
                        JobLaunch launch = JobLaunches::syntheticOnMachine(
                                there, secrets.providerKey,
                                planContext(JobKind::synthetic, paths, secrets.huggingFaceToken),
                                place);
                        const QString remote = QDir(launch.runFolder).filePath(u"generated-data"_s);
                        const QString here = QDir(launch.mirror->folder)
                                                     .filePath(u"generated-data"_s);
                        *copyBack = [this, id = place.machineId, name = place.machine, remote,
                                     here] { copyGeneratedDataHome(id, name, remote, here); };
                        return launch;
                    },
                    [completion, copyBack](const ProcessOutcome &outcome) {
                        if (*copyBack)
                            (*copyBack)();
                        if (completion)
                            completion(outcome);
                    });
            return started;
        };
        start.recordTitle = [kindTitle, place]() -> QString {
            return kindTitle + u" Synthetic Data on "_s + place.machine;
        };
        start.failurePrefix = u"Could not start synthetic job: "_s;
        return start;
    };
    return startOnMachine(kind, machine, refusal, u"Could not start synthetic job: "_s, makeStart);
}

void Jobs::copyGeneratedDataHome(const QString &machineId, const QString &machine,
                                 const QString &remoteFolder, const QString &destination)
{
    PythonJobRunner *runner = m_runners.synthetic;
    SshConnection *connection = m_machines && m_machines->machine(machineId)
                                        ? m_machines->connection(machineId)
                                        : nullptr;
    if (!connection) {
        runner->appendSystemLine(u"The generated data stays on "_s + machine + u", in "_s
                                 + remoteFolder + u": the machine is no longer set up here."_s);
        return;
    }
    runner->appendSystemLine(u"Copying the generated data here from "_s + machine + u"…"_s);
    auto *copy = new RemoteFolderCopy(*connection, remoteFolder, destination, this);
    ++m_copiesHome;
    connect(copy, &RemoteFolderCopy::finished, this,
            [this, copy, runner, machine, remoteFolder, destination] {
                copy->deleteLater();
                --m_copiesHome;
                if (const auto &error = copy->error()) {
                    runner->appendSystemLine(u"The generated data could not be copied here ("_s
                                             + *error + u"); it is on "_s + machine + u", in "_s
                                             + remoteFolder);
                } else {
                    runner->appendSystemLine(u"The generated data is here: "_s + destination);
                }
                emit generatedDataCopied(destination, !copy->error());
            });
    copy->start();
}

QFuture<Jobs::StartOutcome> Jobs::startHFUploadOn(const RemoteMachine &machine,
                                                  const HFUploadConfig &config,
                                                  HFUploadTarget target)
{
    const JobKind kind = JobKind::hfUpload;
    std::optional<JobStartError> refusal;
    if (runner(kind)->isRunning())
        refusal = JobStartError::from(RunnerError::alreadyRunning);
    const auto makeStart = [this, config, target, machine](const MachinePreparation &ready) {
        const JobLaunches::MachinePlace place{machine.id, machine.title(), machine.pythonExecutable,
                                              ready.pythonSide(), ready.report().outputFolder};
        const JobPaths paths = jobPaths();
        JobStart start;
        start.kind = JobKind::hfUpload;
        start.notice = CompletionNotice::Texts{u"Hugging Face upload on "_s + place.machine,
                                               u"The upload job on "_s + place.machine};
        start.launch = [=, this](const JobSecrets &secrets, Completion completion) {
            return m_runners.hfUpload->start(
                    [&]() -> Expected<JobLaunch, JobStartError> {
                        return JobLaunches::hfUploadOnMachine(config, target,
                                                              planContext(JobKind::hfUpload, paths,
                                                                          secrets.huggingFaceToken),
                                                              place);
                    },
                    std::move(completion));
        };
        start.recordTitle = [target, place]() -> QString {
            return title(target) + u" HF Upload on "_s + place.machine;
        };
        start.failurePrefix = u"Could not start HF upload: "_s;
        return start;
    };
    return startOnMachine(kind, machine, refusal, u"Could not start HF upload: "_s, makeStart);
}

std::optional<QString> Jobs::keepMachineJobRunning()
{
    PythonJobRunner *training = m_runners.training;
    const std::optional<MachineRunRecord> run = training->machineRun();
    if (!training->isRunning() || !run)
        return std::nullopt;
    const QString folder = training->lastRunFolder();
    const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(training);
    if (training->keepRunningThere())
        return std::nullopt;
    if (m_machines)
        m_machines->keepRun(folder);
    if (ticket) {
        ticket->secrets = SecretMask();
        if (m_liveTickets.removeAll(ticket) > 0)
            emit pathsInUseChanged();
        changeRecord(ticket->record, [&run](RunRecord &record) {
            record.status = u"Running on "_s + run->machine;
        });
    }
    return run->machine;
}

void Jobs::followKeptRuns()
{
    if (!m_machines)
        return;
    const QStringList kept = m_machines->keptRuns();
    for (const QString &folder : kept) {
        // One training job at a time: the rest wait for a later launch.
        if (isBusy(JobKind::training))
            return;
        m_machines->forgetKeptRun(folder);
        const std::optional<MachineRunRecord> record = MachineRunRecord::read(folder);
        if (!record || !record->kept)
            continue;
        auto ticket = std::make_shared<JobTicket>();
        const auto result = m_runners.training->follow(
                folder,
                completionNotificationHandler(ticket,
                                              CompletionNotice::Texts{u"Training on "_s
                                                                              + record->machine,
                                                                      u"The training run on "_s
                                                                              + record->machine}));
        recordStart(JobKind::training, ticket, result, u"Training on "_s + record->machine,
                    u"Could not follow the run on "_s + record->machine + u" again: "_s);
    }
}

} // namespace tessarine
