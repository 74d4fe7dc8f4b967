// Jobs on other machines: the training start that makes its machine ready first, leaving such a
// job running there at a quit, and following it again at the next launch.

#include "store/jobs.h"

#include "model/coreguard.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "model/sidebarsection.h"
#include "model/syntheticproblems.h"
#include "model/trainingproblems.h"
#include "model/userpath.h"
#include "remote/machinepreparation.h"
#include "remote/remotecheckpoint.h"
#include "remote/remotefoldercopy.h"
#include "remote/remotejob.h"
#include "remote/remotescript.h"
#include "remote/sshconnection.h"
#include "store/jobsettings.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/secretwait.h"

#include <QDir>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

// Gives the three runners a way to reach other machines and ties their signals to the list of kept
// runs. The launcher answers null when a job cannot go to the machine asked for. The connections
// are added on each call, so a second call would have every start and end handled twice.
void Jobs::setMachines(Machines *machines)
{
    m_machines = machines;
    for (PythonJobRunner *runner : {m_runners.training, m_runners.synthetic, m_runners.hfUpload}) {
        // The lookup happens when a job is launched, not here, so it goes by the machines known at
        // that moment. The QPointer turns null once the Machines object is destroyed, and the id
        // is checked with machine() before connection() is asked, so both cases end in a null
        // handle.
        runner->setMachineLauncher(
                [machines = QPointer<Machines>(machines)](const QString &id,
                                                          QObject *parent) -> JobHandle * {
                    SshConnection *connection = machines && machines->machine(id)
                                                        ? machines->connection(id)
                                                        : nullptr;
                    return connection ? new RemoteJob(*connection, parent) : nullptr;
                });
    }
    // A job on a machine is on the list from its start until its end is recorded: should the
    // application be killed meanwhile, the next launch finds it there.
    for (PythonJobRunner *runner : {m_runners.training, m_runners.synthetic, m_runners.hfUpload}) {
        // This signal comes for a start and for an end alike. A start on a machine puts the run
        // folder on the list; an end leaves the list alone here, since taking the folder off
        // belongs to jobEnded. Memory is watched for training alone: an empty id is passed when it
        // has stopped or runs on this computer.
        connect(runner, &PythonJobRunner::isRunningChanged, this, [this, runner] {
            if (!m_machines)
                return;
            const auto &run = runner->machineRun();
            if (runner->isRunning() && run)
                m_machines->keepRun(runner->lastRunFolder());
            // While it runs, the memory the window shows is the machine's.
            if (runner == m_runners.training)
                m_machines->watchMemory(runner->isRunning() && run ? run->machineId : QString());
        });
        // Takes the folder off the list once the job's end is known. A job that
        // keepMachineJobsRunning() leaves behind has its folder put on the list there as well, so
        // that followKeptRuns() finds it at the next launch.
        connect(runner, &PythonJobRunner::jobEnded, this, [this, runner] {
            if (m_machines && runner->machineRun())
                m_machines->forgetKeptRun(runner->lastRunFolder());
        });
    }
}

// Builds a snapshot, in the fixed order training, synthetic, upload. A runner counts only while it
// is running and has a machine run, so a local job is left out. Callers may stop runners while
// going through the list, as keepMachineJobsRunning() does.
QList<Jobs::MachineJob> Jobs::machineJobs() const
{
    QList<MachineJob> jobs;
    for (const JobKind kind : {JobKind::training, JobKind::synthetic, JobKind::hfUpload}) {
        const PythonJobRunner *jobRunner = runner(kind);
        if (jobRunner->isRunning() && jobRunner->machineRun())
            jobs.append({kind, jobRunner->machineRun()->machine});
    }
    return jobs;
}

// Empty both when no training runs and when it runs on this computer, so an empty answer does not
// mean that training is idle.
QString Jobs::trainingRunsOn() const
{
    const auto &run = m_runners.training->machineRun();
    return m_runners.training->isRunning() && run ? run->machine : QString();
}

// Starts a training on a machine, or resumes one there when a run is given. The returned future
// settles at the end of a chain: the machine is prepared, for a resume the checkpoint is looked up
// there, then startJob() takes over. A resumed run must have its spec and its machine record, as
// both are dereferenced; resumeTrainingThere() checks the spec first.
QFuture<Jobs::StartOutcome> Jobs::startTrainingOn(const RemoteMachine &machine,
                                                  std::optional<PersistedRun> resumed)
{
    const JobKind kind = JobKind::training;
    // A second request while the machine is being prepared gets the first one's future, so no
    // second preparation begins. After the preparation the entry is gone from m_machineStarts, and
    // the check below on the stage of reading secrets covers that later part of the wait.
    if (m_machineStarts.contains(kind))
        return m_machineStarts.value(kind).promise->future();
    if (PendingStart *pending = pendingStart(kind, PendingStart::Stage::readingSecrets))
        return pending->future();
    // A copy taken now: what the user edits in the form while the machine is being prepared does
    // not reach this job. A resume starts from the run's own spec instead of the form.
    const TrainingConfig config = resumed ? *resumed->spec : m_settings.training();
    const QString failureLine = resumed ? tr("Could not resume run: %1", "%1 is why")
                                        : tr("Could not start training: %1", "%1 is why");
    // The form's paths are the machine's: only what no run can use is refused here.
    std::optional<JobStartError> refusal;
    if (runner(kind)->isRunning()) {
        refusal = JobStartError::from(RunnerError::alreadyRunning);
    } else if (const auto problems = TrainingProblems::runProblems(config,
                                                                   [](const QString &) {
                                                                       // Answers yes for any path, because looking on this
                                                                       // computer's disk would refuse files that exist only
                                                                       // on the machine.
                                                                       return true;
                                                                   });
               !problems.isEmpty()) {
        // Shows all problems at once as one line: two messages "A." and "B." become "A. B.".
        QStringList lines;
        for (const auto &problem : problems)
            lines.append(problem.message);
        refusal = JobStartError::system(lines.join(u' '));
    }
    // Refused before anything is registered, so there is no entry to remove and no startingChanged
    // to send. The caller gets a future that is already finished.
    if (refusal)
        return QtFuture::makeReadyFuture(
                refuse(kind, *refusal, failureLine.arg(refusal->message())));

    // The machine has to be one that m_machines knows, since its connection is used right away.
    SshConnection *connection = m_machines->connection(machine.id);
    auto *preparation = new MachinePreparation(*connection, m_python.workingDirectory(), this);
    // Shared because a QPromise can be moved but not copied, while the entry in m_machineStarts
    // and the lambdas below all need to hold it. A later request for the same kind takes its
    // future from that entry.
    auto promise = std::make_shared<QPromise<StartOutcome>>();
    promise->start();
    m_machineStarts.insert(kind, MachineStart{preparation, promise});
    emit startingChanged(kind);
    updateTrainingBusy();
    runner(kind)->appendSystemLine(tr("Getting %1 ready for the job: what it has, and this "
                                      "version of the Python side there…",
                                      "%1 is a machine")
                                           .arg(machine.title()));
    // Ends the wait of everyone holding the future. Each way through the code below calls it at
    // most once, either from fail or when startJob()'s future has its result.
    const auto settle = [promise](const StartOutcome &outcome) {
        promise->addResult(outcome);
        promise->finish();
    };
    // The start goes on as any start: it reads the token, then the runner starts it.
    const auto startWith = [this, preparation, machine, settle](const TrainingConfig &settings,
                                                                std::optional<quint64> resume) {
        // The entry goes first, because from here startJob() is in charge of the start. The
        // preparation is still read by machineTrainingStart() below and may be the object whose
        // signal is being handled, so it is deleted through the event loop and not on the spot.
        // startingChanged follows startJob(), so a listener finds the start already handed over.
        m_machineStarts.remove(JobKind::training);
        preparation->deleteLater();
        QFuture<StartOutcome> started = startJob(
                machineTrainingStart(settings, machine, *preparation, resume));
        emit startingChanged(JobKind::training);
        updateTrainingBusy();
        started.then(this, settle);
    };
    // Undoes the registration, then reports through the same future a successful start would use.
    // The error fills the %1 of the failure line: "the run's adapters folder /r/adapters is not on
    // Studio." becomes "Could not resume run: the run's adapters folder /r/adapters is not on
    // Studio.", which is why those messages begin in lower case.
    const auto fail = [this, preparation, settle, failureLine](const QString &error) {
        m_machineStarts.remove(JobKind::training);
        preparation->deleteLater();
        emit startingChanged(JobKind::training);
        updateTrainingBusy();
        settle(refuse(JobKind::training, JobStartError::system(error), failureLine.arg(error)));
    };
    connect(preparation, &MachinePreparation::finished, this,
            [this, preparation, connection = QPointer<SshConnection>(connection), config, machine,
             resumed, startWith, fail] {
                // Tells whether this preparation is still the current one. When the start has been
                // called off, value() returns a default entry, and when another has taken its
                // place, the pointer differs; in both cases this result is dropped.
                if (m_machineStarts.value(JobKind::training).preparation != preparation)
                    return;
                // Done before the error is looked at, so that what was learnt about the machine is
                // kept even when the preparation failed.
                notePrepared(machine.id, *preparation);
                if (const auto &error = preparation->error()) {
                    fail(*error);
                    return;
                }
                if (!resumed) {
                    startWith(config, std::nullopt);
                    return;
                }
                // The machine may have been removed in Settings while it was being prepared, which
                // leaves the guarded pointer null.
                if (!connection) {
                    fail(tr("%1 is no longer set up.", "%1 is a machine").arg(machine.title()));
                    return;
                }
                // The checkpoint as the run folder there holds it now. Cancelling the start
                // deletes the preparation, and the look-up with it.
                const QString adapters = resumed->machineRun->remoteFolder + u"/adapters"_s;
                // Runs a listing script on the machine, as the checkpoints lie on its disk. For a
                // run folder "/srv/runs/r1" it lists "/srv/runs/r1/adapters". The preparation is
                // passed along as the object the look-up belongs to, so it has to stay alive until
                // the reply; that is why startWith and fail delete it and nothing does so earlier.
                RemoteScript::run(
                        *connection, RemoteCheckpoint::listingScript(adapters), preparation,
                        [this, preparation, resumed, adapters, machine, startWith,
                         fail](const Expected<RemoteShell::Reply, QString> &reply) {
                            // Time has passed since the check above, so the start is compared
                            // again before the reply is acted on. Without this, a start called off
                            // during the listing would still put the resume's settings into the
                            // form.
                            if (m_machineStarts.value(JobKind::training).preparation != preparation)
                                return;
                            if (!reply) {
                                fail(reply.error());
                                return;
                            }
                            if (reply->status == RemoteCheckpoint::missingFolderStatus) {
                                fail(tr("the run's adapters folder %1 is not on %2.",
                                        "the end of: Could not resume run: ...; %2 is a machine")
                                             .arg(adapters, machine.title()));
                                return;
                            }
                            // The output is parsed only after status 0. Any other status that got
                            // this far counts as no checkpoint, so partial output of a listing
                            // that failed is not taken for a list of files.
                            const auto candidate = reply->status == 0
                                                           ? RemoteCheckpoint::chosen(reply->output,
                                                                                      adapters)
                                                           : std::nullopt;
                            if (!candidate) {
                                fail(tr("no saved adapter checkpoint was found in %1 on %2.",
                                        "the end of: Could not resume run: ...; %2 is a machine")
                                             .arg(adapters, machine.title()));
                                return;
                            }
                            // Only now, with a checkpoint in hand, do the resume's settings take
                            // the place of the user's in the form, so a failure before this point
                            // leaves the form untouched. The ticket returned goes along with the
                            // start, which uses it to tell this resume from a later one.
                            const TrainingConfig settings = resumedConfig(*resumed, *candidate);
                            const quint64 resume = m_settings.setResumedTraining(settings);
                            m_runners.training->appendSystemLine(
                                    tr("Preparing resume on %1 from %2",
                                       "%1 is a machine, %2 a checkpoint file")
                                            .arg(machine.title(), candidate->adapterFile));
                            startWith(settings, resume);
                        });
            });
    // Started after the connection to finished is made and the entry is in m_machineStarts, since
    // the handler needs both.
    preparation->start();
    return promise->future();
}

// Checks what a resume on its machine needs, then hands over to startTrainingOn(). The run must
// have a machine record, which is dereferenced at once. The training section is selected first, so
// that refusals are seen there too.
QFuture<Jobs::StartOutcome> Jobs::resumeTrainingThere(const PersistedRun &run)
{
    const MachineRunRecord &record = *run.machineRun;
    const auto refused = [this](const QString &why) {
        return QtFuture::makeReadyFuture(
                refuse(JobKind::training, JobStartError::system(why),
                       tr("Could not resume run: %1", "%1 is why").arg(why)));
    };
    m_navigation.setSelection(SidebarSection::train);
    if (!run.spec)
        return refused(tr("its run_spec.json could not be read.",
                          "the end of: Could not resume run: ..."));
    // Having no Machines object is treated like a machine that was removed: both are refused
    // below. That message uses the name kept in the run's record, because there is no entry left
    // to take a title from.
    const std::optional<RemoteMachine> machine = m_machines ? m_machines->machine(record.machineId)
                                                            : std::nullopt;
    if (!machine) {
        return refused(tr("%1 is no longer among the machines in Settings: add it again to "
                          "resume this run there.",
                          "%1 is a machine")
                               .arg(record.machine));
    }
    // The folder has to be absolute because "/adapters" is appended to it as it stands and nothing
    // expands it. "/srv/runs/r1" passes this first test; "runs/r1" and "~/runs/r1" are refused.
    if (!record.remoteFolder.startsWith(u'/')
        || RemoteMachineRules::pathProblem(record.remoteFolder, QString())) {
        return refused(tr("the record of this run does not say where its folder on %1 is.",
                          "the end of: Could not resume run: ...; %1 is a machine")
                               .arg(record.machine));
    }
    m_runners.training->appendSystemLine(
            tr("Resuming %1 on %2, from the latest checkpoint in %3",
               "%1 is a run, %2 a machine, %3 a folder there")
                    .arg(run.id, machine->title(), record.remoteFolder));
    return startTrainingOn(*machine, run);
}

// Turns a prepared machine and a configuration into the JobStart that startJob() carries out. The
// configuration is taken by value, so expanding "~" changes this copy and not the form. The
// closures run later, when the preparation may be deleted, so they hold copies of what they need
// from it and no reference to it.
JobStart Jobs::machineTrainingStart(TrainingConfig config, const RemoteMachine &machine,
                                    const MachinePreparation &ready, std::optional<quint64> resume)
{
    // "~" in the form's paths is the machine's home there.
    config.expandUserPaths(ready.report().home);
    const JobLaunches::MachinePlace place{machine.id, machine.title(), machine.pythonExecutable,
                                          ready.pythonSide(), ready.report().outputFolder};
    // Read now and captured, so a change of the preferences while the secrets are being read does
    // not alter this start.
    const JobPaths paths = jobPaths();
    const int memoryPercent = m_preferences.resourceGuardMemoryPercent();
    const QString mode = title(config.trainMode);
    JobStart start;
    start.kind = JobKind::training;
    start.notice = CompletionNotice::training(mode, place.machine);
    start.launch = [=, this](const JobSecrets &secrets,
                             Completion completion) -> PythonJobRunner::StartResult {
        // The planning lambda captures by reference, so it may run only while start() does. The
        // ticket decides whether the resume still stands: with ticket 3 here and a newer resume
        // holding 4, the launch answers that the resume was cancelled, and the check after start()
        // leaves resume 4 in place.
        auto started = m_runners.training->start(
                [&]() -> Expected<JobLaunch, JobStartError> {
                    // A resume the user called off while the start waited goes with it.
                    if (resume && m_settings.pendingResume() != resume)
                        return JobStartError::system(tr("The resume was cancelled."));
                    return JobLaunches::trainingOnMachine(config, memoryPercent,
                                                          planContext(JobKind::training, paths,
                                                                      secrets.huggingFaceToken),
                                                          place);
                },
                std::move(completion));
        // Started or not, the resume is done with: the form is the user's own again.
        if (resume && m_settings.pendingResume() == resume)
            m_settings.endResume();
        return started;
    };
    // A function, so the text is translated when the title is asked for; the mode's name in it is
    // the one fixed when the start was made.
    start.recordTitle = [mode, place]() -> QString {
        return tr("%1 Training on %2", "a job in the job list; %1 is its mode, %2 a machine")
                .arg(mode, place.machine);
    };
    start.failureLine = resume ? tr("Could not resume run: %1", "%1 is why")
                               : tr("Could not start training: %1", "%1 is why");
    // A plain start sets neither of these two functions, as it put nothing into the form that
    // would have to be taken out again.
    if (resume) {
        // "Cancel Resume" while the start waits calls the start off with the resume.
        start.wanted = [this, resume] { return m_settings.pendingResume() == resume; };
        // For a start dropped before its launch ran, where the launch cannot end the resume
        // itself. Without it the resumed run's settings would go on standing in the form. The
        // ticket is compared here too, so that a newer resume is not ended by an older start.
        start.abandoned = [this, resume] {
            if (m_settings.pendingResume() == resume)
                m_settings.endResume();
        };
    }
    return start;
}

// Passes on the report of the machine when the preparation learnt one, and does nothing otherwise.
// Callers use it before they look at the error.
void Jobs::notePrepared(const QString &machineId, const MachinePreparation &preparation)
{
    if (m_machines && preparation.learnt())
        m_machines->takePreparedReport(machineId, *preparation.learnt());
}

// The part shared by generation and upload: prepare the machine, then start. The caller works out
// the refusal beforehand, and makeStart is called only after a preparation without error, since it
// reads the machine's report and Python side.
QFuture<Jobs::StartOutcome> Jobs::startOnMachine(
        JobKind kind, const RemoteMachine &machine, const std::optional<JobStartError> &refusal,
        const QString &failureLine, std::function<JobStart(const MachinePreparation &)> makeStart)
{
    if (refusal)
        return QtFuture::makeReadyFuture(
                refuse(kind, *refusal, failureLine.arg(refusal->message())));

    auto *preparation = new MachinePreparation(*m_machines->connection(machine.id),
                                               m_python.workingDirectory(), this);
    auto promise = std::make_shared<QPromise<StartOutcome>>();
    promise->start();
    m_machineStarts.insert(kind, MachineStart{preparation, promise});
    emit startingChanged(kind);
    updateTrainingBusy();
    runner(kind)->appendSystemLine(tr("Getting %1 ready for the job: what it has, and this "
                                      "version of the Python side there…",
                                      "%1 is a machine")
                                           .arg(machine.title()));
    // Captures the id rather than the machine, which is a reference that may be gone by the time
    // the preparation has finished. The promise is shared with the entry in m_machineStarts.
    connect(preparation, &MachinePreparation::finished, this,
            [this, kind, preparation, promise, failureLine, makeStart, id = machine.id] {
                // A preparation that was called off or replaced no longer matches the entry, and
                // its result is dropped.
                if (m_machineStarts.value(kind).preparation != preparation)
                    return;
                notePrepared(id, *preparation);
                // The entry is removed on both ways out, before startJob() takes over or the
                // failure is reported. The preparation is still read below for its error and by
                // makeStart, so its deletion waits for the event loop.
                m_machineStarts.remove(kind);
                preparation->deleteLater();
                const auto settle = [promise](const StartOutcome &outcome) {
                    promise->addResult(outcome);
                    promise->finish();
                };
                if (const auto &error = preparation->error()) {
                    emit startingChanged(kind);
                    updateTrainingBusy();
                    settle(refuse(kind, JobStartError::system(*error), failureLine.arg(*error)));
                    return;
                }
                // The start goes on as any start: it reads the token, then the runner starts it.
                QFuture<StartOutcome> started = startJob(makeStart(*preparation));
                // Sent after startJob() has taken the start over, so that listeners do not see a
                // moment in which neither holds it.
                emit startingChanged(kind);
                updateTrainingBusy();
                started.then(this, settle);
            });
    preparation->start();
    return promise->future();
}

// Starts a generation on a machine. A request made while one is already being prepared or is
// reading its secrets gets that start's future; otherwise the form is checked and startOnMachine()
// does the rest.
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
        // A copy, because a captured value is const inside this lambda, and the path expanded for
        // the machine should not get back to the form.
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
        start.notice = CompletionNotice::synthetic(kindTitle, place.machine);
        start.launch = [=, this](const JobSecrets &secrets, Completion completion) {
            // The folders to copy between are known only once the launch has been planned, yet the
            // completion that uses them is passed in the same call. This shared holder joins the
            // two: planning fills it, and the completion reads it when the job ends.
            auto copyBack = std::make_shared<std::function<void()>>();
            auto started = m_runners.synthetic->start(
                    [&]() -> Expected<JobLaunch, JobStartError> {
                        JobLaunch launch = JobLaunches::syntheticOnMachine(
                                there, secrets.providerKey,
                                planContext(JobKind::synthetic, paths, secrets.huggingFaceToken),
                                place);
                        // The same subfolder on both sides: a run folder "/srv/out/r1" gives
                        // "/srv/out/r1/generated-data" there, and the mirror folder here gets its
                        // own "generated-data".
                        const QString remote = QDir(launch.runFolder).filePath(u"generated-data"_s);
                        const QString here = QDir(launch.mirror->folder)
                                                     .filePath(u"generated-data"_s);
                        *copyBack = [this, id = place.machineId, name = place.machine, remote,
                                     here] { copyGeneratedDataHome(id, name, remote, here); };
                        return launch;
                    },
                    [completion, copyBack](const ProcessOutcome &outcome) {
                        // Empty when planning never got as far as filling it. The outcome is not
                        // looked at, so data of a job that failed is copied as well. The call only
                        // begins the copy, so the completion below does not wait for it.
                        if (*copyBack)
                            (*copyBack)();
                        if (completion)
                            completion(outcome);
                    });
            return started;
        };
        start.recordTitle = [kindTitle, place]() -> QString {
            return tr("%1 Synthetic Data on %2",
                      "a job in the job list; %1 is its kind, such as DPO, %2 a machine")
                    .arg(kindTitle, place.machine);
        };
        start.failureLine = tr("Could not start synthetic job: %1", "%1 is why");
        return start;
    };
    return startOnMachine(kind, machine, refusal,
                          tr("Could not start synthetic job: %1", "%1 is why"), makeStart);
}

// Brings the generated data from the machine into the run's folder here, reporting in the
// synthetic job's log. It returns before the copy is done; the end is told through
// generatedDataCopied. Both a generation started in this session and one followed from an earlier
// launch end here.
void Jobs::copyGeneratedDataHome(const QString &machineId, const QString &machine,
                                 const QString &remoteFolder, const QString &destination)
{
    PythonJobRunner *runner = m_runners.synthetic;
    SshConnection *connection = m_machines && m_machines->machine(machineId)
                                        ? m_machines->connection(machineId)
                                        : nullptr;
    // The job may have outlived the machine's entry in Settings. The log then says where the data
    // is, and generatedDataCopied is not sent, since no copy was tried.
    if (!connection) {
        runner->appendSystemLine(tr("The generated data stays on %1, in %2: the machine is no "
                                    "longer set up here.",
                                    "%1 is a machine, %2 a folder there")
                                         .arg(machine, remoteFolder));
        return;
    }
    runner->appendSystemLine(
            tr("Copying the generated data here from %1…", "%1 is a machine").arg(machine));
    auto *copy = new RemoteFolderCopy(*connection, remoteFolder, destination, this);
    // Counts copies under way. It goes up before start() and down once in the handler of finished,
    // so the two have to stay paired.
    ++m_copiesHome;
    connect(copy, &RemoteFolderCopy::finished, this,
            [this, copy, runner, machine, remoteFolder, destination] {
                copy->deleteLater();
                --m_copiesHome;
                if (const auto &error = copy->error()) {
                    runner->appendSystemLine(
                            tr("The generated data could not be copied here (%1); it is on %2, "
                               "in %3",
                               "%1 is why, %2 a machine, %3 a folder there")
                                    .arg(*error, machine, remoteFolder));
                } else {
                    runner->appendSystemLine(
                            tr("The generated data is here: %1", "%1 is a folder").arg(destination));
                }
                // Sent for a failed copy too; the second argument is true only when there was no
                // error.
                emit generatedDataCopied(destination, !copy->error());
            });
    copy->start();
}

// Starts an upload that runs on the machine itself. The configuration is passed in and captured,
// so later edits to the upload form do not change this job. Here the one ground for refusal is an
// upload already running.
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
        start.notice = CompletionNotice::upload(place.machine);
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
            return tr("%1 HF Upload on %2",
                      "a job in the job list; %1 is what it uploads, such as Model, %2 a machine")
                    .arg(title(target), place.machine);
        };
        start.failureLine = tr("Could not start HF upload: %1", "%1 is why");
        return start;
    };
    return startOnMachine(kind, machine, refusal, tr("Could not start HF upload: %1", "%1 is why"),
                          makeStart);
}

// Uploads the result of a run made on another machine: the adapters of a training, or the
// generated data of a generation. It fills the upload form and lets startHFUpload() go on from
// there.
QFuture<Jobs::StartOutcome> Jobs::uploadMachineRun(const PersistedRun &run)
{
    const JobKind kind = JobKind::hfUpload;
    const bool training = run.kind == PersistedRun::Kind::training;
    if (!run.machineRun || (!training && run.kind != PersistedRun::Kind::synthetic)) {
        const JobStartError error = JobStartError::system(
                tr("Only a training run or a generation of another machine is uploaded there."));
        return QtFuture::makeReadyFuture(
                refuse(kind, error,
                       tr("Could not start HF upload: %1", "%1 is why").arg(error.message())));
    }
    // cleanPath() drops a trailing slash, so "/runs/r1/" gives "/runs/r1/adapters" and not a
    // doubled slash. The path put into the form is that of the run's folder on this computer.
    const QString mirror = QDir::cleanPath(run.folderURL.toLocalFile());
    HFUploadConfig config = m_settings.hfUpload();
    const HFUploadTarget target = training ? HFUploadTarget::model : HFUploadTarget::dataset;
    if (training)
        config.localModelPath = mirror + u"/adapters"_s;
    else
        config.localDatasetPath = mirror + u"/generated-data"_s;
    // Stored before the start because startHFUpload() is given only the target, not this
    // configuration. It also comes before the check of the repository, so a user who still has to
    // name one finds the path filled in and just presses the button.
    m_settings.setHFUpload(config);
    m_navigation.setSelection(SidebarSection::upload);
    const QString repo = training ? config.modelRepo : config.datasetRepo;
    if (repo.trimmed().isEmpty()) {
        const QString why = training ? tr("Name the model repository, then press Upload Model: "
                                          "%1 is uploaded from %2, from its folder there.")
                                     : tr("Name the dataset repository, then press Upload "
                                          "Dataset: %1 is uploaded from %2, from its folder "
                                          "there.");
        // Logged as an instruction for the user rather than as a failure line, while the future
        // still tells the caller that nothing was started.
        runner(kind)->appendSystemLine(why.arg(run.id, run.machineRun->machine));
        return QtFuture::makeReadyFuture(
                StartOutcome(JobStartError::system(tr("No repository is named."))));
    }
    return startHFUpload(target);
}

// Used at a quit to leave jobs running on their machines. It returns those that were really left
// there, and followKeptRuns() picks them up at the next launch.
QList<Jobs::MachineJob> Jobs::keepMachineJobsRunning()
{
    QList<MachineJob> kept;
    for (const MachineJob &job : machineJobs()) {
        PythonJobRunner *jobRunner = runner(job.kind);
        // The folder and the ticket are read before the runner is told to let go of the job, as
        // they are needed afterwards. When keepRunningThere() returns something, the job is not
        // counted as kept and its record stays as it was.
        const QString folder = jobRunner->lastRunFolder();
        const std::shared_ptr<JobTicket> ticket = m_currentTickets.value(jobRunner);
        if (jobRunner->keepRunningThere())
            continue;
        kept.append(job);
        if (m_machines)
            m_machines->keepRun(folder);
        if (ticket) {
            // The ticket's secrets are dropped, as this application no longer follows the job. The
            // signal is sent only when the ticket was among the live ones, that is, when the paths
            // in use did change.
            ticket->secrets = SecretMask();
            if (m_liveTickets.removeAll(ticket) > 0)
                emit pathsInUseChanged();
            changeRecord(ticket->record, [&job](RunRecord &record) {
                record.status = u"Running on "_s + job.machine;
            });
        }
    }
    return kept;
}

// Goes through the listed run folders and follows what is still running, at most one job of each
// kind. A folder leaves the list here only when its record cannot be read or says that the run is
// neither kept nor being followed.
void Jobs::followKeptRuns()
{
    if (!m_machines)
        return;
    // A copy of the list, because forgetKeptRun() below changes the list while the loop is going
    // through it.
    const QStringList kept = m_machines->keptRuns();
    for (const QString &folder : kept) {
        // The settings file its folder holds tells which kind of job it is.
        const QDir mirror(folder);
        // A folder with neither of the two settings files counts as training, so that kind is the
        // fallback and not the result of a check of its own.
        const JobKind kind = QFileInfo::exists(mirror.filePath(RunFileNames::syntheticSpec()))
                                     ? JobKind::synthetic
                             : QFileInfo::exists(mirror.filePath(RunFileNames::hfUploadSpec()))
                                     ? JobKind::hfUpload
                                     : JobKind::training;
        // One job of a kind at a time: the rest wait for a later launch.
        if (isBusy(kind))
            continue;
        // Kept at a quit, or followed by an application that went without recording its end.
        const std::optional<MachineRunRecord> record = MachineRunRecord::read(folder);
        if (record && (record->kept || record->following)) {
            // Another application follows it now: it stays listed, for that one to end it.
            if (const auto elsewhere = PythonJobRunner::followedElsewhere(folder, record->machine)) {
                runner(kind)->appendSystemLine(*elsewhere);
                continue;
            }
        }
        // Listed until it is followed: one that cannot be followed now is tried again at the
        // next launch. While it is followed, it is listed for its end to take it off.
        if (!record || !(record->kept || record->following)) {
            m_machines->forgetKeptRun(folder);
            continue;
        }
        // An upload was handed the token: what it prints is masked as when it was started.
        if (kind == JobKind::hfUpload) {
            // The token comes later, and the loop goes on meanwhile. By the time it is there,
            // another upload may have begun, so isBusy() is asked again; a folder passed over for
            // that reason stays listed for a later launch. The record is copied because the loop's
            // own is gone by then.
            m_credentials.huggingFaceToken(this, [this, kind, folder,
                                                  record = *record](std::optional<QString> token) {
                if (!isBusy(kind))
                    followKeptRun(kind, folder, record, token);
            });
            continue;
        }
        followKeptRun(kind, folder, *record, std::nullopt);
    }
}

// Takes up a job that was started earlier, with the same ticket, completion and record that a
// fresh start has, so that its end is handled alike. The token is given for uploads and is empty
// for the other kinds.
void Jobs::followKeptRun(JobKind kind, const QString &folder, const MachineRunRecord &record,
                         const std::optional<QString> &token)
{
    const QDir mirror(folder);
    const QString machine = record.machine;
    const CompletionNotice::Texts texts = kind == JobKind::synthetic
                                                  ? CompletionNotice::followedSynthetic(machine)
                                          : kind == JobKind::hfUpload
                                                  ? CompletionNotice::upload(machine)
                                                  : CompletionNotice::followedTraining(machine);
    auto ticket = std::make_shared<JobTicket>();
    if (token)
        ticket->secrets = SecretMask({*token});
    Completion completion = completionNotificationHandler(ticket, texts);
    // The capture copies the completion as it was before this assignment, so the new function
    // calls the old one and not itself. The remote path is turned into a QString at once, since
    // with string builders enabled the capture could otherwise hold an unfinished concatenation.
    if (kind == JobKind::synthetic) {
        // Its data comes here once it has ended, as a generation started here does.
        completion = [this, completion, id = record.machineId, machine,
                      remote = QString(record.remoteFolder + u"/generated-data"_s),
                      here = mirror.filePath(u"generated-data"_s)](const ProcessOutcome &outcome) {
            copyGeneratedDataHome(id, machine, remote, here);
            if (completion)
                completion(outcome);
        };
    }
    // The token goes to the runner as well as into the ticket's mask, and without one the runner
    // gets an empty list.
    const auto result = runner(kind)->follow(folder, completion,
                                             token ? QStringList{*token} : QStringList());
    // arg() replaces the lowest numbered marker, so with the machine "Studio" the text becomes
    // "Could not follow the job on Studio again: %2", and the reason can still be filled in later.
    recordStart(kind, ticket, result, texts.title,
                tr("Could not follow the job on %1 again: %2", "%1 is a machine, %2 why")
                        .arg(machine));
}

} // namespace tessarine
