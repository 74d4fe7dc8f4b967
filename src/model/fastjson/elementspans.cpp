/*
 * Finds places where a JSON array's text can be cut and parses one such span as an array of its
 * own. BoundarySearch looks through blocks fetched by readAt() and judges by layout alone, so a
 * wrong cut shows only when read() fails on the span. read() works on text already in memory: it
 * patches the first byte and the end, then passes each element to the reader. Reads use pread,
 * which leaves the handle's file offset alone, so threads can share one handle.
 */
#include "model/fastjson/elementspans.h"

#include "model/coreguard.h"
#include "model/fastjson/jsonscan.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tessarine::ElementSpans {

namespace {

namespace ondemand = simdjson::ondemand;
using Failure = MetricSampleReader::Failure;

// Bytes looked through for a boundary, at most; the first block is small, as the next line
// break of the writer's layout is rarely more than a sample away.
constexpr qint64 kSearchLimit = 4 << 20;
constexpr qint64 kFirstBlock = 4 << 10;
constexpr qint64 kSearchBlock = 64 << 10;
// A block overlaps the one before it by this, so that a boundary across the two is seen.
constexpr qint64 kOverlap = 256;

// Elements read between two looks at whether to stop.
constexpr qsizetype kElementsBetweenStops = 256;

} // namespace

QThreadPool &pool()
{
    static QThreadPool pool;
    // The initialiser of this static sizes the pool once, on the first call: one core still gives
    // 2 threads, and 32 cores give 8.
    [[maybe_unused]] static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 2, 8));
        return true;
    }();
    return pool;
}

ondemand::parser &threadParser()
{
    // A parser serves one document at a time, so each thread has its own, and a new iterate() ends
    // the use of the thread's earlier document.
    thread_local ondemand::parser parser;
    return parser;
}

qint64 readAt(int handle, char *to, qint64 length, qint64 at)
{
    qint64 done = 0;
    while (done < length) {
        // A read interrupted by a signal is tried again; the end of the file or another error ends
        // the loop with the bytes got so far.
        const ssize_t got = ::pread(handle, to + done, size_t(length - done), at + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

qint64 BoundarySearch::readBlock(qint64 at, qint64 length)
{
    // `at` must not lie past the end of the file: the length would be negative and turn huge as a
    // size_t. Both callers make sure of this.
    length = std::min(length, m_size - at);
    if (m_block.size() < size_t(length))
        m_block.resize(size_t(length));
    return readAt(m_handle, m_block.data(), length, at);
}

qint64 BoundarySearch::firstNonBlank(qint64 from)
{
    for (qint64 at = from; at < m_size && at < from + kSearchLimit;) {
        const qint64 got = readBlock(at, at == from ? kFirstBlock : kSearchBlock);
        if (got <= 0)
            return -1;
        const char *const block = m_block.data();
        const char *found = JsonScan::skipSpace(block, block + got);
        if (found != block + got)
            return at + (found - block);
        // No overlap is needed here, as a single byte decides.
        at += got;
    }
    return -1;
}

Boundary BoundarySearch::after(qint64 from)
{
    if (from >= m_size)
        return {Boundary::Kind::end, m_size};
    for (qint64 at = from; at < from + kSearchLimit;) {
        const qint64 got = readBlock(at, at == from ? kFirstBlock : kSearchBlock);
        const char *const block = m_block.data();
        if (got <= 0)
            return {Boundary::Kind::end, m_size};
        for (const char *lineBreak = block;
             (lineBreak = static_cast<const char *>(
                      std::memchr(lineBreak, '\n', size_t(block + got - lineBreak))));
             ++lineBreak) {
            // Walks back over blanks before the line break, so a comma followed by spaces or "\r"
            // still counts.
            const char *comma = lineBreak;
            while (comma > block && JsonScan::isSpace(comma[-1]))
                --comma;
            if (comma == block || comma[-1] != ',')
                continue;
            const char *next = JsonScan::skipSpace(lineBreak, block + got);
            if (next != block + got && *next == '{')
                return {Boundary::Kind::found, at + (comma - 1 - block)};
        }
        if (at + got >= m_size)
            return {Boundary::Kind::end, m_size};
        // Goes back by the overlap, yet always forward by at least one byte, so that a short read
        // cannot keep the loop in place.
        at += std::max<qint64>(got - kOverlap, 1);
    }
    return {};
}

template<typename Rows>
bool read(char *text, qint64 length, bool final, MetricSampleReader &reader, Rows &rows,
          const ReadControl &control)
{
    if (length <= 0 || (text[0] != '[' && text[0] != ','))
        return false;
    // The array's own "[", or the comma after the element before, which becomes one.
    const bool needElement = text[0] == ',';
    text[0] = '[';
    // The blanks cover the place of the "]" as well as the padding the parser may read past the
    // text.
    std::memset(text + length, ' ', size_t(1 + OnDemandJson::Padding));
    if (!final)
        text[length] = ']';
    const size_t textLength = size_t(length) + (final ? 0 : 1);
    ondemand::document document;
    ondemand::array array;
    if (threadParser().iterate(text, textLength, textLength + OnDemandJson::Padding).get(document)
                != simdjson::SUCCESS
        || document.get_array().get(array) != simdjson::SUCCESS)
        return false;
    bool any = false;
    qsizetype count = 0;
    // Elements are parsed as they are reached, so when a later one fails, `rows` may already hold
    // those before it.
    for (auto element : array) {
        if (++count % kElementsBetweenStops == 0 && control.isStopped())
            return false;
        ondemand::value value;
        if (std::move(element).get(value) != simdjson::SUCCESS
            || reader.read(value, text + length, rows) != Failure::none)
            return false;
        any = true;
    }
    // The array ends at its added "]" (or, in the last span, before nothing but blanks).
    const char *after = nullptr;
    // A span that began with a comma must hold an element, while a plain "[]" is a valid empty
    // array.
    return document.current_location().get(after) != simdjson::SUCCESS && (any || !needElement);
}

// The template's body is visible in this file only, so a new type of rows needs an instantiation
// here and its extern declaration in the header.
template bool read(char *, qint64, bool, MetricSampleReader &, QList<TrainingMetric> &,
                   const ReadControl &);
template bool read(char *, qint64, bool, MetricSampleReader &, QList<MetricSampleReader::Losses> &,
                   const ReadControl &);
template bool read(char *, qint64, bool, MetricSampleReader &,
                   QList<MetricSampleReader::StepValues> &, const ReadControl &);
template bool read(char *, qint64, bool, MetricSampleReader &, MetricSampleReader::ValueRows &,
                   const ReadControl &);

} // namespace tessarine::ElementSpans
