#include "controls/hintguard.h"

#include <QEvent>

namespace tessarine {

HintGuard::HintGuard(QWidget *held, QWidget *parent)
    : QWidget(parent)
    , m_held(held)
{
    held->setParent(this);
    held->move(0, 0);
    setSizePolicy(held->sizePolicy());
    m_sizeHint = held->sizeHint();
    m_minimumSizeHint = held->minimumSizeHint();
}

bool HintGuard::hasHeightForWidth() const
{
    return m_held->hasHeightForWidth();
}

int HintGuard::heightForWidth(int width) const
{
    if (!m_held->hasHeightForWidth())
        return -1;
    auto known = m_heights.constFind(width);
    if (known == m_heights.cend())
        known = m_heights.insert(width, m_held->heightForWidth(width));
    return *known;
}

bool HintGuard::event(QEvent *event)
{
    // The held widget's hints may have changed (its text, its font): it posts this to its
    // parent, which has no layout of its own to take it.
    if (event->type() == QEvent::LayoutRequest) {
        remeasure();
        return true;
    }
    if (event->type() == QEvent::Show)
        remeasure();
    return QWidget::event(event);
}

void HintGuard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_held->setGeometry(rect());
}

void HintGuard::remeasure()
{
    const QSize sizeHint = m_held->sizeHint();
    const QSize minimumSizeHint = m_held->minimumSizeHint();
    bool same = sizeHint == m_sizeHint && minimumSizeHint == m_minimumSizeHint
                && sizePolicy() == m_held->sizePolicy();
    // The layouts keep the heights they were given at each width: the held widget's heights at
    // those widths, and at its own, have to stay what they were.
    QHash<int, int> heights;
    if (m_held->hasHeightForWidth()) {
        QList<int> widths = m_heights.keys();
        if (!m_heights.contains(width()))
            widths.append(width());
        for (const int asked : widths) {
            const int height = m_held->heightForWidth(asked);
            heights.insert(asked, height);
            same = same && m_heights.value(asked, -1) == height;
        }
    }
    m_heights = std::move(heights);
    if (same)
        return;
    m_sizeHint = sizeHint;
    m_minimumSizeHint = minimumSizeHint;
    setSizePolicy(m_held->sizePolicy());
    ++m_relayouts;
    updateGeometry();
}

} // namespace tessarine
