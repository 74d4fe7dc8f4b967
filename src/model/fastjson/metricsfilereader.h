#pragma once

#include "model/fastjson/metricsamplereader.h"
#include "model/readcontrol.h"
#include "model/trainingmetric.h"

#include <QList>

#include <functional>
#include <optional>

class QIODevice;

// Reading the text of a metrics.json: a JSON array of sample objects, each with the members "id"
// (a UUID in its canonical form), "rawLine" (a string), "step" (a whole number) and "values"
// (metric name to number), in any order and with any others beside them (a member named twice
// counts with its later value). Anything else, one bad element as much as text that is no JSON,
// gives nothing.
//
// The text is read from its device a window of a few megabytes at a time, each ending where it
// cuts no token (at a line break, or in a text on one line just after a structural byte or a
// blank outside strings), and simdjson reads the window: reading a file takes its samples and
// about one window of memory (the window and simdjson's index of it, four bytes a token),
// however large the file and however long its lines. Text that is not JSON is known for it
// within the one pass, as far as its first fault. The elements are read by MetricSampleReader.
namespace tessarine::MetricsFileReader {

// Where a window ends, at least: at the next place from there on where it cuts no token.
constexpr qsizetype DefaultWindow = 8 << 20;
// A window grows to hold an element longer than it, up to this. A longer element, or a longer
// run of blanks inside one, makes the text unreadable, so that the memory of a reading stays
// bounded: the job runner never writes one, as it cuts a line of output at a million characters.
constexpr qsizetype LargestWindow = 4 * DefaultWindow;

// The samples of the text that `device` gives from its position on, in file order. `window` is
// for tests, which read texts in tiny windows to cut them everywhere.
std::optional<QList<TrainingMetric>> read(QIODevice &device, qsizetype window = DefaultWindow);

enum class Outcome {
    read,    // the text is such an array, and every sample was handed on
    invalid, // it is not: what was handed on is to be dropped
    stopped, // `control` asked to stop
};

// How a reading in one pass goes about it; tests shrink the sizes to cut small texts everywhere.
struct Tuning
{
    // Where a window ends, at least (see above).
    qsizetype window = DefaultWindow;
    // A file (a QFile with a size) at least this large is read by several threads at once, each
    // a span of about `span` bytes, from one element to the next as the writer lays them out
    // (a comma at the end of a line, the next element's "{" on the next); the spans are handed
    // on in file order, each only once the one before it has shown that the next begins an
    // element. A text laid out otherwise, or damaged, is read on from the first span that does
    // not show it in one pass as above, with the same result.
    qint64 parallelFrom = qint64(64) << 20;
    qsizetype span = 512 << 10;
    // Threads that read spans; 0 for as many as the machine runs at once, at most 8.
    int threads = 0;
    // The longest a window grows to (see LargestWindow).
    qsizetype largestWindow = LargestWindow;
};

// The same reading in one pass that holds a window of samples at a time, whatever the size of
// the text: `take` gets the samples of each window in file order (what it leaves in the list is
// dropped). `control` is asked before each window whether to stop, and told the progress.
Outcome readSamples(QIODevice &device, const std::function<void(QList<TrainingMetric> &)> &take,
                    const ReadControl &control = {}, const Tuning &tuning = {});
// The same, with only the step and the losses of each sample made; the rest is only checked.
Outcome readLosses(QIODevice &device,
                   const std::function<void(QList<MetricSampleReader::Losses> &)> &take,
                   const ReadControl &control = {}, const Tuning &tuning = {});

// The same, with only the step and the values of each sample made.
Outcome readValues(QIODevice &device,
                   const std::function<void(QList<MetricSampleReader::StepValues> &)> &take,
                   const ReadControl &control = {}, const Tuning &tuning = {});

} // namespace tessarine::MetricsFileReader
