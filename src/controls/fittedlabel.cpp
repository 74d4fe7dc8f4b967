/*
 * Draws one line of text at the largest pixel size that fits, and cuts it only when the smallest
 * size allowed is still too wide. fit() works this out afresh for each paint and each question
 * about the result, so no choice is stored. What layouts ask for is kept apart in m_hints,
 * measured in the full-size font on demand. A change of text, reserved text or font has to empty
 * m_hints; scale, alignment and elision need only a repaint.
 */
#include "controls/fittedlabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

FittedLabel::FittedLabel(const QString &text, double minimumScale, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_minimumScale(std::clamp(minimumScale, 0.1, 1.0))
{
    // The fixed height is that of sizeHint(), measured in the full-size font; across, a layout may
    // squeeze the label down to minimumSizeHint().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FittedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Copied before the reset below empties it; without earlier hints to compare, the layout is
    // asked again.
    const std::optional<Hints> before = m_hints;
    m_text = text;
    m_hints.reset();
    // A figure that changes often at the same size repaints itself alone: only hints the layout
    // around reads (with the Ignored policy of a tile's figure, not the width) ask it again.
    const Hints &after = hints();
    const bool widthRead = sizePolicy().horizontalPolicy() != QSizePolicy::Ignored;
    if (!before || before->full.height() != after.full.height()
        || before->minimum.height() != after.minimum.height()
        || (widthRead
            && (before->full.width() != after.full.width()
                || before->minimum.width() != after.minimum.width())))
        updateGeometry();
    update();
    Accessibility::textChanged(this);
}

QAccessible::Role FittedLabel::accessibleRole() const
{
    return m_heading ? QAccessible::Heading : QAccessible::StaticText;
}

QString FittedLabel::accessibleText(QAccessible::Text text) const
{
    return text == QAccessible::Name ? m_text : QString();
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

namespace {

// A text that ends in a path: the label before the path ("Last upload: "), the path up to its
// last folder, and "/" with the last folder.
struct PathParts
{
    QString label;
    QString path;
    QString tail;
};

// Splits `text` at its last slash that is not a trailing one: "Last upload: /tmp/a/b/" gives "Last
// upload: ", "/tmp/a" and "/b/". There is no result without such a slash, or when it is the first
// character, as in "/tmp".
std::optional<PathParts> pathParts(const QString &text)
{
    qsizetype end = text.size();
    while (end > 1 && text.at(end - 1) == u'/')
        --end;
    const qsizetype slash = text.lastIndexOf(u'/', end - 1);
    if (slash <= 0)
        return std::nullopt;
    const QString head = text.left(slash);
    // The path starts after the last space before the first slash, so spaces in later folders stay
    // in it. With no slash left in the head, as for "in docs/a", indexOf gives -1 and the search
    // for the space runs back from the end.
    const qsizetype pathStart = head.lastIndexOf(u' ', head.indexOf(u'/')) + 1;
    return PathParts{head.left(pathStart), head.mid(pathStart), text.mid(slash)};
}

} // namespace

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
    if (const std::optional<PathParts> parts = pathParts(text)) {
        const int room = width - metrics.horizontalAdvance(parts->tail);
        const int ellipsis = metrics.horizontalAdvance(QStringLiteral("…"));
        // A label before the path stays whole while it fits; the path is cut at its end, before
        // the last folder.
        const int pathRoom = room - metrics.horizontalAdvance(parts->label);
        if (!parts->label.isEmpty() && pathRoom > ellipsis)
            return parts->label + metrics.elidedText(parts->path, Qt::ElideRight, pathRoom)
                   + parts->tail;
        // With a width of 200, a label of 80, a last folder of 60 and an ellipsis of 10, the path
        // above gets 60. At a width of 140 nothing is left for it, so label and path are cut here
        // as one, to 80.
        if (room > ellipsis)
            return metrics.elidedText(parts->label + parts->path, Qt::ElideRight, room)
                   + parts->tail;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

int FittedLabel::readableWidth() const
{
    const int full = hints().full.width();
    if (!m_keepsLastPathComponent)
        return full;
    const std::optional<PathParts> parts = pathParts(m_text);
    if (!parts)
        return full;
    const QFontMetrics metrics(font());
    // The full width caps this, as "…" can be wider than a short path such as "/a"; the extra
    // pixel matches the one in hints().
    return std::min(full, metrics.horizontalAdvance(parts->label + u"…"_s + parts->tail) + 1);
}

FittedLabel::Fit FittedLabel::fit(int width) const
{
    Fit result{font(), m_text, false};
    const int full = std::max(1, font().pixelSize() > 0 ? font().pixelSize()
                                                        : QFontMetrics(font()).height());
    // Rounded up so that the font does not go below the scale: 13 pixels at 0.7 give 9.1, so 10 is
    // the smallest size tried.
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
    // Worked out from the present contents width by the same fit() that paints, so it needs no
    // paint to have happened.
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
        // The least width is room for the ellipsis, but no more than the full width: an empty text
        // without a reserved one asks for 1 pixel in both.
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
    // The inactive colour group is left out, so the text keeps its colour when the window loses
    // activation.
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
