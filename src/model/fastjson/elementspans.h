#pragma once

#include "model/fastjson/metricsamplereader.h"
#include "model/fastjson/ondemandjson.h"
#include "model/readcontrol.h"

#include <QList>
#include <QThreadPool>

#include <vector>

// A metrics.json array read a span of its text at a time, so that several threads read one file
// at once: a span runs from the array's "[", or from the comma after an element, to the comma
// after a later element, and is read as an array of its own (the comma made its "[", a "]" added
// after it). Spans are cut where the writer's layout shows that the next element begins: a comma
// at the end of a line, the next element's "{" on the next. A text laid out otherwise, or a cut
// that a long nested value fooled, gives a span that is not such an array, and the reader that
// met it reads the file in one pass instead (MetricsFileReader), which then decides.
namespace tessarine::ElementSpans {

// The threads that read spans, kept between files: a listing or a comparison meets many. A pool
// of their own, as a span never waits on anything: work on another pool that waits for its spans
// could otherwise hold every thread that would read them.
QThreadPool &pool();

// The simdjson parser of the calling thread, kept between texts: its index grows to the largest
// text it has read.
simdjson::ondemand::parser &threadParser();

// Up to `length` bytes of the file from `at` into `to` (fewer where it ends or a read fails).
qint64 readAt(int handle, char *to, qint64 length, qint64 at);

// Where a span may begin or end, from some place of the file on.
struct Boundary
{
    enum class Kind {
        found, // at the comma after an element, at `at`
        end,   // the file ends first
        none,  // none within a few megabytes: the layout is another
    };
    Kind kind = Kind::none;
    qint64 at = 0;
};

// Looks for boundaries in a file through a block of its bytes read at a time.
class BoundarySearch
{
public:
    explicit BoundarySearch(int handle, qint64 size)
        : m_handle(handle)
        , m_size(size)
    {}

    // The comma before the first line break from `from` on after which, past blanks, an element
    // begins with "{".
    Boundary after(qint64 from);
    // The first byte that is not JSON white space from `from` on, or -1 within a few megabytes.
    qint64 firstNonBlank(qint64 from);

private:
    qint64 readBlock(qint64 at, qint64 length);

    const int m_handle;
    const qint64 m_size;
    std::vector<char> m_block;
};

// Reads the span `text`, `length` bytes from its "[" or its comma on, as an array of whole
// elements, handing each to `reader` with `rows`; `final`: the span ends where the file does
// (blanks at most after its "]"), else its "]" is added. `text` must have room for 1 +
// OnDemandJson::Padding bytes after `length`, which are overwritten, as is its first byte.
// False when the span is no such array, or `control` asked to stop.
template<typename Rows>
bool read(char *text, qint64 length, bool final, MetricSampleReader &reader, Rows &rows,
          const ReadControl &control);

extern template bool read(char *, qint64, bool, MetricSampleReader &, QList<TrainingMetric> &,
                          const ReadControl &);
extern template bool read(char *, qint64, bool, MetricSampleReader &,
                          QList<MetricSampleReader::Losses> &, const ReadControl &);
extern template bool read(char *, qint64, bool, MetricSampleReader &,
                          QList<MetricSampleReader::StepValues> &, const ReadControl &);
extern template bool read(char *, qint64, bool, MetricSampleReader &,
                          MetricSampleReader::ValueRows &, const ReadControl &);

} // namespace tessarine::ElementSpans
