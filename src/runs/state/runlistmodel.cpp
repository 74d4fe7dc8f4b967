/*
 * Serves the runs from the history to a view as a flat list, narrowed to one kind, with each row's
 * selection, use and resume candidate as roles. A reload replaces the rows, then the summaries of
 * jobs at work are laid over the listed ones, so a card can run ahead of its files between
 * listings. Use and candidates are not kept in the rows but looked up at each read, so a change
 * there needs only a dataChanged for the roles concerned. Row numbers hold until the next reset,
 * which is why the selection and the candidate answers go by run id.
 */
#include "runs/state/runlistmodel.h"

#include "runs/state/resumecandidates.h"
#include "store/jobs.h"
#include "store/runhistory.h"

#include <QDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

RunListModel::RunListModel(RunHistory &history, Jobs &jobs, QObject *parent)
    : QAbstractListModel(parent)
    , m_history(history)
    , m_jobs(jobs)
    , m_candidates(new ResumeCandidates(history, this))
    , m_followTimer(new QTimer(this))
{
    connect(m_candidates, &ResumeCandidates::found, this, &RunListModel::candidateFound);
    // At most once a second, however fast the samples come: a card shows the shape of a run.
    m_followTimer->setSingleShot(true);
    m_followTimer->setInterval(1000);
    connect(m_followTimer, &QTimer::timeout, this, &RunListModel::followJobs);
    // The running timer is left alone rather than restarted, so a steady stream of samples cannot
    // put the refresh off: samples at 0, 0.3 and 0.9 s give one refresh, at about 1 s.
    const auto follow = [this] {
        if (!m_followTimer->isActive())
            m_followTimer->start();
    };
    for (const JobKind kind : {JobKind::training, JobKind::synthetic, JobKind::hfUpload}) {
        const RunView *view = &m_jobs.view(kind);
        connect(view, &RunView::samplesAppended, this, follow);
        connect(view, &RunView::sampleUpdated, this, follow);
        connect(view, &RunView::samplesReset, this, follow);
    }
    connect(&m_history, &RunHistory::persistedRunsChanged, this, &RunListModel::reload);
    connect(&m_history, &RunHistory::runsInUseChanged, this, &RunListModel::permissionsChanged);
    connect(&m_jobs, &Jobs::pathsInUseChanged, this, &RunListModel::permissionsChanged);
    connect(&m_jobs, &Jobs::trainingBusyChanged, this, &RunListModel::permissionsChanged);
    // The signals above tell of later changes only, so the first fill is made here.
    reload();
}

int RunListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : int(m_runs.size());
}

QVariant RunListModel::data(const QModelIndex &index, int role) const
{
    // QList::at() needs a row in range, so an index that is invalid, stale or of another model is
    // turned away before it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const PersistedRun &shown = m_runs.at(row);
    switch (role) {
    case Qt::DisplayRole:
        return shown.title;
    case Qt::AccessibleTextRole: {
        QString text = shown.title + u", "_s + RunContent::folderLine(shown);
        if (const auto outcome = RunContent::outcomeText(shown, use(row)))
            text += u", "_s + outcome->brief;
        return text;
    }
    case Qt::CheckStateRole:
        return isSelected(row) ? Qt::Checked : Qt::Unchecked;
    case RunRole:
        return QVariant::fromValue(shown);
    case UseRole:
        return int(use(row));
    case CanDeleteRole:
        return use(row) == RunUse::none;
    case CanResumeRole:
        return canResume();
    case CandidateKnownRole:
        // Reading either candidate role starts the lookup, so it is made for rows a view asks
        // about. The first read may say "not known"; candidateFound() then has the view read
        // again.
        requestCandidate(row);
        return knowsCandidate(row);
    case CandidateRole:
        requestCandidate(row);
        if (const auto found = candidate(row))
            return QVariant::fromValue(*found);
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> RunListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(RunRole, "run");
    names.insert(UseRole, "use");
    names.insert(CanDeleteRole, "canDelete");
    names.insert(CanResumeRole, "canResume");
    names.insert(CandidateKnownRole, "candidateKnown");
    names.insert(CandidateRole, "candidate");
    return names;
}

Qt::ItemFlags RunListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

bool RunListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Only Checked selects; PartiallyChecked counts as not selected.
    const bool selected = value.value<Qt::CheckState>() == Qt::Checked;
    // The row already stands as asked, which is success, but without signals, as nothing changed.
    if (selected == isSelected(index.row()))
        return true;
    m_selection.set(m_runs.at(index.row()).id, selected);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit selectionChanged();
    return true;
}

QStringList RunListModel::shownIds() const
{
    QStringList ids;
    ids.reserve(m_runs.size());
    for (const PersistedRun &run : m_runs)
        ids.append(run.id);
    return ids;
}

// One change can touch rows far apart, so the whole range is announced. An empty list has no valid
// first and last index, yet the selection signal still goes out.
void RunListModel::checksChanged()
{
    if (!m_runs.isEmpty())
        emit dataChanged(index(0), index(int(m_runs.size()) - 1), {Qt::CheckStateRole});
    emit selectionChanged();
}

void RunListModel::toggleSelected(int row)
{
    setData(index(row), isSelected(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void RunListModel::extendSelection(int row)
{
    // The ids go along in row order, so that the range follows what the user sees under the
    // current filter.
    m_selection.extendTo(m_runs.at(row).id, shownIds());
    checksChanged();
}

void RunListModel::selectAllShown()
{
    m_selection.selectAll(shownIds());
    checksChanged();
}

void RunListModel::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    checksChanged();
}

// The runs come in the order the selection gives its ids, not in row order, and an id without a
// row is passed over.
QList<PersistedRun> RunListModel::selectedRuns() const
{
    QList<PersistedRun> result;
    for (const QString &id : m_selection.ids()) {
        if (const int row = rowOf(id); row >= 0)
            result.append(m_runs.at(row));
    }
    return result;
}

void RunListModel::setKindFilter(RunContent::KindFilter filter)
{
    if (filter == m_filter)
        return;
    // The filter must be set before the reload, which reads it. Selected runs that the new filter
    // hides leave the selection there.
    m_filter = filter;
    reload();
}

RunUse RunListModel::use(int row) const
{
    return m_history.runUse(m_runs.at(row));
}

bool RunListModel::canResume() const
{
    return !m_jobs.isTrainingBusy();
}

bool RunListModel::knowsCandidate(int row) const
{
    return m_candidates->knows(m_runs.at(row));
}

std::optional<TrainingResumeCandidate> RunListModel::candidate(int row) const
{
    return m_candidates->candidate(m_runs.at(row));
}

void RunListModel::requestCandidate(int row) const
{
    m_candidates->request(m_runs.at(row));
}

void RunListModel::candidateFound(const QString &id)
{
    // The row is looked up anew, since a reload may have moved the run or dropped it while the
    // answer was on its way.
    const int row = rowOf(id);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    // A run found to have none reads as before, but for the answer being known.
    if (candidate(row))
        emit dataChanged(changed, changed, {CandidateKnownRole, CandidateRole});
    else
        emit dataChanged(changed, changed, {CandidateKnownRole});
}

// Candidates and listed counts belong to the old listing, so both go with it. The selection is cut
// to the shown runs inside the reset, so views that read again at its end find it in step with the
// rows; its own signal waits until the rows are usable. The listing may lag behind a running job,
// hence followJobs() at the end.
void RunListModel::reload()
{
    beginResetModel();
    m_runs = RunContent::shownRuns(m_history.persistedRuns(), m_filter);
    m_candidates->clear();
    m_listedCounts.clear();
    const bool dropped = m_selection.keepOnly(shownIds());
    endResetModel();
    if (dropped)
        emit selectionChanged();
    followJobs();
}

void RunListModel::followJobs()
{
    for (const JobKind kind : {JobKind::training, JobKind::synthetic, JobKind::hfUpload}) {
        const RunView &view = m_jobs.view(kind);
        const QString folder = view.runFolder();
        // toLocalFile() gives an empty string for a URL that is not a local file, so an empty job
        // folder could match such a run.
        if (folder.isEmpty() || view.samples().isEmpty())
            continue;
        // Both sides are cleaned, so that "/runs/a/" and "/runs//a" compare equal as "/runs/a".
        const QString cleanFolder = QDir::cleanPath(folder);
        for (qsizetype row = 0; row < m_runs.size(); ++row) {
            PersistedRun &run = m_runs[row];
            if (QDir::cleanPath(run.folderURL.toLocalFile()) != cleanFolder)
                continue;
            // The count to beat is the listing's, not that of a live summary already laid over it.
            // Say 40 samples were listed and 55 are live: 40 is noted and the summary replaced. If
            // sample 55 is then corrected, 55 still exceeds 40 and the change gets through,
            // whereas against the card's own 55 it would be dropped.
            const auto listed = m_listedCounts.constFind(run.id);
            const qsizetype listedCount = listed != m_listedCounts.cend() ? *listed
                                                                          : run.summary.sampleCount;
            RunSummary live = view.summary();
            // Once the listing holds every sample, it is the file's word that counts.
            if (live.sampleCount <= listedCount || live == run.summary)
                break;
            m_listedCounts.insert(run.id, listedCount);
            run.summary = std::move(live);
            const QModelIndex changed = index(int(row));
            emit dataChanged(changed, changed, {RunRole});
            break;
        }
    }
}

void RunListModel::permissionsChanged()
{
    if (m_runs.isEmpty())
        return;
    // Whether training is busy bears on every row's Resume, so all rows are announced.
    emit dataChanged(index(0), index(int(m_runs.size()) - 1),
                     {UseRole, CanDeleteRole, CanResumeRole});
}

// Gives -1 when no shown run has the id, which callers must check before using the row.
int RunListModel::rowOf(const QString &id) const
{
    for (qsizetype row = 0; row < m_runs.size(); ++row) {
        if (m_runs.at(row).id == id)
            return int(row);
    }
    return -1;
}

} // namespace tessarine
