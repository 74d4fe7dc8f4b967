#include "controls/infopillrow.h"

#include "controls/infopill.h"

#include <QEvent>

#include <algorithm>
#include <numeric>

namespace tessarine {

namespace {

constexpr int spacing = 12;

} // namespace

InfoPillRow::InfoPillRow(const QList<InfoPill *> &pills, QWidget *parent)
    : QWidget(parent)
    , m_pills(pills)
{
    for (InfoPill *pill : pills)
        pill->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QList<int> InfoPillRow::shares(const QList<int> &wanted, int available)
{
    QList<int> order(wanted.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return wanted.at(a) < wanted.at(b); });
    QList<int> given(wanted.size(), 0);
    int left = std::max(0, available);
    qsizetype waiting = order.size();
    // The smallest first: what one leaves of its equal share goes to those after it.
    for (int index : order) {
        given[index] = std::clamp(wanted.at(index), 0, int(left / waiting));
        left -= given.at(index);
        --waiting;
    }
    return given;
}

QSize InfoPillRow::span(bool least) const
{
    int width = spacing * std::max(0, int(m_pills.size()) - 1);
    int height = 0;
    for (const InfoPill *pill : m_pills) {
        width += least ? pill->minimumSizeHint().width() : pill->sizeHint().width();
        height = std::max(height, pill->sizeHint().height());
    }
    return QSize(width, height);
}

QSize InfoPillRow::sizeHint() const
{
    return span(false);
}

QSize InfoPillRow::minimumSizeHint() const
{
    return span(true);
}

bool InfoPillRow::event(QEvent *event)
{
    // A pill's new text asks its parent for a new layout; without a layout of our own, that is us.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void InfoPillRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void InfoPillRow::place()
{
    QList<int> wanted;
    for (const InfoPill *pill : m_pills)
        wanted.append(pill->sizeHint().width() - pill->minimumSizeHint().width());
    const QList<int> extra = shares(wanted, width() - span(true).width());
    int x = 0;
    for (int i = 0; i < m_pills.size(); ++i) {
        InfoPill *pill = m_pills.at(i);
        const int w = pill->minimumSizeHint().width() + extra.at(i);
        pill->setGeometry(x, 0, w, pill->sizeHint().height());
        x += w + spacing;
    }
}

} // namespace tessarine
