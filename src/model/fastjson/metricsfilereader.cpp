#include "model/fastjson/metricsfilereader.h"

#include "model/coreguard.h"
#include "model/fastjson/elementspans.h"
#include "model/fastjson/jsonscan.h"
#include "model/fastjson/metricsamplereader.h"
#include "model/fastjson/ondemandjson.h"
#include "model/fastjson/streamedtext.h"

#include <QFile>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tessarine::MetricsFileReader {

namespace {

namespace ondemand = simdjson::ondemand;
using Failure = MetricSampleReader::Failure;

static_assert(StreamedText::Slack >= 1 + OnDemandJson::Padding);

// Elements read between two looks at whether to stop: a window of a few megabytes takes a while
// on a busy machine, a few hundred elements a moment.
constexpr qsizetype kElementsBetweenStops = 256;

// A parser's index grows to the largest window it has read; past this it is given back.
constexpr size_t kLargestKeptCapacity = 4 * size_t(DefaultWindow);

using ElementSpans::threadParser;

// Bytes after a window's least end searched for a line break, and read at a time when none is
// there and the window's end is looked for by walking its text.
constexpr qint64 kLineSearch = 64 << 10;
constexpr qint64 kWalkPiece = 1 << 20;

using JsonScan::isStructural;

// A window's text, from `start` to `end` in the text, as simdjson gets it. A window that ends
// before the text does is closed with "]" where it ends, and blanks after that: simdjson wants
// an array to be closed where its text ends, and reads a little past its end. The bytes there
// are given back afterwards.
class Window
{
public:
    Window(StreamedText &text, qint64 start, qint64 end, bool final)
        : m_start(start)
        , m_begin(text.hold(start, end))
        , m_end(m_begin + (end - start))
        , m_final(final)
    {
        std::memcpy(m_saved, m_end, sizeof m_saved);
        std::memset(m_end, ' ', sizeof m_saved);
        if (!m_final)
            *m_end = ']';
    }
    ~Window() { std::memcpy(m_end, m_saved, sizeof m_saved); }
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    const char *begin() const { return m_begin; }
    // Where the window's own text ends (at its added bracket).
    const char *end() const { return m_end; }
    size_t length() const { return size_t(m_end - m_begin) + (m_final ? 0 : 1); }
    bool isFinal() const { return m_final; }
    qint64 offsetOf(const char *at) const { return m_start + (at - m_begin); }

private:
    const qint64 m_start;
    char *const m_begin;
    char *const m_end;
    const bool m_final;
    char m_saved[StreamedText::Slack];
};

template<typename Sample>
class Reader
{
public:
    using Take = std::function<void(QList<Sample> &)>;

    // Without `take`, every sample stays in the list that read() fills. `afterElement`: the
    // text begins, after blanks, with the comma after an element of the array (at `base` in the
    // whole text, which the progress counts from).
    Reader(QIODevice &device, qsizetype window, qsizetype largestWindow, ReadControl control = {},
           Take take = {}, qint64 base = 0, bool afterElement = false)
        : m_text(device)
        , m_window(std::max<qsizetype>(window, 1))
        , m_largestWindow(std::max<qsizetype>(largestWindow, 2))
        , m_sizeHint(device.isSequential() ? 0 : device.size() - device.pos())
        , m_control(std::move(control))
        , m_take(std::move(take))
        , m_base(base)
        , m_afterElement(afterElement)
    {}

    ~Reader()
    {
        // A window grown for a long element leaves a large index behind.
        if (threadParser().capacity() > kLargestKeptCapacity)
            threadParser() = ondemand::parser();
    }

    Outcome read(QList<Sample> &samples)
    {
        // Blanks before the array, however many and whatever their lines, are passed over
        // without holding them: a window of nothing but blanks would hold no array.
        qint64 start = m_text.nonBlank(0);
        bool needElement = false;
        if (m_afterElement) {
            // The comma becomes the first window's bracket.
            if (m_text.endsAt(start) || *m_text.at(start) != ',')
                return Outcome::invalid;
            *m_text.at(start) = '[';
            needElement = true;
        }
        qint64 window = m_window;
        for (;;) {
            if (m_control.isStopped())
                return Outcome::stopped;
            m_control.progress(m_base + start, m_base + m_sizeHint);
            // Blanks after the window's bracket, however many, are passed over without holding
            // them: the last of them becomes the bracket.
            if (!m_text.endsAt(start) && *m_text.at(start) == '[') {
                if (const qint64 next = m_text.nonBlank(start + 1); next > start + 1) {
                    start = next - 1;
                    *m_text.at(start) = '[';
                }
            }
            m_text.keepFrom(start);
            const qint64 end = windowEnd(start, window);
            if (end == kStopped)
                return Outcome::stopped;
            if (end < 0)
                return Outcome::invalid;
            const bool final = m_text.endsAt(end);
            const qsizetype before = samples.size();
            Step step;
            {
                const Window text(m_text, start, end, final);
                step = readWindow(text, samples, needElement);
            }
            const bool handsOn = step.kind != Step::Kind::grow && step.kind != Step::Kind::invalid
                                 && step.kind != Step::Kind::stopped;
            if (handsOn && m_take) {
                m_take(samples);
                samples.clear();
            }
            switch (step.kind) {
            case Step::Kind::stopped:
                return Outcome::stopped;
            case Step::Kind::done:
                return Outcome::read;
            case Step::Kind::invalid:
                return Outcome::invalid;
            case Step::Kind::grow:
                samples.resize(before);
                if (end - start >= m_largestWindow)
                    return Outcome::invalid;
                window = 2 * std::max(window, end - start);
                break;
            case Step::Kind::resume:
                // The byte before the element (a blank or a comma, read already) becomes the
                // next window's bracket.
                start = step.at - 1;
                *m_text.at(start) = '[';
                needElement = true;
                window = m_window;
                break;
            case Step::Kind::nextElement: {
                // The text goes on with a comma, which becomes the next window's bracket, or
                // ends the array there.
                const qint64 next = m_text.nonBlank(step.at);
                if (m_text.endsAt(next))
                    return Outcome::invalid;
                if (*m_text.at(next) == ']')
                    return ended(m_text.nonBlank(next + 1));
                if (*m_text.at(next) != ',')
                    return Outcome::invalid;
                start = next;
                *m_text.at(start) = '[';
                needElement = true;
                window = m_window;
                break;
            }
            case Step::Kind::blankAfter:
                return ended(m_text.nonBlank(step.at));
            }
        }
    }

private:
    struct Step
    {
        enum class Kind {
            done,
            invalid,
            grow,        // the window cut its first element: again, in a larger one
            resume,      // go on with the element at `at`
            nextElement, // the window closed the array after an element: go on after `at`
            blankAfter,  // the array ended in the window: nothing but blanks from `at` on
            stopped,     // the control asked to stop
        };
        Kind kind = Kind::invalid;
        qint64 at = 0;
    };

    // Where the window from `start` ends, no further than the largest window allows: at the
    // first place from `start + window` on where it cuts no token. That is just past a line
    // break, which no token holds, where one comes soon, as in the writer's layout; elsewhere (a
    // text on one line) the window's text is walked from its start to tell strings from the
    // rest. -1 when there is no such place within the largest window (an element or a blank run
    // inside one longer than that), or when the walk meets a byte no JSON text holds; kStopped
    // when the control asks to stop during the walk.
    static constexpr qint64 kStopped = -2;
    qint64 windowEnd(qint64 start, qint64 window)
    {
        const qint64 limit = start + m_largestWindow;
        const qint64 from = std::min(start + window, limit - 1);
        if (const qint64 line = m_text.lineEnd(from, std::min(from + kLineSearch, limit)); line >= 0)
            return line;
        JsonScan::CutWalk walk;
        for (qint64 at = start; at < limit;) {
            if (at > start && m_control.isStopped())
                return kStopped;
            m_text.hold(at, std::min(at + kWalkPiece, limit));
            const qint64 held = std::min(m_text.heldEnd(), limit);
            if (held <= at)
                return held; // the text ends before such a place: the window is all of the rest
            const char *const piece = m_text.at(at);
            const char *const found = walk.next(piece, m_text.at(std::clamp(from, at, held)),
                                                m_text.at(held));
            if (!found)
                return -1;
            if (found != m_text.at(held))
                return at + (found - piece) + 1;
            at = held;
        }
        return -1;
    }

    Outcome ended(qint64 nonBlank)
    {
        return m_text.endsAt(nonBlank) ? Outcome::read : Outcome::invalid;
    }

    Step readWindow(const Window &window, QList<Sample> &samples, bool needElement)
    {
        const bool final = window.isFinal();
        ondemand::document document;
        ondemand::array array;
        if (threadParser().iterate(window.begin(), window.length(),
                                   window.length() + OnDemandJson::Padding)
                            .get(document)
                    != simdjson::SUCCESS
            || document.get_array().get(array) != simdjson::SUCCESS)
            return {}; // bad UTF-8, a control character in a string, no array
        const char *first = nullptr;
        qsizetype read = 0;
        for (auto element : array) {
            if (++read % kElementsBetweenStops == 0 && m_control.isStopped())
                return {Step::Kind::stopped};
            ondemand::value value;
            const char *at = nullptr;
            if (std::move(element).get(value) != simdjson::SUCCESS
                || value.current_location().get(at) != simdjson::SUCCESS)
                return cut(document, window) ? Step{Step::Kind::grow} : Step{};
            first = first ? first : at;
            const Failure failure = m_samples.read(value, window.end(), samples);
            if (failure == Failure::none) {
                if (samples.size() == 1 && !m_take)
                    reserveLike(samples, document, at);
                continue;
            }
            if (failure == Failure::content || !cut(document, window))
                return {};
            if (at == first)
                return {Step::Kind::grow};
            return {Step::Kind::resume, window.offsetOf(at)};
        }
        const qint64 end = window.offsetOf(window.end());
        const char *after = nullptr;
        if (document.current_location().get(after) != simdjson::SUCCESS) {
            // Nothing after the array: it ended where the window does.
            if (final)
                return needElement && !first ? Step{} : Step{Step::Kind::done};
            // The added bracket closed it, between two elements or before the first.
            return first ? Step{Step::Kind::nextElement, end} : Step{Step::Kind::grow};
        }
        if (final || after != window.end() || (needElement && !first))
            return {}; // more after the array, or "[" or "," followed by "]"
        // The array ended inside the window, and the added bracket is all that follows it.
        return {Step::Kind::blankAfter, end};
    }

    // Room for the rest of the samples, guessed from the size of the first.
    void reserveLike(QList<Sample> &samples, ondemand::document &document, const char *first)
    {
        const char *next = nullptr;
        if (m_sizeHint > 0 && document.current_location().get(next) == simdjson::SUCCESS)
            samples.reserve(qsizetype(m_sizeHint / std::max<qint64>(next - first, 64) + 16));
    }

    // Whether the error that simdjson met lies at the end of a window that is not the last: only
    // there can the window be what cut the element short.
    static bool cut(ondemand::document &document, const Window &window)
    {
        if (window.isFinal())
            return false;
        const char *const end = window.end();
        const char *at = nullptr;
        if (document.current_location().get(at) != simdjson::SUCCESS || at >= end)
            return true;
        // An iterator that gave up points at the last token it took: the cut is there when
        // nothing but that token and blanks lies before the end.
        if (*at == '"') {
            ++at;
            if (!JsonScan::skipString(at, end))
                return false;
        } else if (isStructural(*at)) {
            ++at;
        } else {
            while (at < end && !JsonScan::isSpace(*at) && !isStructural(*at))
                ++at;
        }
        return JsonScan::skipSpace(at, end) >= end;
    }

    StreamedText m_text;
    const qint64 m_window;
    const qint64 m_largestWindow;
    const qint64 m_sizeHint;
    const ReadControl m_control;
    const Take m_take;
    const qint64 m_base;
    const bool m_afterElement;
    MetricSampleReader m_samples;
};

// Reads a large file by several threads at once, span by span (see Tuning): each span runs from
// the "[" of the array, or from the comma after an element, to the comma after a later element,
// and is read as an array of its own (the comma made its "[", a "]" added after it). A span
// that is such an array of whole elements shows that the next one begins after an element, as
// the first does: the spans are handed on in order as long as each shows it, and from the first
// that does not (the layout is another, or the file is damaged there) the file is read on by
// Reader, which then decides. The spans of a round are read at once; only one round is held.
template<typename Sample>
class SpanReader
{
public:
    using Take = std::function<void(QList<Sample> &)>;

    SpanReader(QFile &file, const ReadControl &control, const Take &take, const Tuning &tuning,
               int threads)
        : m_file(file)
        , m_handle(file.handle())
        , m_start(file.pos())
        , m_size(file.size())
        , m_control(control)
        , m_take(take)
        , m_tuning(tuning)
        , m_spans(size_t(threads))
        , m_search(m_handle, m_size)
    {}

    Outcome read()
    {
        const qint64 first = m_search.firstNonBlank(m_start);
        if (first < 0 || byteAt(first) != '[')
            return readOn(m_start, false);
        qint64 begin = first;
        for (;;) {
            if (m_control.isStopped())
                return Outcome::stopped;
            m_control.progress(begin, m_size);
            // This round's spans, one after another.
            size_t count = 0;
            for (bool last = false; count < m_spans.size() && !last; ++count) {
                Span &span = m_spans[count];
                span.begin = begin;
                const Boundary next = m_search.after(begin + m_tuning.span);
                span.final = next.kind == Boundary::Kind::end;
                span.unread = next.kind == Boundary::Kind::none;
                span.end = next.kind == Boundary::Kind::found ? next.at : m_size;
                last = next.kind != Boundary::Kind::found;
                begin = span.end;
            }
            QtConcurrent::blockingMap(&ElementSpans::pool(), m_spans.begin(),
                                      m_spans.begin() + count, [this](Span &span) { parse(span); });
            if (m_control.isStopped())
                return Outcome::stopped;
            for (size_t i = 0; i < count; ++i) {
                Span &span = m_spans[i];
                if (!span.read)
                    return readOn(span.begin, span.begin != first);
                m_take(span.samples);
                span.samples.clear();
                if (span.final)
                    return Outcome::read;
            }
        }
    }

private:
    using Boundary = ElementSpans::Boundary;

    struct Span
    {
        qint64 begin = 0;
        qint64 end = 0;
        bool final = false;  // it ends where the file does
        bool unread = false; // no element is known to begin after it: left to Reader
        bool read = false;   // it was an array of whole elements
        std::vector<char> text;
        QList<Sample> samples;
    };

    char byteAt(qint64 at) const
    {
        char c = 0;
        return ElementSpans::readAt(m_handle, &c, 1, at) == 1 ? c : '\0';
    }

    void parse(Span &span) const
    {
        span.read = false;
        span.samples.clear();
        if (span.unread)
            return;
        const qint64 length = span.end - span.begin;
        span.text.resize(size_t(length) + 1 + size_t(OnDemandJson::Padding));
        if (ElementSpans::readAt(m_handle, span.text.data(), length, span.begin) != length)
            return;
        MetricSampleReader samples;
        span.read = ElementSpans::read(span.text.data(), length, span.final, samples, span.samples,
                                       m_control);
    }

    // The rest of the file, from `from`, read by Reader.
    Outcome readOn(qint64 from, bool afterElement)
    {
        if (!m_file.seek(from))
            return Outcome::invalid;
        QList<Sample> samples;
        return Reader<Sample>(m_file, m_tuning.window, m_tuning.largestWindow, m_control, m_take,
                              from, afterElement)
                .read(samples);
    }

    QFile &m_file;
    const int m_handle;
    const qint64 m_start;
    const qint64 m_size;
    const ReadControl &m_control;
    const Take &m_take;
    const Tuning &m_tuning;
    std::vector<Span> m_spans;
    ElementSpans::BoundarySearch m_search;
};

int spanThreads(const Tuning &tuning)
{
    return tuning.threads > 0 ? tuning.threads : std::clamp(QThread::idealThreadCount(), 1, 8);
}

template<typename Sample>
Outcome readInOnePass(QIODevice &device, const std::function<void(QList<Sample> &)> &take,
                      const ReadControl &control, const Tuning &tuning)
{
    auto *file = qobject_cast<QFile *>(&device);
    const int threads = spanThreads(tuning);
    if (file && !file->isSequential() && file->handle() >= 0 && threads > 1
        && file->size() - file->pos() >= tuning.parallelFrom)
        return SpanReader<Sample>(*file, control, take, tuning, threads).read();
    QList<Sample> samples;
    return Reader<Sample>(device, tuning.window, tuning.largestWindow, control, take).read(samples);
}

} // namespace

std::optional<QList<TrainingMetric>> read(QIODevice &device, qsizetype window)
{
    QList<TrainingMetric> samples;
    if (Reader<TrainingMetric>(device, window, LargestWindow).read(samples) != Outcome::read)
        return std::nullopt;
    return samples;
}

Outcome readSamples(QIODevice &device, const std::function<void(QList<TrainingMetric> &)> &take,
                    const ReadControl &control, const Tuning &tuning)
{
    return readInOnePass(device, take, control, tuning);
}

Outcome readLosses(QIODevice &device,
                   const std::function<void(QList<MetricSampleReader::Losses> &)> &take,
                   const ReadControl &control, const Tuning &tuning)
{
    return readInOnePass(device, take, control, tuning);
}

Outcome readValues(QIODevice &device,
                   const std::function<void(QList<MetricSampleReader::StepValues> &)> &take,
                   const ReadControl &control, const Tuning &tuning)
{
    return readInOnePass(device, take, control, tuning);
}

} // namespace tessarine::MetricsFileReader
