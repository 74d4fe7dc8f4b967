#include "training/trainingview.h"

#include "pickers/runonpicker.h"

#include "controls/focusparking.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "monitoring/liverunpanel.h"
#include "pickers/runonpicker.h"
#include "store/jobsettings.h"
#include "store/preferences.h"
#include "store/runview.h"
#include "training/focuschain.h"
#include "training/preferencesections.h"
#include "training/state/trainingform.h"
#include "training/trainingsections.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
constexpr int paneInset = 16;
constexpr int railWidth = 56;
constexpr int legibleConsoleWidth = 320;

} // namespace

TrainSettingsPane::TrainSettingsPane(double cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
{}

void TrainSettingsPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = GlassStyle::roundedRect(QRectF(rect()), m_cornerRadius);
    painter.fillPath(shape, Theme::color(Theme::Color::windowBase, 0.72));
    // The border lies inside the edge: half a pen width in from it.
    const QPainterPath border = GlassStyle::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5,
                                                                                -0.5),
                                                        m_cornerRadius - 0.5);
    painter.strokePath(border, QPen(Theme::color(Theme::Color::quaternary, 0.28), 1));
}

void TrainSettingsPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Clicks and scrolled content end at the rounded edge.
    const QPainterPath shape = GlassStyle::roundedRect(QRectF(rect()), m_cornerRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

TrainingView::TrainingView(Parts parts, QWidget *parent, const Later &later)
    : QWidget(parent)
    , m_parts(parts)
    , m_header(new HeaderView(tr("Train"), QString(), u"cpu"_s, this))
    , m_pane(new TrainSettingsPane(18, this))
    , m_scroll(new QScrollArea(m_pane))
    , m_console(new LiveRunPanel(&parts.trainingRunner, this))
{
    JobSettings &settings = m_parts.settings;
    Preferences &preferences = m_parts.preferences;
    setObjectName(u"screen.train"_s);
    setWindowTitle(tr("Train"));
    m_pane->setObjectName(u"train.settings"_s);

    // Every widget is put where it stays before the form is built into it: moving a built tree
    // to another parent restyles each of its widgets under the application's style sheet.
    // The 16 of space goes round the settings pane only: the console brings its own margin, so
    // its card lines up with the pane.
    auto *paneFrame = new QWidget(this);
    auto *paneFrameLayout = new QVBoxLayout(paneFrame);
    paneFrameLayout->setContentsMargins(paneInset, paneInset, paneInset, paneInset);
    paneFrameLayout->addWidget(m_pane);
    auto *column = new QWidget(m_scroll);
    column->setObjectName(u"train.column"_s);
    GlassStyle::setClearContent(m_scroll, column);
    GlassStyle::clearScrollArea(m_scroll, tr("Training settings"));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(24, 24, 24, 24);
    columnLayout->setSpacing(18);
    // Beside the title, where a returning user who finds the last settings looks first; small
    // and plain, as nothing else on the form is about all of it.
    m_reset = new QPushButton(column);
    m_reset->setObjectName(u"train.reset"_s);
    m_reset->setFlat(true);
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setIcon(Symbols::icon(u"arrow.counterclockwise"_s, Theme::color(Theme::Color::accent),
                                   Theme::color(Theme::Color::quaternary)));
    m_reset->setStyleSheet(u"QPushButton { border: none; background: transparent; color: %1; }"
                           "QPushButton:disabled { color: %2; }"_s
                                   .arg(Theme::color(Theme::Color::accent).name(),
                                        Theme::color(Theme::Color::quaternary).name()));
    connect(m_reset, &QPushButton::clicked, this, [this] {
        JobSettings &training = m_parts.settings;
        if (const std::optional<TrainingConfig> before = m_defaultsReset.press(training.training()))
            training.setTraining(*before);
        else
            training.resetTraining();
        showResetFace();
    });
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(m_header, 1);
    headerRow->addWidget(m_reset, 0, Qt::AlignTop);
    columnLayout->addLayout(headerRow);
    if (m_parts.machines)
        columnLayout->addWidget(new RunOnPicker(*m_parts.machines, parts.trainingRunner, column));
    columnLayout->addWidget(new ModeStrip(settings, column));
    columnLayout->addWidget(
            new ModelDataSection(settings, m_parts.catalog, m_parts.credentials, column));
    columnLayout->addStretch(1);
    m_column = columnLayout;
    // The sections of a family of algorithms are built the first time the settings pick one of
    // them: they hold many of the form's widgets, all hidden for the default algorithm.
    using L = TrainingForm::Layout;
    m_lateSections = {
            {&L::preferenceSection,
             [&settings, column] { return new PreferenceSection(settings, column); }},
            {&L::grpoSection, [&settings, column] { return new GRPOSection(settings, column); }},
            {&L::onlinePreferenceSection,
             [&settings, column] { return new OnlinePreferenceSection(settings, column); }},
    };
    // Rows that come and go with a setting grow and shrink while the animations are on.
    const auto followAnimations = [this, column, &preferences] {
        for (BoundSection *section : column->findChildren<BoundSection *>())
            section->setAnimatesRows(preferences.decorativeAnimationsEnabled());
        m_animatesRows = preferences.decorativeAnimationsEnabled();
    };
    followAnimations();
    connect(&preferences, &Preferences::decorativeAnimationsEnabledChanged, this, followAnimations);
    // The sections below hold about half the form's widgets and none of the first screenful:
    // built after the window's first frame they cost it nothing.
    if (later) {
        later(this, [this] {
            buildLowerSections();
            // The form's narrowest row may be among them.
            applyWidths();
        });
    } else {
        buildLowerSections();
    }

    auto *paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(m_scroll);
    auto *split = new QHBoxLayout(this);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    split->addWidget(paneFrame, 1);
    m_console->setObjectName(u"train.console"_s);
    split->addWidget(m_console, 1);
    // Hide and Show are the user's choice, which outlasts the automatic collapse below 900.
    connect(m_console, &LiveRunPanel::collapseRequested, this, [this](bool collapsed) {
        m_manualConsoleCollapsed = collapsed;
        applyWidths();
    });

    const auto showHeader = [this] {
        m_header->setSubtitle(TrainingForm::headerSubtitle(m_parts.settings.training()));
    };
    connect(&settings, &JobSettings::trainingChanged, this, showHeader);
    connect(&settings, &JobSettings::trainingChanged, this, [this] {
        m_defaultsReset.seen(m_parts.settings.training());
        showResetFace();
    });
    showResetFace();
    connect(&settings, &JobSettings::trainingChanged, this, [this] { buildShownSections(true); });
    showHeader();
    // The widths are applied at the first resize, which comes before the screen is first shown:
    // at the size it is made with, the console would fold to its rail, to be built whole again.
}

void TrainingView::buildLowerSections()
{
    if (m_lowerBuilt)
        return;
    m_lowerBuilt = true;
    QWidget *column = m_scroll->widget();
    // Each goes above the stretch, and where Tab would have found it with the form built at once:
    // after the section above it.
    int index = m_column->count() - 1;
    QWidget *above = m_column->itemAt(index - 1)->widget();
    const auto add = [&](BoundSection *section) {
        section->setAnimatesRows(m_animatesRows);
        m_column->insertWidget(index++, section);
        FocusChain::placeAfter(section, above);
        above = section;
    };
    add(new OutputSection(m_parts.settings, m_parts.preferences, m_parts.trainingRunner, column));
    add(new CoreTrainingSection(m_parts.settings, column));
    m_firstLateSection = index;
    add(new DatasetMappingSection(m_parts.settings, column));
    add(new QATSection(m_parts.settings, column));
    // Those of the algorithm already picked appear with the rest of the form.
    buildShownSections(false);
}

void TrainingView::buildShownSections(bool growIn)
{
    if (!m_lowerBuilt)
        return;
    const TrainingForm::Layout shown = TrainingForm::layout(m_parts.settings.training());
    int index = m_firstLateSection;
    for (LateSection &late : m_lateSections) {
        if (!late.built && shown.*late.shownWhen) {
            BoundSection *section = late.make();
            // Built shown, it shows at once; picked with the animations on, it grows in, as a
            // section built hidden with the form and shown now does.
            const bool grows = growIn && m_animatesRows;
            if (grows)
                section->hide();
            section->setAnimatesRows(m_animatesRows);
            m_column->insertWidget(index, section);
            if (QLayoutItem *below = m_column->itemAt(index + 1); below && below->widget())
                FocusChain::placeBefore(section, below->widget());
            if (grows)
                section->refresh();
            late.built = section;
        }
        if (late.built)
            ++index;
    }
}

void TrainingView::showResetFace()
{
    const JobSettings &settings = m_parts.settings;
    const TrainingForm::DefaultsReset::Face face = m_defaultsReset.face(settings.training(),
                                                                        settings.hasPendingResume());
    m_reset->setText(face.title);
    m_reset->setToolTip(face.help);
    m_reset->setAccessibleDescription(face.help);
    FocusParking::setEnabled(m_reset, face.enabled);
}

bool TrainingView::consoleCollapsed() const
{
    return TrainingForm::effectiveCollapsed(m_manualConsoleCollapsed, width());
}

void TrainingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

void TrainingView::applyWidths()
{
    const TrainingForm::ConsoleWidths widths = TrainingForm::consoleWidths(m_manualConsoleCollapsed,
                                                                           width());
    // The pane is never narrower than the form's narrowest row, which it would cut mid-letter
    // (the form does not scroll sideways).
    const int formNeeds = m_scroll->widget()->minimumSizeHint().width()
                          + m_scroll->verticalScrollBar()->sizeHint().width() + 2;
    const int settingsMinimum = std::max(widths.settingsMinimum, formNeeds);
    const int room = width() - 2 * paneInset - formNeeds;
    m_pane->setMinimumWidth(settingsMinimum);
    m_pane->setMaximumWidth(QWIDGETSIZE_MAX);
    if (!m_console->isCollapsed())
        m_expandedConsoleMinimum = m_console->minimumSizeHint().width();
    const int consoleMinimum = std::max(
            {widths.consoleMinimum, legibleConsoleWidth, m_expandedConsoleMinimum});
    // The two never overlap: where both do not fit, the console stays a rail, even when the user
    // asked for it, and its show button says why.
    const bool fits = TrainingForm::consoleFits(width(), 2 * paneInset + settingsMinimum,
                                                consoleMinimum);
    m_console->setRoomToExpand(fits);
    // Without a choice of the user's, a console squeezed below a legible width folds to its rail.
    const bool collapsed = widths.collapsed || !fits
                           || (!m_manualConsoleCollapsed.has_value() && room < legibleConsoleWidth);
    m_console->setCollapsed(collapsed);
    m_console->setMinimumWidth(collapsed ? railWidth : consoleMinimum);
    m_console->setMaximumWidth(
            collapsed ? railWidth : std::max(consoleMinimum, std::min(widths.consoleMaximum, room)));
}

} // namespace tessarine
