#pragma once

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPointer>

namespace tessarine {

class RunView;

// The lines of a runner's log, styled by their terminal codes and selectable for copying. It
// follows the runner's stream signals and catches up when sync() is called: lines the runner
// dropped from the front are cut from the top of the document, new lines appended below, and the
// document is rebuilt only when the log was emptied or most of it turned over.
//
// A catch-up may be given a deadline. A trainer that prints in bulk turns the whole log over
// between two catch-ups, and setting a full log's worth of styled lines costs tens of
// milliseconds, so the newest lines (a view's worth) go in first, below a gap that stands for
// the lines between them and the lines shown before; the gap is filled, newest first, until the
// deadline, and the next catch-ups go on with it. objectName: "console.log".
class RunConsole : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit RunConsole(RunView *runner, QWidget *parent = nullptr);

    // Brings the document up to the runner's log: its newest lines always, the lines above them
    // as far as the deadline allows (at least a few). Once the document shows the whole log and
    // the number of lines changed to 2 or more, the last line is scrolled into view; otherwise
    // the view keeps its place.
    void sync(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // Whether the runner has lines the document does not show yet.
    bool isBehind() const
    {
        return m_cleared || m_pendingAppended > 0 || m_pendingDropped > 0 || m_gap > 0;
    }
    qsizetype shownLineCount() const { return m_shown; }
    // The text of a shown line, without its styling.
    QString lineText(qsizetype index) const;

signals:
    // The runner's log changed; sync() catches up.
    void behind();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Inserts the runner's lines [from, to) before block `block` (at the end when it is
    // m_shown), each a block of its own.
    void insertLines(qsizetype block, qsizetype from, qsizetype to);
    void dropFront(qsizetype count);
    void reset();
    // How many of the newest lines go in first after a large change: a view's worth.
    qsizetype tailLines() const;

    QPointer<RunView> m_runner;
    qsizetype m_shown = 0; // blocks in the document
    // The document shows the log's first m_head lines, then (as m_shown - m_head blocks) the
    // lines after the next m_gap; with no gap, m_head is m_shown.
    qsizetype m_head = 0;
    qsizetype m_gap = 0;
    // The number of lines shown when the catch-up under way began.
    qsizetype m_shownBefore = 0;
    qsizetype m_pendingAppended = 0;
    qsizetype m_pendingDropped = 0;
    bool m_cleared = false;
    // Whether the view shows the end of the log: so it stays when its range changes (a first
    // layout, a resize, lines wrapping anew), and so it starts when shown.
    bool m_atEnd = true;
    bool m_editing = false; // sync() is changing the document
};

} // namespace tessarine
