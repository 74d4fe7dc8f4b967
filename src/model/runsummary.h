#pragma once

#include "model/trainingmetric.h"

#include <QList>

#include <optional>
#include <vector>

namespace tessarine {

// A curve thinned as its values come, in memory of a fixed size however many there are: the
// run history summarises a metrics file of millions of samples in one pass, without holding
// its losses.
//
// The values between the first and the last are kept in groups of equal length, each as its
// lowest and its highest value (the first lowest and the last highest, with where they stand);
// once every group is taken, neighbouring groups are joined in pairs and the length doubles.
// thinned() cuts the groups into equal runs and keeps each run's lowest and highest value in
// their order, so that spikes and dips survive: for a curve of up to `groups` + 2 values, whose
// groups each hold one value, that is exactly thinnedCurve() of the whole curve.
//
// Each value comes with the step it belongs to, and the curve is that of the values ordered by
// step (values of one step in the order they came). Values that come in that order are thinned
// as they come; a curve of up to `groups` + 2 values that comes out of order is put in order
// first; a longer one keeps the order it came in.
class CurveThinner
{
public:
    static constexpr qsizetype DefaultGroups = 4096;

    explicit CurveThinner(qsizetype groups = DefaultGroups);

    void add(double value, qint64 step);
    qint64 count() const { return m_count; }

    // The curve unchanged when it has at most `maxPoints` points (and at most `groups` + 2);
    // otherwise its first and last value and, between them, the lowest and the highest of each
    // of equal runs of groups. Never more than `maxPoints` (at least 4).
    QList<double> thinned(qsizetype maxPoints) const;

private:
    struct Group
    {
        double low = 0;
        double high = 0;
        qint64 lowAt = 0;  // the place in the curve of the first lowest value
        qint64 highAt = 0; // and of the last highest
        qint64 step = 0;   // while each group holds one value: its step
    };

    void addInner(double value, qint64 at, qint64 step);
    // Group b, coming after group a, joined into a.
    static void join(Group &a, const Group &b);

    qsizetype m_capacity;
    qint64 m_count = 0;
    double m_first = 0;
    qint64 m_firstStep = 0;
    double m_last = 0; // not yet among the groups: it may stay the last
    qint64 m_lastStep = 0;
    bool m_ordered = true;
    std::vector<Group> m_groups;
    qint64 m_length = 1;   // values per group
    qint64 m_lastFill = 0; // values in the last group
};

// What the run history keeps of a run's samples while it lists the run: its last losses and the
// shape of its loss curves. A thousand runs of thousands of samples each would hold a gigabyte
// as samples; as summaries they hold a few kilobytes each. The samples themselves are read
// again when one run is looked at closely.
struct RunSummary
{
    // A curve keeps at most this many points: more than a card's sparkline has pixels across.
    static constexpr qsizetype maxCurvePoints = 256;

    qsizetype sampleCount = 0;
    std::optional<double> finalLoss;           // the loss of the last sample that has one
    std::optional<double> finalValidationLoss; // found on its own, maybe in another sample
    // The losses and validation losses of the samples that have one, in sample order, thinned
    // by CurveThinner.
    QList<double> lossCurve;
    QList<double> validationLossCurve;
    // The run's metrics.json is there but could not be read: damaged, or not readable by the
    // user. The run then has no samples.
    bool unreadable = false;
    // With unreadable: the file's permissions keep the user from reading it.
    bool readDenied = false;
    // With unreadable: a named pipe, a socket, a device or a folder has the file's name, and is
    // not read.
    bool notAFile = false;

    bool operator==(const RunSummary &) const = default;

    // The summary of samples in the order of their steps.
    static RunSummary of(const QList<TrainingMetric> &metrics);

    // A summary made one sample at a time, in any order, in memory of a fixed size: that of the
    // samples ordered by step (those of one step in the order they came), except that a curve
    // of more than a few thousand points that comes out of step order keeps the order it came
    // in (CurveThinner). The application writes its files in step order.
    class Builder
    {
    public:
        void add(qint64 step, std::optional<double> loss, std::optional<double> validationLoss);
        void add(const TrainingMetric &sample)
        {
            add(sample.step, sample.loss(), sample.validationLoss());
        }
        RunSummary summary() const;

    private:
        struct Last
        {
            qint64 step = 0;
            double value = 0;
        };
        static void note(std::optional<Last> &last, qint64 step, std::optional<double> value);

        qsizetype m_count = 0;
        std::optional<Last> m_loss;
        std::optional<Last> m_validationLoss;
        CurveThinner m_lossCurve;
        CurveThinner m_validationLossCurve;
    };
};

// `values` unchanged when it has at most `maxPoints` points; otherwise its first and last point
// and, between them, the lowest and the highest point of each of equal runs of points, in their
// order, so that spikes and dips survive the thinning. Never more than `maxPoints` (at least 4).
QList<double> thinnedCurve(const QList<double> &values, qsizetype maxPoints);

} // namespace tessarine
