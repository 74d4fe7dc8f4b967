/*
 * Builds the upload screen: a scrolled column of settings on a painted card, with the live console
 * of the upload job beside it. The action strip starts and stops that job, and redraws itself from
 * the settings, the source check and the job's run view when one of them signals. The strip and
 * the model and dataset sections share one source check, so they judge the sources by the same
 * object. Widths are set in one place, layoutSplit, which runs at construction, on each resize and
 * when the console asks to fold or unfold.
 */
#include "upload/hfuploadview.h"

#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/infopillrow.h"
#include "controls/scrollanchor.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "monitoring/liverunpanel.h"
#include "store/credentials.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/runhistory.h"
#include "store/runview.h"
#include "upload/state/uploadsourcecheck.h"
#include "upload/uploadsections.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Derives the button's look from one tint: the plain tint at rest, a 12 % brighter one under the
// pointer, and the tint at alpha 70 of 255 when disabled.
QPushButton *prominentButton(const QString &symbol, const QString &title, const QString &name,
                             const QColor &tint, QWidget *parent)
{
    // The same dark colour is written three ways here: 0x1a, 0x10, 0x0a is 26, 16, 10 in the
    // icon's second colour and #1a100a in the style sheet. Change them together, or icon and title
    // no longer match.
    const QColor text(0x1a, 0x10, 0x0a);
    auto *button = new QPushButton(Symbols::icon(symbol, text, QColor(26, 16, 10, 120)), title,
                                   parent);
    button->setObjectName(name);
    button->setMinimumHeight(34);
    // Expanding makes the visible buttons fill the row: the two upload buttons share it, and
    // Cancel, shown alone, takes all of it.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The first arg call fills %1 and %2 together; each later call fills the lowest number still
    // open, so red, green and blue must stay in this order to land in %3, %4 and %5.
    button->setStyleSheet(u"QPushButton { background: %1; color: #1a100a; border: 1px solid %1;"
                          " border-radius: 8px; padding: 6px 14px; font-weight: 600; }"
                          "QPushButton:hover { background: %2; }"
                          "QPushButton:disabled { background: rgba(%3, %4, %5, 70);"
                          " color: rgba(26, 16, 10, 140); border-color: transparent; }"_s
                                  .arg(tint.name(), tint.lighter(112).name())
                                  .arg(tint.red())
                                  .arg(tint.green())
                                  .arg(tint.blue()));
    return button;
}

} // namespace

UploadActionStrip::UploadActionStrip(JobSettings &settings, Jobs &jobs, UploadSourceCheck &check,
                                     QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
    , m_jobs(jobs)
    , m_check(check)
    , m_uploadModel(prominentButton(u"cpu.fill"_s, tr("Upload Model"), u"upload.uploadModel"_s,
                                    Theme::color(Theme::Color::accent), this))
    , m_uploadDataset(prominentButton(u"tray.and.arrow.up.fill"_s, tr("Upload Dataset"),
                                      u"upload.uploadDataset"_s, Theme::color(Theme::Color::accent),
                                      this))
    , m_cancel(prominentButton(u"xmark.circle.fill"_s, tr("Cancel Upload"), u"upload.cancel"_s,
                               Theme::color(Theme::Color::red), this))
    , m_lastUpload(new InfoPill(QString(), u"folder"_s, std::nullopt, this))
{
    setObjectName(u"upload.actions"_s);
    contentLayout()->setSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_uploadModel);
    buttons->addWidget(m_uploadDataset);
    buttons->addWidget(m_cancel);
    contentLayout()->addLayout(buttons);

    // The first pill text is taken once, with no run folder; render later uses the second text
    // only.
    auto *fixed = new InfoPill(UploadScreenState::pillTexts(QString()).first(),
                               u"arrow.triangle.branch"_s, std::nullopt, this);
    fixed->setObjectName(u"upload.separately"_s);
    m_lastUpload->setObjectName(u"upload.lastUpload"_s);
    // Where the two do not fit side by side the last upload goes below, rather than cutting
    // the sentence beside it mid-word; its path is cut before the run folder's name.
    auto *pills = new InfoPillRow({fixed, m_lastUpload}, this);
    pills->setObjectName(u"upload.pills"_s);
    pills->setStacksWhenSqueezed(true);
    contentLayout()->addWidget(pills);

    // Both targets run as the same kind of job, so this one view tells the strip about either
    // upload.
    RunView *runner = &m_jobs.view(JobKind::hfUpload);
    connect(m_uploadModel, &QPushButton::clicked, this,
            [this] { m_jobs.startHFUpload(HFUploadTarget::model); });
    connect(m_uploadDataset, &QPushButton::clicked, this,
            [this] { m_jobs.startHFUpload(HFUploadTarget::dataset); });
    // No confirmation: the upload runs again from the same settings whenever it is asked for.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_jobs.stop(JobKind::hfUpload); });
    connect(&m_settings, &JobSettings::hfUploadChanged, this, &UploadActionStrip::render);
    connect(&m_check, &UploadSourceCheck::changed, this, &UploadActionStrip::render);
    // A click changes nothing on the strip by itself. The buttons swap when the run view reports
    // that it is running, so an upload that does not start leaves both upload buttons in place.
    connect(runner, &RunView::runningChanged, this, &UploadActionStrip::render);
    connect(runner, &RunView::runFolderChanged, this, &UploadActionStrip::render);
    // The signals cover later changes only; without this first call all three buttons would show
    // together.
    render();
}

// Recomputes the whole strip from the current state rather than from what changed, so one slot can
// serve every signal, in any order.
void UploadActionStrip::render()
{
    const HFUploadConfig &config = m_settings.hfUpload();
    const RunView *runner = &m_jobs.view(JobKind::hfUpload);
    const bool running = runner->isRunning();
    m_uploadModel->setVisible(!running);
    m_uploadDataset->setVisible(!running);
    m_cancel->setVisible(running);
    // Each button is decided from its own path, repository and refusal. This is kept up to date
    // while the buttons are hidden too, so they come back in the right state when a run ends.
    m_uploadModel->setEnabled(UploadScreenState::canUpload(config.localModelPath, config.modelRepo,
                                                           m_check.modelRefusal()));
    m_uploadDataset->setEnabled(UploadScreenState::canUpload(config.localDatasetPath,
                                                             config.datasetRepo,
                                                             m_check.datasetRefusal()));
    const QStringList pills = UploadScreenState::pillTexts(runner->runFolder());
    // A second text exists only when there is a last upload to name; otherwise the pill is hidden
    // and its old text does not matter.
    m_lastUpload->setVisible(pills.size() > 1);
    if (pills.size() > 1) {
        // The pill cuts a long folder before its own name; the whole of it is in the tooltip.
        m_lastUpload->setText(pills.at(1));
        m_lastUpload->setToolTip(pills.at(1));
    }
}

UploadSettingsPane::UploadSettingsPane(double cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
{
    // Room for the shadow below the card.
    setContentsMargins(0, 0, 0, 8);
}

void UploadSettingsPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra 8 at the bottom matches the contents margin set in the constructor. In a pane of
    // 400 by 300 the card ends at 291.5 and the lowest shadow outline, 6 further down, at 297.5,
    // still inside the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -8.5);
    // A soft shadow: a few widening, fading outlines shifted downward.
    for (int step = 1; step <= 6; ++step) {
        // Each outline moves down by its step and grows by half of it on either side, corners
        // included: at step 4 a card of radius 18 gets an outline 4 lower, 2 wider on each side,
        // with radius 20. The faint fills overlap, so the shadow is darkest next to the card.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawPath(GlassStyle::roundedRect(card.translated(0, step).adjusted(-step / 2.0, 0,
                                                                                   step / 2.0, 0),
                                                 m_cornerRadius + step / 2.0));
    }
    GlassStyle::paint(painter, card, {m_cornerRadius});
    painter.setPen(QPen(Theme::color(Theme::Color::quaternary, 0.28), 1));
    // drawPath fills as well as strokes, so a brush still set would tint the whole card.
    painter.setBrush(Qt::NoBrush);
    // Half a unit in from the card's edge, the pen of width 1 stays within the card.
    painter.drawPath(GlassStyle::roundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius));
}

HFUploadView::HFUploadView(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(parts)
    , m_check(new UploadSourceCheck(parts.settings, parts.jobs.home(), this))
    , m_header(new HeaderView(tr("Upload to HF"), QString(), u"arrow.up.circle"_s))
    , m_split(new QSplitter(Qt::Horizontal, this))
    , m_paneFrame(new QWidget(m_split))
    , m_console(new LiveRunPanel(&parts.jobs, JobKind::hfUpload, m_split))
{
    setObjectName(u"screen.upload"_s);
    setWindowTitle(tr("Upload to HF"));

    auto *pane = new UploadSettingsPane(18, m_paneFrame);
    auto *frameLayout = new QVBoxLayout(m_paneFrame);
    frameLayout->setContentsMargins(16, 16, 16, 16);
    frameLayout->addWidget(pane);

    auto *scroll = new QScrollArea(pane);
    scroll->setObjectName(u"upload.scroll"_s);
    GlassStyle::clearScrollArea(scroll, tr("Upload settings"));
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    auto *paneLayout = new QVBoxLayout(pane);
    // Inside the card's rim, clear of its rounded corners.
    paneLayout->setContentsMargins(2, 6, 2, 6);
    paneLayout->addWidget(scroll);

    auto *stack = new QWidget;
    auto *column = new QVBoxLayout(stack);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    // The header is created before the stack exists, so it has no parent until here.
    m_header->setParent(stack);
    column->addWidget(m_header);
    column->addWidget(new UploadActionStrip(parts.settings, parts.jobs, *m_check, stack));
    column->addWidget(new ModelUploadSection(parts.settings, parts.runs, *m_check, stack));
    column->addWidget(
            new SyntheticDatasetUploadSection(parts.settings, parts.runs, *m_check, stack));
    column->addWidget(new HubSettingsSection(parts.settings, stack));
    // Takes up spare height, so the sections stay together at the top of a tall window.
    column->addStretch(1);
    GlassStyle::setClearContent(scroll, stack);
    // A refusal or a path line that comes above a field leaves what the pointer is on in place.
    new ScrollAnchor(scroll);

    m_split->setObjectName(u"upload.split"_s);
    m_split->addWidget(m_paneFrame);
    m_split->addWidget(m_console);
    // Dragging the handle stops at a side's minimum width instead of hiding it; folding the
    // console is left to layoutSplit.
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(4);
    m_split->setStyleSheet(u"QSplitter::handle { background: transparent; }"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_split);

    // The panel only asks. The choice is stored as well as applied, so later resizes pass it to
    // splitLayout again.
    connect(m_console, &LiveRunPanel::collapseRequested, this, [this](bool collapsed) {
        m_manualCollapsed = collapsed;
        layoutSplit();
    });
    // Reads only whether a token is set, and is called once by hand because the signal reports
    // later changes.
    const auto showToken = [this] {
        m_header->setSubtitle(
                UploadScreenState::headerSubtitle(m_parts.credentials.huggingFaceTokenIsSet()));
    };
    connect(&parts.credentials, &Credentials::huggingFaceTokenIsSetChanged, this, showToken);
    showToken();
    layoutSplit();
}

UploadScreenState::SplitLayout HFUploadView::splitLayout() const
{
    return UploadScreenState::splitLayout(width(), m_manualCollapsed);
}

// The limits go in before the sizes: the splitter holds setSizes to its children's minimum and
// maximum widths, so limits left from the previous width would distort the new sizes.
void HFUploadView::layoutSplit()
{
    const UploadScreenState::SplitLayout split = splitLayout();
    m_console->setCollapsed(split.collapsed);
    // The pane's frame carries the 16 of space around the card.
    m_paneFrame->setMinimumWidth(split.settingsMinimum);
    m_paneFrame->setMaximumWidth(split.settingsMaximum);
    m_console->setMinimumWidth(split.consoleMinimum);
    m_console->setMaximumWidth(split.consoleMaximum);
    const int handle = m_split->handleWidth();
    // An open console takes what the ideal settings width leaves, but not less than its minimum.
    // With an ideal of 480, a console minimum of 320 and the handle of 4, a width of 1000 gives it
    // 516; at 700 only 216 would be left, so it gets 320 and the settings are offered 376.
    const int consoleWidth = split.collapsed ? split.consoleIdeal
                                             : std::max(split.consoleMinimum,
                                                        width() - split.settingsIdeal - handle);
    // If both minimums do not fit, these add up to more than the width and the splitter shares out
    // the shortfall.
    m_split->setSizes(
            {std::max(split.settingsMinimum, width() - consoleWidth - handle), consoleWidth});
}

void HFUploadView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSplit();
}

void HFUploadView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Outputs and source folders can change while the screen is hidden, so both are looked at
    // again on each show, not just once at construction.
    m_parts.runs.refreshLocalRunOutputs();
    m_check->recheck();
}

} // namespace tessarine
