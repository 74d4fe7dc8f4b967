/*
 * Builds the screen that shows the jobs of this session and the run folders, and runs the dialogs
 * opened from it. The constructor lays out the widgets and connects the shared stores to the
 * update methods, which read the current state again instead of taking it from the signal. An
 * opened run is held in three members that belong together: m_sheet, m_selectedRun and
 * m_sheetRead; openRun() sets them, and closeSheet() or the sheet's own finish clears them. Slow
 * work such as reading samples or deleting answers later through whenFinished(). Deleting goes in
 * steps: a question, the deletion here, then, for a run from another machine, a second question
 * about the folder there.
 */
#include "runs/runsview.h"

#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/roundedpanel.h"
#include "controls/sheetbuttons.h"
#include "controls/symbols.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "runs/runcardview.h"
#include "runs/runcomparisonsheet.h"
#include "runs/rundetailsheet.h"
#include "runs/state/machinerunsheet.h"
#include "runs/state/runcontent.h"
#include "runs/state/runlistmodel.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/machineruns.h"
#include "store/preferences.h"
#include "store/runhistory.h"
#include "store/whenfinished.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Theme::Color;
using Theme::TextStyle;

// The placeholder of an empty history: an icon, a title and a description, centred.
QWidget *emptyState(QWidget *parent)
{
    // The minimum height keeps the placeholder from shrinking to its text, and the equal stretches
    // above and below the content centre it vertically.
    auto *box = new QWidget(parent);
    box->setObjectName(u"runs.empty"_s);
    box->setMinimumHeight(220);
    auto *layout = new QVBoxLayout(box);
    layout->addStretch(1);
    auto *icon = new SymbolView(u"tray"_s, 36, Theme::color(Color::secondary), box);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    // A free function has no tr() of its own, so the context "RunsView" is given by hand. The text
    // set here is only the first one: updateRuns() replaces title and description to suit the kind
    // filter.
    auto *title = Theme::plainLabel(QCoreApplication::translate("RunsView", "No Runs on Disk Yet"),
                                    TextStyle::title3, Color::primary, box);
    // The constructor finds this label, and the description below, by object name with
    // findChild(). A name changed here must be changed there too, or the pointer it keeps is null.
    title->setObjectName(u"runs.emptyTitle"_s);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto *description = new WrappedLabel(
            QCoreApplication::translate("RunsView", "Start a training job — its run folder will "
                                                    "appear here after the first report lands."),
            box);
    description->setObjectName(u"runs.emptyDescription"_s);
    description->setAlignment(Qt::AlignHCenter);
    Theme::style(description, TextStyle::callout, Color::secondary);
    layout->addWidget(description);
    layout->addStretch(1);
    return box;
}

// One job record: title and status, the command on at most two lines, the start date.
QWidget *recordRow(const RunRecord &record, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"runs.record"_s);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->addWidget(Theme::plainLabel(record.title, TextStyle::headline, Color::primary, row));
    top->addStretch(1);
    // The colour follows the tone that RunContent derives from the status text: green for running,
    // red for failed, and the secondary colour for whatever else it returns.
    const RunContent::StatusTone tone = RunContent::statusTone(record.status);
    auto *status = Theme::plainLabel(record.status, TextStyle::caption,
                                     tone == RunContent::StatusTone::running  ? Color::green
                                     : tone == RunContent::StatusTone::failed ? Color::red
                                                                              : Color::secondary,
                                     row);
    status->setObjectName(u"runs.record.status"_s);
    QFont font = status->font();
    font.setWeight(QFont::DemiBold);
    status->setFont(font);
    top->addWidget(status);
    column->addLayout(top);
    auto *command = new WrappedLabel(record.command, row);
    command->setObjectName(u"runs.record.command"_s);
    command->setMaximumLines(2);
    command->setFont(Theme::monospacedFont(TextStyle::caption));
    QPalette palette = command->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Color::secondary));
    command->setPalette(palette);
    column->addWidget(command);
    QLabel *started = Theme::plainLabel(RunContent::recordStarted(record.startedAt, QLocale()),
                                        TextStyle::caption, Color::tertiary, row);
    started->setObjectName(u"runs.record.started"_s);
    column->addWidget(started);
    return row;
}

// A white line one pixel high. `opacity` runs from 0 to 1 and becomes the alpha value, cut to a
// whole number: 0.05 gives int(12.75), so 12 of 255.
QFrame *divider(double opacity, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(u"runs.divider"_s);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255, int(255 * opacity)));
    line->setPalette(palette);
    return line;
}

} // namespace

// The order matters in places: the model must exist before the grid that shows it, and both before
// the update calls at the end, which read the model's rows and selection.
RunsView::RunsView(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(parts)
{
    setObjectName(u"screen.runs"_s);
    setWindowTitle(tr("Runs"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *glass = new GlassCard(18, false, this);
    outer->addWidget(glass);
    auto *glassLayout = new QVBoxLayout(glass);
    glassLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(glass);
    scroll->setObjectName(u"runs.scroll"_s);
    GlassStyle::clearScrollArea(scroll, tr("Runs"));
    glassLayout->addWidget(scroll);

    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    GlassStyle::setClearContent(scroll, content);

    // Header.
    auto *headerRow = new QHBoxLayout;
    // The subtitle stays empty here; updateHeader() fills it, as it depends on the running jobs
    // and the output folder.
    m_header = new HeaderView(tr("Runs"), QString(), u"chart.xyaxis.line"_s, content);
    headerRow->addWidget(m_header, 1);
    m_refresh = new QPushButton(Symbols::icon(u"arrow.clockwise"_s, Theme::color(Color::primary),
                                              Theme::color(Color::quaternary)),
                                tr("Refresh"), content);
    m_refresh->setObjectName(u"runs.refresh"_s);
    headerRow->addWidget(m_refresh, 0, Qt::AlignTop);
    column->addLayout(headerRow);

    // The jobs of this launch.
    m_recordsBlock = new FormBlock(content);
    m_recordsBlock->setObjectName(u"runs.jobs"_s);
    m_recordsBlock->addWidget(new SectionTitle(tr("Active / Recent Jobs"), m_recordsBlock));
    m_recordsBlock->addWidget(Theme::plainLabel(tr("In-memory jobs launched this session."),
                                                TextStyle::callout, Color::secondary,
                                                m_recordsBlock));
    auto *panel = new RoundedPanel(0.25, m_recordsBlock);
    // updateRecords() uses this layout's parent widget, the panel, as the parent of the rows, so
    // the layout has to stay installed on the panel.
    m_recordsList = new QVBoxLayout(panel);
    m_recordsList->setContentsMargins(8, 8, 8, 8);
    m_recordsList->setSpacing(0);
    m_recordsBlock->addWidget(panel);
    column->addWidget(m_recordsBlock);

    // The run folders.
    auto *runsBlock = new FormBlock(content);
    runsBlock->setObjectName(u"runs.previous"_s);
    runsBlock->contentLayout()->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    auto *runsTitle = new SectionTitle(tr("Previous Runs"), runsBlock);
    titleRow->addWidget(runsTitle);
    titleRow->addStretch(1);
    m_count = Theme::plainLabel(QString(), TextStyle::caption, Color::secondary, runsBlock);
    m_count->setObjectName(u"runs.count"_s);
    titleRow->addWidget(m_count);
    m_kind = new QComboBox(runsBlock);
    m_kind->setObjectName(u"runs.kind"_s);
    // A menu is read by its value: the heading says which runs it picks from.
    runsTitle->setBuddy(m_kind);
    WheelGuard::guard(m_kind);
    // Each entry carries its filter as an int in the item data. The choice is read back from that
    // value and not from the position, so the entries can be reordered freely.
    for (RunContent::KindFilter filter : RunContent::kindFilters())
        m_kind->addItem(RunContent::kindFilterTitle(filter), int(filter));
    titleRow->addWidget(m_kind);
    m_selectAll = new QPushButton(tr("Select All Shown"), runsBlock);
    m_selectAll->setObjectName(u"runs.selectAll"_s);
    m_selectAll->setToolTip(tr("Choose every run shown, to compare them"));
    titleRow->addWidget(m_selectAll);
    runsBlock->contentLayout()->addLayout(titleRow);
    auto *description = new WrappedLabel(
            tr("Discovered from the output folder. Click a card to inspect its metrics and "
               "settings."),
            runsBlock);
    Theme::style(description, TextStyle::callout, Color::secondary);
    runsBlock->addWidget(description);
    // The runs chosen for a comparison, and what to do with them.
    m_selectionBar = new QWidget(runsBlock);
    m_selectionBar->setObjectName(u"runs.selection"_s);
    auto *selectionRow = new QHBoxLayout(m_selectionBar);
    selectionRow->setContentsMargins(0, 0, 0, 0);
    selectionRow->setSpacing(10);
    m_selectionCount = Theme::plainLabel(QString(), TextStyle::callout, Color::primary,
                                         m_selectionBar);
    m_selectionCount->setObjectName(u"runs.selection.count"_s);
    m_selectionCount->setWordWrap(true);
    selectionRow->addWidget(m_selectionCount, 1);
    auto *clearSelection = new QPushButton(tr("Clear Selection"), m_selectionBar);
    clearSelection->setObjectName(u"runs.selection.clear"_s);
    selectionRow->addWidget(clearSelection);
    m_compare = new QPushButton(Symbols::icon(u"chart.xyaxis.line"_s, Theme::color(Color::primary),
                                              Theme::color(Color::quaternary)),
                                tr("Compare"), m_selectionBar);
    m_compare->setObjectName(u"runs.compare"_s);
    selectionRow->addWidget(m_compare);
    runsBlock->addWidget(m_selectionBar);
    m_runsStack = new QStackedWidget(runsBlock);
    // The page order is fixed: the placeholder goes in first as page 0 and the grid second as page
    // 1. updateRuns() picks the page by these numbers.
    QWidget *empty = emptyState(m_runsStack);
    m_emptyTitle = empty->findChild<QLabel *>(u"runs.emptyTitle"_s);
    m_emptyDescription = empty->findChild<WrappedLabel *>(u"runs.emptyDescription"_s);
    m_runsStack->addWidget(empty);
    m_runList = new RunListModel(m_parts.runs, m_parts.jobs, this);
    m_grid = new RunCardView(m_runList, m_runsStack);
    m_runsStack->addWidget(m_grid);
    runsBlock->addWidget(m_runsStack);
    column->addWidget(runsBlock);
    // The stretch takes up spare height, so the blocks stay at the top when the content is shorter
    // than the window.
    column->addStretch(1);

    connect(m_refresh, &QPushButton::clicked, this, [this] { m_parts.runs.refreshPersistedRuns(); });
    // activated() comes only from a choice by the user, not from setCurrentIndex(). That is why
    // setKindFilter() can set the menu itself without being called again from here.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        setKindFilter(RunContent::KindFilter(m_kind->itemData(index).toInt()));
    });
    connect(m_grid, &RunCardView::openRequested, this, &RunsView::openRun);
    connect(m_grid, &RunCardView::resumeRequested, this, &RunsView::resumeRun);
    connect(m_grid, &RunCardView::deleteRequested, this, &RunsView::askToDelete);
    connect(m_runList, &RunListModel::selectionChanged, this, &RunsView::updateSelection);
    connect(m_selectAll, &QPushButton::clicked, m_runList, &RunListModel::selectAllShown);
    connect(clearSelection, &QPushButton::clicked, m_runList, &RunListModel::clearSelection);
    connect(m_compare, &QPushButton::clicked, this, &RunsView::compareSelected);
    connect(&m_parts.runs, &RunHistory::isRefreshingPersistedRunsChanged, this,
            &RunsView::updateHeader);
    connect(&m_parts.runs, &RunHistory::persistedRunsChanged, this, &RunsView::updateRuns);
    // Whether a run's folder is in use can change while its sheet is open, and a folder in use
    // cannot be deleted, so the open sheet is told again.
    connect(&m_parts.runs, &RunHistory::runsInUseChanged, this, [this] {
        if (m_sheet)
            m_sheet->setUse(m_parts.runs.runUse(m_sheet->run()));
    });
    connect(&m_parts.runs, &RunHistory::persistedRunsChanged, this, &RunsView::updateSheetOutcome);
    // New samples matter only if they belong to the run on show. Both paths are cleaned before
    // they are compared, so that a trailing slash or a doubled separator does not hide a match.
    connect(&m_parts.runs, &RunHistory::runSamplesWritten, this, [this](const QString &folder) {
        if (m_sheet
            && QDir::cleanPath(folder) == QDir::cleanPath(m_sheet->run().folderURL.toLocalFile()))
            reloadSheetSeries();
    });
    // The same condition is applied once in openRun(); this keeps an open sheet in step when
    // training starts or ends afterwards.
    connect(&m_parts.jobs, &Jobs::trainingBusyChanged, this, [this] {
        if (m_sheet)
            m_sheet->setCanResume(!m_parts.jobs.isTrainingBusy());
    });
    connect(&m_parts.jobs, &Jobs::anyJobRunningChanged, this, &RunsView::updateHeader);
    // machineRuns is optional. Without it these connections are left out, and the methods below
    // test the pointer before they offer anything for runs on other machines.
    if (m_parts.machineRuns) {
        connect(m_parts.machineRuns, &MachineRuns::machinesChanged, this,
                [this] { updateSheetMachine(false); });
        // Only the sheet's path is cleaned here, so the signal has to carry the folder in its
        // cleaned form for the two to match.
        connect(m_parts.machineRuns, &MachineRuns::copyChanged, this, [this](const QString &folder) {
            if (!m_sheet || !m_sheet->run().machineRun
                || QDir::cleanPath(m_sheet->run().folderURL.toLocalFile()) != folder)
                return;
            // A copy that is known and no longer running has ended, whether it succeeded or not.
            // Only then are the adapters here looked up again; progress updates in between pass
            // false and skip that look.
            const auto copy = m_parts.machineRuns->copy(m_sheet->run());
            const bool ended = copy && !copy->running;
            updateSheetMachine(ended);
            // The cards find the adapters here once the listing is read again.
            if (ended && copy->whole)
                m_parts.runs.refreshPersistedRuns();
        });
    }
    // A sheet of a run from another machine offers its upload while no other runs, and names
    // the repository it goes to.
    const auto uploadChanged = [this] { updateSheetMachine(false); };
    // Two signals are needed because the upload counts as busy both while it runs and while it is
    // still starting; updateSheetMachine() combines the two.
    connect(&m_parts.jobs.view(JobKind::hfUpload), &RunView::runningChanged, this, uploadChanged);
    connect(&m_parts.jobs, &Jobs::startingChanged, this, [uploadChanged](JobKind kind) {
        if (kind == JobKind::hfUpload)
            uploadChanged();
    });
    if (m_parts.uploadSettings)
        connect(m_parts.uploadSettings, &JobSettings::hfUploadChanged, this, uploadChanged);
    connect(&m_parts.jobs, &Jobs::runsChanged, this, &RunsView::updateRecords);
    connect(&m_parts.preferences, &Preferences::outputRootChanged, this, &RunsView::updateHeader);
    // The signals report changes only, so each part is filled once by hand with the state that
    // already exists when the screen is made.
    updateHeader();
    updateRecords();
    updateRuns();
    updateSelection();
}

RunsView::~RunsView()
{
    // The read works in the background and does not end with this object by itself, so it is asked
    // to stop.
    m_sheetRead.cancel();
}

RunDetailSheet *RunsView::sheet() const
{
    return m_sheet;
}

RunComparisonSheet *RunsView::comparisonSheet() const
{
    return m_comparison;
}

void RunsView::updateSelection()
{
    // With no run chosen the bar is hidden. With one, the text explains how to add others; with
    // more, it gives the count. Compare follows canCompare(), and its tooltip says what is lacking
    // while it is disabled.
    const RunSelection &selection = m_runList->selection();
    m_selectionBar->setVisible(!selection.isEmpty());
    m_selectionCount->setText(selection.count() == 1
                                      ? tr("1 run selected. Choose the runs to compare it with: "
                                           "the check on a card, Ctrl-click or Shift-click.")
                                      : selection.countText());
    m_compare->setEnabled(selection.canCompare());
    m_compare->setToolTip(selection.canCompare() ? tr("Compare the chosen runs")
                                                 : tr("Choose two runs or more to compare"));
}

void RunsView::compareSelected()
{
    const QList<PersistedRun> runs = m_runList->selectedRuns();
    // A comparison needs at least two runs. The button is already disabled according to
    // canCompare(), but this check works on the runs actually returned.
    if (runs.size() < 2)
        return;
    // Closing the earlier comparison emits its finished(), and the connection made below for each
    // sheet then deletes it. One comparison is therefore kept at a time.
    if (m_comparison)
        m_comparison->close();
    m_comparison = new RunComparisonSheet(runs, &m_parts.jobs.view(JobKind::training), this);
    connect(m_comparison.data(), &QDialog::finished, m_comparison.data(), &QObject::deleteLater);
    returnKeyboardOnClose(m_comparison);
    m_comparison->open();
}

// Turns a run into the first choice of a comparison: it is selected in the grid and made current,
// so the user can go on choosing from there.
void RunsView::compareWith(const PersistedRun &run)
{
    closeSheet();
    // Looks the run up by id, since the list may have changed since the sheet was opened. The
    // position found is used as the model's row below, so runs() has to be in row order.
    const int row = [&] {
        for (qsizetype i = 0; i < m_runList->runs().size(); ++i) {
            if (m_runList->runs().at(i).id == run.id)
                return int(i);
        }
        return -1;
    }();
    // A run that is not in the model's list cannot be chosen, so the selection is left as it was.
    if (row < 0)
        return;
    // The model call toggles. Without this test, a run that was already chosen would be dropped
    // from the comparison.
    if (!m_runList->isSelected(row))
        m_runList->toggleSelected(row);
    m_grid->setCurrentIndex(m_runList->index(row));
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool RunsView::isCurrentRun(const PersistedRun &run) const
{
    return m_parts.runs.isRunInUse(run);
}

void RunsView::updateHeader()
{
    m_header->setSubtitle(RunContent::subtitle(m_parts.jobs.anyJobRunning(),
                                               m_parts.preferences.shownOutputRoot()));
    // The button is disabled while a refresh runs, so another cannot be started from it. The
    // refreshing signal calls this method again at the end and enables it.
    m_refresh->setEnabled(!m_parts.runs.isRefreshingPersistedRuns());
}

void RunsView::updateRecords()
{
    // takeAt() hands the layout item over to the caller. Deleting the item does not delete its
    // widget, so both are deleted here; otherwise the old rows would stay behind as children of
    // the panel.
    while (QLayoutItem *item = m_recordsList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<RunRecord> &records = m_parts.jobs.runs();
    // With no records the block disappears, heading included. The loop below does not run then, so
    // constLast() is never called on an empty list.
    m_recordsBlock->setVisible(!records.isEmpty());
    for (const RunRecord &record : records) {
        m_recordsList->addWidget(recordRow(record, m_recordsList->parentWidget()));
        // A divider follows each record except the last: three records give three rows and two
        // dividers. The last one is recognised by its id, so this relies on the ids being
        // distinct.
        if (record.id != records.constLast().id)
            m_recordsList->addWidget(divider(0.05, m_recordsList->parentWidget()));
    }
}

// Keeps three places in step: m_kindFilter, which chooses the placeholder text, the model, which
// chooses the rows, and the menu. The list of runs itself has not changed, so updateRuns() is
// called by hand.
void RunsView::setKindFilter(RunContent::KindFilter filter)
{
    m_kindFilter = filter;
    m_runList->setKindFilter(filter);
    m_kind->setCurrentIndex(m_kind->findData(int(filter)));
    updateRuns();
}

void RunsView::updateRuns()
{
    // Two counts are at work: all runs in the history, and the rows left after the kind filter.
    // With five runs of which none fits the filter, the count still says five and the menu stays
    // visible, so the filter can be changed back, while Select All Shown disappears and the
    // placeholder is shown.
    const QList<PersistedRun> &all = m_parts.runs.persistedRuns();
    m_count->setVisible(!all.isEmpty());
    m_count->setText(RunContent::countText(all.size()));
    m_kind->setVisible(!all.isEmpty());
    m_selectAll->setVisible(m_runList->rowCount() > 0);
    const RunContent::EmptyTexts empty = RunContent::emptyTexts(m_kindFilter, all.size());
    m_emptyTitle->setText(empty.title);
    m_emptyDescription->setText(empty.description);
    m_runsStack->setCurrentIndex(m_runList->rowCount() == 0 ? 0 : 1);
    // The stack is as tall as the page shown.
    m_runsStack->currentWidget()->updateGeometry();
    // The size policy also carries the height-for-width flag, so a page whose height depends on
    // its width passes that on to the stack.
    m_runsStack->setSizePolicy(m_runsStack->currentWidget()->sizePolicy());
    m_runsStack->updateGeometry();
}

void RunsView::openRun(const PersistedRun &run)
{
    // At most one sheet is open. closeSheet() also empties m_selectedRun, so `run` must not be a
    // reference to the value held there; the callers that start from it make a copy first.
    closeSheet();
    m_selectedRun = run;
    m_sheet = new RunDetailSheet(run, m_parts.runs.runUse(run), this);
    m_sheet->setCanResume(!m_parts.jobs.isTrainingBusy());
    // The checkpoint and the samples are read in the background; the sheet shows them when they
    // come.
    whenFinished(m_parts.runs.findResumeCandidate(run), m_sheet.data(),
                 [sheet = m_sheet.data()](const std::optional<TrainingResumeCandidate> &found) {
                     sheet->setResumeCandidate(found);
                 });
    // A long read shows its progress, and stops when the sheet closes before it ends.
    m_sheetRead = m_parts.runs.loadSeries(run);
    // This watcher serves only the progress display. It is a child of the sheet, so it goes with
    // the sheet, and it deletes itself earlier if the read ends first.
    auto *progress = new QFutureWatcher<RunHistory::SeriesRead>(m_sheet.data());
    connect(progress, &QFutureWatcherBase::progressValueChanged, m_sheet.data(),
            [sheet = m_sheet.data()](int permille) { sheet->setReadProgress(permille); });
    connect(progress, &QFutureWatcherBase::finished, progress, &QObject::deleteLater);
    // The future is set after the connections are made, so that a read which is already under way
    // or done cannot report before anyone listens.
    progress->setFuture(m_sheetRead);
    // A reload still pending from an earlier sheet does not concern this run.
    m_sheetReloadPending = false;
    whenFinished(m_sheetRead, m_sheet.data(),
                 [this, sheet = m_sheet.data()](const RunHistory::SeriesRead &read) {
                     // There are three outcomes: a series is shown, a real failure puts the sheet
                     // in its unreadable state, and a read that was stopped on purpose changes
                     // nothing, as it says nothing about the file.
                     if (read)
                         sheet->setSeries(*read);
                     else if (read.error() != TrainingMetricIO::ReadFailure::stopped)
                         sheet->setMetricsUnreadable(read.error());
                     // Samples written during the first read only set the flag. They are fetched
                     // now, when m_sheetRead has finished and a new read may begin.
                     if (m_sheetReloadPending)
                         reloadSheetSeries();
                 });
    connect(m_sheet.data(), &RunDetailSheet::resumeRequested, this, [this] {
        if (!m_selectedRun)
            return;
        // The run is copied before closeSheet() empties m_selectedRun; the copy is what gets
        // resumed. The delete and upload requests below follow the same order.
        const PersistedRun shown = *m_selectedRun;
        closeSheet();
        resumeRun(shown);
    });
    connect(m_sheet.data(), &RunDetailSheet::compareRequested, this, [this] {
        if (!m_selectedRun)
            return;
        const PersistedRun shown = *m_selectedRun;
        // After the sheet's own close has run: the grid takes the keyboard then.
        QTimer::singleShot(0, this, [this, shown] { compareWith(shown); });
    });
    connect(m_sheet.data(), &RunDetailSheet::deleteRequested, this, [this] {
        if (!m_selectedRun)
            return;
        const PersistedRun shown = *m_selectedRun;
        closeSheet();
        askToDelete(shown);
    });
    // Copying and uploading concern only a run from another machine, and only when the store for
    // such runs is there.
    if (run.machineRun && m_parts.machineRuns) {
        connect(m_sheet.data(), &RunDetailSheet::copyRequested, this, [this] {
            if (!m_sheet)
                return;
            // copyAdapters() returns a value only if it refuses to start. The reason is then
            // placed in the sheet's facts as a copy that is not running, so it appears where a
            // copy's state is otherwise shown.
            if (const auto refused = m_parts.machineRuns->copyAdapters(m_sheet->run())) {
                MachineRunSheet::Facts facts = m_sheet->machineFacts();
                facts.copy = MachineRuns::Copy{false, 0, 0, false, *refused};
                m_sheet->setMachineFacts(facts);
            }
        });
        connect(m_sheet.data(), &RunDetailSheet::copyCancelRequested, this, [this] {
            if (m_sheet)
                m_parts.machineRuns->cancelCopy(m_sheet->run());
        });
        connect(m_sheet.data(), &RunDetailSheet::uploadRequested, this, [this] {
            if (!m_selectedRun)
                return;
            const PersistedRun shown = *m_selectedRun;
            closeSheet();
            m_parts.jobs.uploadMachineRun(shown);
        });
        // The first call also looks up which adapters are already here, which the later calls for
        // upload or machine changes leave out.
        updateSheetMachine(true);
    }
    // Handles a sheet closed by the user. When closeSheet() does the closing, m_sheet is already
    // null and the test fails, so the cleanup is not done twice. The test also keeps an older
    // sheet from clearing the state of a newer one.
    connect(m_sheet.data(), &QDialog::finished, this, [this, sheet = m_sheet.data()] {
        if (m_sheet == sheet) {
            m_sheetRead.cancel();
            m_selectedRun.reset();
            m_sheet = nullptr;
            sheet->deleteLater();
        }
    });
    returnKeyboardOnClose(m_sheet);
    // open() shows the sheet modally and returns at once; what happens next arrives through the
    // signals connected above.
    m_sheet->open();
}

// Reads the samples of the open run again without ever running two reads at once for it. If a job
// writes three times during one read, the flag is set three times but leads to a single further
// read, which picks up all three writes.
void RunsView::reloadSheetSeries()
{
    if (!m_sheet)
        return;
    // Starting now would replace m_sheetRead, and the read under way could then no longer be
    // cancelled through it. The handler of that read calls this method again when it ends.
    if (!m_sheetRead.isFinished()) {
        m_sheetReloadPending = true;
        return;
    }
    m_sheetReloadPending = false;
    m_sheetRead = m_parts.runs.loadSeries(m_sheet->run());
    whenFinished(m_sheetRead, m_sheet.data(), [this](const RunHistory::SeriesRead &read) {
        // A sample that cannot be read now, while the job writes, comes with the next write.
        if (read && m_sheet)
            m_sheet->setSeries(*read);
        // Writes that arrived during this read start the next one, so the sheet catches up with
        // the last write.
        if (m_sheetReloadPending)
            reloadSheetSeries();
    });
}

// Finds the run by its folder in the new listing and passes on just its outcome. If the folder is
// no longer listed, the sheet keeps the outcome it has.
void RunsView::updateSheetOutcome()
{
    if (!m_sheet)
        return;
    for (const PersistedRun &listed : m_parts.runs.persistedRuns()) {
        if (listed.folderURL == m_sheet->run().folderURL) {
            m_sheet->setOutcome(listed.outcome);
            return;
        }
    }
}

// Refreshes what the sheet shows about a run's machine, copy and upload. `lookHere` also starts a
// background check of the adapters in the local folder, wanted on opening and when a copy has
// ended.
void RunsView::updateSheetMachine(bool lookHere)
{
    if (!m_sheet || !m_sheet->run().machineRun || !m_parts.machineRuns)
        return;
    const PersistedRun &run = m_sheet->run();
    // Starts from the facts already shown, so that `here`, which is filled only by the look below,
    // survives an update that does not look.
    MachineRunSheet::Facts facts = m_sheet->machineFacts();
    facts.machineKnown = m_parts.machineRuns->machineOf(run).has_value();
    facts.copy = m_parts.machineRuns->copy(run);
    facts.uploadBusy = m_parts.jobs.view(JobKind::hfUpload).isRunning()
                       || m_parts.jobs.isStarting(JobKind::hfUpload);
    if (m_parts.uploadSettings) {
        const HFUploadConfig &upload = m_parts.uploadSettings->hfUpload();
        // A synthetic run is uploaded to the dataset repository; runs of any other kind go to the
        // model repository.
        facts.uploadRepo = run.kind == PersistedRun::Kind::synthetic ? upload.datasetRepo
                                                                     : upload.modelRepo;
    }
    m_sheet->setMachineFacts(facts);
    if (!lookHere)
        return;
    // Only the latest look counts: two may answer out of order.
    const quint64 look = ++m_sheetLook;
    whenFinished(m_parts.machineRuns->adaptersHere(run), m_sheet.data(),
                 [this, look, sheet = m_sheet.data()](MachineRuns::AdaptersHere here) {
                     if (look != m_sheetLook)
                         return;
                     // The facts are taken from the sheet again when the answer comes, not
                     // captured at the start: copy progress or upload state may have changed
                     // meanwhile and would be overwritten with old values.
                     MachineRunSheet::Facts looked = sheet->machineFacts();
                     looked.here = here;
                     sheet->setMachineFacts(looked);
                 });
}

void RunsView::closeSheet()
{
    if (!m_sheet)
        return;
    RunDetailSheet *sheet = m_sheet;
    // Cleared before close(), because closing emits finished() at once and its handler compares
    // m_sheet with the sheet. With null there, this method alone does the cleanup.
    m_sheet = nullptr;
    m_sheetRead.cancel();
    m_selectedRun.reset();
    sheet->close();
    sheet->deleteLater();
}

void RunsView::resumeRun(const PersistedRun &run)
{
    m_parts.jobs.resumeTraining(run);
}

void RunsView::askToDelete(const PersistedRun &run)
{
    // The run waits here until the question is answered. confirmDelete() takes it from this
    // member, and the finished handler empties it.
    m_runPendingDelete = run;
    if (m_confirmation)
        m_confirmation->deleteLater();
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Delete Run?"),
                                RunContent::deleteConfirmation(run), QMessageBox::NoButton, this);
    box->setObjectName(u"runs.confirmDelete"_s);
    // Plain text keeps characters such as angle brackets in the message as they are, where
    // automatic detection might read them as markup.
    box->setTextFormat(Qt::PlainText);
    QPushButton *deleteButton = box->addButton(tr("Delete"), QMessageBox::DestructiveRole);
    deleteButton->setObjectName(u"runs.confirmDelete.delete"_s);
    // The platform style draws every role alike: the button that destroys says so in red.
    deleteButton->setIcon(
            Symbols::icon(u"trash"_s, Theme::color(Color::red), Theme::color(Color::quaternary)));
    QPalette palette = deleteButton->palette();
    palette.setColor(QPalette::ButtonText, Theme::color(Color::red));
    deleteButton->setPalette(palette);
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(u"runs.confirmDelete.cancel"_s);
    // Cancel is the default button, so pressing Return straight away deletes nothing.
    box->setDefaultButton(cancel);
    // However it closes, nothing waits for a confirmation any more; "Delete" first starts the
    // deletion of the run that waited.
    connect(box, &QDialog::finished, this, [this, box, deleteButton] {
        // Delete is a custom button without a standard result code, so the clicked button itself
        // is compared. This has to come before the reset below, since confirmDelete() needs the
        // waiting run.
        if (box->clickedButton() == deleteButton)
            confirmDelete();
        m_runPendingDelete.reset();
        box->deleteLater();
    });
    m_confirmation = box;
    returnKeyboardOnClose(box);
    box->open();
}

void RunsView::confirmDelete()
{
    if (!m_runPendingDelete)
        return;
    deleteRun(*m_runPendingDelete);
}

void RunsView::deleteRun(const PersistedRun &run)
{
    // A copy of its adapters writes in the folder: it stops first.
    if (run.machineRun && m_parts.machineRuns)
        m_parts.machineRuns->cancelCopy(run);
    // The answer arrives after this method has returned, and `run` may refer to
    // m_runPendingDelete, which is emptied right after the call. The callback therefore captures
    // its own copy.
    whenFinished(m_parts.runs.deletePersistedRun(run), this,
                 [this, run, id = run.id](const Expected<void, RunArchive::DeleteError> &outcome) {
                     if (outcome) {
                         // Only a sheet showing the deleted run is closed; the sheet of another
                         // run stays open.
                         if (m_selectedRun && m_selectedRun->id == id)
                             closeSheet();
                         // The folder on the other machine is asked about only after the deletion
                         // here has succeeded. A failed deletion leads to the message below
                         // instead.
                         if (run.machineRun && m_parts.machineRuns)
                             askToDeleteThere(run);
                     } else {
                         m_deleteErrorMessage = outcome.error().message();
                         // A newer failure replaces the message box of an earlier one, so they do
                         // not pile up.
                         if (m_failure)
                             m_failure->deleteLater();
                         auto *box = new QMessageBox(QMessageBox::Warning,
                                                     tr("Could Not Delete Run"),
                                                     m_deleteErrorMessage, QMessageBox::NoButton,
                                                     this);
                         box->setObjectName(u"runs.deleteFailed"_s);
                         box->setTextFormat(Qt::PlainText);
                         box->addButton(tr("OK"), QMessageBox::RejectRole)
                                 ->setObjectName(u"runs.deleteFailed.ok"_s);
                         connect(box, &QDialog::finished, box, &QObject::deleteLater);
                         m_failure = box;
                         returnKeyboardOnClose(box);
                         box->open();
                     }
                     m_runPendingDelete.reset();
                 });
}

// Asks whether the run's folder on its own machine should go as well. By now the run here is
// deleted, so keeping the remote folder needs no further action.
void RunsView::askToDeleteThere(const PersistedRun &run)
{
    if (m_remoteQuestion)
        m_remoteQuestion->deleteLater();
    auto *box = new QMessageBox(QMessageBox::Question, MachineRunSheet::remoteDeleteTitle(run),
                                MachineRunSheet::remoteDeleteQuestion(run), QMessageBox::NoButton,
                                this);
    box->setObjectName(u"runs.confirmRemoteDelete"_s);
    box->setTextFormat(Qt::PlainText);
    QPushButton *deleteButton = box->addButton(tr("Delete There Too"), QMessageBox::DestructiveRole);
    deleteButton->setObjectName(u"runs.confirmRemoteDelete.delete"_s);
    deleteButton->setIcon(
            Symbols::icon(u"trash"_s, Theme::color(Color::red), Theme::color(Color::quaternary)));
    QPalette palette = deleteButton->palette();
    palette.setColor(QPalette::ButtonText, Theme::color(Color::red));
    deleteButton->setPalette(palette);
    QPushButton *keep = box->addButton(tr("Keep It There"), QMessageBox::RejectRole);
    keep->setObjectName(u"runs.confirmRemoteDelete.keep"_s);
    box->setDefaultButton(keep);
    // Return, as the default, and Escape both lead to the button that keeps the folder; deleting
    // it takes a deliberate choice.
    box->setEscapeButton(keep);
    // The run is captured by value, because open() returns at once and the caller's reference may
    // be gone by the time the user answers.
    connect(box, &QDialog::finished, this, [this, box, deleteButton, run] {
        if (box->clickedButton() == deleteButton)
            deleteThere(run);
        box->deleteLater();
    });
    m_remoteQuestion = box;
    returnKeyboardOnClose(box);
    box->open();
}

// Needs m_parts.machineRuns to be set and does not test it: deleteRun() has done so before it asks
// the question that leads here.
void RunsView::deleteThere(const PersistedRun &run)
{
    whenFinished(m_parts.machineRuns->deleteThere(run), this,
                 [this](const MachineRuns::Deletion &deletion) {
                     m_remoteDeleteMessage = MachineRunSheet::remoteDeleteOutcome(deletion);
                     if (m_remoteOutcome)
                         m_remoteOutcome->deleteLater();
                     // Both results are reported, since the work happens out of sight on another
                     // machine: `deleted` chooses the icon and the title, and the message text
                     // comes from the full outcome.
                     auto *box = new QMessageBox(deletion.deleted ? QMessageBox::Information
                                                                  : QMessageBox::Warning,
                                                 deletion.deleted
                                                         ? tr("Deleted on the Machine")
                                                         : tr("Not Deleted on the Machine"),
                                                 m_remoteDeleteMessage, QMessageBox::NoButton,
                                                 this);
                     box->setObjectName(u"runs.remoteDeleted"_s);
                     box->setTextFormat(Qt::PlainText);
                     box->addButton(tr("OK"), QMessageBox::AcceptRole)
                             ->setObjectName(u"runs.remoteDeleted.ok"_s);
                     connect(box, &QDialog::finished, box, &QObject::deleteLater);
                     m_remoteOutcome = box;
                     returnKeyboardOnClose(box);
                     box->open();
                 });
}

} // namespace tessarine
