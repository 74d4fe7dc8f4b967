#include "controls/fittedlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tessarine {

FittedLabel::FittedLabel(const QString &text, double minimumScale, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_minimumScale(std::clamp(minimumScale, 0.1, 1.0))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FittedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_hints.reset();
    updateGeometry();
    update();
}

void FittedLabel::setMinimumScale(double scale)
{
    m_minimumScale = std::clamp(scale, 0.1, 1.0);
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FittedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void FittedLabel::setKeepsLastPathComponent(bool keeps)
{
    m_keepsLastPathComponent = keeps;
    update();
}

void FittedLabel::setReservedText(const QString &text)
{
    if (text == m_reservedText)
        return;
    m_reservedText = text;
    m_hints.reset();
    updateGeometry();
}

QString FittedLabel::elidedKeepingLastPathComponent(const QFontMetrics &metrics,
                                                    const QString &text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype end = text.size();
    while (end > 1 && text.at(end - 1) == u'/')
        --end;
    const qsizetype slash = text.lastIndexOf(u'/', end - 1);
    if (slash > 0) {
        const QString tail = text.mid(slash);
        const int room = width - metrics.horizontalAdvance(tail);
        // The head keeps its start (a label such as "Last upload:") and is cut at its end.
        if (room > metrics.horizontalAdvance(QStringLiteral("…")))
            return metrics.elidedText(text.left(slash), Qt::ElideRight, room) + tail;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

FittedLabel::Fit FittedLabel::fit(int width) const
{
    Fit result{font(), m_text, false};
    const int full = std::max(1, font().pixelSize() > 0 ? font().pixelSize()
                                                        : QFontMetrics(font()).height());
    const int smallest = std::max(1, int(std::ceil(full * m_minimumScale)));
    for (int size = full; size >= smallest; --size) {
        result.font.setPixelSize(size);
        if (QFontMetrics(result.font).horizontalAdvance(m_text) <= width)
            return result;
    }
    result.font.setPixelSize(smallest);
    const QFontMetrics metrics(result.font);
    result.shown = m_keepsLastPathComponent ? elidedKeepingLastPathComponent(metrics, m_text, width)
                                            : metrics.elidedText(m_text, m_elideMode, width);
    result.elided = true;
    return result;
}

int FittedLabel::shownPixelSize() const
{
    return fit(contentsRect().width()).font.pixelSize();
}

bool FittedLabel::isElided() const
{
    return fit(contentsRect().width()).elided;
}

const FittedLabel::Hints &FittedLabel::hints() const
{
    // Layouts ask for the hints many times over while a window is built; the text is measured
    // once until it or the font changes.
    if (!m_hints) {
        const QFontMetrics metrics(font());
        const QSize full(std::max(metrics.horizontalAdvance(m_text),
                                  metrics.horizontalAdvance(m_reservedText))
                                 + 1,
                         metrics.height());
        m_hints = Hints{full, QSize(std::min(full.width(),
                                             metrics.horizontalAdvance(QStringLiteral("…")) + 1),
                                    metrics.height())};
    }
    return *m_hints;
}

QSize FittedLabel::sizeHint() const
{
    return hints().full;
}

QSize FittedLabel::minimumSizeHint() const
{
    return hints().minimum;
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const Fit chosen = fit(area.width());
    QPainter painter(this);
    painter.setFont(chosen.font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    painter.drawText(area, int(m_alignment) | Qt::TextSingleLine, chosen.shown);
}

void FittedLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_hints.reset();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tessarine
