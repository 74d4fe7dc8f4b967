/*
 * Shows a set of runs side by side in a modal dialog: charts grouped in sections, a check box per
 * run and a table of what differs. The controls write axis, smoothing, zoom and visibility into
 * one shared RunComparison, whose signals bring the charts, the table and the status line up to
 * date. Metric files are read on a background pool, collected as they finish and applied in
 * batches; a run that is still training is then followed through its RunView. Bursts of change
 * signals are folded into one queued rebuild or table update per turn of the event loop.
 */
#include "runs/runcomparisonsheet.h"

#include "controls/accessiblesource.h"
#include "controls/chartcard.h"
#include "controls/glasscard.h"
#include "controls/headerview.h"
#include "controls/screenroom.h"
#include "controls/sheetbuttons.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "model/backgroundpool.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"
#include "monitoring/state/metriccardgroup.h"
#include "runs/comparisoncardgrid.h"
#include "runs/comparisonchart.h"
#include "runs/state/comparisontable.h"
#include "runs/wholecomparison.h"
#include "store/runview.h"
#include "store/whenfinished.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <numeric>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Theme::Color;
using Theme::TextStyle;

// A row of choices that a screen reader reads as the one group they are.
class AxisChoices : public QWidget, public AccessibleSource
{
public:
    using QWidget::QWidget;
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
};

// A bar 12 wide and 4 high, centred in a transparent 14 by 14 icon (1 + 12 + 1 across, 5 + 4 + 5
// down). The legend and the table's first column both use it, so a run is found by the same colour
// in either place.
QIcon swatch(const ComparisonColor &color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color.red, color.green, color.blue));
    painter.drawRoundedRect(QRectF(1, 5, 12, 4), 2, 2);
    return QIcon(pixmap);
}

// The table's CSV as a chart's data, so that it saves through the same dialog.
class TableData : public ExportableChart
{
public:
    explicit TableData(QByteArray data)
        : m_data(std::move(data))
    {}
    QString exportTitle() const override { return QObject::tr("Run settings"); }
    // The sheet saves this object as CSV alone, so the picture has a nominal size of 1 by 1 and
    // paintExport draws nothing.
    QSize exportSize() const override { return {1, 1}; }
    void paintExport(QPainter &, const QSize &, bool) const override {}
    QByteArray exportCsv() const override { return m_data; }

private:
    QByteArray m_data;
};

// What one background read hands back: `columns` on success, otherwise a null `columns` with
// `failure` set. applyReads relies on this when it dereferences the failure of a read without
// columns.
struct ReadResult
{
    // Shared, so passing the result from the pool to the sheet and on to the comparison copies a
    // pointer and not the samples.
    std::shared_ptr<RunColumns> columns;
    std::optional<TrainingMetricIO::ReadFailure> failure;
};

} // namespace

// Widgets come first, then the connections, and the reads start last, so that a finished read
// finds the legend, the table and m_applyTimer in place. `training` may be null; no run is
// followed then.
RunComparisonSheet::RunComparisonSheet(const QList<PersistedRun> &runs, const RunView *training,
                                       QWidget *parent)
    : QDialog(parent)
    , m_comparison(new RunComparison(runs, this))
    , m_training(training)
    , m_stop(std::make_shared<std::atomic_bool>(false))
{
    setObjectName(u"runs.comparison"_s);
    setWindowTitle(tr("Compare Runs"));
    setModal(true);
    m_whole = std::make_unique<WholeComparison>(*this);
    setMinimumSize(ScreenRoom::fittedToWindow(QSize(820, 560), parent));
    resize(sizeHint());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 20, 10);
    row->setSpacing(10);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = Theme::plainLabel(tr("Compare %n Run(s)", nullptr, int(runs.size())),
                                      TextStyle::title2, Color::primary, header);
    title->setObjectName(u"compare.title"_s);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    titles->addWidget(title);
    m_status = Theme::plainLabel(QString(), TextStyle::caption, Color::secondary, header);
    m_status->setObjectName(u"compare.status"_s);
    titles->addWidget(m_status);
    row->addLayout(titles, 1);
    auto *saveImage = new QPushButton(tr("Save Image…"), header);
    saveImage->setObjectName(u"compare.saveImage"_s);
    // Push buttons in a QDialog are auto default unless told otherwise, and Return would press one
    // of them. This is turned off for the sheet's push buttons, because Return belongs to Done
    // through the shortcuts below.
    saveImage->setAutoDefault(false);
    auto *imageMenu = new QMenu(saveImage);
    imageMenu->addAction(tr("As PNG…"), this, [this] {
        ChartExport::askToSave(this, *m_whole, ChartExport::Format::png);
    });
    imageMenu->addAction(tr("As SVG…"), this, [this] {
        ChartExport::askToSave(this, *m_whole, ChartExport::Format::svg);
    });
    imageMenu->addAction(tr("Copy Image"), this, [this] {
        ChartExport::copyImage(*m_whole, ChartExport::pictureRatio(this));
    });
    saveImage->setMenu(imageMenu);
    // The sheet's button padding leaves the menu's arrow no room of its own: it would sit on the
    // text's last letters.
    saveImage->setStyleSheet(u"QPushButton { padding-right: 28px; }"
                             "QPushButton::menu-indicator { subcontrol-origin: padding;"
                             " subcontrol-position: right center; right: 10px; }"_s);
    auto *saveData = new QPushButton(tr("Save Data as CSV…"), header);
    saveData->setObjectName(u"compare.saveData"_s);
    saveData->setAutoDefault(false);
    auto *done = new QPushButton(tr("Done"), header);
    done->setObjectName(u"compare.done"_s);
    done->setAutoDefault(false);
    for (QPushButton *button : {saveImage, saveData, done})
        row->addWidget(button, 0, Qt::AlignTop);
    column->addWidget(header);

    // What is shown: the axis, the smoothing, the zoom.
    auto *controls = new QWidget(this);
    auto *controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(20, 0, 20, 10);
    controlRow->setSpacing(10);
    QLabel *axisLabel = Theme::plainLabel(tr("X axis"), TextStyle::callout, Color::secondary,
                                          controls);
    controlRow->addWidget(axisLabel);
    m_axis = new QButtonGroup(this);
    // The two choices are one group, named as the label before them names it.
    auto *axisGroup = new AxisChoices(controls);
    axisGroup->setObjectName(u"compare.axis"_s);
    axisGroup->setAccessibleName(tr("X axis"));
    auto *axisRow = new QHBoxLayout(axisGroup);
    axisRow->setContentsMargins(0, 0, 0, 0);
    auto *byStep = new QRadioButton(tr("Step"), axisGroup);
    byStep->setObjectName(u"compare.axis.step"_s);
    byStep->setChecked(true);
    auto *byTime = new QRadioButton(tr("Time since start"), axisGroup);
    byTime->setObjectName(u"compare.axis.time"_s);
    // The ids are the XAxis values themselves, so the idClicked handler can cast an id straight
    // back to an axis.
    m_axis->addButton(byStep, int(RunComparison::XAxis::step));
    m_axis->addButton(byTime, int(RunComparison::XAxis::time));
    axisRow->addWidget(byStep);
    axisRow->addWidget(byTime);
    controlRow->addWidget(axisGroup);
    controlRow->addSpacing(16);
    QLabel *smoothingLabel = Theme::plainLabel(tr("Smoothing"), TextStyle::callout,
                                               Color::secondary, controls);
    controlRow->addWidget(smoothingLabel);
    m_smoothing = new QSlider(Qt::Horizontal, controls);
    m_smoothing->setObjectName(u"compare.smoothing"_s);
    // Hundredths of the smoothing weight: position 85 gives 85 / 100.0 = 0.85. The top is 0.99, so
    // a weight of 1 cannot be chosen.
    m_smoothing->setRange(0, 99);
    m_smoothing->setPageStep(10);
    // Every line of every chart is averaged again for a new weight: once the slider is let go.
    m_smoothing->setTracking(false);
    m_smoothing->setMaximumWidth(180);
    m_smoothing->setAccessibleName(tr("Smoothing"));
    WheelGuard::guard(m_smoothing);
    smoothingLabel->setBuddy(m_smoothing);
    controlRow->addWidget(m_smoothing, 1);
    m_smoothingValue = Theme::plainLabel(u"0.00"_s, TextStyle::callout, Color::primary, controls);
    m_smoothingValue->setObjectName(u"compare.smoothingValue"_s);
    // Room for four characters from the start, so the slider beside it does not change its length
    // as the digits change.
    m_smoothingValue->setMinimumWidth(
            QFontMetrics(m_smoothingValue->font()).horizontalAdvance(u"0.00"_s) + 4);
    controlRow->addWidget(m_smoothingValue);
    controlRow->addSpacing(16);
    auto *resetZoom = new QPushButton(tr("Show All Steps"), controls);
    resetZoom->setObjectName(u"compare.resetZoom"_s);
    resetZoom->setAutoDefault(false);
    resetZoom->setToolTip(tr("Ctrl and the wheel, or + and -, zoom every chart; a drag or the "
                             "arrow keys move them; a double click shows everything."));
    controlRow->addWidget(resetZoom);
    column->addWidget(controls);

    m_problems = new WrappedLabel(QString(), this);
    m_problems->setObjectName(u"compare.problems"_s);
    Theme::style(m_problems, TextStyle::callout, Color::orange);
    m_problems->setContentsMargins(20, 0, 20, 8);
    // Takes no room in the sheet until updateStatus finds problems to list.
    m_problems->hide();
    column->addWidget(m_problems);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: rgba(255, 255, 255, 25); border: none;"_s);
    column->addWidget(line);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    column->addLayout(body, 1);

    // The legend: a check box per run.
    auto *legendScroll = new QScrollArea(this);
    legendScroll->setObjectName(u"compare.legend"_s);
    legendScroll->setAccessibleName(tr("Runs"));
    legendScroll->setWidgetResizable(true);
    legendScroll->setFrameShape(QFrame::NoFrame);
    legendScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendScroll->setFixedWidth(230);
    auto *legend = new QWidget(legendScroll);
    auto *legendColumn = new QVBoxLayout(legend);
    legendColumn->setContentsMargins(16, 14, 10, 14);
    legendColumn->setSpacing(4);
    legendColumn->addWidget(new SectionTitle(tr("Runs"), legend));
    auto *legendButtons = new QHBoxLayout;
    auto *showAll = new QPushButton(tr("Show All"), legend);
    showAll->setObjectName(u"compare.showAll"_s);
    showAll->setAutoDefault(false);
    auto *hideAll = new QPushButton(tr("Hide All"), legend);
    hideAll->setObjectName(u"compare.hideAll"_s);
    hideAll->setAutoDefault(false);
    legendButtons->addWidget(showAll);
    legendButtons->addWidget(hideAll);
    legendButtons->addStretch(1);
    legendColumn->addLayout(legendButtons);
    m_legendList = new QVBoxLayout;
    m_legendList->setSpacing(2);
    legendColumn->addLayout(m_legendList);
    legendColumn->addStretch(1);
    legendScroll->setWidget(legend);
    // Box i stands for run i: the lambda below and updateLegend both depend on m_legend having the
    // order of the comparison's runs.
    for (qsizetype i = 0; i < m_comparison->runs().size(); ++i) {
        const RunComparison::Run &run = m_comparison->runs().at(i);
        auto *box = new QCheckBox(m_comparison->name(i), legend);
        box->setObjectName(u"compare.legend."_s + QString::number(i));
        box->setIcon(swatch(comparisonColor(run.color)));
        // Checked before the connection is made, so building the legend does not call setVisible.
        box->setChecked(true);
        box->setToolTip(run.run.title);
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool on) { m_comparison->setVisible(i, on); });
        m_legend.append(box);
        m_legendList->addWidget(box);
    }
    body->addWidget(legendScroll);

    auto *divider = new QFrame(this);
    divider->setFixedWidth(1);
    divider->setStyleSheet(u"background: rgba(255, 255, 255, 20); border: none;"_s);
    body->addWidget(divider);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"compare.scroll"_s);
    scroll->setAccessibleName(tr("Comparison"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(18, 16, 18, 18);
    contentColumn->setSpacing(16);
    // The charts have a box of their own, so rebuildCharts can empty its layout and fill it again
    // without touching the table below.
    m_sectionsBox = new QWidget(content);
    m_sectionsBox->setObjectName(u"compare.sections"_s);
    m_sections = new QVBoxLayout(m_sectionsBox);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(16);
    contentColumn->addWidget(m_sectionsBox);

    // What differs.
    auto *tableBlock = new FormBlock(content);
    tableBlock->setObjectName(u"compare.table"_s);
    tableBlock->contentLayout()->setSpacing(8);
    tableBlock->addWidget(new SectionTitle(tr("What Differs"), tableBlock));
    auto *tableControls = new QHBoxLayout;
    m_unfold = new QCheckBox(tableBlock);
    m_unfold->setObjectName(u"compare.unfold"_s);
    tableControls->addWidget(m_unfold);
    tableControls->addStretch(1);
    m_tableKeysButton = new QToolButton(tableBlock);
    m_tableKeysButton->setObjectName(u"compare.tableKeys"_s);
    m_tableKeysButton->setText(tr("Metrics"));
    m_tableKeysButton->setPopupMode(QToolButton::InstantPopup);
    // Empty at first; rebuildCharts fills it with a checkable entry per metric, as the metrics are
    // known only once runs have been read.
    m_tableKeysButton->setMenu(new QMenu(m_tableKeysButton));
    m_tableKeysButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tableKeysButton->setStyleSheet(u"QToolButton { padding: 2px 20px 2px 6px; }"
                                     "QToolButton::menu-indicator { subcontrol-origin: padding;"
                                     " subcontrol-position: right center; right: 5px; }"_s);
    tableControls->addWidget(m_tableKeysButton);
    auto *saveTable = new QPushButton(tr("Save Table as CSV…"), tableBlock);
    saveTable->setObjectName(u"compare.saveTable"_s);
    saveTable->setAutoDefault(false);
    tableControls->addWidget(saveTable);
    tableBlock->contentLayout()->addLayout(tableControls);
    m_table = new QTableView(tableBlock);
    m_table->setObjectName(u"compare.tableView"_s);
    m_table->setAccessibleName(tr("What differs between the runs"));
    m_tableModel = new QStandardItemModel(this);
    m_table->setModel(m_tableModel);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // updateTable makes the view tall enough for its rows, so there is nothing to scroll
    // vertically.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(false);
    // As wide as the page, however many columns: it scrolls them.
    m_table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    WheelGuard::guard(m_table);
    tableBlock->addWidget(m_table);
    contentColumn->addWidget(tableBlock);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    body->addWidget(scroll, 1);

    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // Qt tells the Return key from the Enter key of the number pad, so both need a shortcut. They
    // click the button instead of calling accept, so that they take the same path as the mouse.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, done, &QPushButton::click);
    }
    connect(saveData, &QPushButton::clicked, this,
            [this] { ChartExport::askToSave(this, *m_whole, ChartExport::Format::csv); });
    connect(saveTable, &QPushButton::clicked, this, [this] {
        const TableData tableData(tableCsv());
        ChartExport::askToSave(this, tableData, ChartExport::Format::csv);
    });
    // idClicked reports clicks and not changes made in code. The status line is refreshed here as
    // well, because its text depends on the axis.
    connect(m_axis, &QButtonGroup::idClicked, this, [this](int id) {
        m_comparison->setXAxis(RunComparison::XAxis(id));
        updateStatus();
    });
    // With tracking off, valueChanged waits for the release; sliderMoved still comes during the
    // drag, so the number follows the handle while the charts wait.
    connect(m_smoothing, &QSlider::sliderMoved, this,
            [this](int value) { m_smoothingValue->setText(NumberText::fixed(value / 100.0, 2)); });
    // Also reached by the keyboard, which changes the value without a drag, so the label has to be
    // set here too.
    connect(m_smoothing, &QSlider::valueChanged, this, [this](int value) {
        m_smoothingValue->setText(NumberText::fixed(value / 100.0, 2));
        m_comparison->setSmoothing(value / 100.0);
    });
    // An empty zoom stands for the full range; viewChanged then switches the button off again
    // through isZoomed.
    connect(resetZoom, &QPushButton::clicked, this, [this] { m_comparison->setZoom(std::nullopt); });
    // The comparison is changed in one call for all runs and the boxes are matched to it
    // afterwards. Checking the boxes one by one would go through setVisible once per run.
    connect(showAll, &QPushButton::clicked, this, [this] {
        m_comparison->setAllVisible(true);
        updateLegend();
    });
    connect(hideAll, &QPushButton::clicked, this, [this] {
        m_comparison->setAllVisible(false);
        updateLegend();
    });
    connect(m_unfold, &QCheckBox::toggled, this, &RunComparisonSheet::updateTable);
    connect(m_comparison, &RunComparison::sectionsChanged, this, [this] {
        // Runs arrive one by one: the charts are made once for those that came in one turn.
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        // The sheet is the timer's context object, so a rebuild still queued when the sheet is
        // destroyed is not run.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the rebuild, so that a change of sections during it queues another
            // one and is not lost.
            m_rebuildQueued = false;
            rebuildCharts();
        });
    });
    connect(m_comparison, &RunComparison::dataChanged, this, [this] {
        // Once a turn, however many runs changed in it.
        if (m_tableQueued)
            return;
        m_tableQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_tableQueued = false;
            updateStatus();
            updateTable();
        });
    });
    connect(m_comparison, &RunComparison::viewChanged, this,
            [this, resetZoom] { resetZoom->setEnabled(m_comparison->isZoomed()); });
    resetZoom->setEnabled(false);

    m_applyTimer = new QTimer(this);
    m_applyTimer->setSingleShot(true);
    // The wait runs from the first result of a batch and is not restarted by later ones. Reads
    // that finish 0, 120 and 280 ms after that first result are applied together at 300 ms, and a
    // steady stream of results cannot put the update off for ever.
    m_applyTimer->setInterval(300);
    connect(m_applyTimer, &QTimer::timeout, this, &RunComparisonSheet::applyReads);
    // Shows the reading state and a first table before any file has arrived.
    updateStatus();
    updateTable();
    startReads();
}

RunComparisonSheet::~RunComparisonSheet()
{
    // Asks the running reads to stop and does not wait for them. They hold their own share of the
    // flag, so it stays valid after the sheet is gone.
    m_stop->store(true);
}

// Depends on the parent window and not on the layout, so the constructor can use it before any
// widget has been added.
QSize RunComparisonSheet::sizeHint() const
{
    return ScreenRoom::fittedToWindow(QSize(1240, 860), parentWidget());
}

// rebuildCharts replaces the charts, so these pointers must not be kept across a rebuild; find a
// chart again by its key.
QList<ComparisonChart *> RunComparisonSheet::charts() const
{
    return m_charts;
}

// Null if no chart has the key, as is the case before the first rebuild.
ComparisonChart *RunComparisonSheet::chart(const QString &key) const
{
    for (ComparisonChart *chart : m_charts) {
        if (chart->key() == key)
            return chart;
    }
    return nullptr;
}

// May turn true shortly before loaded() is emitted, because the signal waits for the queued
// rebuild of the charts.
bool RunComparisonSheet::isLoaded() const
{
    return m_comparison->pending() == 0;
}

const ExportableChart &RunComparisonSheet::whole() const
{
    return *m_whole;
}

// Reads the metrics file of each run in two stages: sizes first, then the files themselves. An
// index into `paths` is also the run's index in the comparison and is carried through to
// applyReads.
void RunComparisonSheet::startReads()
{
    QStringList paths;
    for (const RunComparison::Run &run : m_comparison->runs())
        paths.append(QDir(run.run.folderURL.toLocalFile()).filePath(RunFileNames::metrics()));
    // Set to the full count before any read starts. Counting up as reads start could let an early
    // finisher reach zero while others are still to come.
    m_reading = paths.size();
    // The files' sizes are looked up off the window's thread, then the largest files are read
    // first: the comparison is done when its longest read is, and a long one started last
    // would end alone.
    auto sized = QtConcurrent::run(backgroundPool(), [paths] {
        // A file that does not exist has size 0 and so goes to the end of the order.
        QList<qint64> sizes;
        for (const QString &path : paths)
            sizes.append(QFileInfo(path).size());
        return sizes;
    });
    whenFinished(sized, this, [this, paths](const QList<qint64> &sizes) {
        // Indices are sorted, not paths, so that the runs keep their numbers. Sizes 10, 500 and 40
        // give the order 1, 2, 0; the stable sort leaves files of equal size in the order of the
        // runs.
        QList<qsizetype> order(paths.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&sizes](qsizetype a, qsizetype b) { return sizes.at(a) > sizes.at(b); });
        for (const qsizetype i : std::as_const(order))
            startRead(i, paths.at(i));
    });
}

// Reads one file on the pool and queues its result under run index `i`. The pool's lambda captures
// the path and the stop flag by value and never touches the sheet, which may be destroyed while
// the read is still going.
void RunComparisonSheet::startRead(qsizetype i, const QString &path)
{
    auto future = QtConcurrent::run(backgroundPool(), [path, stop = m_stop] {
        ReadControl control;
        // Lets the reader ask whether the sheet has gone, so that a long file need not be read to
        // its end for nobody.
        control.stopped = [stop] { return stop->load(); };
        auto read = TrainingMetricIO::readColumnsInParallel(path, &MetricCardGroup::figureDecimals,
                                                            control);
        if (!read)
            return ReadResult{nullptr, read.error()};
        return ReadResult{std::make_shared<RunColumns>(std::move(read).value()), std::nullopt};
    });
    whenFinished(future, this, [this, i](const ReadResult &result) {
        m_arrived.append({i, result.columns, result.failure});
        // The last result is applied at once, along with those still waiting for the timer.
        // Earlier ones start the timer if it is not already running. This handler must run on the
        // sheet's thread, as it starts a timer and applyReads changes widgets.
        if (--m_reading == 0)
            applyReads();
        else if (!m_applyTimer->isActive())
            m_applyTimer->start();
    });
}

// Hands the results collected so far to the comparison, called by m_applyTimer or directly by the
// last read. A result becomes columns, empty columns for the training run, or a failure.
void RunComparisonSheet::applyReads()
{
    // The last read calls this directly, perhaps with the timer still running. A later timeout
    // would find nothing to apply, yet would see isLoaded() and emit loaded() a second time.
    m_applyTimer->stop();
    // Takes the batch and leaves the list empty in one step, so no result is applied twice.
    const QList<Arrived> arrived = std::exchange(m_arrived, {});
    for (const Arrived &read : arrived) {
        if (read.columns)
            m_comparison->setColumns(read.run, read.columns);
        else if (isTrainingRun(read.run))
            // The job has not written its file yet: its samples come from the job alone.
            m_comparison->setColumns(read.run, std::make_shared<RunColumns>(
                                                       &MetricCardGroup::figureDecimals));
        else
            m_comparison->setFailure(read.run, *read.failure);
        // Comes after setColumns, because following needs the run's columns; for a run that has
        // just failed it returns without doing anything.
        followTraining(read.run);
    }
    updateStatus();
    if (isLoaded()) {
        // Once the charts of the last runs are made: the queued rebuild comes first.
        QTimer::singleShot(0, this, [this] {
            setProperty("loaded", true);
            emit loaded();
        });
    }
}

// Compares cleaned paths, so "/runs/a/" and "/runs/a" match; links are not resolved. An empty
// training folder is ruled out first, since it would equal the empty path that a URL without a
// local file gives.
bool RunComparisonSheet::isTrainingRun(qsizetype run) const
{
    return m_training && !m_training->runFolder().isEmpty()
           && QDir::cleanPath(m_training->runFolder())
                      == QDir::cleanPath(m_comparison->runs().at(run).run.folderURL.toLocalFile());
}

// Joins the file's samples to the live ones of the job. It must be called once per run, as
// applyReads does: a second call would add a second set of connections and append each new sample
// twice.
void RunComparisonSheet::followTraining(qsizetype run)
{
    if (!m_comparison->runs().at(run).columns || !isTrainingRun(run))
        return;
    const RunView *view = m_training;
    // The job's samples past those its file held when it was read, then each as it comes.
    const RunColumns &read = *m_comparison->runs().at(run).columns;
    // The highest step at which a column of the file ends, taking the last entry of a column as
    // its highest. If one metric ends at step 500 and another at 400, this is 500. It stays empty
    // when the file gave no samples.
    std::optional<qint64> last;
    for (const QString &key : read.keys()) {
        const MetricColumn *column = read.column(key);
        if (column && column->size() > 0)
            last = std::max(last.value_or(column->steps.at(column->size() - 1)),
                            column->steps.at(column->size() - 1));
    }
    const MetricSampleList &samples = view->samples();
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // With 500 as the last step read, samples up to 500 are skipped and 501 is the first to be
        // appended. Without a last step, all of the job's samples are taken.
        if (!last || samples.step(i) > *last)
            m_comparison->append(run, samples.step(i), samples.values(i));
    }
    // Connected straight after the catch-up loop, with no return to the event loop in between, so
    // later samples carry on where the loop ended. The view is the sender, so the captured pointer
    // is used only while the view exists.
    connect(view, &RunView::samplesAppended, this,
            [this, run, view](qsizetype first, qsizetype count) {
                for (qsizetype i = first; i < first + count; ++i)
                    m_comparison->append(run, view->samples().step(i), view->samples().values(i));
            });
    // Passes on a change to the newest sample and ignores changes to older ones. With 10 samples,
    // index 9 passes because 9 + 1 is 10, and index 8 does not.
    connect(view, &RunView::sampleUpdated, this, [this, run, view](qsizetype index) {
        if (index + 1 == view->samples().size())
            m_comparison->append(run, view->samples().step(index), view->samples().values(index));
    });
}

// Picks one of three texts in order of precedence: reads still pending, then the note on the time
// axis, then the counts. The counts come from two tr calls because a call has a single %n, and
// runs and metrics need their own plural forms.
void RunComparisonSheet::updateStatus()
{
    const qsizetype total = m_comparison->runs().size();
    const qsizetype pending = m_comparison->pending();
    if (pending > 0)
        m_status->setText(
                tr("Reading the samples of %1 of %n run(s)…", nullptr, int(total)).arg(pending));
    else if (m_comparison->xAxis() == RunComparison::XAxis::time)
        m_status->setText(tr("Time since each run's start, from the iterations per second its "
                             "trainer reported."));
    else
        m_status->setText(tr("%n run(s), ", nullptr, int(total))
                          + tr("%n metric(s).", nullptr, int(m_comparison->keys().size())));
    // One problem to a line; with none, the label is hidden and the layout closes the gap.
    const QStringList problems = m_comparison->problems();
    m_problems->setText(problems.join(u'\n'));
    m_problems->setVisible(!problems.isEmpty());
}

void RunComparisonSheet::updateLegend()
{
    for (qsizetype i = 0; i < m_legend.size(); ++i) {
        // Without the blocker setChecked would emit toggled, and the box would write back to the
        // comparison the visibility just read from it.
        const QSignalBlocker blocker(m_legend.at(i));
        m_legend.at(i)->setChecked(m_comparison->runs().at(i).visible);
    }
}

// Throws the section widgets away and makes them anew from the comparison, then refreshes the menu
// of metrics and the table, which depend on the same set of keys.
void RunComparisonSheet::rebuildCharts()
{
    QWidget *scroll = m_sectionsBox;
    // takeAt hands the item over to the caller, and a layout item does not own its widget, so both
    // are deleted, the widget first while the item can still name it.
    while (QLayoutItem *item = m_sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pointers refer to charts of the old sections, so they are dropped before new ones are
    // added.
    m_charts.clear();
    for (const RunComparison::Section &section : m_comparison->sections()) {
        auto *block = new QWidget(scroll);
        block->setObjectName(u"compare.section."_s + section.id);
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(8);
        blockColumn->addWidget(new SectionTitle(section.title, block));
        auto *grid = new ComparisonCardGrid(block);
        for (const RunComparison::Chart &chart : section.charts) {
            auto *view = new ComparisonChart(*m_comparison, chart);
            auto *card = new ChartCard(chart.title, chart.subtitle, view, grid);
            card->setObjectName(u"compare.card."_s + chart.key);
            card->setMinimumHeight(230);
            // Connected per chart with the chart itself captured, so that broadcastHover can tell
            // where the pointer is.
            connect(view, &ComparisonChart::hovered, this,
                    [this, view](std::optional<double> x) { broadcastHover(view, x); });
            m_charts.append(view);
            grid->add(card);
        }
        blockColumn->addWidget(grid);
        m_sections->addWidget(block);
    }
    // Until someone picks metrics the defaults are worked out again at each rebuild, as newly
    // arrived runs may change them. After a pick, m_tableKeys is left alone.
    if (!m_tableKeysChosen)
        m_tableKeys = ComparisonTable::defaultKeys(*m_comparison);
    // The table's choice of metrics.
    QMenu *menu = m_tableKeysButton->menu();
    // Deletes the old actions, which the menu owns, and their connections with them.
    menu->clear();
    for (const QString &key : m_comparison->keys()) {
        QAction *action = menu->addAction(key);
        action->setCheckable(true);
        // Set before the connection below; otherwise filling the menu would count as a choice and
        // freeze the defaults.
        action->setChecked(m_tableKeys.contains(key));
        connect(action, &QAction::toggled, this, [this, key](bool on) {
            // Works on a copy and hands it to setTableKeys. A newly ticked metric goes to the end
            // of the list, and one already there is not added twice.
            QStringList keys = m_tableKeys;
            if (on && !keys.contains(key))
                keys.append(key);
            else if (!on)
                keys.removeAll(key);
            setTableKeys(keys);
        });
    }
    updateTable();
}

// Marks the choice as made, so later rebuilds keep these keys even when more runs arrive.
void RunComparisonSheet::setTableKeys(const QStringList &keys)
{
    m_tableKeys = keys;
    m_tableKeysChosen = true;
    updateTable();
}

// Passes the position to all charts, the source included, so they mark the same x. An empty x is
// passed on as well; the flag tells a chart whether it is the one being pointed at.
void RunComparisonSheet::broadcastHover(ComparisonChart *from, std::optional<double> x)
{
    for (ComparisonChart *chart : std::as_const(m_charts))
        chart->showHover(x, chart == from);
}

// Rebuilds the table's model from scratch out of the comparison, the chosen metrics and the state
// of the check box. Changing the text and the enabled state of that box does not emit toggled, so
// this does not call itself again.
void RunComparisonSheet::updateTable()
{
    const ComparisonTable::Table table = ComparisonTable::table(*m_comparison, m_tableKeys,
                                                                m_unfold->isChecked());
    m_unfold->setText(tr("Show identical settings (%1)").arg(table.identical.size()));
    m_unfold->setToolTip(tr("The settings that are the same in every run, folded away"));
    m_unfold->setEnabled(!table.identical.isEmpty());
    // clear() drops the headers and the column count along with the rows, so both are set again
    // each time.
    m_tableModel->clear();
    m_tableModel->setColumnCount(table.headers.size());
    m_tableModel->setHorizontalHeaderLabels(table.headers);
    // Row r is taken to be run r, which is how the first cell finds its colour; the rows must keep
    // the order of the comparison's runs.
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        QList<QStandardItem *> cells;
        for (qsizetype c = 0; c < table.rows.at(r).size(); ++c) {
            auto *item = new QStandardItem(table.rows.at(r).at(c));
            if (c == 0)
                item->setIcon(swatch(comparisonColor(m_comparison->runs().at(r).color)));
            cells.append(item);
        }
        m_tableModel->appendRow(cells);
    }
    m_table->resizeColumnsToContents();
    // Caps what the contents asked for: a column of 400 is cut to 260, while one of 90 stays as it
    // is.
    for (int c = 0; c < m_tableModel->columnCount(); ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 260));
    // As tall as its rows: the page scrolls, not the table.
    int height = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth() + 18;
    // The rows are added to the header, both frame edges and a fixed 18. A header of 28, a frame
    // of 1 and three rows of 30 give 28 + 2 + 18 + 90 = 138. With no vertical scroll bar, too
    // small a height would hide the last rows.
    for (int r = 0; r < m_tableModel->rowCount(); ++r)
        height += m_table->rowHeight(r);
    m_table->setFixedHeight(height);
}

// Works the table out again from the same three inputs as updateTable, so the file has the metrics
// and the folding that are on screen when it is saved.
QByteArray RunComparisonSheet::tableCsv() const
{
    return ComparisonTable::csv(
            ComparisonTable::table(*m_comparison, m_tableKeys, m_unfold->isChecked()));
}

} // namespace tessarine
