#include "model/trainingmetricio.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/fastjson/jsonscan.h"
#include "model/fastjson/jsontextwriter.h"
#include "model/fastjson/metricscolumnsreader.h"
#include "model/fastjson/metricsfilereader.h"
#include "model/fastjson/orderedblockwriter.h"

#include <QBuffer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::TrainingMetricIO {

namespace {

// How many samples ahead of the one being written the writer asks for memory.
constexpr qsizetype kPrefetchAhead = 4;

// Bytes handed to the file at a time by write().
constexpr qsizetype kChunkSize = 1 << 20;

void appendUuid(JsonTextWriter &out, const QUuid &id)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    char text[38];
    char *at = text;
    *at++ = '"';
    const auto hex = [&at](quint64 value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            *at++ = kHex[(value >> shift) & 0xf];
    };
    hex(id.data1, 8);
    *at++ = '-';
    hex(id.data2, 4);
    *at++ = '-';
    hex(id.data3, 4);
    *at++ = '-';
    hex(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *at++ = '-';
    for (int i = 2; i < 8; ++i)
        hex(id.data4[i], 2);
    *at++ = '"';
    out.append(QByteArrayView(text, sizeof text));
}

// The text of each metric name in the file, with what stands before it (",\n" and the
// indentation), kept from sample to sample: the samples of a run share their names (the parser
// and the reader hand out one copy of each), so a name is escaped once and then copied. A name is
// known by its storage, which cannot change while the samples being written hold it. The last
// number written under each name is kept too: many values repeat from step to step (a constant
// learning rate, the peak memory, the speed at the printed precision).
class NameFragments
{
public:
    void append(JsonTextWriter &out, const QStringList &names, qsizetype index, double value,
                bool first)
    {
        if (size_t(index) >= m_entries.size())
            m_entries.resize(size_t(index) + 1);
        Entry &entry = m_entries[size_t(index)];
        const QString &name = names.at(index);
        if (entry.data != name.constData() || entry.size != name.size()) {
            m_scratch.clear();
            m_scratch.append(",\n            ");
            m_scratch.appendString(name);
            m_scratch.append(": ");
            entry.name.assign(m_scratch.bytes().data(), size_t(m_scratch.size()));
            entry.name.resize(std::max(entry.name.size(), size_t(JsonTextWriter::kShortText)));
            entry.nameLength = m_scratch.size();
            entry.data = name.constData();
            entry.size = name.size();
        }
        const qsizetype skip = first ? 1 : 0; // no comma before the first value
        const char *const text = entry.name.data() + skip;
        if (entry.nameLength - skip <= JsonTextWriter::kShortText)
            out.appendShort(text, entry.nameLength - skip);
        else
            out.append(QByteArrayView(text, entry.nameLength - skip));
        const auto bits = std::bit_cast<quint64>(value);
        if (entry.numberLength == 0 || entry.numberBits != bits) {
            m_scratch.clear();
            m_scratch.appendDouble(value);
            entry.numberLength = qsizetype(m_scratch.size());
            std::memcpy(entry.number, m_scratch.bytes().data(), size_t(entry.numberLength));
            entry.numberBits = bits;
        }
        out.appendShort(entry.number, entry.numberLength);
    }

private:
    struct Entry
    {
        const QChar *data = nullptr;
        qsizetype size = -1;
        std::string name; // padded to kShortText bytes at least
        qsizetype nameLength = 0;
        quint64 numberBits = 0;
        qsizetype numberLength = 0;
        char number[JsonTextWriter::kShortText];
    };

    std::vector<Entry> m_entries;
    JsonTextWriter m_scratch;
};

template<typename Text>
void appendSample(JsonTextWriter &out, const QUuid &id, const Text &text, qint64 step,
                  const QStringList &names, const double *numbers, NameFragments &fragments)
{
    out.append("    {\n        \"id\": ");
    appendUuid(out, id);
    out.append(",\n        \"rawLine\": ");
    if constexpr (std::is_same_v<Text, QByteArrayView>)
        out.appendUtf8String(text);
    else
        out.appendString(text);
    out.append(",\n        \"step\": ");
    out.appendInteger(step);
    out.append(",\n        \"values\": {");
    bool first = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const double value = numbers[i];
        if (!std::isfinite(value))
            continue;
        fragments.append(out, names, i, value, first);
        first = false;
    }
    out.append("\n        }\n    }");
}

void appendSample(JsonTextWriter &out, const QList<TrainingMetric> &metrics, qsizetype i,
                  NameFragments &fragments)
{
    // Each sample's numbers and line lie in blocks of their own, spread over a long run's
    // memory: fetching those of a sample a few ahead overlaps the waits for them.
    if (i + kPrefetchAhead < metrics.size()) {
        const TrainingMetric &ahead = metrics[i + kPrefetchAhead];
        __builtin_prefetch(ahead.values.numbers().constData());
        __builtin_prefetch(ahead.rawLine.constData());
    }
    const TrainingMetric &metric = metrics[i];
    appendSample(out, metric.id, QStringView(metric.rawLine), metric.step, metric.values.keys(),
                 metric.values.numbers().constData(), fragments);
}

void appendSample(JsonTextWriter &out, const MetricSampleList &metrics, qsizetype i,
                  NameFragments &fragments)
{
    const MetricSampleList::SampleView sample = metrics.view(i);
    appendSample(out, sample.id, sample.text, sample.step, sample.names, sample.numbers, fragments);
}

// The samples from `from` to `to` as they stand in the document, each followed by its
// separator, with the array's opening before the first sample and its end after the last: the
// text of consecutive ranges joins to the whole document, however it is cut.
template<typename Samples>
void encodeRange(const Samples &metrics, qsizetype from, qsizetype to, JsonTextWriter &out,
                 NameFragments &fragments)
{
    if (from == 0)
        out.append("[\n");
    for (qsizetype i = from; i < to; ++i) {
        appendSample(out, metrics, i, fragments);
        if (i + 1 < metrics.size())
            out.append(",\n");
        else
            out.append("\n");
    }
    if (to == metrics.size())
        out.append("]\n");
}

// The document exactly as QJsonDocument::toJson(Indented) writes the array of sample objects
// (keys sorted, four spaces a level), which is what the file held when the tree was built for
// it. `flush` is called whenever more than `chunk` bytes are buffered; false from it stops.
template<typename Samples, typename Flush>
bool encodeInto(const Samples &metrics, JsonTextWriter &out, qsizetype chunk, Flush flush)
{
    NameFragments fragments;
    if (metrics.size() == 0)
        encodeRange(metrics, 0, 0, out, fragments);
    for (qsizetype i = 0; i < metrics.size(); ++i) {
        encodeRange(metrics, i, i + 1, out, fragments);
        if (out.size() > chunk && !flush())
            return false;
    }
    return true;
}

void sortByStep(QList<TrainingMetric> &samples)
{
    const auto byStep = [](const TrainingMetric &a, const TrainingMetric &b) {
        return a.step < b.step;
    };
    // The runner writes them in step order nearly always.
    if (!std::is_sorted(samples.cbegin(), samples.cend(), byStep))
        std::stable_sort(samples.begin(), samples.end(), byStep);
}

// Room for the usual sample, so that encode() rarely has to move its buffer.
qsizetype estimatedSize(const MetricSampleList &metrics)
{
    // Texts once, and room for each number's name and digits.
    return 4 + metrics.memoryUse() + metrics.size() * 200;
}

qsizetype estimatedSize(const TrainingMetric &metric)
{
    return 160 + metric.rawLine.size() + 64 * metric.values.size();
}

qsizetype estimatedSize(const QList<TrainingMetric> &metrics)
{
    qsizetype size = 4;
    for (const TrainingMetric &metric : metrics)
        size += estimatedSize(metric);
    return size;
}

// Room for a block of `count` samples of the list, judged by the average sample or by the
// first block's (the samples of a run are much alike).
qsizetype blockSize(const MetricSampleList &metrics, qsizetype count)
{
    return estimatedSize(metrics) / std::max<qsizetype>(metrics.size(), 1) * count;
}

qsizetype blockSize(const QList<TrainingMetric> &metrics, qsizetype count)
{
    qsizetype size = 4;
    for (qsizetype i = 0; i < std::min(count, metrics.size()); ++i)
        size += estimatedSize(metrics[i]);
    return size;
}

QList<TrainingMetric> decodeFrom(QIODevice &device)
{
    auto samples = MetricsFileReader::read(device);
    if (!samples)
        return {};
    sortByStep(*samples);
    return std::move(*samples);
}

// Whether the file ends as an array does: "]" and blanks. A file cut short (the commonest damage,
// by a crash while it was written in place) is known without reading the rest of it.
bool endsLikeAnArray(QFile &file, qint64 size)
{
    char block[4096];
    for (qint64 end = size; end > 0;) {
        const qint64 from = std::max<qint64>(end - qint64(sizeof block), 0);
        if (!file.seek(from) || file.read(block, end - from) != end - from)
            return false;
        for (qint64 i = end - from - 1; i >= 0; --i) {
            if (!JsonScan::isSpace(block[i]))
                return block[i] == ']';
        }
        end = from;
    }
    return false;
}

} // namespace

QString filename()
{
    return u"metrics.json"_s;
}

namespace {

template<typename Samples>
QByteArray encodeAll(const Samples &metrics)
{
    JsonTextWriter out(estimatedSize(metrics));
    encodeInto(metrics, out, std::numeric_limits<qsizetype>::max(), [] { return true; });
    return out.take();
}

// How many threads encode a list of `count` samples besides the writing one: none for a short
// list, where starting them costs more than they save, or on a machine that runs one thread at
// a time, where they would only take turns with it.
int encodingThreads(qsizetype count, const WriteTuning &tuning)
{
    if (count < tuning.parallelFrom || count <= tuning.block || tuning.block < 1)
        return 0;
    if (tuning.threads > 0)
        return tuning.threads;
    return std::clamp(QThread::idealThreadCount() - 1, 0, 3);
}

// Streams the text in pieces of a fixed size rather than building the whole document first: a
// long run's file runs to a hundred megabytes, and a small buffer that is reused stays in cache.
// The runner rewrites the file every time the samples pause: a sync to the disk each time would
// cost more than the write itself, and the replacement stays atomic without it.
//
// A long list's text is built on threads of the call's own (never the global pool's, whose
// threads may be what is waiting here), a block of samples each, while this thread copies the
// finished blocks into the file, so that building the text, the larger cost, overlaps the copy
// and is shared out.
template<typename Samples>
Expected<void, DataError> writeAll(const Samples &metrics, const QString &path,
                                   const WriteTuning &tuning)
{
    const int threads = encodingThreads(metrics.size(), tuning);
    return AtomicFile::write(
            path,
            [&metrics, &tuning, threads](QIODevice &file) {
                if (threads > 0) {
                    const qsizetype block = tuning.block;
                    const auto makeEncoder = [&metrics, block]() -> OrderedBlockWriter::Encode {
                        // Shared only to make the encoder copyable; one thread uses it.
                        auto fragments = std::make_shared<NameFragments>();
                        return [&metrics, block, fragments](qsizetype index, JsonTextWriter &out) {
                            const qsizetype from = index * block;
                            encodeRange(metrics, from, std::min(from + block, metrics.size()), out,
                                        *fragments);
                        };
                    };
                    return OrderedBlockWriter::run((metrics.size() + block - 1) / block, threads,
                                                   blockSize(metrics, block), makeEncoder,
                                                   [&file](QByteArrayView bytes) {
                                                       return file.write(bytes.data(), bytes.size())
                                                              == bytes.size();
                                                   });
                }
                JsonTextWriter out(kChunkSize + kChunkSize / 4);
                const auto writeOut = [&file, &out] {
                    const bool written = file.write(out.bytes().data(), out.size()) == out.size();
                    out.clear();
                    return written;
                };
                return encodeInto(metrics, out, kChunkSize, writeOut) && writeOut();
            },
            AtomicFile::Sync::none);
}

} // namespace

QByteArray encode(const QList<TrainingMetric> &metrics)
{
    return encodeAll(metrics);
}

QByteArray encodeSamples(const MetricSampleList &metrics)
{
    return encodeAll(metrics);
}

Expected<void, DataError> write(const QList<TrainingMetric> &metrics, const QString &path,
                                const WriteTuning &tuning)
{
    return writeAll(metrics, path, tuning);
}

Expected<void, DataError> writeSamples(const MetricSampleList &metrics, const QString &path,
                                       const WriteTuning &tuning)
{
    return writeAll(metrics, path, tuning);
}

QList<TrainingMetric> decode(QByteArrayView bytes)
{
    QByteArray text = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return decodeFrom(buffer);
}

namespace {

// The file opened for a read from its start, unless it is absent or cannot be such an array.
// Opened here rather than by QFile, whose failure does not say why: a file the user may not
// read is told apart from a damaged one.
Expected<void, ReadFailure> open(QFile &file)
{
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return openFailure(errno);
    if (!file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return ReadFailure::unreadable;
    }
    // A pipe (or any other file without a size) is read as it comes.
    if (!file.isSequential()) {
        const qint64 size = file.size();
        if (size <= 0 || !endsLikeAnArray(file, size) || !file.seek(0))
            return ReadFailure::unreadable;
    }
    return {};
}

ReadFailure failureOf(MetricsFileReader::Outcome outcome)
{
    return outcome == MetricsFileReader::Outcome::stopped ? ReadFailure::stopped
                                                          : ReadFailure::unreadable;
}

} // namespace

ReadFailure openFailure(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return ReadFailure::absent;
    case EACCES:
    case EPERM:
        return ReadFailure::denied;
    default:
        return ReadFailure::unreadable;
    }
}

QList<TrainingMetric> read(const QString &path)
{
    auto samples = readSamples(path);
    return samples ? std::move(samples).value() : QList<TrainingMetric>();
}

Expected<QList<TrainingMetric>, ReadFailure> readSamples(const QString &path)
{
    QFile file(path);
    if (const auto opened = open(file); !opened)
        return opened.error();
    auto samples = MetricsFileReader::read(file);
    if (!samples)
        return ReadFailure::unreadable;
    sortByStep(*samples);
    return std::move(*samples);
}

Expected<RunSummary, ReadFailure> readSummary(const QString &path, const ReadControl &control)
{
    QFile file(path);
    if (const auto opened = open(file); !opened)
        return opened.error();
    RunSummary::Builder builder;
    const auto outcome = MetricsFileReader::readLosses(
            file,
            [&builder](QList<MetricSampleReader::Losses> &samples) {
                for (const MetricSampleReader::Losses &sample : std::as_const(samples))
                    builder.add(sample.step, sample.loss, sample.validationLoss);
            },
            control);
    if (outcome != MetricsFileReader::Outcome::read)
        return failureOf(outcome);
    return builder.summary();
}

Expected<void, ReadFailure> readEach(const QString &path,
                                     const std::function<void(QList<TrainingMetric> &)> &take,
                                     const ReadControl &control)
{
    QFile file(path);
    if (const auto opened = open(file); !opened)
        return opened.error();
    const auto outcome = MetricsFileReader::readSamples(file, take, control);
    if (outcome != MetricsFileReader::Outcome::read)
        return failureOf(outcome);
    return {};
}

Expected<RunColumns, ReadFailure> readColumns(const QString &path,
                                              const RunColumns::Decimals &decimals,
                                              const ReadControl &control)
{
    QFile file(path);
    if (const auto opened = open(file); !opened)
        return opened.error();
    RunColumns columns(decimals);
    // Once a part of the file is read, the columns make room for the whole of it.
    bool expected = false;
    ReadControl watched = control;
    watched.progressed = [&](qint64 read, qint64 total) {
        if (!expected && read > 0 && total > read && columns.sampleCount() >= 1000) {
            expected = true;
            columns.expect(qsizetype(double(columns.sampleCount()) * double(total) / double(read)));
        }
        control.progress(read, total);
    };
    MetricsFileReader::Tuning tuning;
    // A window of a couple of megabytes: dozens of files may be read side by side.
    tuning.window = 2 << 20;
    const auto outcome = MetricsFileReader::readValues(
            file,
            [&columns](QList<MetricSampleReader::StepValues> &samples) {
                for (const MetricSampleReader::StepValues &sample : std::as_const(samples))
                    columns.add(sample.step, sample.values);
                samples.clear();
            },
            watched, tuning);
    if (outcome != MetricsFileReader::Outcome::read)
        return failureOf(outcome);
    columns.finish();
    return columns;
}

Expected<RunColumns, ReadFailure> readColumnsInParallel(const QString &path,
                                                        const RunColumns::Decimals &decimals,
                                                        const ReadControl &control)
{
    {
        QFile file(path);
        if (const auto opened = open(file); !opened)
            return opened.error();
        RunColumns columns(decimals);
        switch (MetricsColumnsReader::read(file, columns, control)) {
        case MetricsColumnsReader::Outcome::read:
            columns.finish();
            return columns;
        case MetricsColumnsReader::Outcome::stopped:
            return ReadFailure::stopped;
        case MetricsColumnsReader::Outcome::undecided:
            break;
        }
    }
    return readColumns(path, decimals, control);
}

} // namespace tessarine::TrainingMetricIO
