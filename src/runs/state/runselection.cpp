/*
 * Holds the chosen run ids in the order chosen, beside the anchor a range starts from. Each path
 * that adds an id checks for it first, so no id is held twice.
 */
#include "runs/state/runselection.h"

#include "model/coreguard.h"

#include <QCoreApplication>

#include <algorithm>

namespace tessarine {

void RunSelection::toggle(const QString &id)
{
    set(id, !contains(id));
}

void RunSelection::set(const QString &id, bool selected)
{
    // The anchor moves even when the run is dropped, so a range can start from a run just
    // unchecked.
    m_anchor = id;
    if (selected && !contains(id))
        m_ids.append(id);
    else if (!selected)
        m_ids.removeAll(id);
}

void RunSelection::extendTo(const QString &id, const QStringList &shown)
{
    const qsizetype to = shown.indexOf(id);
    const qsizetype from = m_anchor ? shown.indexOf(*m_anchor) : -1;
    if (to < 0)
        return;
    if (from < 0) {
        set(id, true);
        return;
    }
    // With a, b, c, d shown, anchor d and id b, this covers indexes 1 to 3; the anchor stays at d.
    for (qsizetype i = std::min(from, to); i <= std::max(from, to); ++i) {
        if (!contains(shown.at(i)))
            m_ids.append(shown.at(i));
    }
}

void RunSelection::selectAll(const QStringList &shown)
{
    for (const QString &id : shown) {
        if (!contains(id))
            m_ids.append(id);
    }
}

void RunSelection::clear()
{
    m_ids.clear();
    m_anchor.reset();
}

bool RunSelection::keepOnly(const QStringList &shown)
{
    const qsizetype before = m_ids.size();
    m_ids.removeIf([&shown](const QString &id) { return !shown.contains(id); });
    if (m_anchor && !shown.contains(*m_anchor))
        m_anchor.reset();
    // Ids are only removed here, so the size tells of a change; losing the anchor alone does not
    // count.
    return m_ids.size() != before;
}

QString RunSelection::countText() const
{
    return QCoreApplication::translate("RunSelection", "%n run(s) selected", nullptr,
                                       int(m_ids.size()));
}

} // namespace tessarine
