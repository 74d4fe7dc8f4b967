#pragma once

#include "model/trainingmetric.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace tessarine {

// Turns a job's output, one line at a time, into metrics samples.
//
// Three kinds of lines carry metrics: marker lines ("@@tessarine_metric " and a JSON object),
// GRPO report blocks (the lines between two delimiter lines of "======="), and plain report
// lines written for people ("Iter 10: Train loss 2.345, ..."). The parser keeps the block being
// collected between lines; nothing else carries over from one line to the next.
class MetricsParser
{
public:
    // A sample as a line gives it, before it is kept and gets its id.
    struct LineSample
    {
        qint64 step = 0;
        MetricValues values;
        // Its text: a view of the line handed in (its trimmed text for a marker line), or the
        // lines of a block joined.
        QStringView text;
        QString blockText;
        bool ofBlock = false;

        QStringView rawLine() const { return ofBlock ? QStringView(blockText) : text; }
    };

    // One output line without its line break; no sample or one.
    std::optional<TrainingMetric> consume(const QString &line);
    // The same for a line already cleaned of escape sequences (ANSIText::clean), as the runner
    // has it: cleaning again would find nothing.
    std::optional<TrainingMetric> consumeCleaned(const QString &cleaned);
    // The same, with the sample's text a view of the line: the line need not be a string of its
    // own.
    std::optional<LineSample> consumeLine(QStringView cleaned);
    // Forgets a block being collected; called before every new job.
    void reset();

    bool isInGrpoBlock() const { return m_inGrpoBlock; }

    // The start of a marker line, followed by the JSON object.
    static constexpr QStringView MarkerPrefix = u"@@tessarine_metric ";
    // Whether the text starts with the marker; its first character alone settles most lines.
    static bool beginsWithMarker(QStringView text)
    {
        return !text.isEmpty() && text.front() == MarkerPrefix.front()
               && text.size() >= MarkerPrefix.size()
               && std::equal(MarkerPrefix.begin(), MarkerPrefix.end(), text.begin());
    }

    // A block that grows past this many lines is no report: its lines are dropped.
    static constexpr qsizetype MaxGrpoBlockLines = 4096;

    // Marker payload key to metric name: "train_loss" gives "loss", "train_kl" gives "kl".
    static QString canonicalMetricKey(QStringView key);
    static std::optional<TrainingMetric> parseTessarineMetric(QStringView trimmedLine);
    static std::optional<TrainingMetric> parseInline(const QString &line);

private:
    // A report line's step and values.
    static std::optional<std::pair<qint64, MetricValues>> readInline(QStringView line);

public:
private:
    QStringList m_grpoBlock;
    bool m_inGrpoBlock = false;
    bool m_grpoBlockOverflowed = false;
};

} // namespace tessarine
