#pragma once

#include "jobs/joblaunches.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/secretmask.h"
#include "model/hfuploadtarget.h"
#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/runrecord.h"
#include "model/syntheticbackend.h"
#include "model/trainingresumecandidate.h"
#include "store/completionnotice.h"
#include "store/jobkind.h"
#include "store/jobstart.h"
#include "store/machine.h"
#include "store/pendingstart.h"
#include "store/runview.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPromise>

#include <chrono>
#include <memory>
#include <optional>

namespace tessarine {

class Credentials;
class JobCompletionNotifier;
class MachinePreparation;
class Machines;
struct RemoteMachine;
class JobSettings;
class Navigation;
class Preferences;
class PythonSetup;

// The four job runners and what is done with them: starting each kind of job with a snapshot of
// the settings, pausing, resuming and stopping it, the records of the jobs started since launch,
// and the notification when a job ends. A job that cannot start is refused with its reason: the
// start's outcome, the kind's last error, and one line of its runner's console.
class Jobs : public QObject
{
    Q_OBJECT

public:
    // A job that has started: its record in runs(), what its console calls it, its run folder.
    using StartedJob = tessarine::StartedJob;
    using StartOutcome = tessarine::StartOutcome;

    struct Runners
    {
        PythonJobRunner *training = nullptr;
        PythonJobRunner *synthetic = nullptr;
        PythonJobRunner *hfUpload = nullptr;
        PythonJobRunner *package = nullptr;
    };

    // The runners must outlive this part. Each start reads the settings, the interpreter and
    // folders, the output folder and memory guard, and the secrets the job needs at that moment;
    // a resumed run also shows the training screen.
    Jobs(Runners runners, JobSettings &settings, PythonSetup &python, Preferences &preferences,
         Credentials &credentials, Navigation &navigation, JobCompletionNotifier &notifier,
         Machine machine, QObject *parent = nullptr);

    // One runner per kind of job; the same four objects for the part's whole life.
    PythonJobRunner *trainingRunner() const { return m_runners.training; }
    PythonJobRunner *syntheticRunner() const { return m_runners.synthetic; }
    PythonJobRunner *hfUploadRunner() const { return m_runners.hfUpload; }
    // The home folder that "~" in a typed path stands for.
    QString home() const { return m_machine.home; }
    PythonJobRunner *packageRunner() const { return m_runners.package; }
    PythonJobRunner *runner(JobKind kind) const;
    // Training, synthetic data, Hub upload, package maintenance.
    QList<PythonJobRunner *> allJobRunners() const;
    bool anyJobRunning() const { return m_anyJobRunning; }
    // Whether training runs or a start of it is on its way: a resume would be refused then.
    bool isTrainingBusy() const { return m_trainingBusy; }
    // The run folders of the jobs whose processes have not ended (a stopped job's included, until
    // its process is gone), with the folders and files they read or continue: a training run's
    // resume checkpoint, the generation a synthetic job continues, an upload's sources. Absolute
    // paths as the jobs were given them, links not resolved.
    QStringList pathsInUse() const;
    // Of those, the run folders the jobs write (the rest they only read).
    QStringList runFoldersInUse() const;

    // Jobs launched since start-up, newest first; never saved. Each record follows its own job:
    // "Running" or "Paused", "Stopped" as soon as the user stops it, and at the job's end its end
    // time with jobRecordStatus(): "Finished" (exit 0), "Stopped", "Failed (exit N)", "Killed",
    // "Crashed (signal N)" or "Failed (signal N)", the words of the run cards.
    const QList<RunRecord> &runs() const { return m_runs; }

    // What the screens show of the job of that kind; the same four views for the part's whole life.
    RunView &view(JobKind kind) const { return *m_views.value(kind); }
    // Why the latest start of that kind failed; nothing once a start has succeeded.
    std::optional<JobStartError> lastError(JobKind kind) const { return view(kind).lastError(); }

    // Each start snapshots the settings, reads the secrets the job needs, and starts the job on
    // its runner. The futures finish with the outcome once the job has started or failed to. A
    // start that its runner or its settings would refuse (a job of its kind runs, a setting no
    // run can use) is refused at once, before anything waits for the keyring.
    //
    // On the machine Machines::trainingMachine() names (a resume of a run here runs here; one
    // of a run from a machine, see resumeTraining()), the machine is made ready first
    // (MachinePreparation: its facts, the Python side), while the start shows as any start
    // does; then the start goes on as here, the run's files in a mirror folder of this
    // computer's output folder (JobLaunch::Mirror).
    QFuture<StartOutcome> startTraining();

    // The machines training may run on; without them every run is this computer's.
    void setMachines(Machines *machines);
    // The machine the running training job runs on ("" for none, or this computer).
    QString trainingRunsOn() const;
    // A job that runs on another machine: its kind and that machine's name.
    struct MachineJob
    {
        JobKind kind = JobKind::training;
        QString machine;

        bool operator==(const MachineJob &) const = default;
    };
    // The training, synthetic-data and upload jobs that run on other machines now, in that order.
    QList<MachineJob> machineJobs() const;
    // Leaves every job that runs on another machine running there: each mirror records how far
    // its job was read, and followKeptRuns() follows it again at the next launch. Returns the
    // jobs left running.
    QList<MachineJob> keepMachineJobsRunning();
    // Follows again the jobs left running on their machines at the last quit, or followed by
    // an application that went without a word: one of each kind at most (the others stay
    // listed for later), and none that another application follows now (they stay listed for
    // it, and the console of their kind says so). A generation followed to its end has its
    // generated data copied here, as one started here has.
    void followKeptRuns();
    // A generation that continues a listed run is refused when Samples, the total to reach, is
    // no more than the records that run holds as `listedOutputs` (the runs to continue, as last
    // listed) gives them.
    QFuture<StartOutcome> startSynthetic();
    void setListedSyntheticOutputs(std::function<QList<LocalRunOutput>()> listedOutputs)
    {
        m_listedSyntheticOutputs = std::move(listedOutputs);
    }
    QFuture<StartOutcome> startHFUpload(HFUploadTarget target = HFUploadTarget::all);
    // The Hub upload of a run from another machine, there, from its folder there: chooses the
    // run on the Upload screen as its pickers would (a training run's adapters as the model, a
    // generation's data as the dataset), shows that screen, where its console is, and starts
    // the upload of that one (startHFUpload) when the screen names its repository. Without a
    // repository nothing starts: the console says what to do.
    QFuture<StartOutcome> uploadMachineRun(const PersistedRun &run);
    QFuture<StartOutcome> updatePackages();
    QFuture<StartOutcome> reinstallPackages();
    // The job of that kind: a package job is an update; an upload uploads everything.
    QFuture<StartOutcome> start(JobKind kind);
    // Continues a stored training run from its last adapter checkpoint in a new run folder, with
    // the settings its run_spec.json holds now. While training runs (or is starting), or when
    // that file cannot be read or holds a value of the wrong kind, it changes nothing and says
    // so in the training console (and shows the training screen, where that console is, when
    // training is busy). The run's settings, checkpoint and folder name reach the resumed job
    // only: once it has started or failed to, the training settings are the user's own again.
    // A run from another machine goes on on that machine, whatever Train's Run on says: once
    // the machine is ready, from the latest checkpoint its run folder there holds then, with
    // the same refusals in words (no checkpoint there, the machine gone from Settings).
    QFuture<StartOutcome> resumeTraining(const PersistedRun &run);
    // "<run>-resume" and, when the step is known, "-from-<step>", as a safe folder name.
    static QString resumeRunFolderName(const PersistedRun &run, std::optional<qint64> step);

    // Pauses or resumes the job of that kind while it runs, or starts it when it does not. While
    // a start of that kind is still on its way, another start or toggle of it is the same press
    // and gets the same future: a double press never starts two jobs. A toggle within
    // `samePressWithin` of the one that started the job is that press again (the second click
    // of a double click on Run, landing on the Pause that took its place) and does nothing.
    QFuture<void> togglePlayback(JobKind kind, std::chrono::milliseconds samePressWithin = {});
    QFuture<void> toggleTrainingPlayback(std::chrono::milliseconds samePressWithin = {});
    // Each acts on the runner of that kind; its record follows once the runner has acted.
    void pause(JobKind kind);
    void resume(JobKind kind);
    // A start of that kind that waits for its secrets is called off; a job that runs is stopped.
    void stop(JobKind kind);
    // Calls off every start that waits for its secrets or for the user's answer: on quitting.
    void cancelStarts();

    // A start reads its secrets from the keyring first, which may be slow to answer or not
    // answer at all: meanwhile the start shows (isStarting, and a line in its console), and
    // after this long it gives up with words and waits for the user's answer (unansweredStart).
    static constexpr std::chrono::milliseconds defaultSecretWait{10000};
    void setSecretWait(std::chrono::milliseconds wait) { m_secretWait = wait; }
    std::chrono::milliseconds secretWait() const { return m_secretWait; }
    // Whether a start of that kind waits for its secrets.
    bool isStarting(JobKind kind) const;

    // A start that gave up waiting for its secrets and that the user may still make without
    // them: what it waited for.
    struct UnansweredStart
    {
        bool providerKey = false; // the provider's API key, before the Hugging Face token
        std::chrono::milliseconds waited{};

        bool operator==(const UnansweredStart &) const = default;
    };
    std::optional<UnansweredStart> unansweredStart(JobKind kind) const;
    // Makes that start without the secrets, with the settings it was asked with. A later start
    // of that kind takes its place, and the keyring's late answer is dropped.
    QFuture<StartOutcome> startWithoutSecrets(JobKind kind);
    // Asks the keyring again for that start's secrets (it may have been unlocked meanwhile): the
    // start waits as it did at first, bounded by secretWait(), and asks again if it gives up.
    QFuture<StartOutcome> readSecretsAgain(JobKind kind);
    // Lets that start go: it never starts.
    void dismissUnansweredStart(JobKind kind);

signals:
    void runsChanged();
    void anyJobRunningChanged();
    void trainingBusyChanged();
    void pathsInUseChanged();
    void startingChanged(tessarine::JobKind kind);
    void unansweredStartChanged(tessarine::JobKind kind);
    // The generated data of a generation on a machine was copied into `folder` here, or not.
    void generatedDataCopied(const QString &folder, bool copied);

private:
    // The record of a started job and whether the user stopped it; shared by the runner's
    // completion callback and this part.
    struct JobTicket;
    // What every job is handed, read when it is asked for: later edits do not reach it.
    struct JobPaths
    {
        QString python;
        QString package;
        QString workingDirectory;
        QString outputRoot;
    };
    JobPaths jobPaths() const;
    // The texts of a job's completion notification.
    using NotificationTexts = CompletionNotice::Texts;
    using Completion = PythonJobRunner::Completion;
    // Refuses the start at once when its runner or its settings would, or makes it wait for its
    // secrets.
    QFuture<StartOutcome> startJob(JobStart start);
    // The start of that kind on its way, waiting for its secrets or for the user's answer.
    PendingStart *pendingStart(JobKind kind, PendingStart::Stage stage) const;
    // Makes the start with the secrets read (or none) and records it.
    StartOutcome finishStart(PendingStart *pending, const JobSecrets &secrets);
    void giveUpWaiting(PendingStart *pending);
    // A start that is no longer wanted (a resume called off) is called off or let go.
    void dropUnwantedStarts();
    // Whether a start of that kind waited for its secrets and was called off.
    bool cancelStart(JobKind kind);
    // On `machine`, with the training settings, or for a resume there, the settings of
    // `resumed` (read strictly) and the checkpoint found in its run folder there once the
    // machine is ready.
    QFuture<StartOutcome> startTrainingOn(const RemoteMachine &machine,
                                          std::optional<PersistedRun> resumed = std::nullopt);
    // Makes the machine ready for a job of `kind` (a refusal ends it at once), then starts the
    // job `makeStart` describes as any start.
    QFuture<StartOutcome> startOnMachine(
            JobKind kind, const RemoteMachine &machine, const std::optional<JobStartError> &refusal,
            const QString &failureLine,
            std::function<JobStart(const MachinePreparation &)> makeStart);
    // What the preparation learnt of the machine goes to its report in Settings.
    void notePrepared(const QString &machineId, const MachinePreparation &preparation);
    // A local-model generation on the machine Machines::syntheticMachine() names; its generated
    // data is copied into the mirror folder here once it has ended.
    QFuture<StartOutcome> startSyntheticOn(const RemoteMachine &machine);
    // Copies a generation's data from its folder on the machine into `destination` here.
    void copyGeneratedDataHome(const QString &machineId, const QString &machine,
                               const QString &remoteFolder, const QString &destination);
    // The Hub upload of a machine's run, there.
    QFuture<StartOutcome> startHFUploadOn(const RemoteMachine &machine,
                                          const HFUploadConfig &config, HFUploadTarget target);
    // The training start that makes its machine ready: it then goes on as any start. With
    // `resume`, the ticket of the resume's settings, which the start calls off and ends as a
    // resume here does.
    JobStart machineTrainingStart(TrainingConfig config, const RemoteMachine &machine,
                                  const MachinePreparation &ready,
                                  std::optional<quint64> resume = std::nullopt);
    // Resumes a run of another machine on that machine.
    QFuture<StartOutcome> resumeTrainingThere(const PersistedRun &run);
    // The run's settings with the checkpoint to resume from, its folder name and what is left
    // of its iterations.
    static TrainingConfig resumedConfig(const PersistedRun &run,
                                        const TrainingResumeCandidate &candidate);
    // What the runner of `kind` is handed with the job's paths and token.
    JobLaunches::Context planContext(JobKind kind, const JobPaths &paths,
                                     const std::optional<QString> &huggingFaceToken) const;
    // Whether the job of that kind runs or a start of it waits for its secrets.
    bool isBusy(JobKind kind) const;
    // Follows again the job that `folder` records, as a job of `kind` handed `token`.
    void followKeptRun(JobKind kind, const QString &folder, const MachineRunRecord &record,
                       const std::optional<QString> &token);
    void readJobSecrets(std::optional<SyntheticBackend> keyBackend, QObject *context,
                        std::function<void(const JobSecrets &)> done);
    void connectRunner(PythonJobRunner *runner);
    // Ends the job's record; notifies with `texts` when given and the switch allows.
    Completion completionNotificationHandler(const std::shared_ptr<JobTicket> &ticket,
                                             std::optional<NotificationTexts> texts);
    StartOutcome recordStart(JobKind kind, const std::shared_ptr<JobTicket> &ticket,
                             const PythonJobRunner::StartResult &result, const QString &title,
                             const QString &failureLine);
    // A refusal: the kind's last error, and `consoleLine` in its console.
    StartOutcome refuse(JobKind kind, const JobStartError &error, const QString &consoleLine);

    void changeRecord(const QUuid &id, const std::function<void(RunRecord &)> &change);
    void updateAnyJobRunning();
    QFuture<StartOutcome> startPackageJob(bool forceReinstall);
    void updateTrainingBusy();
    // Why a training run cannot be resumed from its run_spec.json, or nothing, with the file's
    // settings read strictly into `run`.
    static std::optional<QString> resumeRefusal(PersistedRun &run);

    Runners m_runners;
    JobSettings &m_settings;
    PythonSetup &m_python;
    Preferences &m_preferences;
    Credentials &m_credentials;
    Navigation &m_navigation;
    JobCompletionNotifier &m_notifier;
    Machine m_machine;
    std::function<QList<LocalRunOutput>()> m_listedSyntheticOutputs;
    // The start of each kind on its way: it waits for its secrets, or gave up waiting and waits
    // for the user's answer.
    QMap<JobKind, PendingStart *> m_starts;
    // When the start of each kind was last asked for by a toggle.
    QMap<JobKind, QElapsedTimer> m_startPresses;
    std::chrono::milliseconds m_secretWait = defaultSecretWait;
    QMap<JobKind, RunView *> m_views;
    // The ticket of each runner's latest job.
    QHash<PythonJobRunner *, std::shared_ptr<JobTicket>> m_currentTickets;
    // The jobs started whose processes have not ended yet.
    QList<std::shared_ptr<JobTicket>> m_liveTickets;
    Machines *m_machines = nullptr;
    // The starts that wait for their machine to be made ready, by kind.
    struct MachineStart
    {
        MachinePreparation *preparation = nullptr;
        std::shared_ptr<QPromise<StartOutcome>> promise;
    };
    QMap<JobKind, MachineStart> m_machineStarts;
    // Copies of generated data from machines under way.
    int m_copiesHome = 0;
    bool m_anyJobRunning = false;
    bool m_trainingBusy = false;
    QList<RunRecord> m_runs;
};

} // namespace tessarine
