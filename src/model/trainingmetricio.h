#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/metricsamplelist.h"
#include "model/readcontrol.h"
#include "model/runcolumns.h"
#include "model/runsummary.h"
#include "model/trainingmetric.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <limits>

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

// How write() goes about a long list; tests shrink the sizes to cross every edge with a few
// samples.
struct WriteTuning
{
    // A list of at least this many samples (and more than one block) is encoded by several
    // threads at once, each `block` consecutive samples at a time, while the calling thread
    // writes the finished blocks in order; a shorter one all on the calling thread.
    qsizetype parallelFrom = 2048;
    qsizetype block = 512;
    // Threads that encode; 0 for one fewer than the machine runs at once, at most 3 (none on a
    // machine that runs one thread at a time).
    int threads = 0;
};

// Everything encoded on the calling thread, however long the list.
inline constexpr WriteTuning kOneThread{.parallelFrom = std::numeric_limits<qsizetype>::max()};

// Writes the bytes of encode(metrics) to `path` atomically (a reader sees the old file or the
// new one whole), handing them over in pieces so that the whole text is never held in memory,
// and without waiting for the disk; fails only when the file system does.
Expected<void, DataError> write(const QList<TrainingMetric> &metrics, const QString &path,
                                const WriteTuning &tuning = {});
Expected<void, DataError> writeSamples(const MetricSampleList &metrics, const QString &path,
                                       const WriteTuning &tuning = {});

// The samples of the file at `path`, ordered by step (samples of one step keep their file
// order). A missing or unreadable file, text that is not such an array, or any one element
// without the four members of their types gives an empty list (see MetricsFileReader). Reading
// takes the samples and a few megabytes of memory, whatever the file's size; a file cut short
// is known by its end alone.
QList<TrainingMetric> read(const QString &path);
QList<TrainingMetric> decode(QByteArrayView bytes);

// Why a read of the file gave nothing.
enum class ReadFailure {
    absent,     // there is no file
    unreadable, // there is one, but it is not such an array, or it could not be opened
    stopped,    // the read's control asked to stop
    denied,     // there is one, but the user may not read it (its permissions)
};

// Why a file could not be opened for a read, from the system's error number: absent for a path
// that names nothing, denied for a refused permission, unreadable for anything else.
ReadFailure openFailure(int errorNumber);

// The samples of read(), or why there are none.
Expected<QList<TrainingMetric>, ReadFailure> readSamples(const QString &path);

// The summary of the samples of the file at `path`, read in one pass in memory of a fixed size
// (about one window of the file), however large it is. A file that turns out damaged anywhere
// is unreadable, as for read(). See RunSummary::Builder for what a file out of step order gives.
Expected<RunSummary, ReadFailure> readSummary(const QString &path, const ReadControl &control = {});

// Every sample of the file, handed to `take` a window at a time in file order, in the memory of
// one window of samples. Nothing is handed on for a file cut short; for one that is damaged
// further in, what was handed on before the damage was found is to be dropped.
Expected<void, ReadFailure> readEach(const QString &path,
                                     const std::function<void(QList<TrainingMetric> &)> &take,
                                     const ReadControl &control = {});

// The step and values of every sample of the file as columns (RunColumns), in one pass that holds
// a small window of the file at a time: many runs are read at once for a comparison, each in a
// few megabytes besides its columns. The ids and lines are only checked; a damaged file gives
// unreadable, as for read().
Expected<RunColumns, ReadFailure> readColumns(const QString &path,
                                              const RunColumns::Decimals &decimals = {},
                                              const ReadControl &control = {});
// The same columns read by MetricsColumnsReader: the spans of a file side by side on the
// background pool, and only the values kept. For a comparison, which reads dozens of large files
// at once; a file it cannot decide on is read by readColumns(), so the result is always the same.
Expected<RunColumns, ReadFailure> readColumnsInParallel(const QString &path,
                                                        const RunColumns::Decimals &decimals = {},
                                                        const ReadControl &control = {});

} // namespace tessarine::TrainingMetricIO
