#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {

// Which runs of the run history's grid are chosen for a comparison, by their folder names, in
// the order they were chosen (the order of the comparison's colours): a check on a card or a
// Ctrl-click toggles one, a Shift-click takes the cards from the last one toggled to the one
// clicked, "Select All Shown" takes every card shown. A run that leaves the grid (another kind
// shown, its folder gone) leaves the selection.
class RunSelection
{
public:
    const QStringList &ids() const { return m_ids; }
    qsizetype count() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    bool contains(const QString &id) const { return m_ids.contains(id); }

    void toggle(const QString &id);
    void set(const QString &id, bool selected);
    // Every run of `shown` from the anchor (the run last toggled) to `id`, in the order shown,
    // joins; without an anchor among them, `id` alone.
    void extendTo(const QString &id, const QStringList &shown);
    void selectAll(const QStringList &shown);
    void clear();
    // Keeps only the runs still `shown`; true when that changed the selection.
    bool keepOnly(const QStringList &shown);

    // "3 runs selected".
    QString countText() const;
    // Compare takes two runs at least.
    bool canCompare() const { return m_ids.size() >= 2; }

private:
    QStringList m_ids;
    std::optional<QString> m_anchor;
};

} // namespace tessarine
