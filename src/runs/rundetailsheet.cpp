/*
 * Shows one run in a modal dialog: a fixed header with buttons, a line on how the run went, a row
 * for a run from another machine, and a scrolling column of cards. The constructor builds the
 * fixed parts once. After that the owner feeds the sheet through setters, which store what they
 * are given in members and call the update method that reads them back into the widgets. Samples
 * arrive from outside by setSeries or setMetricsUnreadable, and either one has rebuildCards make
 * the scrolling part anew. Resuming, deleting, comparing, copying and uploading are signalled to
 * the owner; opening the folder is done here.
 */
#include "runs/rundetailsheet.h"

#include "controls/chartcard.h"
#include "controls/folderopening.h"
#include "controls/glasscard.h"
#include "controls/headerview.h"
#include "controls/multilinechart.h"
#include "controls/roundedpanel.h"
#include "controls/screenroom.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "model/backgroundpool.h"
#include "monitoring/metricchartgrid.h"
#include "monitoring/metrictableview.h"
#include "monitoring/state/metriccardgroup.h"
#include "monitoring/state/metrictablerow.h"
#include "runs/runcard.h"
#include "runs/settingsgrid.h"
#include "runs/state/runcontent.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Theme::Color;
using Theme::TextStyle;

// Takes the font by value and changes the copy, so a label passed through its own font() keeps the
// family and size its text style gave it and gains just the weight.
QFont semibold(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

// A path shortened in its middle to the width it is given.
class PathLabel : public QLabel
{
public:
    // The label starts with the whole path and is shortened at its first resize. Callers may set
    // the font after construction, since the shortening measures with the font in force at that
    // moment.
    PathLabel(const QString &path, QWidget *parent)
        : QLabel(parent)
        , m_path(path)
    {
        // A folder name may hold characters that look like markup; as plain text they are shown as
        // they are.
        setTextFormat(Qt::PlainText);
        setToolTip(path);
        // With the Ignored policy the text's own width has no say in the layout, so a long path
        // cannot widen the sheet. The minimum leaves 40 pixels when the neighbours take the rest.
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(path);
    }

protected:
    // Shortens m_path and not text(), which may already be cut: otherwise a label made narrow and
    // then wide again would never get its middle back. Setting the text here does not start a
    // round of resizing, because the horizontal policy ignores the text's width.
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, width()));
    }

private:
    // The whole path, set once; text() may hold a shortened form and must not be read as a path.
    QString m_path;
};

// The title goes in first, so what the caller adds lands beneath it. The block gets a parent here
// but no place in a layout: the caller has to add it to one.
FormBlock *titledBlock(const QString &title, const QString &name, QWidget *parent)
{
    auto *block = new FormBlock(parent);
    block->setObjectName(name);
    block->contentLayout()->setSpacing(8);
    block->addWidget(new SectionTitle(title, block));
    return block;
}

// Lays out one sample as a heading row with the raw line under it. Loss and memory are optional,
// and a missing one gets no label: a sample with neither shows the heading alone on its row.
QWidget *reportBlock(const TrainingMetric &sample, QWidget *parent)
{
    const RunContent::Report report = RunContent::report(sample);
    auto *block = new QWidget(parent);
    block->setObjectName(u"sheet.report"_s);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    QLabel *heading = Theme::plainLabel(report.heading, TextStyle::caption, Color::primary, block);
    heading->setFont(semibold(heading->font()));
    row->addWidget(heading);
    // The stretch stands between the heading and the figures, which pushes loss and memory to the
    // right edge.
    row->addStretch(1);
    if (report.loss)
        row->addWidget(Theme::plainLabel(*report.loss, TextStyle::caption, Color::secondary, block));
    if (report.memory)
        row->addWidget(
                Theme::plainLabel(*report.memory, TextStyle::caption, Color::secondary, block));
    column->addLayout(row);
    QLabel *raw = Theme::plainLabel(report.rawLine, TextStyle::caption, Color::secondary, block);
    raw->setObjectName(u"sheet.report.rawLine"_s);
    raw->setFont(Theme::monospacedFont(TextStyle::caption));
    // The scroll area has no horizontal bar, so a long raw line has to wrap to be readable to its
    // end.
    raw->setWordWrap(true);
    raw->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(raw);
    return block;
}

} // namespace

// Creates the widgets that last as long as the sheet, then calls the setters at the end to fill
// them. Those setters use m_delete, m_resume, m_outcomeRow and, for a machine run, the copy
// controls without checking that they exist, apart from m_machineRow, so they must stay after the
// code that creates them.
RunDetailSheet::RunDetailSheet(const PersistedRun &run, RunUse use, QWidget *parent)
    : QDialog(parent)
    , m_run(run)
{
    setObjectName(u"runs.sheet"_s);
    setWindowTitle(run.title);
    setModal(true);
    // No larger than the window it is over, nor than the screen: its buttons stay in reach and
    // it reads as the window's sheet.
    setMinimumSize(ScreenRoom::fittedToWindow(QSize(820, 640), parent));
    resize(sizeHint());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = Theme::plainLabel(run.title, TextStyle::title2, Color::primary, header);
    title->setObjectName(u"sheet.title"_s);
    title->setFont(semibold(title->font()));
    // As with the path below it, a long title must not set the width of the header; it is cut off
    // at the room left beside the buttons.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(title);
    auto *path = new PathLabel(run.folderURL.toLocalFile(), header);
    path->setObjectName(u"sheet.path"_s);
    Theme::style(path, TextStyle::caption, Color::secondary);
    path->setFont(Theme::monospacedFont(TextStyle::caption));
    titles->addWidget(path);
    row->addLayout(titles, 1);

    const QColor primary = Theme::color(Color::primary);
    const QColor disabled = Theme::color(Color::quaternary);
    auto *openFolder = new QPushButton(Symbols::icon(u"folder"_s, primary, disabled),
                                       tr("Open in File Manager"), header);
    openFolder->setObjectName(u"sheet.openFolder"_s);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press whichever of them has the focus. It is turned off on each button of the sheet so that
    // Return belongs to Done.
    openFolder->setAutoDefault(false);
    m_resume = new QPushButton(Symbols::icon(u"play.circle"_s, primary, disabled), tr("Resume"),
                               header);
    m_resume->setObjectName(u"sheet.resume"_s);
    m_resume->setAutoDefault(false);
    // The prominent button of the sheet: filled with the accent, as the theme fills a window's
    // default button. Done stays plain, though Return presses it.
    const QString accent = Theme::color(Color::accent).name();
    // arg() puts the accent in both places marked %1, the fill and the border. The disabled
    // colours are written out as numbers, so a change of the theme's accent has to be carried over
    // to them by hand.
    m_resume->setStyleSheet(
            u"QPushButton { background: %1; color: #1a100a; border: 1px solid %1;"
            " border-radius: 6px; padding: 4px 12px; }"
            "QPushButton:disabled { background: rgba(255, 140, 66, 70);"
            " color: rgba(26, 16, 10, 150); border-color: transparent; }"_s.arg(accent));
    m_delete = new QPushButton(Symbols::icon(u"trash"_s, Theme::color(Color::red), disabled),
                               tr("Delete"), header);
    m_delete->setObjectName(u"sheet.delete"_s);
    m_delete->setAutoDefault(false);
    auto *compare = new QPushButton(Symbols::icon(u"chart.xyaxis.line"_s, primary, disabled),
                                    tr("Compare With…"), header);
    compare->setObjectName(u"sheet.compare"_s);
    compare->setAutoDefault(false);
    compare->setToolTip(tr("Choose the runs to compare this one with"));
    auto *done = new QPushButton(tr("Done"), header);
    done->setObjectName(u"sheet.done"_s);
    done->setAutoDefault(false);
    // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut. They
    // go through Done's click and so close the sheet by the same path as the mouse.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, done, &QPushButton::click);
    }
    for (QPushButton *button : {openFolder, compare, m_resume, m_delete, done})
        row->addWidget(button);
    column->addWidget(header);

    // How the run went, under the header, across the sheet's width.
    m_outcomeRow = new QWidget(this);
    auto *outcomeLayout = new QVBoxLayout(m_outcomeRow);
    outcomeLayout->setContentsMargins(20, 0, 20, 14);
    m_outcome = new WrappedLabel(QString(), m_outcomeRow);
    m_outcome->setObjectName(u"sheet.outcome"_s);
    outcomeLayout->addWidget(m_outcome);
    column->addWidget(m_outcomeRow);

    // Where a run from another machine is there, and the copy of its adapters here.
    if (run.machineRun) {
        // Built for a machine run alone. The copy and upload controls exist just when m_machineRow
        // does, which is why updateMachineRow tests that pointer before it touches them.
        m_machineRow = new QWidget(this);
        m_machineRow->setObjectName(u"sheet.machine"_s);
        auto *machineColumn = new QVBoxLayout(m_machineRow);
        machineColumn->setContentsMargins(20, 0, 20, 14);
        machineColumn->setSpacing(6);
        // The place and the copy's controls on one line, how the copy went under it.
        auto *copyRow = new QHBoxLayout;
        copyRow->setSpacing(10);
        m_machinePlace = new PathLabel(MachineRunSheet::copyRow(run, m_machineFacts, QLocale()).place,
                                       m_machineRow);
        m_machinePlace->setObjectName(u"sheet.machine.place"_s);
        Theme::style(m_machinePlace, TextStyle::caption, Color::secondary);
        copyRow->addWidget(m_machinePlace, 1);
        m_copyProgress = new QProgressBar(m_machineRow);
        m_copyProgress->setObjectName(u"sheet.machine.progress"_s);
        m_copyProgress->setAccessibleName(tr("Copy of the adapters"));
        m_copyProgress->setTextVisible(false);
        m_copyProgress->setFixedWidth(180);
        copyRow->addWidget(m_copyProgress, 0, Qt::AlignVCenter);
        m_copyCancel = new QPushButton(tr("Cancel"), m_machineRow);
        m_copyCancel->setObjectName(u"sheet.machine.cancel"_s);
        m_copyCancel->setAutoDefault(false);
        m_copyCancel->setToolTip(tr("Stop the copy: what has arrived stays, and the next copy "
                                    "goes on from there"));
        copyRow->addWidget(m_copyCancel, 0, Qt::AlignVCenter);
        m_copyButton = new QPushButton(Symbols::icon(u"arrow.down.circle"_s, primary, disabled),
                                       QString(), m_machineRow);
        m_copyButton->setObjectName(u"sheet.machine.copy"_s);
        m_copyButton->setAutoDefault(false);
        copyRow->addWidget(m_copyButton, 0, Qt::AlignVCenter);
        m_uploadButton = new QPushButton(Symbols::icon(u"arrow.up.circle"_s, primary, disabled),
                                         tr("Upload to Hub"), m_machineRow);
        m_uploadButton->setObjectName(u"sheet.machine.upload"_s);
        m_uploadButton->setAutoDefault(false);
        copyRow->addWidget(m_uploadButton, 0, Qt::AlignVCenter);
        machineColumn->addLayout(copyRow);
        m_copyStatus = new WrappedLabel(QString(), m_machineRow);
        m_copyStatus->setObjectName(u"sheet.machine.status"_s);
        machineColumn->addWidget(m_copyStatus);
        column->addWidget(m_machineRow);
        // Copying and cancelling leave the sheet open, since the row goes on to show how the copy
        // fares. An upload closes it, after the signal, so that directly connected slots run while
        // the sheet is still up.
        connect(m_copyButton, &QPushButton::clicked, this, &RunDetailSheet::copyRequested);
        connect(m_copyCancel, &QPushButton::clicked, this, &RunDetailSheet::copyCancelRequested);
        connect(m_uploadButton, &QPushButton::clicked, this, [this] {
            emit uploadRequested();
            accept();
        });
    }

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: rgba(255, 255, 255, 25); border: none;"_s);
    column->addWidget(line);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"sheet.scroll"_s);
    scroll->setAccessibleName(tr("Run details"));
    // The content follows the viewport's width, and with the horizontal bar switched off anything
    // wider would be out of reach: what goes into the cards must wrap or shrink.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    m_scrollColumn = new QVBoxLayout(content);
    m_scrollColumn->setContentsMargins(20, 20, 20, 20);
    m_scrollColumn->setSpacing(16);
    // This stretch stays last and keeps the cards at the top when they are shorter than the
    // viewport. rebuildCards inserts at index 0, ahead of it; appending there would put the cards
    // below the gap.
    m_scrollColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    connect(openFolder, &QPushButton::clicked, this, &RunDetailSheet::openFolder);
    connect(m_resume, &QPushButton::clicked, this, [this] {
        emit resumeRequested();
        accept();
    });
    // Deleting only signals and does not close the sheet, unlike Resume and Compare With, which
    // accept it after their signal.
    connect(m_delete, &QPushButton::clicked, this, &RunDetailSheet::deleteRequested);
    connect(compare, &QPushButton::clicked, this, [this] {
        emit compareRequested();
        accept();
    });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    // From here on the widgets exist and can be filled. Without a candidate, a run of this machine
    // starts with Resume disabled until setResumeCandidate brings one.
    setUse(use);
    setResumeCandidate(std::nullopt);
    updateMachineRow();
    rebuildCards();
}

// The preferred size is 980 by 760, put through the same fitting as the minimum of 820 by 640 in
// the constructor, so the two are limited by the same window.
QSize RunDetailSheet::sizeHint() const
{
    return ScreenRoom::fittedToWindow(QSize(980, 760), parentWidget());
}

// The use decides more than the Delete button: the outcome's sentence and the machine row are
// worked out from it too, so both are refreshed. Delete is enabled for RunUse::none and for no
// other value.
void RunDetailSheet::setUse(RunUse use)
{
    m_use = use;
    m_delete->setEnabled(use == RunUse::none);
    m_delete->setToolTip(RunContent::sheetDeleteHelp(use));
    m_machineFacts.use = use;
    updateOutcome();
    updateMachineRow();
}

// Replaces the facts as a whole but puts the sheet's own use back into them. m_use is the one
// source for it, so a use inside the facts handed in has no effect; change it through setUse.
void RunDetailSheet::setMachineFacts(const MachineRunSheet::Facts &facts)
{
    m_machineFacts = facts;
    m_machineFacts.use = m_use;
    updateMachineRow();
    updateResume();
}

// Asks MachineRunSheet what the row should show and writes the answer into the widgets; the
// decisions are made there, from the run and the facts. Does nothing for a run without a machine
// row.
void RunDetailSheet::updateMachineRow()
{
    if (!m_machineRow)
        return;
    const MachineRunSheet::CopyRow row = MachineRunSheet::copyRow(m_run, m_machineFacts, QLocale());
    m_copyStatus->setText(row.status);
    m_copyStatus->setVisible(!row.status.isEmpty());
    m_copyStatus->setFont(Theme::font(TextStyle::callout));
    QPalette palette = m_copyStatus->palette();
    palette.setColor(QPalette::WindowText,
                     Theme::color(row.statusIsError ? Color::red : Color::secondary));
    m_copyStatus->setPalette(palette);
    m_copyProgress->setVisible(row.progressShown);
    // A negative permille means that the share is not known: a range of 0 to 0 makes QProgressBar
    // show a busy bar. Otherwise the range is set back to thousandths first, so that 250 fills a
    // quarter.
    if (row.permille < 0) {
        m_copyProgress->setRange(0, 0);
    } else {
        m_copyProgress->setRange(0, 1000);
        m_copyProgress->setValue(row.permille);
    }
    m_copyCancel->setVisible(row.cancelShown);
    m_copyButton->setVisible(row.buttonShown);
    m_copyButton->setText(row.buttonText);
    m_copyButton->setEnabled(row.buttonEnabled);
    m_copyButton->setToolTip(row.buttonHelp);
    const MachineRunSheet::Upload upload = MachineRunSheet::upload(m_run, m_machineFacts);
    m_uploadButton->setVisible(upload.shown);
    m_uploadButton->setEnabled(upload.enabled);
    m_uploadButton->setToolTip(upload.help);
}

// The outcome is kept in the sheet's copy of the run, because the text is worked out from the run
// as a whole. An empty outcome is allowed; the row is hidden if no sentence comes of it.
void RunDetailSheet::setOutcome(const std::optional<RunOutcome> &outcome)
{
    m_run.outcome = outcome;
    updateOutcome();
}

void RunDetailSheet::updateOutcome()
{
    const auto outcome = RunContent::outcomeText(m_run, m_use);
    m_outcomeRow->setVisible(outcome.has_value());
    // The optional must not be read when empty. The label keeps its former text meanwhile, unseen
    // in the hidden row.
    if (!outcome)
        return;
    m_outcome->setText(outcome->sentence);
    // In the colour of the card's capsule, so that the two read as one.
    m_outcome->setFont(Theme::font(TextStyle::callout));
    QPalette palette = m_outcome->palette();
    palette.setColor(QPalette::WindowText, RunCard::outcomeColor(outcome->tone));
    m_outcome->setPalette(palette);
}

void RunDetailSheet::setResumeCandidate(const std::optional<TrainingResumeCandidate> &candidate)
{
    m_candidate = candidate;
    updateResume();
}

void RunDetailSheet::setCanResume(bool canResume)
{
    m_canResume = canResume;
    updateResume();
}

// Two rules for one button. For a machine run the facts and m_canResume decide, and m_candidate is
// not looked at. For a run of this machine both a candidate and m_canResume are needed.
void RunDetailSheet::updateResume()
{
    if (m_run.machineRun) {
        const MachineRunSheet::Resume resume = MachineRunSheet::resume(m_run, m_machineFacts,
                                                                       m_canResume);
        m_resume->setEnabled(resume.enabled);
        m_resume->setToolTip(resume.help);
        return;
    }
    m_resume->setEnabled(m_candidate.has_value() && m_canResume);
    // The busy text appears just when a candidate is there and resuming is what is barred. With no
    // candidate the help is that for the missing candidate, even if m_canResume is false as well.
    m_resume->setToolTip(m_candidate && !m_canResume ? RunContent::resumeBusyHelp()
                                                     : RunContent::sheetResumeHelp(m_candidate));
}

// A read that succeeded overrules what the summary said before, so the three failure flags are
// cleared; left set, they would put the unreadable notice above the charts. The state has to be
// complete before rebuildCards, which reads it.
void RunDetailSheet::setSeries(const RunMetricSeries &series)
{
    m_series = series;
    m_run.summary.unreadable = false;
    m_run.summary.readDenied = false;
    m_run.summary.notAFile = false;
    m_samplesLoaded = true;
    rebuildCards();
}

// Empties the series so that no charts of earlier samples stand beside the notice. A failure that
// is neither denied nor notAFile leaves both flags false and is known by unreadable alone.
void RunDetailSheet::setMetricsUnreadable(TrainingMetricIO::ReadFailure failure)
{
    m_series = RunMetricSeries();
    m_run.summary.unreadable = true;
    m_run.summary.readDenied = failure == TrainingMetricIO::ReadFailure::denied;
    m_run.summary.notAFile = failure == TrainingMetricIO::ReadFailure::notAFile;
    // True once the read has answered, whether or not it brought samples; it ends the loading
    // notice.
    m_samplesLoaded = true;
    rebuildCards();
}

// Takes thousandths, from 0 to 1000. The bar exists just while the loading notice stands, so a
// report that comes after the samples is dropped here.
void RunDetailSheet::setReadProgress(int permille)
{
    if (!m_progress)
        return;
    m_progress->setValue(permille);
    m_progress->show();
}

// Throws the cards away and builds them from m_run, m_series and m_samplesLoaded, so whatever a
// card held by itself, such as a text selection, is lost. The old widgets are deleted at once: do
// not call this directly from a signal of a widget inside m_cards, which would be destroyed during
// its own call.
void RunDetailSheet::rebuildCards()
{
    // Deleting the widget also takes it out of the column's layout and deletes its children.
    delete m_cards;
    m_cards = new QWidget(m_scrollColumn->parentWidget());
    auto *cards = new QVBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(16);
    m_scrollColumn->insertWidget(0, m_cards);
    // The bar was a child of the cards just deleted. Without this, setReadProgress would follow a
    // dangling pointer whenever the new cards have no loading notice.
    m_progress = nullptr;

    // A summary marked unreadable still gets the loading notice first, as the read under way may
    // succeed. With a sampleCount of 0 and no such mark there is nothing to wait for, and no
    // notice is shown.
    if (!m_samplesLoaded && (m_run.summary.sampleCount > 0 || m_run.summary.unreadable)) {
        auto *loading = new QWidget(m_cards);
        loading->setObjectName(u"sheet.loading"_s);
        auto *row = new QHBoxLayout(loading);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(Theme::plainLabel(tr("Reading the run's samples…"), TextStyle::callout,
                                         Color::secondary, loading));
        // Shown once the read reports its progress, which it does only when it takes a while.
        m_progress = new QProgressBar(loading);
        m_progress->setObjectName(u"sheet.progress"_s);
        m_progress->setRange(0, 1000);
        m_progress->setTextVisible(false);
        m_progress->setMaximumWidth(320);
        m_progress->hide();
        row->addWidget(m_progress, 1);
        row->addStretch(0);
        cards->addWidget(loading);
    } else if (m_run.summary.unreadable) {
        FormBlock *block = titledBlock(tr("Metrics"), u"sheet.unreadable"_s, m_cards);
        auto *text = new WrappedLabel(RunContent::unreadableMetricsText(m_run.summary), block);
        Theme::style(text, TextStyle::callout, Color::secondary);
        block->addWidget(text);
        cards->addWidget(block);
    }

    // The sections from here on do not depend on the branch above. While the samples are being
    // read the series is empty, so those drawn from it are left out and the settings can already
    // be seen.
    const QList<RunContent::LossLine> lines = RunContent::lossLines(m_series);
    if (!lines.isEmpty()) {
        QList<ChartSeries> series;
        for (const RunContent::LossLine &loss : lines) {
            // Validation loss is drawn in blue and other loss in orange. Each line brings its own
            // steps along with its values.
            series.append({loss.id, loss.label,
                           Theme::color(loss.validation ? Color::blue : Color::orange), loss.values,
                           loss.validation, loss.steps, u"loss"_s});
        }
        auto *chart = new MultiLineChart(series, u"loss"_s, QString());
        auto *card = new ChartCard(tr("Loss"), RunContent::lossSubtitle(lines), chart, m_cards);
        card->setObjectName(u"sheet.lossCard"_s);
        card->setMinimumHeight(200);
        cards->addWidget(card);
    }

    const QList<MetricCardGroup> groups = MetricCardGroup::compute(m_series);
    if (!groups.isEmpty()) {
        FormBlock *block = titledBlock(tr("Auto-Discovered Metrics"), u"sheet.metricGroups"_s,
                                       m_cards);
        auto *grid = new MetricChartGrid(block);
        grid->setGroups(groups);
        block->addWidget(grid);
        cards->addWidget(block);
    }

    // Not const, because the list is moved into the table below; it must not be used after that.
    QList<MetricTableRow> rows = MetricTableRow::compute(m_series);
    if (!rows.isEmpty()) {
        FormBlock *block = titledBlock(tr("All Metrics"), u"sheet.metricsTable"_s, m_cards);
        auto *table = new MetricTableView(block);
        table->setRows(std::move(rows));
        block->addWidget(table);
        cards->addWidget(block);
    }

    // Made whether or not there are samples, so the sheet has this block even for a run without
    // metrics. Without a spec it says why the settings are missing.
    FormBlock *settings = titledBlock(tr("Training Settings"), u"sheet.settings"_s, m_cards);
    if (m_run.spec) {
        settings->addWidget(new SettingsGrid(*m_run.spec, settings));
    } else {
        auto *missing = new WrappedLabel(RunContent::missingSettingsText(m_run), settings);
        missing->setObjectName(u"sheet.settings.missing"_s);
        Theme::style(missing, TextStyle::callout, Color::secondary);
        settings->addWidget(missing);
    }
    cards->addWidget(settings);

    if (!m_series.recent.isEmpty()) {
        FormBlock *reports = titledBlock(tr("Recent Reports"), u"sheet.reports"_s, m_cards);
        auto *panel = new RoundedPanel(0.25, reports);
        auto *list = new QVBoxLayout(panel);
        list->setContentsMargins(10, 10, 10, 10);
        list->setSpacing(10);
        for (const TrainingMetric &sample : RunContent::recentSamples(m_series))
            list->addWidget(reportBlock(sample, panel));
        reports->addWidget(panel);
        cards->addWidget(reports);
    }
}

// Opens a folder in three steps: a pool thread finds one that exists, the result comes back to the
// sheet, and folderOpened is emitted from the callback of FolderOpening::show. An empty result
// ends it silently, with no signal.
void RunDetailSheet::openFolder()
{
    // Finding the nearest folder that exists reads the disk: not on this thread.
    whenFinished(QtConcurrent::run(backgroundPool(),
                                   [path = m_run.folderURL.toLocalFile()] {
                                       // The path is copied into the lambda beforehand, so the
                                       // worker does not touch m_run or the sheet, which may
                                       // change or go away meanwhile.
                                       return FolderOpening::target(path, QDir::homePath());
                                   }),
                 this, [this](const QString &folder) {
                     if (folder.isEmpty())
                         return;
                     // The callback can outlive the sheet, hence the QPointer test before the
                     // signal. What is emitted is the folder that was found, which need not be the
                     // run's own.
                     FolderOpening::show(folder, this,
                                         [sheet = QPointer<RunDetailSheet>(this), folder] {
                                             if (sheet)
                                                 emit sheet->folderOpened(folder);
                                         });
                 });
}

} // namespace tessarine
