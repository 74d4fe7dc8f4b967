#include "model/metrickeyindex.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tessarine {

std::deque<MetricKeyIndex::PointSamples::Stretch>::const_iterator
MetricKeyIndex::PointSamples::stretchOf(qsizetype point) const
{
    Q_ASSERT(point >= 0 && point < m_size);
    // The newest stretch first: live charts read the newest points most.
    const auto last = std::prev(m_stretches.cend());
    if (last->firstPoint <= point)
        return last;
    return std::prev(std::upper_bound(m_stretches.cbegin(), last, point,
                                      [](qsizetype wanted, const Stretch &s) {
                                          return wanted < s.firstPoint;
                                      }));
}

qint32 MetricKeyIndex::PointSamples::operator[](qsizetype point) const
{
    const auto stretch = stretchOf(point);
    return qint32(stretch->firstSample + qint64(stretch->stride) * (point - stretch->firstPoint));
}

void MetricKeyIndex::PointSamples::copy(qsizetype begin, qsizetype end, qint32 *out) const
{
    Q_ASSERT(end <= m_size);
    if (begin >= end)
        return;
    auto stretch = stretchOf(begin);
    for (qsizetype point = begin; point < end; ++point) {
        const auto next = std::next(stretch);
        if (next != m_stretches.cend() && next->firstPoint <= point)
            stretch = next;
        *out++ = qint32(stretch->firstSample
                        + qint64(stretch->stride) * (point - stretch->firstPoint));
    }
}

// Stretches, not a list of sample indices, for the window's longest stall while a job prints
// (aim 30 ms) and its memory over a long run. Taking in 1.1 million samples of five keys a
// hundred at a time (bench_joboutput keyIndexLongestBatch, 17 December 2026, Release, load
// 12-19, three runs each): longest batch 1.3-4.6 ms as stretches, 133-218 ms with the indices in
// one growing std::vector, which also holds four bytes a point.
void MetricKeyIndex::PointSamples::push_back(qint32 sample)
{
    if (!m_stretches.empty()) {
        Stretch &last = m_stretches.back();
        const qsizetype count = m_size - last.firstPoint;
        if (count == 1) {
            last.stride = sample - last.firstSample;
            ++m_size;
            return;
        }
        if (qint64(last.firstSample) + qint64(last.stride) * count == sample) {
            ++m_size;
            return;
        }
    }
    m_stretches.push_back({qint32(m_size), sample, 0});
    ++m_size;
}

void MetricKeyIndex::clear()
{
    m_keys.clear();
    m_byName.clear();
    m_order.clear();
    m_lastNames.clear();
    m_lastKeys.clear();
    m_samples = 0;
}

int MetricKeyIndex::find(QStringView name) const
{
    return m_byName.value(name.toString(), -1);
}

int MetricKeyIndex::addKey(const QString &name, qsizetype sample)
{
    const int key = int(m_keys.size());
    Key added;
    added.name = name;
    added.firstSample = sample;
    m_keys.push_back(std::move(added));
    m_byName.insert(name, key);
    // A walk over the samples meets a sample's keys by name; the new key is of the newest
    // sample, so only keys of that same sample can follow it.
    qsizetype at = m_order.size();
    while (at > 0) {
        const Key &before = m_keys[size_t(m_order.at(at - 1))];
        if (before.firstSample < sample || before.name < name)
            break;
        --at;
    }
    m_order.insert(at, key);
    return key;
}

void MetricKeyIndex::include(Key &key, double value)
{
    // The point before the new one can no longer change: its value joins the settled range.
    if (key.samples.size() > 1 && std::isfinite(key.latest)) {
        if (!key.settledMin || key.latest < *key.settledMin)
            key.settledMin = key.latest;
        if (!key.settledMax || key.latest > *key.settledMax)
            key.settledMax = key.latest;
    }
    key.latest = value;
}

void MetricKeyIndex::take(const MetricSampleList &samples, qsizetype index, Changes *changes)
{
    const MetricSampleList::SampleView sample = samples.view(index);
    if (sample.names != m_lastNames) {
        m_lastKeys.clear();
        for (const QString &name : sample.names) {
            int key = m_byName.value(name, -1);
            if (key < 0) {
                key = addKey(name, index);
                if (changes)
                    changes->added.append(key);
            }
            m_lastKeys.push_back(key);
        }
        m_lastNames = sample.names;
    }
    for (qsizetype i = 0; i < sample.names.size(); ++i) {
        Key &found = m_keys[size_t(m_lastKeys[size_t(i)])];
        found.samples.push_back(qint32(index));
        found.slot = i;
        include(found, sample.numbers[i]);
    }
}

MetricKeyIndex::Changes MetricKeyIndex::append(const MetricSampleList &samples, qsizetype from)
{
    Q_ASSERT(from == m_samples);
    Changes changes;
    std::vector<qsizetype> before(m_keys.size());
    for (size_t k = 0; k < m_keys.size(); ++k)
        before[k] = qsizetype(m_keys[k].samples.size());
    for (qsizetype i = m_samples; i < samples.size(); ++i)
        take(samples, i, &changes);
    m_samples = std::max(m_samples, samples.size());
    for (size_t k = 0; k < m_keys.size(); ++k) {
        const qsizetype was = k < before.size() ? before[k] : 0;
        if (qsizetype(m_keys[k].samples.size()) > was)
            changes.grown.append({int(k), was});
    }
    return changes;
}

MetricKeyIndex::Changes MetricKeyIndex::merge(const MetricSampleList &samples, qsizetype index)
{
    Changes changes;
    if (index < 0 || index >= m_samples)
        return changes;
    if (index != m_samples - 1) {
        rebuild(samples);
        changes.reset = true;
        return changes;
    }
    const MetricSampleList::SampleView sample = samples.view(index);
    for (qsizetype i = 0; i < sample.names.size(); ++i) {
        const QString &name = sample.names.at(i);
        const double value = sample.numbers[i];
        int key = m_byName.value(name, -1);
        const bool added = key < 0;
        if (added) {
            key = addKey(name, index);
            changes.added.append(key);
        }
        Key &found = m_keys[size_t(key)];
        found.slot = i;
        if (!added && found.samples.back() == qint32(index)) {
            // Only the newest point can change, and its old value is the key's latest.
            const double was = found.latest;
            if (was == value || (std::isnan(was) && std::isnan(value)))
                continue;
            found.latest = value;
            changes.changed.append({key, qsizetype(found.samples.size()) - 1});
            continue;
        }
        found.samples.push_back(qint32(index));
        include(found, value);
        changes.grown.append({key, qsizetype(found.samples.size()) - 1});
    }
    return changes;
}

void MetricKeyIndex::rebuild(const MetricSampleList &samples)
{
    const qsizetype count = std::min(m_samples, samples.size());
    clear();
    for (qsizetype i = 0; i < count; ++i)
        take(samples, i, nullptr);
    m_samples = count;
}

double MetricKeyIndex::value(const MetricSampleList &samples, int key, qsizetype point) const
{
    qint64 step = 0;
    double value = 0;
    read(samples, key, point, point + 1, &step, &value);
    return value;
}

void MetricKeyIndex::read(const MetricSampleList &samples, int key, qsizetype begin, qsizetype end,
                          qint64 *steps, double *values) const
{
    const Key &found = m_keys[size_t(key)];
    // Samples in a row nearly always share one list of names, and the key's slot in it: the
    // slot is looked for again only when the list differs from the one it was found in.
    const QStringList *known = nullptr;
    constexpr qsizetype chunk = 64;
    qint32 sampleOf[chunk];
    for (qsizetype from = begin; from < end; from += chunk) {
        const qsizetype count = std::min(chunk, end - from);
        found.samples.copy(from, from + count, sampleOf);
        for (qsizetype i = 0; i < count; ++i) {
            const MetricSampleList::Numbers point = samples.numbers(sampleOf[i]);
            *steps++ = point.step;
            if (&point.names != known) {
                known = nullptr;
                if (found.slot < point.names.size() && point.names.at(found.slot) == found.name) {
                    known = &point.names;
                } else {
                    const qsizetype slot = point.names.indexOf(found.name);
                    Q_ASSERT(slot >= 0);
                    if (slot >= 0) {
                        found.slot = slot;
                        known = &point.names;
                    }
                }
            }
            *values++ = known ? point.numbers[found.slot] : std::nan("");
        }
    }
}

std::optional<double> MetricKeyIndex::min(int key) const
{
    const Key &found = m_keys[size_t(key)];
    if (!std::isfinite(found.latest) || found.samples.empty())
        return found.settledMin;
    return found.settledMin ? std::min(*found.settledMin, found.latest) : found.latest;
}

std::optional<double> MetricKeyIndex::max(int key) const
{
    const Key &found = m_keys[size_t(key)];
    if (!std::isfinite(found.latest) || found.samples.empty())
        return found.settledMax;
    return found.settledMax ? std::max(*found.settledMax, found.latest) : found.latest;
}

} // namespace tessarine
