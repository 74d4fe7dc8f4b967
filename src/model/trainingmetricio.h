#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/metricsamplelist.h"
#include "model/trainingmetric.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// metrics.json, the samples of one run: a JSON array with one object per sample, members "id"
// (upper-case UUID), "rawLine", "step" and "values" (metric name to number).
namespace tessarine::TrainingMetricIO {

// "metrics.json", the file's name inside a run folder.
QString filename();

// The file's bytes for the samples, in the order given. A value that is NaN or infinite is left
// out of its sample's "values": JSON cannot hold it, and writing it as null would make the
// whole file unreadable. Everything else of the sample is written.
QByteArray encode(const QList<TrainingMetric> &metrics);
// The same for a running job's samples, read where they are stored.
QByteArray encodeSamples(const MetricSampleList &metrics);

// Writes the bytes of encode(metrics) to `path` atomically (a reader sees the old file or the
// new one whole), handing them over in pieces so that the whole text is never held in memory,
// and without waiting for the disk; fails only when the file system does.
Expected<void, DataError> write(const QList<TrainingMetric> &metrics, const QString &path);
Expected<void, DataError> writeSamples(const MetricSampleList &metrics, const QString &path);

// The samples of the file at `path`, ordered by step (samples of one step keep their file
// order). A missing or unreadable file, text that is not such an array, or any one element
// without the four members of their types gives an empty list (see MetricsFileReader). Reading
// takes the samples and a few megabytes of memory, whatever the file's size; a file cut short
// is known by its end alone.
QList<TrainingMetric> read(const QString &path);
QList<TrainingMetric> decode(QByteArrayView bytes);

} // namespace tessarine::TrainingMetricIO
