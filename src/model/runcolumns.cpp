#include "model/runcolumns.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tessarine {

namespace {

// Gives back the room kept for growth where it is worth a copy (and the fresh pages it fills):
// the room kept for an estimate that came out a little high stays.
template<typename T>
void squeezeSlack(std::vector<T> &items)
{
    if (items.capacity() - items.size() > items.capacity() / 16)
        items.shrink_to_fit();
}

} // namespace

// --- StepColumn -------------------------------------------------------------------------------

void StepColumn::list()
{
    m_steps.reserve(size_t(std::max(m_reserved, m_size + 1)));
    for (qsizetype i = 0; i < m_size; ++i)
        m_steps.push_back(m_first + m_stride * qint64(i));
    m_listed = true;
}

void StepColumn::reserve(qsizetype count)
{
    m_reserved = count;
    if (m_listed)
        m_steps.reserve(size_t(count));
}

void StepColumn::squeeze()
{
    squeezeSlack(m_steps);
}

void StepColumn::append(qint64 step)
{
    if (!m_listed) {
        if (m_size == 0) {
            m_first = step;
        } else if (m_size == 1) {
            m_stride = step - m_first;
        } else if (step != m_first + m_stride * qint64(m_size)) {
            list();
        }
    }
    if (m_listed)
        m_steps.push_back(step);
    ++m_size;
}

qsizetype StepColumn::lowerBound(qint64 step) const
{
    if (m_size == 0)
        return 0;
    if (!m_listed) {
        if (step <= m_first)
            return 0;
        if (m_stride <= 0)
            return m_size;
        // The first index whose step is at least `step`, by division rather than a search.
        const qint64 offset = step - m_first;
        const qint64 index = offset / m_stride + (offset % m_stride != 0 ? 1 : 0);
        return qsizetype(std::min<qint64>(index, m_size));
    }
    return qsizetype(std::lower_bound(m_steps.cbegin(), m_steps.cend(), step) - m_steps.cbegin());
}

// --- ValueColumn ------------------------------------------------------------------------------

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// The constant written out value by value, from here on held so.
void ValueColumn::spell(double limit)
{
    m_constant = false;
    m_wide = std::isfinite(m_constantValue) && std::abs(m_constantValue) >= limit;
    const size_t room = size_t(std::max(m_reserved, m_constantCount + 1));
    if (m_wide) {
        m_doubles.reserve(room);
        m_doubles.assign(size_t(m_constantCount), m_constantValue);
    } else {
        m_floats.reserve(room);
        m_floats.assign(size_t(m_constantCount), float(m_constantValue));
    }
}

double ValueColumn::append(double value, double limit)
{
    m_limit = limit;
    // Nearly every value of a long column: single precision, within the limit.
    if (!m_constant && !m_wide && !(std::abs(value) >= limit)) {
        const float narrow = float(value);
        m_floats.push_back(narrow);
        return double(narrow);
    }
    if (m_constant) {
        if (m_constantCount == 0)
            m_constantValue = value;
        if (sameBits(value, m_constantValue)) {
            ++m_constantCount;
            return m_constantValue;
        }
        spell(limit);
    }
    if (!m_wide && std::isfinite(value) && std::abs(value) >= limit) {
        m_doubles.reserve(std::max(m_floats.capacity(), m_floats.size() + 1));
        for (const float kept : m_floats)
            m_doubles.push_back(double(kept));
        m_floats = {};
        m_wide = true;
    }
    if (m_wide) {
        m_doubles.push_back(value);
        return value;
    }
    m_floats.push_back(float(value));
    return double(m_floats.back());
}

void ValueColumn::set(qsizetype index, double value)
{
    if (m_constant) {
        if (sameBits(value, m_constantValue))
            return;
        spell(m_limit);
    }
    if (m_wide)
        m_doubles[size_t(index)] = value;
    else
        m_floats[size_t(index)] = float(value);
}

void ValueColumn::reserve(qsizetype count)
{
    m_reserved = count;
    if (m_constant)
        return;
    if (m_wide)
        m_doubles.reserve(size_t(count));
    else
        m_floats.reserve(size_t(count));
}

void ValueColumn::squeeze()
{
    squeezeSlack(m_floats);
    squeezeSlack(m_doubles);
}

qsizetype ValueColumn::memoryUse() const
{
    return qsizetype(m_floats.capacity() * sizeof(float) + m_doubles.capacity() * sizeof(double));
}

// --- ExtremesPyramid --------------------------------------------------------------------------

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();

// Widened outwards to single precision, so that a node never claims a tighter range than the
// values it stands for.
float lowerFloat(double value)
{
    const float f = float(value);
    return double(f) > value ? std::nextafter(f, -kNone) : f;
}

float upperFloat(double value)
{
    const float f = float(value);
    return double(f) < value ? std::nextafter(f, kNone) : f;
}

} // namespace

void ExtremesPyramid::clear()
{
    m_levels.clear();
    m_count = 0;
}

void ExtremesPyramid::append(double value)
{
    const qsizetype index = m_count++;
    const qsizetype block = index / leaf;
    if (m_levels.empty())
        m_levels.emplace_back();
    std::vector<Node> &bottom = m_levels.front();
    if (size_t(block) == bottom.size())
        bottom.push_back({kNone, -kNone});
    if (std::isfinite(value)) {
        Node &node = bottom[size_t(block)];
        // A value held in single precision is its own bound; a wider one is rounded outwards.
        const float narrow = float(value);
        const bool exact = double(narrow) == value;
        node.low = std::min(node.low, exact ? narrow : lowerFloat(value));
        node.high = std::max(node.high, exact ? narrow : upperFloat(value));
    }
    if (m_count % leaf != 0)
        return;
    // A block is complete: every level above takes it in. A level is kept once the one below
    // it has two nodes; it starts from that level's first node, which held every block so far.
    const Node done = bottom[size_t(block)];
    for (size_t level = 1; (qsizetype(1) << (level - 1)) < block + 1; ++level) {
        if (level == m_levels.size())
            m_levels.push_back({m_levels[level - 1].front()});
        std::vector<Node> &nodes = m_levels[level];
        const qsizetype at = block >> level;
        if (size_t(at) == nodes.size())
            nodes.push_back({kNone, -kNone});
        Node &node = nodes[size_t(at)];
        node.low = std::min(node.low, done.low);
        node.high = std::max(node.high, done.high);
    }
}

bool ExtremesPyramid::extremes(const ValueColumn &values, qsizetype begin, qsizetype end,
                               double &low, double &high) const
{
    begin = std::max<qsizetype>(begin, 0);
    end = std::min(end, m_count);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const auto take = [&](qsizetype i) {
        const double value = values.at(i);
        if (std::isfinite(value)) {
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
    };
    const auto takeNode = [&](const Node &node) {
        if (node.low <= node.high) {
            lo = std::min(lo, double(node.low));
            hi = std::max(hi, double(node.high));
        }
    };
    // The points outside whole blocks one by one; then the blocks, in as few nodes as fit.
    qsizetype a = begin;
    qsizetype b = end;
    while (a < b && a % leaf != 0)
        take(a++);
    while (b > a && b % leaf != 0)
        take(--b);
    qsizetype i = a / leaf;
    qsizetype j = b / leaf;
    for (size_t level = 0; i < j && level < m_levels.size(); ++level) {
        const std::vector<Node> &nodes = m_levels[level];
        if (level + 1 == m_levels.size()) {
            // The top level: its nodes one by one.
            for (qsizetype k = i; k < j && k < qsizetype(nodes.size()); ++k)
                takeNode(nodes[size_t(k)]);
            break;
        }
        if (i & 1)
            takeNode(nodes[size_t(i++)]);
        if (j & 1)
            takeNode(nodes[size_t(--j)]);
        i >>= 1;
        j >>= 1;
    }
    if (lo > hi)
        return false;
    low = lo;
    high = hi;
    return true;
}

void ExtremesPyramid::reserve(qsizetype count)
{
    if (m_levels.empty())
        m_levels.emplace_back();
    m_levels.front().reserve(size_t(count / leaf + 1));
}

void ExtremesPyramid::squeeze()
{
    for (std::vector<Node> &level : m_levels)
        squeezeSlack(level);
}

qsizetype ExtremesPyramid::memoryUse() const
{
    qsizetype bytes = 0;
    for (const std::vector<Node> &level : m_levels)
        bytes += qsizetype(level.capacity() * sizeof(Node));
    return bytes;
}

// --- MetricColumn and RunColumns --------------------------------------------------------------

void MetricColumn::append(qint64 step, double value)
{
    steps.append(step);
    pyramid.append(values.append(value, limit));
    last = value;
    if (std::isfinite(value)) {
        lowest = lowest ? std::min(*lowest, value) : value;
        highest = highest ? std::max(*highest, value) : value;
    }
}

void MetricColumn::squeeze()
{
    steps.squeeze();
    values.squeeze();
    pyramid.squeeze();
}

RunColumns::RunColumns(Decimals decimals)
    : m_decimals(std::move(decimals))
{}

MetricColumn &RunColumns::columnFor(const QString &key)
{
    if (const auto found = m_index.constFind(key); found != m_index.cend())
        return m_columns[size_t(*found)];
    m_index.insert(key, qsizetype(m_columns.size()));
    m_keys.append(key);
    MetricColumn &made = m_columns.emplace_back();
    made.key = key;
    // Single precision holds seven digits: a value read to fixed decimals needs them all below
    // 2^24 units of its last decimal.
    if (const std::optional<int> decimals = m_decimals ? m_decimals(key) : std::nullopt)
        made.limit = 16777216.0 / std::pow(10.0, *decimals);
    return made;
}

void RunColumns::add(qint64 step, const MetricValues &values)
{
    add(step, values.keys(), values.numbers().constData());
}

void RunColumns::add(qint64 step, const QStringList &names, const double *numbers)
{
    if (m_lastStep && step < *m_lastStep) {
        m_late.append(
                {step,
                 MetricValues::fromSorted(names, QList<double>(numbers, numbers + names.size()))});
        return;
    }
    m_lastStep = step;
    ++m_samples;
    if (names.constData() != m_lastNames.constData() || names.size() != m_lastNames.size()) {
        m_lastNames = names;
        m_lastColumns.clear();
        for (const QString &name : names) {
            columnFor(name);
            m_lastColumns.push_back(m_index.value(name));
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        MetricColumn &column = m_columns[size_t(m_lastColumns[size_t(i)])];
        const double value = numbers[i];
        if (column.size() > 0 && column.steps.at(column.size() - 1) == step) {
            // A later report of the step: its value stands. The extremes keep the earlier one
            // too, which is at worst a little wider than they need be.
            column.values.set(column.size() - 1, value);
            column.last = value;
            continue;
        }
        column.append(step, value);
    }
}

void RunColumns::expect(qsizetype samples)
{
    for (MetricColumn &column : m_columns) {
        const double share = m_samples > 0 ? double(column.size()) / double(m_samples) : 1.0;
        const qsizetype room = qsizetype(double(samples) * share * 1.02) + 16;
        column.values.reserve(room);
        column.steps.reserve(room);
        column.pyramid.reserve(room);
    }
}

void RunColumns::finish()
{
    if (!m_late.isEmpty()) {
        // Rare: a file out of step order. Each column is made again from its points and the
        // late ones, in step order (those of one step in the order they came). The figures a
        // comparison reports keep the full precision they had, and that of the late values.
        struct Point
        {
            qint64 step;
            double value;
        };
        QHash<QString, QList<Point>> late;
        for (const auto &[step, values] : std::as_const(m_late)) {
            for (qsizetype i = 0; i < values.size(); ++i) {
                columnFor(values.keys().at(i));
                late[values.keys().at(i)].append({step, values.numbers().at(i)});
            }
        }
        m_samples += m_late.size();
        m_late.clear();
        for (MetricColumn &column : m_columns) {
            const QList<Point> added = late.value(column.key);
            if (added.isEmpty())
                continue;
            QList<std::pair<Point, bool>> points; // with whether the value is exact
            points.reserve(column.size() + added.size());
            for (qsizetype i = 0; i < column.size(); ++i) {
                const bool last = i + 1 == column.size();
                points.append({{column.steps.at(i),
                                last && column.last ? *column.last : column.values.at(i)},
                               last});
            }
            for (const Point &point : added)
                points.append({point, true});
            std::stable_sort(points.begin(), points.end(), [](const auto &a, const auto &b) {
                return a.first.step < b.first.step;
            });
            MetricColumn fresh;
            fresh.key = column.key;
            fresh.limit = column.limit;
            for (const auto &[point, exact] : std::as_const(points))
                fresh.append(point.step, point.value);
            fresh.last = points.constLast().second ? points.constLast().first.value : fresh.last;
            const auto widen = [](std::optional<double> &into, std::optional<double> other,
                                  bool lower) {
                if (other)
                    into = into ? (lower ? std::min(*into, *other) : std::max(*into, *other))
                                : other;
            };
            // The extremes of the points kept are those the column had, exactly.
            fresh.lowest = column.lowest;
            fresh.highest = column.highest;
            for (const Point &point : added) {
                if (std::isfinite(point.value)) {
                    widen(fresh.lowest, point.value, true);
                    widen(fresh.highest, point.value, false);
                }
            }
            column = std::move(fresh);
        }
        m_lastNames.clear();
        m_lastColumns.clear();
    }
    for (MetricColumn &column : m_columns)
        column.squeeze();
}

const MetricColumn *RunColumns::column(const QString &key) const
{
    const auto found = m_index.constFind(key);
    return found == m_index.cend() ? nullptr : &m_columns[size_t(*found)];
}

qsizetype RunColumns::memoryUse() const
{
    qsizetype bytes = 0;
    for (const MetricColumn &column : m_columns)
        bytes += column.steps.memoryUse() + column.values.memoryUse() + column.pyramid.memoryUse();
    return bytes;
}

} // namespace tessarine
