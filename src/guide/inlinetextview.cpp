#include "guide/inlinetextview.h"

#include "controls/theme.h"
#include "guide/state/inlinemarkdown.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>

#include <cmath>

namespace tessarine {

InlineTextView::InlineTextView(const QString &markup, QWidget *parent)
    : QWidget(parent)
    , m_markup(markup)
    , m_font(Theme::font(Theme::TextStyle::body))
    , m_document(std::make_unique<QTextDocument>())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    rebuild();
}

InlineTextView::~InlineTextView() = default;

void InlineTextView::setMarkup(const QString &markup)
{
    if (markup == m_markup)
        return;
    m_markup = markup;
    rebuild();
    Accessibility::textChanged(this);
}

QString InlineTextView::accessibleText(QAccessible::Text text) const
{
    return text == QAccessible::Name ? shownText() : QString();
}

QString InlineTextView::shownText() const
{
    return m_document->toPlainText();
}

QString InlineTextView::copiedText() const
{
    // The document holds the shown text as it is, a line break as a block's end: its positions
    // are those of the parsed text.
    if (!m_selection.hasSelection())
        return {};
    return InlineMarkdown::linearText(m_parsed, m_selection.selectionStart(),
                                      m_selection.selectionEnd());
}

void InlineTextView::setTextFont(const QFont &font)
{
    m_font = font;
    rebuild();
}

void InlineTextView::setItalic(bool italic)
{
    m_italic = italic;
    rebuild();
}

void InlineTextView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    if (!selectable) {
        m_selection = QTextCursor();
        update();
    }
}

namespace {

// Script sizes as fractions of the text size, by depth, and where scripts sit, as fractions of the
// size of the text they are attached to: near the usual proportions of typeset mathematics.
constexpr double ScriptScale = 0.7;
constexpr double ScriptScriptScale = 0.55;
constexpr int SmallestScript = 7;
constexpr double SuperscriptRaise = 0.36;
constexpr double SubscriptDrop = 0.18;

QFont scaled(QFont font, double scale)
{
    const int size = font.pixelSize() > 0 ? font.pixelSize() : 13;
    font.setPixelSize(std::max(SmallestScript, int(std::lround(size * scale))));
    return font;
}

} // namespace

// The document is built with a cursor, run by run, because Qt's own Markdown reader would join
// the lines and turn "1." and "•" lines into lists. Scripts get a smaller font and a baseline
// offset; Qt counts that offset in hundredths of the run's own font height, and it leaves the
// line's height alone, so the frame gets room above and below for scripts that stick out.
void InlineTextView::rebuild()
{
    m_parsed = InlineMarkdown::parse(m_markup);
    const InlineMarkdown::Text &parsed = m_parsed;
    m_document->clear();
    m_document->setDefaultFont(m_font);
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);

    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPixelSize(m_font.pixelSize() > 0 ? std::max(1, m_font.pixelSize() - 1) : 12);

    const QFontMetricsF base(m_font);
    double above = 0;
    double below = 0;
    QTextCursor cursor(m_document.get());
    for (const auto &run : parsed.runs) {
        QTextCharFormat format;
        QFont font = (run.style & InlineMarkdown::code) ? code : m_font;
        if (run.style & InlineMarkdown::code)
            format.setBackground(Theme::color(Theme::Color::primary, 0.08));
        font.setItalic(m_italic || (run.style & InlineMarkdown::emphasis));
        if (run.style & InlineMarkdown::strong)
            font.setWeight(QFont::Bold);
        if (!run.scripts.isEmpty()) {
            double parentSize = font.pixelSize();
            double offset = 0;
            for (qsizetype depth = 0; depth < run.scripts.size(); ++depth) {
                offset += run.scripts.at(depth) == '^' ? SuperscriptRaise * parentSize
                                                       : -SubscriptDrop * parentSize;
                font = scaled(font, depth == 0 ? ScriptScale : ScriptScriptScale / ScriptScale);
                parentSize = font.pixelSize();
            }
            const QFontMetricsF metrics(font);
            format.setBaselineOffset(100 * offset / metrics.height());
            above = std::max(above, offset + metrics.ascent() - base.ascent());
            below = std::max(below, metrics.descent() - offset - base.descent());
        }
        format.setFont(font);
        cursor.insertText(parsed.text.sliced(run.start, run.length), format);
    }
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setTopMargin(std::ceil(above));
    frame.setBottomMargin(std::ceil(below));
    m_document->rootFrame()->setFrameFormat(frame);
    m_selection = QTextCursor();
    m_heights.clear();
    updateGeometry();
    update();
}

void InlineTextView::layOut(int width) const
{
    const double textWidth = std::max(1, width);
    if (m_document->textWidth() != textWidth)
        m_document->setTextWidth(textWidth);
}

int InlineTextView::heightForWidth(int width) const
{
    const auto known = m_heights.constFind(width);
    if (known != m_heights.cend())
        return *known;
    layOut(width);
    const int height = int(std::ceil(m_document->size().height()));
    m_heights.insert(width, height);
    return height;
}

QSize InlineTextView::sizeHint() const
{
    // As wide as the longest line wants, within reason; the layout gives the real width.
    const double ideal = std::min(m_document->idealWidth(), 640.0);
    const int width = std::max(40, int(std::ceil(ideal)));
    return QSize(width, heightForWidth(width));
}

// Layouts ask for the height at the real width through heightForWidth(). A minimum taken at
// whatever width the view had when asked (a narrow one before the first layout) would hold the
// page open at that height long after the text has been laid out wider.
QSize InlineTextView::minimumSizeHint() const
{
    return QSize(40, QFontMetrics(m_font).height());
}

void InlineTextView::paintEvent(QPaintEvent *)
{
    layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    if (m_selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_selection;
        selection.format.setBackground(Theme::color(Theme::Color::accent, 0.45));
        context.selections.append(selection);
    }
    m_document->documentLayout()->draw(&painter, context);
}

void InlineTextView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

int InlineTextView::positionAt(const QPointF &point) const
{
    layOut(width());
    const int position = m_document->documentLayout()->hitTest(point, Qt::FuzzyHit);
    return std::max(0, position);
}

void InlineTextView::mousePressEvent(QMouseEvent *event)
{
    if (!m_selectable || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_selection = QTextCursor(m_document.get());
    m_selection.setPosition(positionAt(event->position()));
    m_selecting = true;
    update();
    event->accept();
}

void InlineTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_selection.setPosition(positionAt(event->position()), QTextCursor::KeepAnchor);
    update();
    event->accept();
}

void InlineTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_selecting) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    if (m_selection.hasSelection() && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(copiedText(), QClipboard::Selection);
    event->accept();
}

void InlineTextView::keyPressEvent(QKeyEvent *event)
{
    if (m_selectable && event->matches(QKeySequence::Copy) && m_selection.hasSelection()) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    if (m_selectable && event->matches(QKeySequence::SelectAll)) {
        m_selection = QTextCursor(m_document.get());
        m_selection.select(QTextCursor::Document);
        update();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tessarine
