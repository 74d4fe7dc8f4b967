/*
 * Keeps a sample's values as two parallel lists, names in strictly ascending order and the number
 * of each at the same index. MetricValues looks names up, inserts and merges under that order.
 * MetricValuesBuilder collects entries in any order, and take() sorts them, drops duplicates and
 * hands the lists to fromSorted(). On the way it consults two small rings of earlier results, one
 * of name lists and one of sorting orders, so that repeated samples share one list of names and
 * skip the sort.
 */
#include "model/metricvalues.h"

#include "model/coreguard.h"

#include <algorithm>

namespace tessarine {

namespace {

// Names are nearly always copies of one string (the parsers and the reader share them): the
// same storage answers without comparing the text.
bool sameName(const QString &a, const QString &b)
{
    // Equal start pointers settle it by length alone; different ones still need the text compared,
    // since equal names may have separate storage.
    return a.constData() == b.constData() ? a.size() == b.size() : a == b;
}

} // namespace

// Goes through insert(), so entries may come in any order and a repeated name keeps its last
// number.
MetricValues::MetricValues(std::initializer_list<std::pair<QString, double>> entries)
{
    m_names.reserve(qsizetype(entries.size()));
    m_numbers.reserve(qsizetype(entries.size()));
    for (const auto &[name, number] : entries)
        insert(name, number);
}

// The order is only asserted, so a caller must guarantee it: with unsorted or repeated names,
// lowerBound() would stop too early and merges would misplace values.
MetricValues MetricValues::fromSorted(QStringList names, QList<double> numbers)
{
    Q_ASSERT(names.size() == numbers.size());
    Q_ASSERT(std::adjacent_find(names.cbegin(), names.cend(), std::greater_equal<>())
             == names.cend());
    MetricValues result;
    result.m_names = std::move(names);
    result.m_numbers = std::move(numbers);
    return result;
}

// Gives size() when every name sorts before the wanted one, so callers check the bound before they
// read at the index.
qsizetype MetricValues::lowerBound(QStringView name) const
{
    // Few names: a linear walk beats the branches of a binary search.
    const qsizetype count = m_names.size();
    qsizetype at = 0;
    while (at < count && metricNameLess(m_names[at], name))
        ++at;
    return at;
}

qsizetype MetricValues::indexOf(QStringView name) const
{
    const qsizetype at = lowerBound(name);
    return at < m_names.size() && m_names[at] == name ? at : -1;
}

// The shared-storage test comes first because std::equal compares with ==, under which a NaN would
// make even an untouched copy unequal.
bool MetricValues::operator==(const MetricValues &other) const
{
    // Shared numbers are equal, NaN or not, as copies of one QMap were.
    if (m_numbers.constData() == other.m_numbers.constData())
        return m_names == other.m_names;
    return m_names == other.m_names
           && std::equal(m_numbers.cbegin(), m_numbers.cend(), other.m_numbers.cbegin(),
                         other.m_numbers.cend());
}

std::optional<double> MetricValues::value(QStringView name) const
{
    const qsizetype at = indexOf(name);
    if (at < 0)
        return std::nullopt;
    return m_numbers[at];
}

// A name beyond the last is appended without a search. One equal to the last fails that test, goes
// through lowerBound() and has its number replaced.
void MetricValues::insert(const QString &name, double value)
{
    // Values nearly always come in the order of their names, or close to it.
    const qsizetype at = m_names.isEmpty() || metricNameLess(m_names.constLast(), name)
                                 ? m_names.size()
                                 : lowerBound(name);
    if (at < m_names.size() && m_names.at(at) == name) {
        m_numbers[at] = value;
        return;
    }
    m_names.insert(at, name);
    m_numbers.insert(at, value);
}

void MetricValues::insert(const MetricValues &other)
{
    // With the same names, every number is replaced anyway, so both lists are taken over whole and
    // the two objects share storage again.
    if (other.m_names == m_names) {
        m_names = other.m_names;
        m_numbers = other.m_numbers;
        return;
    }
    // Common when samples of one step merge (a marker line after its report line): every name
    // of `other` is here already, and only numbers change.
    QVarLengthArray<qsizetype, 32> places;
    // Both sides ascend strictly, so one forward pass finds each place, and `mine` can step past a
    // match. For names a, b, c here and a, c in `other`, places becomes 0, 2. The first name not
    // found ends the loop with places too short.
    for (qsizetype mine = 0, theirs = 0; theirs < other.m_names.size(); ++theirs, ++mine) {
        const QString &name = other.m_names.at(theirs);
        while (mine < m_names.size() && metricNameLess(m_names.at(mine), name))
            ++mine;
        if (mine == m_names.size() || !sameName(m_names.at(mine), name))
            break;
        places.append(mine);
    }
    // Nothing has been changed before this test, so a partial match can still fall through to the
    // merge. An empty `other` passes it with no places and leaves everything as it was.
    if (places.size() == other.m_names.size()) {
        for (qsizetype theirs = 0; theirs < places.size(); ++theirs)
            m_numbers[places[theirs]] = other.m_numbers.at(theirs);
        return;
    }
    // Both sides are sorted: one merge of the two.
    QStringList names;
    QList<double> numbers;
    names.reserve(m_names.size() + other.m_names.size());
    numbers.reserve(names.capacity());
    qsizetype mine = 0;
    qsizetype theirs = 0;
    // On equal names takeMine is false, so the entry here is skipped and the other one is taken.
    // Merging a:1, c:3 with b:2, c:9 gives a:1, b:2, c:9.
    while (mine < m_names.size() || theirs < other.m_names.size()) {
        const bool takeMine = theirs == other.m_names.size()
                              || (mine < m_names.size()
                                  && metricNameLess(m_names.at(mine), other.m_names[theirs]));
        if (takeMine) {
            names.append(m_names.at(mine));
            numbers.append(m_numbers.at(mine++));
        } else {
            if (mine < m_names.size() && m_names.at(mine) == other.m_names[theirs])
                ++mine; // replaced
            names.append(other.m_names[theirs]);
            numbers.append(other.m_numbers[theirs++]);
        }
    }
    m_names = std::move(names);
    m_numbers = std::move(numbers);
}

// The pointer leads into m_recent, and a later remember() may overwrite that slot, so callers copy
// the list at once. Names are compared by position, which needs nameAt to give them in sorted
// order.
const QStringList *MetricValuesBuilder::recent(qsizetype count, const auto &nameAt) const
{
    for (const QStringList &names : m_recent) {
        if (names.size() != count || count == 0)
            continue;
        qsizetype i = 0;
        while (i < count && sameName(names.at(i), nameAt(i)))
            ++i;
        if (i == count)
            return &names;
    }
    return nullptr;
}

void MetricValuesBuilder::remember(const QStringList &names)
{
    // The slots are filled in turn, so the newest list pushes out the oldest once all are taken.
    m_recent[size_t(m_nextRecent)] = names;
    m_nextRecent = (m_nextRecent + 1) % qsizetype(m_recent.size());
}

// Matches only the same strings added in the same order. Equal text in other storage is a miss,
// which costs a sort but gives the same result.
const MetricValuesBuilder::Shape *MetricValuesBuilder::knownShape() const
{
    const qsizetype count = m_entries.size();
    for (const Shape &shape : m_shapes) {
        if (shape.added.size() != count || count == 0)
            continue;
        qsizetype i = 0;
        while (i < count && shape.added[i].constData() == m_entries[i].first.constData()
               && shape.added[i].size() == m_entries[i].first.size())
            ++i;
        if (i == count)
            return &shape;
    }
    return nullptr;
}

void MetricValuesBuilder::rememberShape(const QVarLengthArray<qsizetype, 16> &order,
                                        const QStringList &names)
{
    Shape &shape = m_shapes[size_t(m_nextShape)];
    m_nextShape = (m_nextShape + 1) % qsizetype(m_shapes.size());
    shape.added.clear();
    // All names as added go in, duplicates included, because knownShape() compares them with the
    // raw entries; `order` may therefore be shorter than `added`.
    for (const auto &entry : m_entries)
        shape.added.append(entry.first);
    shape.order = order;
    shape.names = names;
}

MetricValues MetricValuesBuilder::take()
{
    // `order` already leaves out replaced duplicates, so it gives the count of numbers and picks
    // the last value of a repeated name, just as the full path below does.
    if (const Shape *shape = knownShape()) {
        QList<double> numbers(shape->order.size());
        for (qsizetype i = 0; i < numbers.size(); ++i)
            numbers[i] = m_entries[shape->order[i]].second;
        m_entries.clear();
        return MetricValues::fromSorted(shape->names, std::move(numbers));
    }
    // Few entries: an insertion sort, which keeps the order of equal names.
    QVarLengthArray<qsizetype, 16> order(m_entries.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indexes, not entries, so that the order can be remembered. The comparison is strict,
    // so equal names never swap and the later one stays behind the earlier.
    for (qsizetype i = 1; i < order.size(); ++i) {
        for (qsizetype j = i;
             j > 0 && metricNameLess(m_entries[order[j]].first, m_entries[order[j - 1]].first); --j)
            std::swap(order[j], order[j - 1]);
    }
    // Of equal names the last one stays.
    qsizetype count = 0;
    // Compacts in place: count never passes i, so no unread index is overwritten. Adding a, b, a
    // sorts to 0, 2, 1 and leaves 2, 1: the second a, then b.
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i + 1 < order.size() && m_entries[order[i + 1]].first == m_entries[order[i]].first)
            continue;
        order[count++] = order[i];
    }
    order.resize(count);

    QList<double> numbers(count);
    for (qsizetype i = 0; i < count; ++i)
        numbers[i] = m_entries[order[i]].second;
    QStringList names;
    if (const QStringList *known = recent(count, [this, &order](qsizetype i) -> const QString & {
            return m_entries[order[i]].first;
        })) {
        names = *known;
    } else {
        names.reserve(count);
        for (const qsizetype index : order)
            names.append(m_entries[index].first);
        if (count > 0)
            remember(names);
    }
    // Has to run before the entries are cleared, as it copies their names, and before `names` is
    // moved away.
    rememberShape(order, names);
    m_entries.clear();
    return MetricValues::fromSorted(std::move(names), std::move(numbers));
}

void MetricValuesBuilder::shareNames(MetricValues &values)
{
    const QStringList &names = values.keys();
    if (const QStringList *known = recent(names.size(), [&names](qsizetype i) -> const QString & {
            return names.at(i);
        })) {
        // `names` refers to the very list being replaced here, so it has the shared content
        // afterwards.
        values.m_names = *known;
    } else if (!names.isEmpty()) {
        remember(names);
    }
}

} // namespace tessarine
