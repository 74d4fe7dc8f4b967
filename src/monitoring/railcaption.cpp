#include "monitoring/railcaption.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace tessarine {

namespace {

// `text` broken at word boundaries into lines of at most `length`, at most `maximum` of them; the
// last one takes what is left and is elided where it is longer.
QStringList brokenLines(const QString &text, const QFont &font, int length, int maximum)
{
    QStringList lines;
    if (text.isEmpty() || length <= 0)
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(length);
        if (lines.size() == maximum - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(),
                                                   Qt::ElideRight, length);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

RailCaption::RailCaption(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
}

QStringList RailCaption::shownLines() const
{
    return brokenLines(m_text, font(), height(), maximumLines);
}

bool RailCaption::isElided() const
{
    const QStringList lines = shownLines();
    return lines.isEmpty() ? !m_text.isEmpty() : lines.constLast().endsWith(QChar(0x2026));
}

QSize RailCaption::sizeHint() const
{
    // As long as the text on one line; a shorter rail breaks it into more.
    const QFontMetrics metrics(font());
    return QSize(maximumLines * metrics.height() + 2, metrics.horizontalAdvance(m_text) + 2);
}

QSize RailCaption::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(maximumLines * metrics.height() + 2, metrics.height() * 3);
}

QString RailCaption::accessibleText(QAccessible::Text text) const
{
    return text == QAccessible::Name ? m_text : QString();
}

void RailCaption::paintEvent(QPaintEvent *)
{
    const QStringList lines = shownLines();
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.translate(width(), 0);
    painter.rotate(90);
    // Turned, the widget's height is the lines' length; the lines stand in the middle of its
    // width, the first on the right.
    const int lineHeight = QFontMetrics(font()).height();
    const int top = (width() - int(lines.size()) * lineHeight) / 2;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect line(0, top + int(i) * lineHeight, height(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.at(i));
    }
}

} // namespace tessarine
