#pragma once

#include "model/persistedrun.h"
#include "runs/state/runcontent.h"
#include "store/runhistory.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tessarine {

class FormBlock;
class HeaderView;
class Jobs;
class JobSettings;
class MachineRuns;
class Preferences;
class RunCardView;
class RunListModel;
class RunComparisonSheet;
class RunDetailSheet;
class WrappedLabel;

// The run history screen: the jobs launched since start-up, and the run folders found under the
// output folder as a grid of cards, each opening a detail sheet, resuming training from its
// checkpoint or deleting its folder after a confirmation. The cards and the open sheet of a run
// whose job runs follow it. It binds to the run history, the jobs and the preferences (for the
// output folder as typed).
//
// objectNames: "screen.runs", "runs.refresh", "runs.jobs" (the records block, absent without
// records), "runs.count", "runs.kind" (which kinds of run the grid shows: training runs until
// the user picks another), "runs.empty", "runs.grid", "runs.confirmDelete",
// "runs.deleteFailed", "runs.confirmRemoteDelete" (after a run of another machine is deleted
// here: whether to delete its folder there too), "runs.remoteDeleted" (what came of that),
// "runs.sheet", "runs.selectAll", "runs.selection" (the bar of the runs
// chosen for a comparison, absent while none is), "runs.selection.count", "runs.compare",
// "runs.selection.clear", "runs.comparison" (the comparison sheet).
//
// Several runs are compared in a sheet of their own (RunComparisonSheet) over this screen: the
// cards they were chosen from stay chosen behind it, to be changed and compared again.
class RunsView : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        RunHistory &runs;
        Jobs &jobs;
        Preferences &preferences;
        // The runs of other machines: copying their adapters here, deleting their folders
        // there. Without it a run's sheet offers neither.
        MachineRuns *machineRuns = nullptr;
        // The Upload screen's settings: the repository a run of another machine is uploaded to
        // from its sheet. Without them that sheet's upload says no repository is named.
        JobSettings *uploadSettings = nullptr;
    };

    explicit RunsView(Parts parts, QWidget *parent = nullptr);
    ~RunsView() override;

    // The run whose sheet is open, the run waiting for its confirmation, the last failure.
    const std::optional<PersistedRun> &selectedRun() const { return m_selectedRun; }
    const std::optional<PersistedRun> &runPendingDelete() const { return m_runPendingDelete; }
    QString deleteErrorMessage() const { return m_deleteErrorMessage; }
    // What came of the latest deletion of a run's folder on its machine, in words.
    QString remoteDeleteMessage() const { return m_remoteDeleteMessage; }
    RunCardView *grid() const { return m_grid; }
    RunDetailSheet *sheet() const;
    RunComparisonSheet *comparisonSheet() const;
    RunListModel *runList() const { return m_runList; }

    // Which kinds of run the grid shows, as the "runs.kind" menu sets it.
    RunContent::KindFilter kindFilter() const { return m_kindFilter; }
    void setKindFilter(RunContent::KindFilter filter);

    // Whether a job uses the run's folder (it cannot be deleted then).
    bool isCurrentRun(const PersistedRun &run) const;

    // What the cards and the sheet ask for.
    void openRun(const PersistedRun &run);
    void resumeRun(const PersistedRun &run);
    void askToDelete(const PersistedRun &run);
    // Opens the comparison of the chosen runs.
    void compareSelected();
    // Closes the run's sheet and chooses the run, for the runs it will be compared with.
    void compareWith(const PersistedRun &run);

private:
    void updateHeader();
    void updateRecords();
    void updateRuns();
    void updateSelection();
    void closeSheet();
    // Reads the open sheet's samples again, once the read under way (if any) has ended: the sheet
    // of a running run follows it.
    void reloadSheetSeries();
    // Hands the open sheet the newest listing of its run: how it went.
    void updateSheetOutcome();
    void confirmDelete();
    void deleteRun(const PersistedRun &run);
    // After a run of another machine is deleted here: asks whether to delete it there too.
    void askToDeleteThere(const PersistedRun &run);
    void deleteThere(const PersistedRun &run);
    // Hands the open sheet of a run of another machine what is known of its machine and its
    // adapters; `lookHere` looks again at what its folder here holds of them.
    void updateSheetMachine(bool lookHere);

    Parts m_parts;

    HeaderView *m_header;
    QPushButton *m_refresh;
    FormBlock *m_recordsBlock;
    QVBoxLayout *m_recordsList;
    QLabel *m_count;
    QComboBox *m_kind;
    RunContent::KindFilter m_kindFilter = RunContent::KindFilter::training;
    QLabel *m_emptyTitle;
    WrappedLabel *m_emptyDescription;
    QStackedWidget *m_runsStack;
    RunListModel *m_runList;
    RunCardView *m_grid;
    QPushButton *m_selectAll;
    QWidget *m_selectionBar;
    QLabel *m_selectionCount;
    QPushButton *m_compare;
    QPointer<RunComparisonSheet> m_comparison;

    std::optional<PersistedRun> m_selectedRun;
    std::optional<PersistedRun> m_runPendingDelete;
    QString m_deleteErrorMessage;
    QString m_remoteDeleteMessage;
    // The latest look at what the open sheet's folder holds of its adapters.
    quint64 m_sheetLook = 0;
    QPointer<QMessageBox> m_remoteQuestion;
    QPointer<QMessageBox> m_remoteOutcome;
    QPointer<RunDetailSheet> m_sheet;
    // The read of the open sheet's samples.
    QFuture<RunHistory::SeriesRead> m_sheetRead;
    // The job wrote newer samples while a read of the open sheet's was under way.
    bool m_sheetReloadPending = false;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QMessageBox> m_failure;
};

} // namespace tessarine
