/*
 * Lays out its pills by hand, without a QLayout. The size hints tell the parent what the row
 * needs, and place() then sets each shown pill's geometry, in one line or stacked.
 * heightForWidth() and place() both ask stacksAt(), so the height reported for a width fits the
 * arrangement made at it. A resize, a pill's layout request or a change of mode leads back to
 * place().
 */
#include "controls/infopillrow.h"

#include "controls/infopill.h"

#include <QEvent>

#include <algorithm>
#include <numeric>

namespace tessarine {

namespace {

constexpr int spacing = 12;
constexpr int lineSpacing = 8;

} // namespace

InfoPillRow::InfoPillRow(const QList<InfoPill *> &pills, QWidget *parent)
    : QWidget(parent)
    , m_pills(pills)
{
    for (InfoPill *pill : pills)
        pill->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Results are written at each item's own index, so the input's order is kept. Wants of 300, 50 and
// 200 in 400: the 50 is met in full, the 200 may have 350 / 2 = 175 and the 300 gets the 175 left.
// Without room, all get 0.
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

bool InfoPillRow::stacks(const QList<int> &wanted, const QList<int> &readable, int available)
{
    if (wanted.size() < 2)
        return false;
    const QList<int> given = shares(wanted, available - spacing * int(wanted.size() - 1));
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        // A pill given its whole width passes even if `readable` is larger. Wants of 300 and 50,
        // readable at 180 and 50, in 200: the gap leaves 188, the shares are 138 and 50, and 138
        // is under 180, so the row stacks.
        if (given.at(i) < std::min(readable.at(i), wanted.at(i)))
            return true;
    }
    return false;
}

void InfoPillRow::setStacksWhenSqueezed(bool stacks)
{
    m_stacksWhenSqueezed = stacks;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(stacks);
    // Its height follows its width: a Fixed one would keep it to the one-line size hint.
    policy.setVerticalPolicy(stacks ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    setSizePolicy(policy);
    updateGeometry();
    // The row may keep its size, and then no resizeEvent would place the pills again.
    place();
}

QList<int> InfoPillRow::widths(bool readable) const
{
    QList<int> widths;
    for (const InfoPill *pill : m_pills) {
        if (!pill->isHidden())
            widths.append(readable ? pill->readableWidth() : pill->sizeHint().width());
    }
    return widths;
}

bool InfoPillRow::stacksAt(int width) const
{
    return m_stacksWhenSqueezed && stacks(widths(false), widths(true), width);
}

int InfoPillRow::heightForWidth(int width) const
{
    if (!stacksAt(width))
        return span(false).height();
    int height = -lineSpacing;
    for (const InfoPill *pill : m_pills) {
        if (!pill->isHidden())
            height += pill->sizeHint().height() + lineSpacing;
    }
    return std::max(0, height);
}

QSize InfoPillRow::span(bool least) const
{
    int width = -spacing;
    int widest = 0;
    int height = 0;
    for (const InfoPill *pill : m_pills) {
        if (pill->isHidden())
            continue;
        const int pillWidth = least ? pill->minimumSizeHint().width() : pill->sizeHint().width();
        width += pillWidth + spacing;
        widest = std::max(widest, pillWidth);
        height = std::max(height, pill->sizeHint().height());
    }
    // Stacked, the row is never narrower than its widest pill needs.
    if (least && m_stacksWhenSqueezed)
        return QSize(widest, height);
    return QSize(std::max(0, width), height);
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
    if (stacksAt(width())) {
        int y = 0;
        for (InfoPill *pill : std::as_const(m_pills)) {
            if (pill->isHidden())
                continue;
            const QSize hint = pill->sizeHint();
            pill->setGeometry(0, y, std::min(hint.width(), width()), hint.height());
            y += hint.height() + lineSpacing;
        }
        return;
    }
    QList<InfoPill *> shown;
    QList<int> wanted;
    int least = -spacing;
    for (InfoPill *pill : std::as_const(m_pills)) {
        if (pill->isHidden())
            continue;
        shown.append(pill);
        wanted.append(pill->sizeHint().width() - pill->minimumSizeHint().width());
        least += pill->minimumSizeHint().width() + spacing;
    }
    // Only the room beyond the least widths is shared. Least widths of 40 and 40, hints of 240 and
    // 60 and a row of 192 leave 100: extras of 80 and 20, so widths of 120 and 60.
    const QList<int> extra = shares(wanted, width() - least);
    int x = 0;
    for (int i = 0; i < shown.size(); ++i) {
        InfoPill *pill = shown.at(i);
        const int w = pill->minimumSizeHint().width() + extra.at(i);
        pill->setGeometry(x, 0, w, pill->sizeHint().height());
        x += w + spacing;
    }
}

} // namespace tessarine
