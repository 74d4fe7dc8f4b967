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
    setAccessibleName(tr("Run console output"));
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
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // Lines put in above the view move it while the range is not yet updated.
        if (!m_editing)
            m_atEnd = value >= bar->maximum();
    });
    insertLines(0, 0, runner->lines().size());
    m_head = m_shown;
    bar->setValue(bar->maximum());
}

void RunConsole::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    // Coming back to the console shows where the job is now, not where the reader left off.
    m_atEnd = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RunConsole::sync(QDeadlineTimer deadline)
{
    if (!m_runner || !isBehind())
        return;
    QScrollBar *bar = verticalScrollBar();
    const bool atBottom = m_atEnd || bar->value() == bar->maximum();
    const int position = bar->value();
    if (m_gap == 0)
        m_shownBefore = m_shown;
    m_editing = true;

    // Lines that came and went between two syncs were never shown: only what is shown can be
    // cut. The log's oldest lines are the head's, then the gap's, then the tail's. Cutting blocks
    // from the top costs far more per line than appending them, so once a quarter of the console
    // has turned over it is cheaper to set it anew from the log.
    if (m_cleared) {
        reset();
    } else if (m_pendingDropped > 0) {
        qsizetype dropped = m_pendingDropped;
        const qsizetype fromHead = std::min(dropped, m_head);
        dropped -= fromHead;
        const qsizetype fromGap = std::min(dropped, m_gap);
        dropped -= fromGap;
        const qsizetype cut = fromHead + std::min(dropped, m_shown - m_head);
        if (cut * 4 >= m_shown) {
            reset();
        } else {
            dropFront(cut);
            m_head -= fromHead;
            m_gap -= fromGap;
        }
    }

    // The newest lines: all of them, or a view's worth below a gap.
    const QStringList &lines = m_runner->lines();
    const qsizetype known = m_shown + m_gap;
    Q_ASSERT(known <= lines.size());
    const qsizetype tail = tailLines();
    if (lines.size() - known > tail) {
        if (m_gap > 0) // one gap at a time: the lines shown below it are as good as gone
            reset();
        m_head = m_shown;
        m_gap = lines.size() - m_shown - tail;
        insertLines(m_shown, lines.size() - tail, lines.size());
    } else {
        insertLines(m_shown, known, lines.size());
    }

    // The gap, newest lines first, in batches until the deadline; at least one.
    for (bool first = true; m_gap > 0 && (first || !deadline.hasExpired()); first = false) {
        const qsizetype count = std::min<qsizetype>(m_gap, 64);
        const qsizetype end = m_head + m_gap;
        insertLines(m_head, end - count, end);
        m_gap -= count;
    }
    if (m_gap == 0)
        m_head = m_shown;
    m_editing = false;
    m_cleared = false;
    m_pendingAppended = 0;
    m_pendingDropped = 0;

    // Rows keep their places as identities: a full log that gains and loses the same number of
    // lines stays where it was, and any other change of the count shows the last line.
    if (m_gap == 0 && m_shown != m_shownBefore && m_shown >= 2)
        bar->setValue(bar->maximum());
    else
        bar->setValue(atBottom ? bar->maximum() : position);
    m_atEnd = bar->value() >= bar->maximum();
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
    // sync() starts over instead once a quarter of the lines shown turns over.
    Q_ASSERT(count < m_shown);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(count));
    cursor.removeSelectedText();
    cursor.endEditBlock();
    m_shown -= count;
}

void RunConsole::reset()
{
    clear();
    m_shown = 0;
    m_head = 0;
    m_gap = 0;
}

qsizetype RunConsole::tailLines() const
{
    const int rows = viewport()->height() / std::max(1, fontMetrics().lineSpacing());
    return std::max<qsizetype>(64, 2 * qsizetype(rows));
}

void RunConsole::insertLines(qsizetype block, qsizetype from, qsizetype to)
{
    if (from >= to)
        return;
    const QStringList &lines = m_runner->lines();
    const QColor primary = Theme::color(Theme::Color::primary);
    const QColor secondary = Theme::color(Theme::Color::secondary);
    const bool atEnd = block >= m_shown;
    QTextCursor cursor(document());
    if (atEnd)
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(document()->findBlockByNumber(int(block)).position());
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (qsizetype i = from; i < to; ++i) {
        const QString &line = lines.at(i);
        // The empty document has a block for the first line.
        if (atEnd && (m_shown > 0 || i > from))
            cursor.insertBlock();
        const QColor base = RunConsoleState::isMarkerLine(line) ? secondary : primary;
        for (const ANSIRenderer::Run &run : ANSIRenderer::attributed(line)) {
            format.setForeground(run.style.color ? monitoringColor(*run.style.color) : base);
            format.setFontWeight(run.style.isBold ? QFont::Bold : QFont::Normal);
            cursor.insertText(oneBlock(run.text), format);
        }
        if (!atEnd)
            cursor.insertBlock();
    }
    cursor.endEditBlock();
    m_shown += to - from;
}

} // namespace tessarine
