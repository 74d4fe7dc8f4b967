#pragma once

#include "model/expected.h"
#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"
#include "services/runarchive.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <optional>

namespace tessarine {

class JobSettings;
class Preferences;
class ProviderModels;
class PythonJobRunner;

// The run folders under the output folder: the run history with its deletions and resume
// candidates, the training and synthetic outputs that the pickers offer, and reloading the
// settings of an earlier synthetic run.
class RunHistory : public QObject
{
    Q_OBJECT

public:
    // Lists the output folder of `preferences`; a reloaded synthetic run replaces the synthetic
    // settings (with the provider models' fallback) and is told in `syntheticConsole`; `home` is
    // where a "~" in the reloaded path starts.
    RunHistory(Preferences &preferences, JobSettings &settings, ProviderModels &providerModels,
               PythonJobRunner &syntheticConsole, const QString &home, QObject *parent = nullptr);

    // The run folders under the output folder, newest first.
    const QList<PersistedRun> &persistedRuns() const { return m_persistedRuns; }
    bool isRefreshingPersistedRuns() const { return m_isRefreshingPersistedRuns; }
    QFuture<void> refreshPersistedRuns();
    // Deletes the run's folder when it lies inside the output folder, then drops the run from
    // the list (no rescan) and refreshes the local run outputs. The future holds the outcome.
    QFuture<Expected<void, RunArchive::DeleteError>> deletePersistedRun(const PersistedRun &run);
    std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run) const;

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
    // The listing itself, of an absolute folder, for any thread.
    static LocalRunOutputs discoverLocalRunOutputs(const QString &outputRoot);

    // Loads the settings of the synthetic run whose generated-data folder is given, to continue
    // it; the outcome is told in the synthetic console.
    void loadSyntheticConfig(const QString &generatedDataPath);

Q_SIGNALS:
    void persistedRunsChanged();
    void isRefreshingPersistedRunsChanged();
    void trainingRunOutputsChanged();
    void syntheticRunOutputsChanged();

private:
    // Shows the listing numbered `ticket` unless a later one is on show already.
    void showRunListing(quint64 ticket, QList<PersistedRun> runs, bool sameAsCompared,
                        const QList<PersistedRun> &compared);
    void setIsRefreshingPersistedRuns(bool refreshing);

    Preferences &m_preferences;
    JobSettings &m_settings;
    ProviderModels &m_providerModels;
    PythonJobRunner &m_syntheticConsole;
    QString m_home;

    QList<PersistedRun> m_persistedRuns;
    bool m_isRefreshingPersistedRuns = false;
    // Listings and deletions of runs overlap: each takes a number from one sequence, so that a
    // listing older than the one on show is dropped, and one that began before a deletion is
    // checked against the disk before it is shown.
    quint64 m_runListSequence = 0;
    quint64 m_runListingShown = 0;
    quint64 m_lastRunDeletion = 0;
    QList<LocalRunOutput> m_trainingRunOutputs;
    QList<LocalRunOutput> m_syntheticRunOutputs;
};

} // namespace tessarine
