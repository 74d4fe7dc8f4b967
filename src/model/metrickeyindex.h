#pragma once

#include "model/metricsamplelist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <optional>
#include <vector>

namespace tessarine {

// Where each metric key of a growing run lies in its samples, kept up to date sample by sample:
// per key the indices of the samples that carry it (its points, in sample order), how many there
// are, the newest value and the smallest and largest finite value. It holds no other values:
// a point's value and step are read through the sample list, so that a screen that charts a
// long run costs a few bytes a key (at most six a point) rather than a second copy of every
// value.
//
// Keys are numbered in the order they were found; that number never changes until clear().
// order() lists them as a walk over the samples meets them (in sample order, a sample's keys by
// name), which differs only when a later report of the newest sample brings a key that sorts
// before a key the sample itself introduced.
class MetricKeyIndex
{
public:
    struct Growth
    {
        int key = -1;
        qsizetype from = 0; // the key's points [from, pointCount) are new
        bool operator==(const Growth &) const = default;
    };
    struct Changed
    {
        int key = -1;
        qsizetype point = 0; // the key's newest point took a new value
        bool operator==(const Changed &) const = default;
    };
    // What an append or a merge did, each key at most once in each list.
    struct Changes
    {
        QList<int> added;    // keys found for the first time, in number order
        QList<Growth> grown; // keys that gained points (a new key from 0)
        QList<Changed> changed;
        bool reset = false; // everything was rebuilt: read the index afresh
    };

    void clear();
    // Takes in the samples from `from` (which is sampleCount()) to the end of `samples`.
    Changes append(const MetricSampleList &samples, qsizetype from);
    // Sample `index`, already taken in, gained values of a later report of its step. For the
    // newest sample the changes are its keys' points; an older one rebuilds the index.
    Changes merge(const MetricSampleList &samples, qsizetype index);

    qsizetype sampleCount() const { return m_samples; }
    int keyCount() const { return int(m_keys.size()); }
    const QList<int> &order() const { return m_order; }
    const QString &name(int key) const { return m_keys[size_t(key)].name; }
    // The number of the key called `name`, or -1.
    int find(QStringView name) const;

    qsizetype pointCount(int key) const { return qsizetype(m_keys[size_t(key)].samples.size()); }
    qsizetype sampleOf(int key, qsizetype point) const
    {
        return m_keys[size_t(key)].samples[point];
    }
    double value(const MetricSampleList &samples, int key, qsizetype point) const;
    qint64 step(const MetricSampleList &samples, int key, qsizetype point) const
    {
        return samples.step(sampleOf(key, point));
    }
    // The steps and values of points begin ... end - 1 of `key`, as step() and value() read them
    // one by one.
    void read(const MetricSampleList &samples, int key, qsizetype begin, qsizetype end,
              qint64 *steps, double *values) const;
    double latest(int key) const { return m_keys[size_t(key)].latest; }
    // The smallest and largest finite value; nothing when the key has none. Only the newest
    // point can take a new value, so the range of the others is kept apart from it and a new
    // value never sends anyone back over the samples.
    std::optional<double> min(int key) const;
    std::optional<double> max(int key) const;

private:
    // The samples a key's points lie in, in rising order, kept as stretches of evenly spaced
    // samples: a key that every report carries (or every tenth) costs a few bytes in all
    // instead of four a point; one that turns up at uneven intervals, at most six a point.
    class PointSamples
    {
    public:
        qsizetype size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        qint32 operator[](qsizetype point) const;
        qint32 back() const { return (*this)[m_size - 1]; }
        // The samples of points begin ... end - 1, into `out`.
        void copy(qsizetype begin, qsizetype end, qint32 *out) const;
        void push_back(qint32 sample);

    private:
        struct Stretch
        {
            qint32 firstPoint = 0; // points are no more than samples, numbered by qint32
            qint32 firstSample = 0;
            qint32 stride = 0;
        };
        // In pieces, never moved as it grows: a key of uneven intervals would otherwise copy
        // megabytes into fresh memory at once, holding up the window.
        std::deque<Stretch> m_stretches;
        qsizetype m_size = 0;

        std::deque<Stretch>::const_iterator stretchOf(qsizetype point) const;
    };

    struct Key
    {
        QString name;
        PointSamples samples;
        qsizetype firstSample = 0;
        double latest = 0;
        // The finite range of every point but the newest.
        std::optional<double> settledMin;
        std::optional<double> settledMax;
        // Where the key stood in the name list of the sample last read: the next sample nearly
        // always has the same names.
        mutable qsizetype slot = 0;
    };

    int addKey(const QString &name, qsizetype sample);
    void take(const MetricSampleList &samples, qsizetype index, Changes *changes);
    void rebuild(const MetricSampleList &samples);
    static void include(Key &key, double value);

    std::vector<Key> m_keys;
    // The keys of the names of the sample last taken in: samples in a row nearly always carry
    // the same names, and then their keys are not looked up by name again.
    QStringList m_lastNames;
    std::vector<int> m_lastKeys;
    QHash<QString, int> m_byName;
    QList<int> m_order;
    qsizetype m_samples = 0;
};

} // namespace tessarine
