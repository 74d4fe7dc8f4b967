#pragma once

#include "jobs/metricsfilewriter.h"
#include "jobs/metricswriteschedule.h"
#include "model/metricsamplelist.h"
#include "model/runoutcome.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <optional>

class QTimer;

namespace tessarine {

class RunOutcomeWriter;

// The samples of a run that its metrics.json does not hold: the file could not be written.
struct UnwrittenSamples
{
    QString folder;       // the run folder
    qsizetype onDisk = 0; // the samples the file held after its last good write (none: 0)
    qsizetype total = 0;  // the samples the job reported
    QString reason;       // what the file system said, without a full stop

    // A sentence of what is missing and why, in the interface's language: "863 of the 961
    // samples of the run in /runs/x are not in its metrics.json (No space left on device).", "The
    // 961 samples ..." when none is written, or, when only later values of samples already
    // written are missing, "The latest values of the 961 samples ...".
    QString notInFileSentence() const;
    // The same, said when a last try to write them failed: "... could still not be written to
    // its metrics.json (No space left on device)."
    QString stillUnwrittenSentence() const;

    bool operator==(const UnwrittenSamples &) const = default;
};

// Keeps the files a job writes of itself in its run folder: metrics.json, rewritten as its
// samples come (MetricsWriteSchedule), and run_outcome.json, the record of how it went
// (RunOutcome). Both are written on writer threads, one write at a time each, in the order they
// were asked for; the window never waits for the disk.
//
// It is handed the samples and the record and writes them; it knows nothing of the process
// that makes them. What it has to say (a write that failed and why, a file written again, a
// file left incomplete at the job's end) comes as console lines through told().
//
// Nothing handed over is given up while the application runs. A job's samples whose write
// failed (a full disk) are kept and tried again, sooner after new samples while the job runs,
// and after a wait that doubles from `firstRetry` up to `longestRetry` once it has ended; the
// job's end says plainly that the file is incomplete and what to do. A new job does not end the
// tries for an earlier one: its samples stay with the keeper until they are on the disk. On quit
// the application asks (unwritten()) and tries once more (retryNow()), and the keeper's end
// tries a last time.
class RunFilesKeeper : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // When the delayed writes of a running job's metrics.json are made.
        MetricsWriteSchedule::Rules metricsWrites;
        // The wait before a failed write is tried again, doubled after each failure that follows
        // up to `longestRetry`; never shorter than the schedule's duty factor times the length
        // of the failed write, so that a long run's file does not keep the disk busy. A freed
        // disk is written within a quarter of a minute, and a full one is tried four times a
        // minute at most.
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds longestRetry{15000};
    };

    explicit RunFilesKeeper(QObject *parent = nullptr);
    explicit RunFilesKeeper(Options options, QObject *parent = nullptr);
    // Writes what waits for a delayed write, and tries once more whatever is unwritten; the
    // writers' ends wait for every write handed to them.
    ~RunFilesKeeper() override;

    const Options &options() const { return m_options; }

    // Begins keeping the files of a new job, whose samples are `samples`: the list must stay
    // valid and change only as samplesChanged() tells until the next begin() or the keeper's
    // end. The job's folder comes with setFolder(). The previous job's samples that are not on
    // the disk yet (a write due, under way or failed) are kept and written as before.
    void begin(const MetricSampleList &samples);
    // The folder the job's files go to, once it is made; empty for none (a job without a run
    // folder, or one taken back): nothing is written then.
    void setFolder(const QString &folder);
    QString folder() const { return m_current.folder; }

    // The job's samples changed: they are written after the schedule's wait.
    void samplesChanged();
    // How far the source of the job's samples has been read (a log's bytes): each write carries
    // the mark of the moment it was asked for, and onDisk() tells it back once it worked.
    void setMark(qint64 mark) { m_current.mark = mark; }
    struct OnDisk
    {
        qsizetype samples = 0;
        qint64 mark = 0;
    };
    // What the current job's metrics.json holds after its latest write that worked; nothing
    // before one has.
    std::optional<OnDisk> onDisk() const;
    // Asks for a write of every sample at once; `then` follows once it has been made (at once
    // when there is nothing to write).
    void flush(std::function<void()> then = {});
    // The job has ended, and its samples change no more: they are written at once, and `then`
    // follows. When they cannot be, the console is told that metrics.json is incomplete, and
    // what to do.
    void finish(std::function<void()> then);

    // The job's record as last handed over; nothing for a job without one.
    const std::optional<RunOutcome> &outcome() const { return m_outcome; }
    // Keeps `outcome` as the job's record and writes it to the folder; `then` follows once it
    // has been made.
    void keepOutcome(const RunOutcome &outcome, std::function<void()> then = {});
    // Writes the record of a job before the current one to its folder: its end, when the process
    // ended after the next job had begun.
    void writeEarlierOutcome(const QString &folder, const RunOutcome &outcome,
                             std::function<void()> then = {});
    // Writes another small file of a run folder (`bytes` as `fileName`) in order with its records,
    // and hands how it went to `done`; the keeper is not settled until it is written.
    void keepFile(const QString &folder, const QString &fileName, QByteArray bytes,
                  std::function<void(bool)> done = {});
    // Runs `work` on the record writer's thread once the records asked for before are written,
    // and hands its answer to `done` (see RunOutcomeWriter::after).
    void after(std::function<bool()> work, std::function<void(bool)> done);

    // Whether no write of either file is under way or due.
    bool isSettled() const;
    // The runs whose samples are not all on the disk because their last write failed, the
    // current job's first.
    QList<UnwrittenSamples> unwritten() const;
    // Tries at once every write that failed and is not under way.
    void retryNow();

signals:
    // A line for the console: what happened to a file, and what follows.
    void told(const QString &line);
    // A write of the current job's samples ended well.
    void metricsWritten();
    // A write of a job's samples ended well after the job had ended, with every one of them:
    // an incomplete file is complete now.
    void lateMetricsWritten(const QString &folder);
    // unwritten() changed.
    void unwrittenChanged();
    // Whenever an end of a write leaves the keeper settled.
    void settled();

private:
    // One job's samples file.
    struct SamplesFile
    {
        quint64 serial = 0;
        QString folder;
        const MetricSampleList *live = nullptr; // the current job's list
        MetricSampleList kept;                  // an earlier job's, once it is not current
        bool ended = false;                     // its samples change no more
        int writesInFlight = 0;
        qsizetype onDisk = 0;
        qint64 mark = 0; // as setMark() said last
        std::optional<qint64> markOnDisk;
        // The cause of the failure of its latest write, as told; none once a write has worked.
        std::optional<QString> failure;
        int failures = 0; // in a row
        std::optional<MetricsFileWriter::Clock::time_point> retryAt;
        // A newer job writes the same file: these samples are no longer tried.
        bool superseded = false;

        const MetricSampleList &samples() const { return live ? *live : kept; }
    };

    SamplesFile *fileOf(quint64 serial);
    // Posts a write of the file's samples; `then`, when given, follows once it has been made.
    // Whether there was anything to write.
    bool post(SamplesFile &file, MetricsFileWriter::Done then = {});
    // How long the next try of a write that failed `failures` times in a row waits.
    std::chrono::milliseconds retryWait(int failures, MetricsFileWriter::Clock::duration took) const;
    void armScheduleTimer();
    void armRetryTimer();
    void postScheduled();
    void retryDue();
    void onMetricsWritten(const MetricsFileWriter::Written &written);
    // Tells that `file` could not be written in `folder`, and what follows, unless its cause is
    // the one `cause` holds, which it then becomes.
    void tellWriteFailure(std::optional<QString> &cause, const QString &file,
                          const DataError &error, const QString &folder,
                          const QString &consequence);
    void dropWrittenEarlierFiles();
    void writeOutcome(const QString &folder, quint64 serial, const RunOutcome &outcome,
                      std::function<void()> then);
    void announceIfSettled();

    Options m_options;
    SamplesFile m_current;
    // Earlier jobs' files still to be written, oldest first.
    std::list<SamplesFile> m_earlier;
    quint64 m_serial = 0;
    MetricsWriteSchedule m_schedule;
    QTimer *m_scheduleTimer;
    QTimer *m_retryTimer;
    MetricsFileWriter *m_metricsWriter;

    std::optional<RunOutcome> m_outcome;
    RunOutcomeWriter *m_outcomeWriter;
    int m_outcomeWritesInFlight = 0;
    std::optional<QString> m_outcomeWriteFailure; // as for metrics.json
};

} // namespace tessarine
