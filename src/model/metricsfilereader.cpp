#include "model/metricsfilereader.h"

#include "model/coreguard.h"
#include "model/jsonscan.h"
#include "model/metricsamplereader.h"
#include "model/ondemandjson.h"
#include "model/streamedtext.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace tessarine::MetricsFileReader {

namespace {

namespace ondemand = simdjson::ondemand;
using Failure = MetricSampleReader::Failure;

static_assert(StreamedText::Slack >= 1 + OnDemandJson::Padding);

// A parser's index grows to the largest window it has read; past this it is given back.
constexpr size_t kLargestKeptCapacity = 4 * size_t(DefaultWindow);

ondemand::parser &threadParser()
{
    thread_local ondemand::parser parser;
    return parser;
}

bool isStructural(char c)
{
    return c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == ':';
}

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

    // Without `take`, every sample stays in the list that read() fills.
    Reader(QIODevice &device, qsizetype window, ReadControl control = {}, Take take = {})
        : m_text(device)
        , m_window(std::max<qsizetype>(window, 1))
        , m_sizeHint(device.isSequential() ? 0 : device.size() - device.pos())
        , m_control(std::move(control))
        , m_take(std::move(take))
    {}

    ~Reader()
    {
        // A huge window (a file without line breaks) leaves a huge index behind.
        if (threadParser().capacity() > kLargestKeptCapacity)
            threadParser() = ondemand::parser();
    }

    Outcome read(QList<Sample> &samples)
    {
        // Blanks before the array, however many and whatever their lines, are passed over
        // without holding them: a window of nothing but blanks would hold no array.
        qint64 start = m_text.nonBlank(0);
        bool needElement = false;
        qint64 window = m_window;
        for (;;) {
            if (m_control.isStopped())
                return Outcome::stopped;
            m_control.progress(start, m_sizeHint);
            m_text.keepFrom(start);
            // No token of JSON holds a line break: a window that ends after one never cuts a
            // token, only an element, which the next window reads again.
            const qint64 end = m_text.lineEnd(start + window);
            const bool final = m_text.endsAt(end);
            const qsizetype before = samples.size();
            Step step;
            {
                const Window text(m_text, start, end, final);
                step = readWindow(text, samples, needElement);
            }
            if (step.kind != Step::Kind::grow && step.kind != Step::Kind::invalid && m_take) {
                m_take(samples);
                samples.clear();
            }
            switch (step.kind) {
            case Step::Kind::done:
                return Outcome::read;
            case Step::Kind::invalid:
                return Outcome::invalid;
            case Step::Kind::grow:
                samples.resize(before);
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
        };
        Kind kind = Kind::invalid;
        qint64 at = 0;
    };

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
        for (auto element : array) {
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
    const qint64 m_sizeHint;
    const ReadControl m_control;
    const Take m_take;
    MetricSampleReader m_samples;
};

} // namespace

std::optional<QList<TrainingMetric>> read(QIODevice &device, qsizetype window)
{
    QList<TrainingMetric> samples;
    if (Reader<TrainingMetric>(device, window).read(samples) != Outcome::read)
        return std::nullopt;
    return samples;
}

Outcome readSamples(QIODevice &device, const std::function<void(QList<TrainingMetric> &)> &take,
                    const ReadControl &control, qsizetype window)
{
    QList<TrainingMetric> samples;
    return Reader<TrainingMetric>(device, window, control, take).read(samples);
}

Outcome readLosses(QIODevice &device,
                   const std::function<void(QList<MetricSampleReader::Losses> &)> &take,
                   const ReadControl &control, qsizetype window)
{
    QList<MetricSampleReader::Losses> samples;
    return Reader<MetricSampleReader::Losses>(device, window, control, take).read(samples);
}

} // namespace tessarine::MetricsFileReader
