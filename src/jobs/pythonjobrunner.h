#pragma once

#include "jobs/jobhandle.h"
#include "jobs/joblaunch.h"
#include "jobs/jobprogress.h"
#include "jobs/metricsparser.h"
#include "jobs/runfileskeeper.h"
#include "jobs/runnererror.h"
#include "jobs/scan/outputlinedecoder.h"
#include "jobs/secretmask.h"
#include "model/expected.h"
#include "model/machinerunrecord.h"
#include "model/metricsamplelist.h"
#include "model/processoutcome.h"
#include "model/runoutcome.h"
#include "model/trainingmetric.h"

#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tessarine {

// The observable state of one job and the handle through which it is controlled.
//
// A runner holds at most one job at a time: a training run, a synthetic-data generation, a Hub
// upload or a package update. It makes the run folder, writes the job's JSON file, starts the child
// process, turns its output into console lines, metrics samples and progress, and pauses, resumes
// and stops the process. The state of the last job stays on show until the next one is prepared.
// Everything runs on the thread the runner lives on (the main thread). The files the job keeps
// of itself in its run folder, metrics.json and the record of how it went (RunOutcome), are its
// RunFilesKeeper's, which writes them on writer threads: at its start, as samples come, at its
// stop and at its end. The writes when a job stops or ends are asked for at once, after any
// delayed one, and a job's end is announced once its last write has been made. Every getter has
// a change signal that fires only when the value changed.
class PythonJobRunner : public QObject
{
    Q_OBJECT

public:
    // Receives how the job's process ended: its exit code, or the signal that ended it.
    using Completion = std::function<void(const ProcessOutcome &outcome)>;
    using StartResult = Expected<QString, JobStartError>;

    struct Options
    {
        // The time a job starts at and its run folder is named by.
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
        // The environment jobs inherit; the application's own when not set.
        std::function<QProcessEnvironment()> environment = [] {
            return QProcessEnvironment::systemEnvironment();
        };
        // How long a stopped job has to act on SIGTERM before it is killed.
        std::chrono::milliseconds stopGracePeriod{10000};
        // When metrics.json is written, and tried again after a failure.
        RunFilesKeeper::Options runFiles;
        // The shell that runs the package-update script with "-lc": the user's login shell.
        QString loginShell = QStringLiteral("/bin/bash");
        // Makes the handle that starts a job; a child process (JobProcess) when not set.
        JobLauncher launcher = {};
    };

    static constexpr qsizetype maxLogLines = 1500;
    // A longer line is logged as its beginning and a note of how many characters were left
    // out: a console lays out a line without break opportunities in time that grows faster
    // than its length (about 12 ms for 4,096 characters, 0.5 s for 65,536), and megabytes of
    // one would hold up the window for seconds. The metrics parser still reads all of it.
    static constexpr qsizetype maxLogLineLength = 4096;

    explicit PythonJobRunner(QObject *parent = nullptr);
    explicit PythonJobRunner(Options options, QObject *parent = nullptr);
    ~PythonJobRunner() override;

    const Options &options() const { return m_options; }
    // Makes the handles of jobs that run on another machine (a launch with a mirror); without
    // one such a start is refused.
    void setMachineLauncher(MachineJobLauncher launcher)
    {
        m_machineLauncher = std::move(launcher);
    }
    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    const QStringList &logLines() const { return m_logLines; }
    // The samples, stored compactly; they read like a QList<TrainingMetric> (see
    // MetricSampleList, which also reads single fields without making whole samples).
    const MetricSampleList &metrics() const { return m_metrics; }
    QString currentCommand() const { return m_currentCommand; }
    QString lastSpecPath() const { return m_lastSpecPath; }
    QString lastRunFolder() const { return m_lastRunFolder; }
    std::optional<QDateTime> startedAt() const { return m_startedAt; }
    // How the latest job ended, as soon as the runner knows: stopped by the user (at the stop),
    // or its process's outcome (before the runner stops running). Nothing while it runs.
    std::optional<JobEnding> lastEnding() const { return m_lastEnding; }
    // The record of how the latest job went, as last written to its run folder (RunOutcome):
    // "running" from its start, then its stop or its end. Nothing for a job without a folder.
    const std::optional<RunOutcome> &outcome() const { return m_files->outcome(); }
    // The runs of this runner whose samples are not all in their metrics.json: its writes
    // failed, and are tried again while the application runs.
    QList<UnwrittenSamples> unwrittenSamples() const { return m_files->unwritten(); }
    const JobProgress &progress() const { return m_progress; }
    std::optional<qint64> progressCurrent() const { return m_progress.current; }
    std::optional<qint64> progressTotal() const { return m_progress.total; }
    QString progressLabel() const { return m_progress.label; }
    // What is wrong with the link to the job, in words (a job on another machine whose
    // connection is lost, and connecting again); empty while all is well.
    QString connectionText() const { return m_connectionText; }
    // The latest job's run on another machine, as its mirror folder records it; nothing for a
    // job of this computer.
    const std::optional<MachineRunRecord> &machineRun() const { return m_machineRun; }
    // Bytes of the job's output read up to the end of its last whole line.
    qint64 outputReadToLineEnd() const { return m_outputLineEnd; }

    // Leaves the running job on its machine to go on there without this runner: records in its
    // mirror folder (MachineRunRecord, kept) where its log has been read to, once metrics.json
    // has been written: as far as the samples on the disk go, so that a write that failed
    // leaves the offset at its last good one. Frees the runner. The reason when it cannot (no
    // job runs, or it runs on this computer).
    std::optional<QString> keepRunningThere();
    // Follows again the job on another machine that `mirrorFolder` records (kept, or followed by
    // an application that went without recording its end): its samples back from metrics.json,
    // its log from where they end. Refused while a job runs, and while another application (or
    // runner) follows it: a job on a machine is followed by one at a time, which holds the lock
    // in its folder here (RunFileNames::followLock()) from its start or follow to its end.
    // `secrets` are those the job was handed (an upload's token): masked in what it prints, as
    // for a job started here.
    StartResult follow(const QString &mirrorFolder, Completion onCompletion = {},
                       const QStringList &secrets = {});
    // Who follows the job of `mirrorFolder` already, in words; nothing when none does.
    static std::optional<QString> followedElsewhere(const QString &mirrorFolder,
                                                    const QString &machine);

    // What a start is handed: the job's description (see JobLaunches), or why it cannot start.
    using Plan = std::function<Expected<JobLaunch, JobStartError>()>;
    // Starts a planned job: refuses while a job runs before the plan is even made, then gives the
    // plan's own refusal, both leaving the console as it is. Then clears the previous job's
    // state, checks the description's requirements, makes its folders and writes its spec file,
    // sets up the progress, logs its notes and starts it through the launcher. Returns the
    // display command once the process has started.
    StartResult start(const Plan &plan, Completion onCompletion = {});
    // The same for a job already described.
    StartResult start(const JobLaunch &description, Completion onCompletion = {});

    // Appends "[Tessarine] " and the text, the job's secrets masked, to the console.
    void appendSystemLine(const QString &text);
    // Shows a command that another part runs beside this console, whose lines it writes here
    // (a new Python environment's creation), as the current command; a job of the runner's own
    // that is running keeps its command.
    void showCommand(const QString &command);
    // Ends the job (SIGTERM to its process group, SIGKILL after the grace period) and frees the
    // runner at once; the process's end is still logged when it comes.
    void stop();
    // Kills every process of the runner that has not ended: the running job's and any a stop
    // left ending. Each end is handled as any end is, its metrics written.
    void killProcesses();
    // Whether nothing of the runner's jobs is left to wait for: every process has ended and its
    // end been handled, and every write of metrics.json asked for or due has been made. A write
    // that failed and waits to be tried again is not waited for: see unwrittenSamples().
    bool isSettled() const;
    // Tries at once every write of samples that failed (quitting does, before it asks whether to
    // give them up).
    void retryUnwrittenSamples();
    // SIGSTOP / SIGCONT to the job's process group; a failure is logged and changes nothing.
    void pause();
    void resume();
    void clearTerminal();

    // The job's raw output as its process delivers it. Public so that tests and benchmarks can
    // drive the output path without a process.
    void consumeOutput(QByteArrayView bytes);
    // Ends the output: the unfinished last line, if any, counts as a line.
    void finishOutput();

signals:
    void isRunningChanged();
    void isPausedChanged();
    void currentCommandChanged();
    void lastSpecPathChanged();
    void lastRunFolderChanged();
    void startedAtChanged();
    void lastEndingChanged();
    void progressChanged(); // progressCurrent, progressTotal or progressLabel
    void connectionTextChanged();

    // What changed in the two streams, for a console or a chart that follows a job without
    // comparing lists. Each comes with the list already as it says; several may come for one
    // chunk of output, in the order the list changed.
    //
    // `count` lines were appended at the end of logLines().
    void linesAppended(qsizetype count);
    // The console's cap removed the `count` oldest lines.
    void linesDroppedFromFront(qsizetype count);
    // logLines() was emptied (a new job, or clearTerminal() before its own line).
    void logCleared();
    // `count` samples were appended at the end of metrics(), the first at index `first`.
    void samplesAppended(qsizetype first, qsizetype count);
    // The sample at `index` gained values of a later report of its step; it keeps its id.
    void sampleUpdated(qsizetype index);
    // metrics() was emptied (a new job).
    void samplesReset();
    // stop() ended a running job; its process's end, with its completion, follows later.
    void stopRequested();
    // The process of the runner's job ended: comes after the end line and once the last
    // metrics write and the record of its end (run_outcome.json, see RunOutcome), both made on
    // writer threads, have ended, right before the job's completion.
    // A job that a stop has left behind a newer one no longer reports here.
    void jobEnded(const tessarine::ProcessOutcome &outcome);
    // Comes whenever an end or a write the runner waited for leaves it settled (isSettled()).
    void settled();
    // A write of the current job's samples to its metrics.json has ended well.
    void metricsWritten();
    // A metrics.json left incomplete at its job's end holds every sample now.
    void lateMetricsWritten(const QString &folder);
    // unwrittenSamples() changed.
    void unwrittenSamplesChanged();

private:
    void prepareRun();
    // The steps of start() once the job is taken and its run folder made. A start that fails takes away
    // what it made: the description's folders, its spec file (or puts back the one it
    // replaced) and `madeRunFolder`, the run folder made for it, when they are empty.
    StartResult startDescribed(const JobLaunch &description, Completion onCompletion);
    StartResult startPrepared(const JobLaunch &description, Completion onCompletion,
                              const QString &madeRunFolder = {});
    StartResult startProcess(const JobLaunch &description, Completion onCompletion);
    // The start of a job on another machine: its mirror folder made here, the rest there.
    StartResult startMirrored(const JobLaunch &description, Completion onCompletion);
    // Makes the handle of the job: on its machine when `mirror` says so.
    JobHandle *newHandle(const std::optional<JobLaunch::Mirror> &mirror,
                         std::optional<QString> &refusal);
    // What the end of a job does besides its end line: see JobLaunch.
    struct JobEnd
    {
        QString lineSubject;
        QString runFolder;
        QString recordsFolder;
        QString specFile;
    };
    void onProcessEnded(JobHandle *process, quint64 serial, const ProcessOutcome &outcome,
                        const JobEnd &end, const Completion &onCompletion);
    // Hands the handle's output, link and end to the runner, as the job of the current serial.
    void connectHandle(JobHandle *process, const JobEnd &end, const Completion &onCompletion);
    void setConnectionText(const QString &text);
    // A job on another machine: its mirror's record says how far metrics.json holds its log
    // once a write of the file has worked, so that an application killed meanwhile is followed
    // from there by the next launch.
    void recordReadingProgress();
    void writeMachineRecord();

    // The views are valid for the call only. `lastGoesOn`: the last of them was cut for its
    // length, and its line goes on in the next output.
    void consumeLines(const QList<QStringView> &lines, bool lastGoesOn = false);
    // Logs a line, cut to its beginning when it is too long; `leftOut` characters of it are
    // gone already.
    void logLine(QStringView line, qsizetype leftOut = 0);
    // Appends the sample, or merges it into the last one of its step; returns the index of the
    // sample merged into, or -1 when appended.
    qsizetype mergeSample(qint64 step, const MetricValues &values, QStringView text);
    void clearLog();
    void clearMetrics();
    void finishProgressIfPossible();
    // The current job's end as its record: its ending, the time, and its progress now.
    RunOutcome endedOutcome() const;
    void announceIfSettled();

    void setRunning(bool running);
    void setPaused(bool paused);
    void setCurrentCommand(const QString &command);
    void setLastSpecPath(const QString &path);
    void setLastRunFolder(const QString &path);
    void setStartedAt(const std::optional<QDateTime> &time);
    void setLastEnding(const std::optional<JobEnding> &ending);
    void setProgress(const JobProgress &progress);

    Options m_options;
    MachineJobLauncher m_machineLauncher;
    bool m_running = false;
    bool m_paused = false;
    QStringList m_logLines;
    MetricSampleList m_metrics;
    QString m_currentCommand;
    QString m_lastSpecPath;
    QString m_lastRunFolder;
    std::optional<QDateTime> m_startedAt;
    std::optional<JobEnding> m_lastEnding;
    JobProgress m_progress;
    QString m_connectionText;
    std::optional<MachineRunRecord> m_machineRun;
    // The lock of the mirror folder whose job this runner follows.
    std::shared_ptr<QLockFile> m_followLock;
    // Takes it; why not, in words.
    std::optional<QString> lockFollowing(const QString &mirrorFolder, const QString &machine);
    // Bytes of output read, and of them those up to the end of the last whole line.
    qint64 m_outputBytes = 0;
    qint64 m_outputLineEnd = 0;

    // Each prepared job gets a new serial; a process of an older serial (stopped, still ending)
    // no longer touches the runner's state.
    quint64 m_jobSerial = 0;
    QPointer<JobHandle> m_process;
    // Every process started whose end has not been handled yet, a stopped job's included.
    QList<QPointer<JobHandle>> m_liveProcesses;
    // Completions of ended jobs that wait for their last metrics write.
    int m_endingJobs = 0;
    OutputLineDecoder m_decoder;
    QList<QStringView> m_lines; // the lines of one read, views of the decoder's text
    QString m_cleanedLine;      // storage for a line cleaned of escape sequences
    // The job's secrets, masked in every line it logs or reports (see SecretMask), and whether
    // the lines of the output at hand may hold one.
    SecretMask m_secretMask;
    SecretOutputWatch m_secretWatch;
    bool m_linesMayHoldSecret = false;
    QString m_maskedLine;   // storage for a line with its secrets masked
    QString m_maskedReport; // and for a sample's text
    // A line that the decoder hands on in pieces, for its length, while they come: its logged
    // beginning and the characters after it; nothing is logged for a line that is not shown.
    struct LongLine
    {
        QString beginning;
        qsizetype leftOut = 0;
        bool shown = false;
    };
    std::optional<LongLine> m_longLine;
    MetricsParser m_parser;
    // Declared after the samples it reads, so that it goes first.
    std::unique_ptr<RunFilesKeeper> m_files;
};

} // namespace tessarine
