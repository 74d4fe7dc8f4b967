#pragma once

#include "model/expected.h"
#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/readcontrol.h"
#include "model/runmetricseries.h"
#include "model/trainingmetricio.h"
#include "model/trainingresumecandidate.h"
#include "services/runarchive.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tessarine {

class Jobs;
class JobSettings;
class Preferences;
class ProviderModels;
class PythonJobRunner;

// The run folders under the output folder: the run history with its deletions and resume
// candidates, the training and synthetic outputs that the pickers offer, and reloading the
// settings of an earlier synthetic run.
//
// The listed runs carry the summaries of their samples, not the samples: loadSeries() reads one
// run's samples in the background when they are wanted.
//
// Its reads of metrics files stop at their next chunk once it is destroyed: quitting never waits
// for a listing or a run's samples.
class RunHistory : public QObject
{
    Q_OBJECT

public:
    // What each read of the run folders goes by: it is handed the control that the run history
    // stops the read with (when it goes, or when nobody waits for the read any longer) and gives
    // the one the read follows. A test holds a read inside a run folder with it, as a slow disk
    // would; none leaves the control as it is.
    using ReadWatch = std::function<ReadControl(ReadControl)>;

    // Lists the output folder of `preferences`; a reloaded synthetic run replaces the synthetic
    // settings (with the provider models' fallback) and is told in `syntheticConsole`; `home` is
    // where a "~" in the reloaded path starts. The folders that `jobs` use cannot be deleted.
    RunHistory(Preferences &preferences, JobSettings &settings, ProviderModels &providerModels,
               const Jobs &jobs, PythonJobRunner &syntheticConsole, const QString &home,
               ReadWatch readWatch = {}, QObject *parent = nullptr);
    ~RunHistory() override;

    // The run folders under the output folder, newest first.
    const QList<PersistedRun> &persistedRuns() const { return m_persistedRuns; }
    bool isRefreshingPersistedRuns() const { return m_isRefreshingPersistedRuns; }
    // Also refreshed by itself when a job of this launch starts, writes its first report to its
    // metrics.json and ends.
    QFuture<void> refreshPersistedRuns();
    // The output folder the last listing was asked to read; empty before the first.
    const QString &listedRoot() const { return m_listedRoot; }
    // Deletes the run's folder when it lies inside the output folder and no job uses it (checked
    // again right before the removal), then drops the run from the list (no rescan) and
    // refreshes the local run outputs. A run whose folder is gone already is deleted too. The
    // future holds the outcome.
    QFuture<Expected<void, RunArchive::DeleteError>> deletePersistedRun(const PersistedRun &run);
    std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run) const;
    // The same, looked up in the background, for a screen that must not wait for the disk.
    QFuture<std::optional<TrainingResumeCandidate>> findResumeCandidate(
            const PersistedRun &run) const;
    // How a job whose process has not ended uses the run's folder (Jobs::pathsInUse()),
    // compared with links resolved; follows jobs starting and ending, and the listing. A folder
    // that one job writes and another reads counts as written.
    RunUse runUse(const PersistedRun &run) const;
    bool isRunInUse(const PersistedRun &run) const { return runUse(run) != RunUse::none; }
    using SeriesRead = Expected<RunMetricSeries, TrainingMetricIO::ReadFailure>;
    // The series of every sample of the run, read in the background, in the memory of the
    // series and a window of samples. Cancelling the future stops the read at its next chunk.
    // A read that takes more than a moment reports its progress (the future's progress value,
    // in thousandths of the file, from 0 to 1000).
    QFuture<SeriesRead> loadSeries(const PersistedRun &run) const;

    // Run folders holding "adapters" (training) or "generated-data" (synthetic), newest first.
    const QList<LocalRunOutput> &trainingRunOutputs() const { return m_trainingRunOutputs; }
    const QList<LocalRunOutput> &syntheticRunOutputs() const { return m_syntheticRunOutputs; }
    QFuture<void> refreshLocalRunOutputs();
    struct LocalRunOutputs
    {
        QList<LocalRunOutput> training;
        QList<LocalRunOutput> synthetic;
        bool operator==(const LocalRunOutputs &) const = default;
    };
    // The listing itself, of an absolute folder, for any thread; one that `control` stops gives
    // nothing.
    static LocalRunOutputs discoverLocalRunOutputs(const QString &outputRoot,
                                                   const ReadControl &control = {});
    // The output folder the run outputs are found under.
    QString outputRoot() const;

    // Loads the settings of the synthetic run whose generated-data folder is given, to continue
    // it; the outcome is told in the synthetic console.
    void loadSyntheticConfig(const QString &generatedDataPath);

signals:
    void persistedRunsChanged();
    void isRefreshingPersistedRunsChanged();
    // isRunInUse() may answer otherwise for some run.
    void runsInUseChanged();
    // A job of this launch has written its samples to the metrics.json of its run folder
    // `folder` (the path as the job was given it): a screen that shows that run can read them
    // again.
    void runSamplesWritten(const QString &folder);
    void trainingRunOutputsChanged();
    void syntheticRunOutputsChanged();

private:
    // Shows the listing numbered `ticket` unless a later one is on show already.
    void showRunListing(quint64 ticket, QList<PersistedRun> runs, bool sameAsCompared,
                        const QList<PersistedRun> &compared);
    void setIsRefreshingPersistedRuns(bool refreshing);
    // Gives the listed run of `folder` the record of how its job went.
    void showOutcome(const QString &folder, const std::optional<RunOutcome> &outcome);
    // Works out, in the background, which listed runs the jobs use.
    void updateRunsInUse();

    Preferences &m_preferences;
    JobSettings &m_settings;
    ProviderModels &m_providerModels;
    const Jobs &m_jobs;
    PythonJobRunner &m_syntheticConsole;
    QString m_home;

    QList<PersistedRun> m_persistedRuns;
    bool m_isRefreshingPersistedRuns = false;
    int m_refreshesUnderWay = 0;
    // Listings and deletions of runs overlap: each takes a number from one sequence, so that a
    // listing older than the one on show is dropped, and one that began before a deletion is
    // checked against the disk before it is shown.
    quint64 m_runListSequence = 0;
    QString m_listedRoot;
    quint64 m_runListingShown = 0;
    quint64 m_lastRunDeletion = 0;
    // The local paths of the listed runs that a job uses, as of the latest finished update.
    QHash<QString, RunUse> m_runsInUse;
    quint64 m_runsInUseUpdate = 0;
    // The runners whose job has started and not yet written its first report.
    QSet<const PythonJobRunner *> m_awaitingFirstReport;
    QList<LocalRunOutput> m_trainingRunOutputs;
    QList<LocalRunOutput> m_syntheticRunOutputs;
    // Listings of the local run outputs overlap too: one that began before the one on show is
    // dropped when it ends after it.
    quint64 m_localOutputsListing = 0;
    quint64 m_localOutputsShown = 0;
    // Set once this goes: the reads it started stop.
    std::shared_ptr<std::atomic<bool>> m_stopping = std::make_shared<std::atomic<bool>>(false);
    ReadWatch m_readWatch;
};

} // namespace tessarine
