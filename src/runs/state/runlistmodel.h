#pragma once

#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"
#include "runs/state/runcontent.h"
#include "runs/state/runselection.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <optional>

class QTimer;

namespace tessarine {

class Jobs;
class ResumeCandidates;
class RunHistory;

// The run folders the run history screen lists, one row per run of the chosen kind, in the
// listing's order. A row carries all that its card shows: the run, whether its folder may be
// deleted and whether a resume would be accepted now, and the run's resume candidate. The
// candidate is looked up off the main thread the first time a row's CandidateRole or
// CandidateKnownRole is read, so a listing of thousands costs only the rows a view shows; the
// row changes when it answers. A new listing resets the model and forgets the candidates found;
// an answer that comes after it is dropped. The run folder of a job of this launch shows the
// job's own samples while they are ahead of the listing (the listing reads metrics.json when the
// job starts and ends): its card follows the job about once a second, as Live Metrics does.
//
// It keeps which runs are chosen for a comparison (RunSelection): a row's check state is whether
// its run is chosen, and setting it chooses or drops the run. A listing or a filter that no
// longer shows a run drops it from the choice.
class RunListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        RunRole = Qt::UserRole + 1, // PersistedRun
        UseRole,                    // int of RunUse
        CanDeleteRole,              // bool
        CanResumeRole,              // bool: false while training runs or starts
        // Reading either starts the lookup of the run's candidate when it is unknown.
        CandidateKnownRole, // bool: the lookup has answered
        CandidateRole,      // TrainingResumeCandidate; invalid without one (or unknown)
    };

    RunListModel(RunHistory &history, Jobs &jobs, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const RunSelection &selection() const { return m_selection; }
    bool isSelected(int row) const { return m_selection.contains(m_runs.at(row).id); }
    void toggleSelected(int row);
    // The rows from the last one toggled to `row` join the choice.
    void extendSelection(int row);
    void selectAllShown();
    void clearSelection();
    // The chosen runs, in the order they were chosen.
    QList<PersistedRun> selectedRuns() const;

    RunContent::KindFilter kindFilter() const { return m_filter; }
    void setKindFilter(RunContent::KindFilter filter);

    const QList<PersistedRun> &runs() const { return m_runs; }
    const PersistedRun &run(int row) const { return m_runs.at(row); }
    RunUse use(int row) const;
    bool canResume() const;
    // What is known of the row's candidate, without starting its lookup.
    bool knowsCandidate(int row) const;
    std::optional<TrainingResumeCandidate> candidate(int row) const;

    // Starts the lookup of the row's candidate unless its answer is known or under way; the
    // row's CandidateRole and CandidateKnownRole change when it answers.
    void requestCandidate(int row) const;

signals:
    void selectionChanged();

private:
    QStringList shownIds() const;
    void checksChanged();
    void reload();
    void permissionsChanged();
    void candidateFound(const QString &id);
    int rowOf(const QString &id) const;
    // Gives the rows of the jobs' run folders the jobs' summaries, where those are ahead.
    void followJobs();

    RunHistory &m_history;
    Jobs &m_jobs;
    RunContent::KindFilter m_filter = RunContent::KindFilter::training;
    QList<PersistedRun> m_runs;
    RunSelection m_selection;
    // Not the model's state but what it has found out of the runs, filled as rows are read.
    ResumeCandidates *m_candidates;
    // The sample count of the listing, for the runs that show a job's summary instead.
    QHash<QString, qsizetype> m_listedCounts;
    QTimer *m_followTimer;
};

} // namespace tessarine
