#pragma once

#include "store/jobkind.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace tessarine {

class FittedLabel;
class Jobs;
class OnScreenWatch;
class RunView;
class RailCaption;
class RunConsole;
class StatusDot;
class WrappedLabel;

// The live console of one kind of job: whether it runs, its command, the figures of its newest
// metrics sample and every line of its log, coloured by the lines' terminal codes. It folds to a
// narrow rail. The screen that embeds it decides the shape with setCollapsed() and hears the
// user's wish through collapseRequested(); a screen that ignores the signal keeps the panel as
// it is. Stream updates are taken in batches on a short timer, never one repaint per line.
//
// objectNames: "console.title", "console.command", "console.hide", "console.clear",
// "console.dot", "console.rail", "console.show", "console.railLabel", "console.railHint" (why
// the rail cannot open, while it cannot), "console.log", and
// "statusPill" with "statusPill.<title>" for the pill's values ("statusPill.Loss"); the pill shows
// as RunConsoleState::showsFigures says.
class LiveRunPanel : public QWidget
{
    Q_OBJECT

public:
    LiveRunPanel(Jobs *jobs, JobKind kind, QWidget *parent = nullptr);
    // A training runner's console.
    explicit LiveRunPanel(RunView *runner, QWidget *parent = nullptr);
    LiveRunPanel(RunView *runner, JobKind kind, QWidget *parent = nullptr);
    ~LiveRunPanel() override;

    // How long stream updates are gathered before the console and pill catch up.
    static constexpr int refreshIntervalMs = 50;
    // While output keeps coming, catch-ups are at least this far apart: each one scrolls and
    // repaints the whole log, and a log that moves four times a second reads as well as one
    // that moves twenty times, for a fifth of the processor a trainer may need.
    static constexpr int streamIntervalMs = 250;
    // How long one catch-up on the timer may spend filling in the console's older lines; the
    // newest are always shown at once, and the rest follow on the next ticks.
    static constexpr int catchUpBudgetMs = 6;

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Whether the screen has room for the full console; without it, the rail's show button is
    // disabled and the rail says that the window must be wider.
    void setRoomToExpand(bool room);

    // The console while the full shape is shown; none on the rail.
    RunConsole *console() const { return m_console; }
    // Catches up with the runner wholly, now instead of over the next ticks.
    void refreshNow();

signals:
    // The user pressed Hide (true) or the rail's show button (false).
    void collapseRequested(bool collapsed);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitMargins();
    QWidget *buildRail();
    QWidget *buildExpanded();
    QWidget *buildStatusPill();
    // Six tiles in a row where each holds its value, else two or three rows.
    void fitPill();
    void rebuild();
    void scheduleRefresh();
    void catchUp(QDeadlineTimer deadline);
    void updateRunState();
    void updateCommand();
    void updateClearButton();
    void updatePill();

    QPointer<RunView> m_runner;
    JobKind m_kind;
    bool m_collapsed = false;
    bool m_roomToExpand = true;
    QToolButton *m_show = nullptr;
    bool m_pillDirty = true;
    QVBoxLayout *m_layout;
    QTimer *m_refresh;
    // Since the last catch-up; invalid before the first.
    QElapsedTimer m_sinceCatchUp;
    std::unique_ptr<OnScreenWatch> m_screen;
    QWidget *m_shape = nullptr;
    // Parts of the shape on show; null when the other shape is shown.
    RunConsole *m_console = nullptr;
    QLabel *m_title = nullptr;
    WrappedLabel *m_command = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_railLabel = nullptr;
    RailCaption *m_railHint = nullptr;
    StatusDot *m_dot = nullptr;
    QWidget *m_pill = nullptr;
    QList<FittedLabel *> m_pillValues;
    QList<QWidget *> m_pillTiles;
    QGridLayout *m_pillGrid = nullptr;
    int m_pillColumns = 0;
};

} // namespace tessarine
