// Jobs on other machines: the training start that makes its machine ready first, leaving such a
// job running there at a quit, and following it again at the next launch.

#include "store/jobs.h"

#include "model/coreguard.h"
#include "model/machinerunrecord.h"
#include "model/trainingproblems.h"
#include "remote/machinepreparation.h"
#include "remote/remotejob.h"
#include "remote/sshconnection.h"
#include "store/jobsettings.h"
#include "store/machines.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/secretwait.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

void Jobs::setMachines(Machines *machines)
{
    m_machines = machines;
    m_runners.training->setMachineLauncher(
            [machines = QPointer<Machines>(machines)](const QString &id,
                                                      QObject *parent) -> JobHandle * {
                SshConnection *connection = machines && machines->machine(id)
                                                    ? machines->connection(id)
                                                    : nullptr;
                return connection ? new RemoteJob(*connection, parent) : nullptr;
            });
    // A job on a machine is on the list from its start until its end is recorded: should the
    // application be killed meanwhile, the next launch finds it there.
    PythonJobRunner *training = m_runners.training;
    // While it runs, the memory the window shows is the machine's.
    connect(training, &PythonJobRunner::isRunningChanged, this, [this, training] {
        if (!m_machines)
            return;
        const auto &run = training->machineRun();
        if (training->isRunning() && run)
            m_machines->keepRun(training->lastRunFolder());
        m_machines->watchMemory(training->isRunning() && run ? run->machineId : QString());
    });
    connect(training, &PythonJobRunner::jobEnded, this, [this, training] {
        if (m_machines && training->machineRun())
            m_machines->forgetKeptRun(training->lastRunFolder());
    });
}

QString Jobs::trainingRunsOn() const
{
    const auto &run = m_runners.training->machineRun();
    return m_runners.training->isRunning() && run ? run->machine : QString();
}

QFuture<Jobs::StartOutcome> Jobs::startTrainingOn(const RemoteMachine &machine)
{
    const JobKind kind = JobKind::training;
    if (m_machineStart)
        return m_machineStart->promise->future();
    if (PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets))
        return pending->future();
    const TrainingConfig config = m_settings.training();
    const QString failurePrefix = u"Could not start training: "_s;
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
    if (refusal)
        return QtFuture::makeReadyFuture(refuse(kind, *refusal, failurePrefix + refusal->message()));

    auto *preparation = new MachinePreparation(*m_machines->connection(machine.id),
                                               m_python.workingDirectory(), this);
    auto promise = std::make_shared<QPromise<StartOutcome>>();
    promise->start();
    m_machineStart = MachineStart{preparation, promise};
    emit startingChanged(kind);
    updateTrainingBusy();
    runner(kind)->appendSystemLine(u"Getting "_s + machine.title()
                                   + u" ready for the run: what it has, and this version of the "
                                     u"Python side there…"_s);
    connect(preparation, &MachinePreparation::finished, this,
            [this, preparation, promise, config, machine, failurePrefix] {
                if (!m_machineStart || m_machineStart->preparation != preparation)
                    return;
                m_machineStart.reset();
                preparation->deleteLater();
                const auto settle = [promise](const StartOutcome &outcome) {
                    promise->addResult(outcome);
                    promise->finish();
                };
                if (const auto &error = preparation->error()) {
                    emit startingChanged(JobKind::training);
                    updateTrainingBusy();
                    settle(refuse(JobKind::training, JobStartError::system(*error),
                                  failurePrefix + *error));
                    return;
                }
                // The start goes on as any start: it reads the token, then the runner starts it.
                QFuture<StartOutcome> started = startJob(
                        machineTrainingStart(config, machine, *preparation));
                emit startingChanged(JobKind::training);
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
        // Kept at a quit, or followed by an application that went without recording its end.
        const std::optional<MachineRunRecord> record = MachineRunRecord::read(folder);
        if (!record || !(record->kept || record->following))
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
