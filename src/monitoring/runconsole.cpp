#include "monitoring/runconsole.h"

#include "controls/theme.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/state/ansirenderer.h"
#include "monitoring/state/runconsolestate.h"
#include "store/runview.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A line is one block: a line or paragraph separator inside it would split it in two and put
// the document out of step with the log.
QString oneBlock(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString result = text;
    result.replace(u'\n', u' ').replace(QChar::ParagraphSeparator, u' ');
    return result;
}

} // namespace

RunConsole::RunConsole(RunView *runner, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_runner(runner)
{
    setObjectName(u"console.log"_s);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    setStyleSheet(u"QPlainTextEdit { background: transparent; border: none; padding: 0; }"_s);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(12);

    if (!runner)
        return;
    connect(runner, &RunView::linesAppended, this, [this](qsizetype count) {
        m_pendingAppended += count;
        emit behind();
    });
    connect(runner, &RunView::linesDropped, this, [this](qsizetype count) {
        m_pendingDropped += count;
        emit behind();
    });
    connect(runner, &RunView::linesCleared, this, [this] {
        m_cleared = true;
        m_pendingAppended = 0;
        m_pendingDropped = 0;
        emit behind();
    });
    // A new console starts at the end of the log. Its scroll range is known only once it is laid
    // out at its size, so the end is kept whenever the range changes while the view is there.
    QScrollBar *bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        if (m_atEnd)
            bar->setValue(bar->maximum());
    });
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { m_atEnd = value >= bar->maximum(); });
    appendLines(0);
    m_shown = runner->lines().size();
    bar->setValue(bar->maximum());
}

void RunConsole::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    // Coming back to the console shows where the job is now, not where the reader left off.
    m_atEnd = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RunConsole::sync()
{
    if (!m_runner || !isBehind())
        return;
    const qsizetype before = m_shown;
    QScrollBar *bar = verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    const int position = bar->value();

    // Lines that came and went between two syncs were never shown: only what is shown can be
    // cut. Cutting blocks from the top costs far more per line than appending them, so once a
    // quarter of the console has turned over it is cheaper to set it anew from the log.
    const qsizetype dropped = std::min(m_pendingDropped, m_shown);
    if (m_cleared || dropped * 4 >= m_shown) {
        clear();
        m_shown = 0;
    } else {
        dropFront(dropped);
    }
    const QStringList &lines = m_runner->lines();
    Q_ASSERT(m_shown <= lines.size());
    appendLines(m_shown);
    m_shown = lines.size();
    m_cleared = false;
    m_pendingAppended = 0;
    m_pendingDropped = 0;

    // Rows keep their places as identities: a full log that gains and loses the same number of
    // lines stays where it was, and any other change of the count shows the last line.
    if (m_shown != before && m_shown >= 2)
        bar->setValue(bar->maximum());
    else
        bar->setValue(atBottom ? bar->maximum() : position);
}

QString RunConsole::lineText(qsizetype index) const
{
    if (index < 0 || index >= m_shown)
        return {};
    return document()->findBlockByNumber(int(index)).text();
}

void RunConsole::dropFront(qsizetype count)
{
    if (count <= 0)
        return;
    if (count >= m_shown) {
        clear();
        m_shown = 0;
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(count));
    cursor.removeSelectedText();
    cursor.endEditBlock();
    m_shown -= count;
}

void RunConsole::appendLines(qsizetype from)
{
    const QStringList &lines = m_runner->lines();
    if (from >= lines.size())
        return;
    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor secondary = Theme::color(Theme::Color::secondary);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (i > 0)
            cursor.insertBlock();
        const QColor base = RunConsoleState::isMarkerLine(line) ? secondary : primary;
        for (const ANSIRenderer::Run &run : ANSIRenderer::attributed(line)) {
            format.setForeground(run.style.color ? monitoringColor(*run.style.color) : base);
            format.setFontWeight(run.style.isBold ? QFont::Bold : QFont::Normal);
            cursor.insertText(oneBlock(run.text), format);
        }
    }
    cursor.endEditBlock();
}

} // namespace tessarine
