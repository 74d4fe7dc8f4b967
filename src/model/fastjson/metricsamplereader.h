#pragma once

#include "model/fastjson/ondemandjson.h"
#include "model/trainingmetric.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>
#include <string>
#include <vector>

namespace tessarine {

// One element of metrics.json read into a sample: an object with the members "id" (a UUID in its
// canonical form), "rawLine" (a string), "step" (a whole number within 64 bits, written as an
// integer or not) and "values" (metric name to number), in any order, with any other members
// beside them (which must be valid JSON all the same); a member named twice counts with its
// later value.
//
// The samples that one reader makes share their lists of metric names: a sample whose names, in
// the order of its text, are those of the sample before it takes that sample's list and the
// places its numbers go, so a name is compared, not decoded, nearly always.
class MetricSampleReader
{
public:
    enum class Failure {
        none,
        json,    // simdjson's (which the end of a window may have caused), or a string's
        content, // the element is complete, but no sample
    };

    // What a summary needs of a sample; the rest of it is only checked.
    struct Losses
    {
        qint64 step = 0;
        std::optional<double> loss;           // "loss"
        std::optional<double> validationLoss; // "val_loss"
    };

    // What a comparison of runs needs of a sample: its step and its values; the id and the line
    // are only checked.
    struct StepValues
    {
        qint64 step = 0;
        MetricValues values;
    };

    // The same for many samples at once, without a list of their own for each: each sample's
    // step, which list of names it has (sorted, each once, as MetricValues holds them) and its
    // numbers in that list's order, one sample's after another's. Samples read one after
    // another nearly always share one list.
    struct ValueRows
    {
        std::vector<qint64> steps;
        std::vector<qint32> lists; // each sample's index in `names`
        std::vector<double> numbers;
        QList<QStringList> names;

        qsizetype size() const { return qsizetype(steps.size()); }
        void clear();
    };

    // Appends the sample of `element`. `end` is the end of the text being walked.
    Failure read(simdjson::ondemand::value &element, const char *end,
                 QList<TrainingMetric> &samples);
    // The same element under the same rules, of which only the step and the losses are kept.
    Failure read(simdjson::ondemand::value &element, const char *end, QList<Losses> &samples);
    Failure read(simdjson::ondemand::value &element, const char *end, QList<StepValues> &samples);
    Failure read(simdjson::ondemand::value &element, const char *end, ValueRows &rows);

private:
    // The metric names of one sample after another.
    class SampleNames
    {
    public:
        void begin();
        // The next name of the sample, with its number.
        bool add(const simdjson::ondemand::field &field, const char *end, double number);
        // The sample's values.
        MetricValues values();
        // The sample's names, sorted, each once; place() writes its numbers in their order.
        const QStringList &sorted();
        void place(double *numbers) const;

    private:
        void learn();

        // The last sample's names in the order of its text, with their bytes where they are
        // plain.
        QList<QString> m_names;
        std::vector<std::optional<std::string>> m_raw;
        // Those names sorted, each once, and the place in it of each name of the text.
        QStringList m_sorted;
        QVarLengthArray<qsizetype, 32> m_slots;
        QSet<QString> m_known;

        // The sample being read.
        qsizetype m_count = 0;
        bool m_same = true;
        QVarLengthArray<double, 32> m_numbers;
        QList<QString> m_pending;
        std::vector<std::optional<std::string>> m_pendingRaw;
    };

    enum class Member { id, rawLine, step, values, other, bad };

    // Walks the element's members; `line` and `values` read those two members.
    template<typename Line, typename Values>
    Failure readMembers(simdjson::ondemand::value &element, const char *end, QUuid &id,
                        qint64 &step, Line line, Values values);

    static Member memberOf(const simdjson::ondemand::field &field, const char *end);
    static Failure readId(simdjson::ondemand::value &value, const char *end, QUuid &id);
    static Failure readStep(simdjson::ondemand::value &value, qint64 &step);
    Failure readValues(simdjson::ondemand::value &value, const char *end, MetricValues &values);
    // The values member into m_names, which holds them until the next is read.
    Failure readNames(simdjson::ondemand::value &value, const char *end);
    static Failure readLosses(simdjson::ondemand::value &value, const char *end, Losses &losses);

    SampleNames m_names;
};

} // namespace tessarine
