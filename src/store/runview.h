#pragma once

#include "jobs/jobprogress.h"
#include "jobs/runnererror.h"
#include "model/metrickeyindex.h"
#include "model/metricsamplelist.h"
#include "model/processoutcome.h"
#include "model/runsummary.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace tessarine {

class PythonJobRunner;

// What the screens show of one kind of job: its state, its console lines and its samples, read
// where the runner stores them (nothing is copied), and the changes announced as events. Screens
// bind to this view, never to the runner; pausing, resuming and stopping are actions of Jobs.
// Every state getter has a change signal that fires only when the value changed.
class RunView : public QObject
{
    Q_OBJECT

public:
    // Follows `runner`, which must outlive the view or be its parent.
    explicit RunView(PythonJobRunner &runner, QObject *parent = nullptr);

    bool isRunning() const;
    bool isPaused() const;
    // What the console calls the latest job (kept until a new job launches).
    QString currentCommand() const;
    QString runFolder() const; // "" for a job without one, and before the first job
    QString specPath() const;
    std::optional<QDateTime> startedAt() const;
    // How the latest job ended; nothing while it runs and before the first job.
    std::optional<JobEnding> ending() const;
    const JobProgress &progress() const;
    // What is wrong with the link to a job on another machine, in words (lost, connecting
    // again); empty while all is well and for a job of this computer.
    QString connectionText() const;
    // The machine the latest job runs or ran on; empty for this computer.
    QString machine() const;
    // Why the latest start of this kind failed; nothing once a start has succeeded.
    std::optional<JobStartError> lastError() const { return m_lastError; }

    // The console, newest line last, capped at the runner's limit.
    const QStringList &lines() const;
    // The job's samples, stored compactly (see MetricSampleList).
    const MetricSampleList &samples() const;
    // Where each metric key lies in samples(), up to date before any sample signal.
    const MetricKeyIndex &keys() const { return m_keys; }
    // The summary of samples() that a listing of the job's run folder gives once they are
    // written to its metrics.json, while the listing on hand is older. Made as the samples come:
    // a call takes time for the points that came since the last, not for the whole run.
    RunSummary summary() const;

    // Empties the console (the runner's own line follows).
    void clearConsole();
    // A store-side message in the console, after "[Tessarine] ".
    void appendSystemLine(const QString &text);

    // Whether a start of this kind is on its way: its secrets are read, no job runs yet.
    bool isStarting() const { return m_starting; }

    // Set by the store's job starts.
    void setLastError(const std::optional<JobStartError> &error);
    void setStarting(bool starting);

signals:
    void runningChanged();
    void pausedChanged();
    void commandChanged();
    void runFolderChanged();
    void specPathChanged();
    void startedAtChanged();
    void endingChanged();
    void progressChanged();
    void connectionChanged();
    void lastErrorChanged();
    void startingChanged();

    // Each comes with the lists already as it says, in the order they changed.
    // `count` lines were appended at the end of lines().
    void linesAppended(qsizetype count);
    // The console's cap removed the `count` oldest lines.
    void linesDropped(qsizetype count);
    // lines() was emptied (a new job, or clearConsole()).
    void linesCleared();
    // `count` samples were appended, the first at index `first`.
    void samplesAppended(qsizetype first, qsizetype count);
    // The sample at `index` gained values of a later report of its step.
    void sampleUpdated(qsizetype index);
    // samples() was emptied (a new job).
    void samplesReset();

    // Per metric key, after the sample signal they follow from. keys() gained key `key`.
    void keyAdded(int key);
    // The key's points [from, its point count) are new.
    void pointsAppended(int key, qsizetype from);
    // The key's newest point, `point`, took the value of a later report of its step.
    void pointChanged(int key, qsizetype point);
    // keys() was emptied (a new job) or rebuilt (a later report joined an older sample).
    void pointsReset();

private:
    void announce(const MetricKeyIndex::Changes &changes);

    PythonJobRunner &m_runner;
    MetricKeyIndex m_keys;
    // The summary of the settled points of "loss" and "val_loss": all but the newest of each,
    // which a later report of its step may still change.
    struct LiveSummary
    {
        RunSummary::Builder builder;
        qsizetype lossPoints = 0;
        qsizetype validationPoints = 0;
    };
    mutable LiveSummary m_summary;
    std::optional<JobStartError> m_lastError;
    bool m_starting = false;
};

} // namespace tessarine
