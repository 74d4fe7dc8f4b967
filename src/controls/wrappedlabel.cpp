/*
 * Breaks a text into lines with QTextLayout, measures them and draws them inside the widget's
 * contents rectangle. Line breaking happens in layout(); measure() keeps its line count and height
 * per text width for the size queries, while painting runs layout() again to get the lines
 * themselves. A setter stores its value first and drops the cached sizes next, so that the parent
 * layout's following size query finds the new value and an empty cache.
 */
#include "controls/wrappedlabel.h"

#include "controls/theme.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace tessarine {

struct WrappedLabel::Layout
{
    // QTextLayout can be neither copied nor moved, so each one is held by pointer, which lets a
    // Layout be returned by value.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    // Lines to draw, paragraph by paragraph; the last one may be replaced by an elided text.
    int lines = 0;
    int height = 0;
    QString elidedLast;
    double elidedY = 0;
};

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    forgetMeasures();
    updateGeometry();
    update();
    Accessibility::textChanged(this);
}

QString WrappedLabel::accessibleText(QAccessible::Text text) const
{
    if (text != QAccessible::Name)
        return {};
    if (!m_inlineCode)
        return m_text;
    QString read = m_text;
    return read.remove(u'`');
}

void WrappedLabel::setMaximumLines(int lines)
{
    // A negative limit becomes 0, which layout() takes as no limit.
    m_maximumLines = std::max(0, lines);
    forgetMeasures();
    updateGeometry();
    update();
}

void WrappedLabel::setInlineCode(bool on)
{
    m_inlineCode = on;
    forgetMeasures();
    updateGeometry();
    update();
}

void WrappedLabel::setAlignment(Qt::Alignment alignment)
{
    // Alignment shifts lines sideways within the same width, so the height stands and no new
    // geometry is asked for.
    m_alignment = alignment;
    forgetMeasures();
    update();
}

// Splits out the backtick spans: the text without them and the ranges to show in code style.
static QString withoutBackticks(const QString &text, QList<QTextLayout::FormatRange> *ranges,
                                const QFont &codeFont)
{
    QString shown;
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backtick opens a span only if another one follows in the same paragraph; a lone one is
        // kept as text. Ranges count in the text without backticks: "run `ls` now" becomes "run ls
        // now" with a range at 4 of length 2.
        if (text.at(i) == u'`' && text.indexOf(u'`', i + 1) >= 0 && open < 0) {
            open = shown.size();
        } else if (text.at(i) == u'`' && open >= 0) {
            QTextLayout::FormatRange range;
            range.start = int(open);
            range.length = int(shown.size() - open);
            range.format.setFont(codeFont);
            ranges->append(range);
            open = -1;
        } else {
            shown.append(text.at(i));
        }
    }
    return shown;
}

WrappedLabel::Layout WrappedLabel::layout(int width) const
{
    Layout result;
    // Margins can leave a width of zero or less; the lines still get one pixel to break against.
    const double lineWidth = std::max(1, width);
    QFont codeFont;
    if (m_inlineCode) {
        codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // A font sized in points reports a pixel size of -1, and the code font then takes 12.
        codeFont.setPixelSize(std::max(1, font().pixelSize() > 0 ? font().pixelSize() : 12));
    }
    QStringList shownParagraphs;
    // Runs on across the paragraphs, so each line's position is already its place in the whole
    // label. An empty paragraph still yields one line, which keeps blank lines in the text
    // visible.
    double y = 0;
    for (const QString &paragraph : m_text.split(u'\n')) {
        QList<QTextLayout::FormatRange> ranges;
        const QString shown = m_inlineCode ? withoutBackticks(paragraph, &ranges, codeFont)
                                           : paragraph;
        shownParagraphs.append(shown);
        auto text = std::make_unique<QTextLayout>(shown, font());
        QTextOption option(m_alignment);
        // A word wider than the line is broken inside, so that even a very narrow label shows all
        // its text.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        text->setTextOption(option);
        text->setFormats(ranges);
        text->beginLayout();
        for (QTextLine line = text->createLine(); line.isValid(); line = text->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        text->endLayout();
        result.paragraphs.push_back(std::move(text));
    }

    int total = 0;
    for (const auto &paragraph : result.paragraphs)
        total += paragraph->lineCount();
    if (m_maximumLines == 0 || total <= m_maximumLines) {
        result.lines = total;
        result.height = int(std::ceil(y));
        return result;
    }

    // Too many lines: the last one kept carries the rest of the text, cut with an ellipsis.
    result.lines = m_maximumLines;
    int counted = 0;
    for (std::size_t p = 0; p < result.paragraphs.size(); ++p) {
        const QTextLayout &paragraph = *result.paragraphs[p];
        if (counted + paragraph.lineCount() < m_maximumLines) {
            counted += paragraph.lineCount();
            continue;
        }
        const QTextLine last = paragraph.lineAt(m_maximumLines - counted - 1);
        QStringList rest{shownParagraphs.at(qsizetype(p)).mid(last.textStart())};
        // Later paragraphs join in after a space, so a cut is made even where the limit falls on a
        // paragraph's end. If the joined text fits the width, elidedText() returns it whole, with
        // no ellipsis.
        rest += shownParagraphs.mid(qsizetype(p) + 1);
        result.elidedLast = QFontMetricsF(font()).elidedText(rest.join(u' '), Qt::ElideRight,
                                                             lineWidth);
        result.elidedY = last.y();
        result.height = int(std::ceil(last.y() + last.height()));
        break;
    }
    return result;
}

WrappedLabel::Measure WrappedLabel::measure(int width) const
{
    if (const auto found = m_measures.constFind(width); found != m_measures.cend())
        return *found;
    const Layout laid = layout(width);
    // Widths come and go while a window is resized: keep a handful.
    if (m_measures.size() >= 16)
        m_measures.clear();
    return *m_measures.insert(width, Measure{laid.lines, laid.height});
}

void WrappedLabel::forgetMeasures()
{
    m_measures.clear();
    m_naturalWidth.reset();
}

int WrappedLabel::shownLineCount() const
{
    return measure(contentsRect().width()).lines;
}

int WrappedLabel::heightForWidth(int width) const
{
    // The cache is keyed by the width left for text, so the margins come off before the lookup and
    // their height goes on after it.
    const QMargins m = contentsMargins();
    return measure(width - m.left() - m.right()).height + m.top() + m.bottom();
}

QSize WrappedLabel::sizeHint() const
{
    // One pixel more than the text's advance, up to 420: a text 200 wide asks for 201, one 900
    // wide asks for 420 and wraps.
    if (!m_naturalWidth)
        m_naturalWidth = std::min(QFontMetrics(font()).horizontalAdvance(m_text) + 1, 420);
    return QSize(*m_naturalWidth, heightForWidth(*m_naturalWidth));
}

QSize WrappedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(std::min(sizeHint().width(), 40), metrics.height());
}

void WrappedLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const Layout laid = layout(area.width());
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.setFont(font());
    int drawn = 0;
    for (const auto &paragraph : laid.paragraphs) {
        // The count of drawn lines runs across paragraphs, so drawing ends at the limit even
        // inside a paragraph.
        for (int i = 0; i < paragraph->lineCount() && drawn < laid.lines; ++i) {
            const QTextLine line = paragraph->lineAt(i);
            const bool isLast = drawn == laid.lines - 1;
            if (isLast && !laid.elidedLast.isEmpty()) {
                painter.drawText(QRectF(area.left(), area.top() + laid.elidedY, area.width(),
                                        line.height()),
                                 int(m_alignment) | Qt::TextSingleLine, laid.elidedLast);
            } else {
                line.draw(&painter, area.topLeft());
            }
            ++drawn;
        }
    }
}

void WrappedLabel::changeEvent(QEvent *event)
{
    // Cached heights and the natural width come from the font's metrics, so they must be gone
    // before the parent layout asks again.
    if (event->type() == QEvent::FontChange) {
        forgetMeasures();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tessarine
