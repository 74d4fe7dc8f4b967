/*
 * Turns one large metrics array into columns by rounds: the calling thread cuts the next stretch
 * of the file into spans, pool threads parse them, and the calling thread then appends their rows
 * in file order. Each span carries its bounds to a worker and its rows and success flag back, so
 * the columns are touched by one thread alone. The first span that cannot be cut or parsed ends
 * the whole read as undecided, even when earlier spans are already in the columns.
 */
#include "model/fastjson/metricscolumnsreader.h"

#include "model/coreguard.h"
#include "model/fastjson/elementspans.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

namespace tessarine::MetricsColumnsReader {

namespace {

struct Span
{
    qint64 begin = 0;
    qint64 end = 0;
    bool final = false; // it ends where the file does
    // Set by the worker; its rows count only when this is true.
    bool read = false;
    MetricSampleReader::ValueRows rows;
};

// A span's text: one buffer a thread, however many files it reads.
std::vector<char> &threadText()
{
    thread_local std::vector<char> text;
    return text;
}

// Runs on a pool thread and writes to nothing shared but its own span. A short read returns early
// with `read` still false, which the caller takes as undecided.
void parse(int handle, Span &span, const ReadControl &control)
{
    span.read = false;
    span.rows.clear();
    const qint64 length = span.end - span.begin;
    std::vector<char> &text = threadText();
    // One byte beyond the text leaves room for a closing bracket, and the rest is the padding
    // simdjson needs to read past the end.
    text.resize(size_t(length) + 1 + size_t(OnDemandJson::Padding));
    if (ElementSpans::readAt(handle, text.data(), length, span.begin) != length)
        return;
    MetricSampleReader reader;
    span.read = ElementSpans::read(text.data(), length, span.final, reader, span.rows, control);
    // A span far larger than the usual leaves no large buffer behind.
    if (text.capacity() > size_t(16 << 20))
        std::vector<char>().swap(text);
}

// The numbers lie end to end without separators, so each sample's list length says where the next
// begins: with lists of 2 and 3 names, the first sample has numbers 0 and 1, the second 2 to 4.
void take(const MetricSampleReader::ValueRows &rows, RunColumns &columns)
{
    const double *numbers = rows.numbers.data();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &names = rows.names.at(rows.lists[size_t(i)]);
        columns.add(rows.steps[size_t(i)], names, numbers);
        numbers += names.size();
    }
}

} // namespace

Outcome read(QFile &file, RunColumns &columns, const ReadControl &control, const Tuning &tuning)
{
    const int handle = file.handle();
    if (handle < 0 || file.isSequential())
        return Outcome::undecided;
    const qint64 size = file.size();
    ElementSpans::BoundarySearch search(handle, size);
    const qint64 first = search.firstNonBlank(file.pos());
    char bracket = 0;
    if (first < 0 || ElementSpans::readAt(handle, &bracket, 1, first) != 1 || bracket != '[')
        return Outcome::undecided;

    std::vector<Span> spans(size_t(std::max(tuning.spansAtOnce, 1)));
    bool expected = false;
    for (qint64 begin = first;;) {
        if (control.isStopped())
            return Outcome::stopped;
        control.progress(begin, size);
        size_t count = 0;
        for (bool last = false; count < spans.size() && !last; ++count) {
            // Searching at least one byte past `begin` keeps the cut moving forward, even with a
            // span size of zero.
            const ElementSpans::Boundary next = search.after(begin
                                                             + std::max<qint64>(tuning.span, 1));
            if (next.kind == ElementSpans::Boundary::Kind::none)
                return Outcome::undecided;
            Span &span = spans[count];
            span.begin = begin;
            span.final = next.kind == ElementSpans::Boundary::Kind::end;
            span.end = span.final ? size : next.at;
            last = span.final;
            begin = span.end;
        }
        QtConcurrent::blockingMap(&ElementSpans::pool(), spans.begin(),
                                  spans.begin() + qsizetype(count),
                                  [handle, &control](Span &span) { parse(handle, span, control); });
        // Checked before the `read` flags, since a stop during parsing may leave spans unread and
        // would otherwise be reported as undecided.
        if (control.isStopped())
            return Outcome::stopped;
        for (size_t i = 0; i < count; ++i) {
            if (!spans[i].read)
                return Outcome::undecided;
            take(spans[i].rows, columns);
            if (i == 0 && !expected) {
                // Once the first part of the file is read, and before most of its samples go
                // in, the columns make room for the whole of it: growing by doubling would copy
                // them and touch fresh pages again and again, and leave room to give back.
                expected = true;
                qsizetype samples = 0;
                for (size_t j = 0; j < count; ++j)
                    samples += spans[j].rows.size();
                // Scales the round's density to the whole array: 64,000 samples in 32 MiB of a 320
                // MiB text give 640,000. Under 1,000 samples no estimate is made.
                const qint64 bytes = spans[count - 1].end - spans[0].begin;
                if (samples >= 1000 && bytes > 0)
                    columns.expect(
                            qsizetype(double(samples) * double(size - first) / double(bytes)));
            }
            spans[i].rows.clear();
            if (spans[i].final)
                return Outcome::read;
        }
    }
}

} // namespace tessarine::MetricsColumnsReader
