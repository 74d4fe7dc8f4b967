/*
 * Lays out the synthetic-data screen as one scrolling column and keeps it in step with the job
 * settings and the job's run view. A control writes its edit into JobSettings, and the
 * syntheticChanged signal that follows redraws the screen, with SyntheticForm deciding which texts
 * and states to show. That signal has to reach three listeners in order: noteAnchor records where
 * a widget stands, the sections update their rows, then syncSettings applies defaults, refreshes
 * the rest and scrolls the noted widget back. Signals of the run view take a shorter path, to the
 * console's labels and the action button, without touching the form.
 */
#include "synthetic/syntheticdataview.h"

#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/scrollanchor.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/runprogressbar.h"
#include "monitoring/runprogressfeed.h"
#include "monitoring/state/runconsolestate.h"
#include "pickers/runonpicker.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/preferences.h"
#include "store/runview.h"
#include "synthetic/syntheticoutputsection.h"
#include "synthetic/syntheticsamplingsection.h"
#include "synthetic/syntheticsourcesection.h"
#include "synthetic/syntheticsystempromptsection.h"
#include "synthetic/syntheticwidgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The compact console of the synthetic runner: its state, its command, its progress and its
// last four lines. Output arrives in bursts, so the lines are redrawn at most once a frame.
class SyntheticRunConsolePill : public QWidget
{
public:
    // The runner is borrowed and must outlive this widget, since its slots and the clear button
    // read it at any time. The two sync calls at the end fill the labels for a job that was
    // already there when the screen was made.
    SyntheticRunConsolePill(RunView *runner, Preferences &preferences, QWidget *parent)
        : QWidget(parent)
        , m_runner(runner)
        , m_redraw(new QTimer(this))
    {
        setObjectName(u"synthetic.console"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 10, 14, 10);
        column->setSpacing(10);

        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        m_dot = new QWidget(this);
        m_dot->setFixedSize(10, 10);
        row->addWidget(m_dot);
        m_title = new QLabel(this);
        m_title->setObjectName(u"synthetic.console.title"_s);
        Theme::style(m_title, Theme::TextStyle::headline);
        row->addWidget(m_title);
        m_command = new ElidedLabel(this);
        m_command->setObjectName(u"synthetic.console.command"_s);
        Theme::style(m_command, Theme::TextStyle::caption, Theme::Color::secondary);
        m_command->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
        row->addWidget(m_command, 1);
        m_clear = new QToolButton(this);
        m_clear->setObjectName(u"synthetic.console.clear"_s);
        // The texts go through SyntheticDataView::tr because this class has no Q_OBJECT of its
        // own: a bare tr would look them up in the context of QWidget.
        m_clear->setAccessibleName(SyntheticDataView::tr("Clear"));
        m_clear->setToolTip(SyntheticDataView::tr("Clear"));
        m_clear->setIcon(Symbols::icon(u"eraser"_s, Theme::color(Theme::Color::primary),
                                       Theme::color(Theme::Color::quaternary)));
        connect(m_clear, &QToolButton::clicked, this, [this] { m_runner->clearConsole(); });
        row->addWidget(m_clear);
        column->addLayout(row);

        auto *progress = new RunProgressBar(this);
        followJob(progress, *runner);
        progress->setRateUnit(SyntheticDataView::tr("samples/s"));
        // Its glide is a decorative motion: the animations switch has it, as the sidebar's.
        progress->setAnimated(preferences.decorativeAnimationsEnabled());
        // The bar is the connection's context object, so the connection ends with it. The
        // preferences are captured by reference and have to live as long as the bar does.
        connect(&preferences, &Preferences::decorativeAnimationsEnabledChanged, progress,
                [progress, &preferences] {
                    progress->setAnimated(preferences.decorativeAnimationsEnabled());
                });
        column->addWidget(progress);

        m_ready = new QLabel(SyntheticDataView::tr("Ready"), this);
        m_ready->setObjectName(u"synthetic.console.ready"_s);
        Theme::style(m_ready, Theme::TextStyle::caption, Theme::Color::secondary);
        // Set after Theme::style, here as for the command and the log lines, so that the
        // monospaced font is the last one applied.
        m_ready->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
        column->addWidget(m_ready);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(3);
        // The four labels are made once and then reused; syncLines fills or hides them, so new
        // output creates no widgets.
        for (int i = 0; i < 4; ++i) {
            auto *line = new ElidedLabel(this);
            line->setObjectName(u"synthetic.console.line"_s + QString::number(i));
            line->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
            lines->addWidget(line);
            m_lines.append(line);
        }
        column->addLayout(lines);

        m_redraw->setSingleShot(true);
        m_redraw->setInterval(33);
        connect(m_redraw, &QTimer::timeout, this, [this] { syncLines(); });
        connect(runner, &RunView::linesAppended, m_redraw, qOverload<>(&QTimer::start));
        connect(runner, &RunView::linesDropped, m_redraw, qOverload<>(&QTimer::start));
        connect(runner, &RunView::linesCleared, m_redraw, qOverload<>(&QTimer::start));
        // Changes of state or command are drawn at once, without the timer that the log lines go
        // through.
        connect(runner, &RunView::runningChanged, this, [this] { syncState(); });
        connect(runner, &RunView::commandChanged, this, [this] { syncState(); });
        connect(runner, &RunView::startingChanged, this, [this] { syncState(); });
        syncState();
        syncLines();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // The half-pixel inset puts the centre line of the 1-pixel border inside the widget; on
        // the bare rectangle the outer half of the stroke would be clipped.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(card, Theme::color(Theme::Color::quaternary, 0.35));
        painter.setPen(QPen(Theme::color(Theme::Color::quaternary, 0.45), 1));
        painter.drawPath(card);
    }

private:
    // Reads the whole state afresh from the runner instead of taking it from a signal, so the
    // running, starting and command signals can share it and may come in any order.
    void syncState()
    {
        const bool running = m_runner->isRunning();
        const bool starting = m_runner->isStarting();
        const RunConsoleState::Look look = RunConsoleState::look(running, false, starting);
        m_title->setText(look.title);
        m_command->setFullText(RunConsoleState::commandLine(m_runner->currentCommand(), starting));
        const QColor dot = monitoringColor(look.dotColor);
        // Larger while running, as if lit.
        const int size = running ? 9 : 7;
        // The widget keeps its fixed 10 by 10 size, so the title beside it does not shift when the
        // dot changes. The margin is an integer division: (10 - 9) / 2 gives 0 while running and
        // (10 - 7) / 2 gives 1 otherwise, with radii of 4.5 and 3.5.
        m_dot->setStyleSheet(u"background: %1; border-radius: %2px; margin: %3px;"_s
                                     .arg(dot.name(), QString::number(size / 2.0),
                                          QString::number((10 - size) / 2)));
    }

    void syncLines()
    {
        const QStringList &log = m_runner->lines();
        const QStringList recent = SyntheticForm::recentLines(log);
        // The clear button goes by the whole log, while the "Ready" text goes by the recent lines
        // that would stand in its place.
        m_clear->setEnabled(!log.isEmpty());
        m_ready->setVisible(recent.isEmpty());
        // Runs over the labels, not the lines, so that labels left over from a longer log are
        // hidden: with two recent lines, labels 0 and 1 are shown and 2 and 3 are hidden.
        for (int i = 0; i < m_lines.size(); ++i) {
            ElidedLabel *line = m_lines.at(i);
            line->setVisible(i < recent.size());
            if (i >= recent.size())
                continue;
            const QString &text = recent.at(i);
            // The colour is set again on each pass because a label is tied to a position, not to a
            // line: as the log moves on, the same label may hold a status line and then a line of
            // output.
            Theme::style(line, Theme::TextStyle::caption,
                         SyntheticForm::isStatusLine(text) ? Theme::Color::secondary
                                                           : Theme::Color::primary);
            line->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
            line->setFullText(text);
        }
    }

    RunView *m_runner;
    QTimer *m_redraw;
    QWidget *m_dot;
    QLabel *m_title;
    ElidedLabel *m_command;
    QToolButton *m_clear;
    QLabel *m_ready;
    QList<ElidedLabel *> m_lines;
};

} // namespace

// The tracker is seeded from m_parts, as `parts` has been moved from by then; members are
// initialised in the order of their declaration, so m_parts must be declared before m_tracker.
// Seeding it with the current settings makes the first syncSettings see no change, so opening the
// screen does not overwrite stored values with defaults.
SyntheticDataView::SyntheticDataView(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_tracker(m_parts.settings.synthetic())
{
    setObjectName(u"screen.synthetic"_s);
    setWindowTitle(tr("Synthetic Data"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new GlassCard(18, false, this);
    outer->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(card);
    m_scroll = scroll;
    scroll->setObjectName(u"synthetic.scroll"_s);
    GlassStyle::clearScrollArea(scroll, tr("Synthetic data settings"));
    cardLayout->addWidget(scroll);

    auto *content = new QWidget;
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);

    // Before the sections hear of a change, which they are connected for as they are made.
    connect(&m_parts.settings, &JobSettings::syntheticChanged, this, &SyntheticDataView::noteAnchor);

    RunView *runner = &m_parts.jobs.view(JobKind::synthetic);
    m_header = new HeaderView(tr("Synthetic Data"), {}, u"sparkles"_s, content);
    column->addWidget(m_header);

    m_action = new QPushButton(content);
    m_action->setObjectName(u"synthetic.action"_s);
    m_action->setMinimumHeight(36);
    m_action->setDefault(true);
    connect(m_action, &QPushButton::clicked, this, &SyntheticDataView::pressAction);
    column->addWidget(m_action);

    column->addWidget(new SyntheticRunConsolePill(runner, m_parts.preferences, content));
    // Without a machine list there is no picker, which is why syncSettings tests m_runOn before
    // using it.
    if (m_parts.machines) {
        m_runOn = new RunOnPicker(*m_parts.machines, *runner, content, RunOnChoice::Job::synthetic);
        column->addWidget(m_runOn);
    }

    auto *kindBlock = new FormBlock(content);
    kindBlock->setObjectName(u"synthetic.datasetType"_s);
    kindBlock->contentLayout()->setSpacing(14);
    kindBlock->addWidget(new SectionTitle(tr("Dataset Type"), kindBlock));
    QStringList kinds;
    // The position of a title in this list is cast to SyntheticKind when it is chosen, and the
    // kind is cast back to select it, so allCases must give the kinds in the order of their enum
    // values, starting at 0 with no gaps.
    for (const SyntheticKind kind : allCases<SyntheticKind>())
        kinds.append(title(kind));
    m_kind = new SegmentedControl(kinds, kindBlock);
    m_kind->setObjectName(u"synthetic.kind"_s);
    m_kind->setAccessibleName(tr("Dataset type"));
    connect(m_kind, &SegmentedControl::activated, this, [this](int index) {
        // Writes the kind alone. The defaults that go with it come from syncSettings, which sees
        // the change through the tracker.
        m_parts.settings.editSynthetic(
                [index](SyntheticConfig &c) { c.kind = SyntheticKind(index); });
    });
    kindBlock->addWidget(m_kind);
    m_kindLockNote = new WrappedLabel(SyntheticForm::kindAndBackendLockNote(), kindBlock);
    m_kindLockNote->setObjectName(u"synthetic.kindLockNote"_s);
    Theme::style(m_kindLockNote, Theme::TextStyle::callout, Theme::Color::secondary);
    kindBlock->addWidget(m_kindLockNote);
    column->addWidget(kindBlock);

    column->addWidget(new SyntheticSourceSection({m_parts.settings, m_parts.providerModels,
                                                  m_parts.credentials, m_parts.catalog, runner},
                                                 content));
    column->addWidget(new SyntheticSystemPromptSection(m_parts.settings, m_parts.catalog, content));
    column->addWidget(new SyntheticOutputSection({m_parts.settings, m_parts.preferences,
                                                  m_parts.runs, *runner, m_parts.machine},
                                                 content));
    column->addWidget(new SyntheticSamplingSection(m_parts.settings, m_parts.runs,
                                                   m_parts.machine.home, content));
    column->addWidget(new SyntheticSplitSection(m_parts.settings, content));
    column->addStretch(1);
    GlassStyle::setClearContent(scroll, content);

    // Qt calls slots in the order they were connected, so this connection has to stay below the
    // creation of the sections: syncSettings measures the form and needs their rows already shown
    // or hidden.
    connect(&m_parts.settings, &JobSettings::syntheticChanged, this,
            &SyntheticDataView::syncSettings);
    connect(runner, &RunView::runningChanged, this, &SyntheticDataView::syncAction);
    connect(runner, &RunView::startingChanged, this, &SyntheticDataView::syncAction);
    syncSettings();
}

// Passes false for running and leaves starting at its default, so the title depends on the
// configuration alone and does not turn into the cancel title during a job.
QString SyntheticDataView::generateButtonTitle() const
{
    return SyntheticForm::actionTitle(
            SyntheticForm::actionFace(m_parts.settings.synthetic(), false));
}

// Brings the screen in line with the settings, in two passes when the kind or backend has changed:
// the first applies the defaults and returns, and the pass set off by that edit does the drawing.
void SyntheticDataView::syncSettings()
{
    const SyntheticConfig &config = m_parts.settings.synthetic();
    // A new kind or backend, chosen here or loaded with an earlier run, brings its defaults. The
    // edit that applies them changes neither, so it is seen here again as no change.
    const SyntheticForm::EditTracker::Changes changes = m_tracker.observe(config);
    if (changes.any()) {
        // The remembered address is looked up for the new backend only. A change of kind alone
        // passes an empty string, which stands for no remembered address.
        const QString remembered = changes.backend
                                           ? m_parts.settings.rememberedBaseURL(*changes.backend)
                                           : QString();
        m_parts.settings.editSynthetic([&](SyntheticConfig &edited) {
            SyntheticForm::EditTracker::apply(edited, changes, remembered);
        });
        return;
    }
    m_header->setSubtitle(SyntheticForm::headerSubtitle(config.kind));
    m_kind->setCurrentIndex(int(config.kind));
    const bool locked = SyntheticForm::kindAndBackendLocked(config);
    m_kind->setEnabled(!locked);
    m_kindLockNote->setVisible(locked);
    if (m_runOn)
        m_runOn->setVisible(config.mayRunOnMachine());
    // The button depends on the configuration too, since choosing a run to continue changes its
    // face, so the run view's signals are not enough to keep it right.
    syncAction();
    // The sections have shown and hidden their rows by now (they heard the change first).
    settleLayouts(m_content);
    // Comes after the layouts have settled, because it compares the widget's new position with the
    // noted one; on stale geometry it would find no difference.
    keepAnchor();
    // At least 360 wide, and never narrower than the widest row shown, which would otherwise be
    // cut at the right edge of its card.
    const int scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    // The 32 is the outer layout's margins, 16 on each side. With a content minimum of 420 and a
    // scroll bar of 14 the width is 434 + 32 = 466; with 300 and 14 the floor applies and it is
    // 360 + 32 = 392.
    setMinimumWidth(std::max(360, m_content->minimumSizeHint().width() + scrollBar) + 32);
}

// Picks the widget that should appear to stand still during a change and stores its height in the
// viewport for keepAnchor. It must run before any row changes, and it may leave no anchor, in
// which case the scroll position is left alone.
void SyntheticDataView::noteAnchor()
{
    // The first of nested changes (a kind or backend and the defaults it brings) sees the form as
    // it was.
    if (m_anchor || !isVisible())
        return;
    QWidget *viewport = m_scroll->viewport();
    // The text field being typed in stays where it is (a line of its own under it, red or not,
    // must not move it away from the keys); else what the pointer is over.
    QWidget *focused = window()->focusWidget();
    const bool typing = qobject_cast<QLineEdit *>(focused)
                        || qobject_cast<QPlainTextEdit *>(focused);
    if (typing && m_content->isAncestorOf(focused)) {
        const int y = focused->mapTo(viewport, QPoint()).y();
        // Holds if any part of the field is in view. A field 24 high at y = -10 still shows 14
        // pixels and is kept; at y = -30 it is scrolled out, and the choice falls to the pointer.
        if (y + focused->height() > 0 && y < viewport->height()) {
            m_anchor = focused;
            m_anchorY = y;
            return;
        }
    }
    const QPoint pointer = viewport->mapFromGlobal(QCursor::pos());
    if (!viewport->rect().contains(pointer))
        return;
    // childAt gives null over the bare background between the blocks, and then nothing is
    // anchored.
    m_anchor = m_content->childAt(m_content->mapFrom(viewport, pointer));
    if (m_anchor)
        m_anchorY = m_anchor->mapTo(viewport, QPoint()).y();
}

// Second half of noteAnchor: scrolls by as much as the noted widget has moved.
void SyntheticDataView::keepAnchor()
{
    // Taken and cleared in one step, before the early return, so that the next change notes a
    // fresh anchor whatever happens here. The QPointer is null if the widget was deleted
    // meanwhile, and a widget whose row the change has hidden has no position worth keeping.
    const QPointer<QWidget> anchor = std::exchange(m_anchor, nullptr);
    if (!anchor || !anchor->isVisibleTo(m_content))
        return;
    // The scroll area sizes the content and its range now, not when its posted request comes.
    QEvent request(QEvent::LayoutRequest);
    // sendEvent delivers the request before it returns. The scroll bar's range has to be the new
    // one by the next lines, as setValue clamps to the range it has.
    QCoreApplication::sendEvent(m_scroll, &request);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // If a row of 60 pixels appears above an anchor noted at y = 200, the anchor is now at 260,
    // and a bar at 100 moves to 100 + 260 - 200 = 160. Near either end of the range the value is
    // clamped, and the anchor moves by the remainder.
    bar->setValue(bar->value() + anchor->mapTo(m_scroll->viewport(), QPoint()).y() - m_anchorY);
}

// Called for changes of the settings and of the run view alike; it reads both afresh, so it does
// not matter which came first.
void SyntheticDataView::syncAction()
{
    const RunView &job = m_parts.jobs.view(JobKind::synthetic);
    const SyntheticForm::ActionFace face = SyntheticForm::actionFace(m_parts.settings.synthetic(),
                                                                     job.isRunning(),
                                                                     job.isStarting());
    // A start still waiting and a running job share the red look, because a press stops either of
    // them.
    const bool cancel = face == SyntheticForm::ActionFace::cancel
                        || face == SyntheticForm::ActionFace::starting;
    m_action->setText(SyntheticForm::actionTitle(face));
    m_action->setToolTip(face == SyntheticForm::ActionFace::starting
                                 ? tr("Waiting for the keyring: press to call the start off")
                                 : QString());
    // The icon has the same colour as the button text, #1a100a in the style sheet below; change
    // the two together.
    m_action->setIcon(Symbols::icon(cancel ? u"xmark.circle.fill"_s : u"sparkles"_s,
                                    QColor(0x1a, 0x10, 0x0a)));
    const QColor tint = cancel ? Theme::color(Theme::Color::red)
                               : Theme::color(Theme::Color::accent);
    // A single arg fills both places marked %1, so background and border have the same tint.
    m_action->setStyleSheet(u"QPushButton { background: %1; border-color: %1; color: #1a100a;"
                            u" font-weight: 600; }"_s.arg(tint.name()));
}

void SyntheticDataView::pressAction()
{
    // Read now, as the button's face is: the press acts on what it showed. A start that waits
    // for the keyring is called off as a running job is stopped, unless the press is the second
    // click of the double click that started it.
    const RunView &job = m_parts.jobs.view(JobKind::synthetic);
    // The timer is invalid until this button has started a job, so a start made elsewhere can be
    // called off at once. With an interval of 400 ms, a second press 150 ms after the first is
    // ignored while the job is starting, and one after 900 ms stops it.
    if (job.isStarting() && m_startPress.isValid()
        && m_startPress.elapsed() < QApplication::doubleClickInterval())
        return;
    if (job.isRunning() || job.isStarting()) {
        m_parts.jobs.stop(JobKind::synthetic);
    } else {
        // Restarted only by a press that starts a job, and before the start is requested, so that
        // the elapsed time counts from that press.
        m_startPress.start();
        m_parts.jobs.startSynthetic();
    }
}

} // namespace tessarine
