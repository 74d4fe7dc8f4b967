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

QList<InfoPill *> InfoPillRow::shownPills() const
{
    QList<InfoPill *> shown;
    std::copy_if(m_pills.cbegin(), m_pills.cend(), std::back_inserter(shown),
                 [](const InfoPill *pill) { return !pill->isHidden(); });
    return shown;
}

QSize InfoPillRow::sizeHint() const
{
    QSize size(0, 0);
    for (const InfoPill *pill : shownPills()) {
        const QSize hint = pill->sizeHint();
        size = QSize(size.width() + hint.width() + (size.width() > 0 ? spacing : 0),
                     std::max(size.height(), hint.height()));
    }
    return size;
}

QSize InfoPillRow::minimumSizeHint() const
{
    QSize size(0, 0);
    for (const InfoPill *pill : shownPills()) {
        const QSize least = pill->minimumSizeHint();
        size = QSize(size.width() + least.width() + (size.width() > 0 ? spacing : 0),
                     std::max(size.height(), pill->sizeHint().height()));
    }
    return size;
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
    const QList<InfoPill *> pills = shownPills();
    QList<int> wanted;
    int least = 0;
    for (const InfoPill *pill : pills) {
        wanted.append(pill->sizeHint().width() - pill->minimumSizeHint().width());
        least += pill->minimumSizeHint().width();
    }
    const int room = width() - least - spacing * std::max(0, int(pills.size()) - 1);
    const QList<int> extra = shares(wanted, room);
    int x = 0;
    for (int i = 0; i < pills.size(); ++i) {
        const int w = pills.at(i)->minimumSizeHint().width() + extra.at(i);
        pills.at(i)->setGeometry(x, 0, w, pills.at(i)->sizeHint().height());
        x += w + spacing;
    }
}

} // namespace tessarine
