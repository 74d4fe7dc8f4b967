#pragma once

#include "model/persistedrun.h"
#include "model/runmetricseries.h"
#include "model/trainingmetricio.h"
#include "model/trainingresumecandidate.h"
#include "runs/state/machinerunsheet.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tessarine {

// One run folder in full, in a modal sheet: a header with the run's title and folder and its
// actions, then the loss chart, the metric charts found in the samples, the table of every
// metric, the training settings and the most recent reports. The sheet is opened with the run as
// listed (its summary, no samples): the presenter reads the samples (as their series) and the
// checkpoint in the background and hands them over, with the read's progress while it lasts,
// and the cards that need samples appear then. A run whose metrics.json could not be read says
// so in place of those cards.
//
// Under its header the sheet says how the run went (RunContent::outcomeText), where its folder
// keeps a record of that. The presenter hands over a newer record, and newer samples, while the
// run's job goes on, so that the sheet of a running run follows it.
//
// "Resume" asks the presenter to resume (resumeRequested()) and closes the sheet; "Delete" only
// asks (deleteRequested()); "Done" and Return close it; "Open in File Manager" shows the folder,
// or the nearest folder above it that still exists.
//
// The sheet of a run from another machine has a row under its header that names the machine and
// the folder there, and copies the run's adapters here: its button asks (copyRequested()), and
// the presenter hands over the copy's progress, its end or its failure (setMachineFacts()), with
// Cancel while it runs (copyCancelRequested()). Its "Upload to Hub" asks for the run's Hub
// upload on that machine (uploadRequested()) and closes the sheet, as Resume does: the upload
// shows on the Upload screen. Its Resume resumes the run on that machine.
//
// objectNames: "runs.sheet", "sheet.title", "sheet.path", "sheet.outcome", "sheet.openFolder",
// "sheet.resume", "sheet.compare",
// "sheet.delete", "sheet.done", "sheet.lossCard", "sheet.metricGroups", "sheet.metricsTable",
// "sheet.settings", "sheet.reports", "sheet.loading", "sheet.progress", "sheet.unreadable",
// "sheet.machine", "sheet.machine.place", "sheet.machine.status", "sheet.machine.progress",
// "sheet.machine.cancel", "sheet.machine.copy", "sheet.machine.upload".
class RunDetailSheet : public QDialog
{
    Q_OBJECT

public:
    // `use`: how running jobs use the run's folder (one in use cannot be deleted).
    RunDetailSheet(const PersistedRun &run, RunUse use, QWidget *parent = nullptr);

    const PersistedRun &run() const { return m_run; }
    void setUse(RunUse use);
    // The record of how the run went, as a newer listing of its folder has it.
    void setOutcome(const std::optional<RunOutcome> &outcome);
    void setResumeCandidate(const std::optional<TrainingResumeCandidate> &candidate);
    // False while training runs or starts: Resume is disabled then and says why.
    void setCanResume(bool canResume);
    // For a run from another machine: its machine and the copy of its adapters.
    void setMachineFacts(const MachineRunSheet::Facts &facts);
    const MachineRunSheet::Facts &machineFacts() const { return m_machineFacts; }
    // The series of every sample of the run, read after the sheet opened.
    void setSeries(const RunMetricSeries &series);
    // The run's metrics.json turned out unreadable when it was read for the sheet, for the
    // reason given: damaged, kept from the user by its permissions, or not a regular file.
    void setMetricsUnreadable(TrainingMetricIO::ReadFailure failure);
    // How far the read of the samples has come, in thousandths.
    void setReadProgress(int permille);
    // Whether the read of the samples has ended, with the series or with the file unreadable.
    bool hasSamples() const { return m_samplesLoaded; }
    const RunMetricSeries &series() const { return m_series; }

    QSize sizeHint() const override;

signals:
    void resumeRequested();
    void deleteRequested();
    // "Compare With…": the sheet closes, and the run waits on the grid for the runs it is to be
    // compared with.
    void compareRequested();
    // "Copy Adapters Here" (or "Go On Copying", "Copy Again"), and its Cancel.
    void copyRequested();
    void copyCancelRequested();
    // "Upload to Hub" of a run from another machine; the sheet closes.
    void uploadRequested();
    // The folder handed to the file manager.
    void folderOpened(const QString &folder);

private:
    void rebuildCards();
    void updateResume();
    void updateOutcome();
    void updateMachineRow();
    void openFolder();

    PersistedRun m_run;
    RunUse m_use = RunUse::none;
    RunMetricSeries m_series;
    std::optional<TrainingResumeCandidate> m_candidate;
    bool m_canResume = true;
    MachineRunSheet::Facts m_machineFacts;
    bool m_samplesLoaded = false;
    QPushButton *m_resume;
    QPushButton *m_delete;
    QWidget *m_outcomeRow;
    class WrappedLabel *m_outcome;
    QWidget *m_machineRow = nullptr;
    QLabel *m_machinePlace = nullptr;
    class WrappedLabel *m_copyStatus = nullptr;
    QProgressBar *m_copyProgress = nullptr;
    QPushButton *m_copyCancel = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_uploadButton = nullptr;
    QWidget *m_cards = nullptr;
    QProgressBar *m_progress = nullptr;
    QVBoxLayout *m_scrollColumn;
};

} // namespace tessarine
