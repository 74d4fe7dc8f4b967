#pragma once

#include <QPlainTextEdit>
#include <QPointer>

namespace tessarine {

class RunView;

// The lines of a runner's log, styled by their terminal codes and selectable for copying. It
// follows the runner's stream signals and catches up in one go when sync() is called: lines the
// runner dropped from the front are cut from the top of the document, new lines appended below,
// and the document is rebuilt only when the log was emptied. objectName: "console.log".
class RunConsole : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit RunConsole(RunView *runner, QWidget *parent = nullptr);

    // Brings the document up to the runner's log. When the number of lines changed to 2 or more,
    // the last line is scrolled into view; otherwise the view keeps its place.
    void sync();
    // Whether the runner has lines the document does not show yet.
    bool isBehind() const { return m_cleared || m_pendingAppended > 0 || m_pendingDropped > 0; }
    qsizetype shownLineCount() const { return m_shown; }
    // The text of a shown line, without its styling.
    QString lineText(qsizetype index) const;

signals:
    // The runner's log changed; sync() catches up.
    void behind();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void appendLines(qsizetype from);
    void dropFront(qsizetype count);

    QPointer<RunView> m_runner;
    qsizetype m_shown = 0;
    qsizetype m_pendingAppended = 0;
    qsizetype m_pendingDropped = 0;
    bool m_cleared = false;
    // Whether the view shows the end of the log: so it stays when its range changes (a first
    // layout, a resize, lines wrapping anew), and so it starts when shown.
    bool m_atEnd = true;
};

} // namespace tessarine
