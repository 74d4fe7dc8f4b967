#include "model/metricsamplelist.h"

#include "model/coreguard.h"

#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tessarine {

namespace {

// Names are nearly always copies of one string: the same storage answers without a call.
bool sameText(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

bool sameNames(const QStringList &a, const QStringList &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// An entry's textAt: the page's index in the block above kOffsetBits, the offset below.
constexpr int kOffsetBits = 21;
constexpr quint32 kOffsetMask = (quint32(1) << kOffsetBits) - 1;
constexpr size_t kMaxPagesPerBlock = size_t(1) << (32 - kOffsetBits);
// Pages begin small, so that a short list stays small, and double up to the largest size.
constexpr size_t kSmallestPage = 1024;
constexpr size_t kLargestPage = size_t(1) << kOffsetBits;
// Longer texts (UTF-16 units) are kept on their own, outside the pages.
constexpr qsizetype kLongestPagedText = 64 * 1024;
constexpr size_t kNoRoom = size_t(-1);

// UTF-8 never needs more than three bytes for a UTF-16 unit.
size_t mostUtf8Bytes(QStringView text)
{
    return size_t(text.size()) * 3;
}

char *encodeUtf8(char *out, QStringView text)
{
    thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return encoder.appendToBuffer(out, text);
}

} // namespace

MetricSampleList::TextPage::TextPage(size_t size)
    : data(new char[size])
    , capacity(size)
{}

MetricSampleList::TextPage::~TextPage()
{
    delete[] data;
}

MetricSampleList::MetricSampleList(const QList<TrainingMetric> &samples)
{
    for (const TrainingMetric &sample : samples)
        append(sample);
}

MetricSampleList::MetricSampleList(const MetricSampleList &other)
    : m_blocks(other.m_blocks)
    , m_size(other.m_size)
    , m_stepsAscending(other.m_stepsAscending)
{}

MetricSampleList &MetricSampleList::operator=(const MetricSampleList &other)
{
    if (this != &other) {
        m_blocks = other.m_blocks;
        m_size = other.m_size;
        m_stepsAscending = other.m_stepsAscending;
        m_lastIndexOfStep.reset();
    }
    return *this;
}

MetricSampleList::~MetricSampleList() = default;

// --- Reading -------------------------------------------------------------------------------

QByteArrayView MetricSampleList::textOf(const Block &block, const Entry &entry)
{
    if (entry.textSize == DetachedText)
        return block.detachedTexts[entry.textAt];
    const TextPage &page = *block.pages[entry.textAt >> kOffsetBits];
    return {page.data + (entry.textAt & kOffsetMask), qsizetype(entry.textSize)};
}

MetricSampleList::SampleView MetricSampleList::view(qsizetype index) const
{
    const Block &block = blockOf(index);
    const Entry &e = block.entries[size_t(index % BlockSize)];
    return {e.id, e.step, block.names[e.names], block.numbers.data() + e.numbersAt,
            textOf(block, e)};
}

MetricValues MetricSampleList::values(qsizetype index) const
{
    const SampleView sample = view(index);
    return MetricValues::fromSorted(sample.names,
                                    QList<double>(sample.numbers,
                                                  sample.numbers + sample.names.size()));
}

std::optional<double> MetricSampleList::value(qsizetype index, QStringView name) const
{
    const SampleView sample = view(index);
    for (qsizetype i = 0; i < sample.names.size(); ++i) {
        if (sample.names[i] == name)
            return sample.numbers[i];
    }
    return std::nullopt;
}

QString MetricSampleList::rawLine(qsizetype index) const
{
    return QString::fromUtf8(view(index).text);
}

TrainingMetric MetricSampleList::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_size);
    const SampleView sample = view(index);
    return TrainingMetric(sample.id, sample.step,
                          MetricValues::fromSorted(sample.names,
                                                   QList<double>(sample.numbers,
                                                                 sample.numbers
                                                                         + sample.names.size())),
                          QString::fromUtf8(sample.text));
}

QList<TrainingMetric> MetricSampleList::mid(qsizetype position, qsizetype length) const
{
    const qsizetype from = std::clamp<qsizetype>(position, 0, m_size);
    const qsizetype to = length < 0 ? m_size
                                    : std::clamp<qsizetype>(position + length, from, m_size);
    QList<TrainingMetric> result;
    result.reserve(to - from);
    for (qsizetype i = from; i < to; ++i)
        result.append(at(i));
    return result;
}

QList<TrainingMetric> MetricSampleList::toList() const
{
    return mid(0);
}

qsizetype MetricSampleList::Block::memoryUse() const
{
    qsizetype bytes = qsizetype(sizeof(Block) + entries.capacity() * sizeof(Entry)
                                + numbers.capacity() * sizeof(double)
                                + pages.capacity() * sizeof(std::shared_ptr<TextPage>)
                                + names.capacity() * sizeof(QStringList)
                                + detachedTexts.capacity() * sizeof(QByteArray));
    for (const QByteArray &detached : detachedTexts)
        bytes += detached.capacity();
    return bytes;
}

qsizetype MetricSampleList::memoryUse() const
{
    qsizetype bytes = 0;
    const TextPage *counted = nullptr; // a block's first page may be the previous one's last
    for (const auto &block : m_blocks) {
        bytes += block->memoryUse();
        for (const auto &page : block->pages) {
            if (page.get() != counted)
                bytes += qsizetype(sizeof(TextPage) + page->capacity);
            counted = page.get();
        }
    }
    return bytes;
}

bool operator==(const MetricSampleList &a, const MetricSampleList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

bool operator==(const MetricSampleList &a, const QList<TrainingMetric> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

// --- Steps ---------------------------------------------------------------------------------

qsizetype MetricSampleList::lastIndexOfStep(qint64 step) const
{
    if (m_size == 0)
        return -1;
    if (m_stepsAscending) {
        // Nearly always the step of the last sample, or a new one after it.
        const qint64 lastStep = entry(m_size - 1).step;
        if (lastStep == step)
            return m_size - 1;
        if (lastStep < step)
            return -1;
        qsizetype low = 0; // the first sample of a larger step lies in [low, high]
        qsizetype high = m_size - 1;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (entry(middle).step > step)
                high = middle;
            else
                low = middle + 1;
        }
        return low > 0 && entry(low - 1).step == step ? low - 1 : -1;
    }
    if (!m_lastIndexOfStep) {
        m_lastIndexOfStep = std::make_unique<QHash<qint64, qsizetype>>();
        m_lastIndexOfStep->reserve(m_size);
        for (qsizetype i = 0; i < m_size; ++i)
            m_lastIndexOfStep->insert(entry(i).step, i);
    }
    return m_lastIndexOfStep->value(step, -1);
}

void MetricSampleList::noteStep(qint64 step, qsizetype index)
{
    if (m_stepsAscending) {
        if (index > 0 && entry(index - 1).step > step)
            m_stepsAscending = false; // the index is built at the first look-up
        return;
    }
    if (m_lastIndexOfStep)
        m_lastIndexOfStep->insert(step, index);
}

// --- Changing ------------------------------------------------------------------------------

MetricSampleList::Block &MetricSampleList::writableBlock(qsizetype blockIndex)
{
    std::shared_ptr<Block> &block = m_blocks[size_t(blockIndex)];
    if (block.use_count() > 1) {
        // With the room the block had: a copy of exactly its size would move again at the
        // change it was made for.
        auto copy = std::make_shared<Block>();
        copy->entries.reserve(block->entries.capacity());
        copy->numbers.reserve(block->numbers.capacity());
        *copy = *block;
        block = std::move(copy);
    } else {
        // The last other owner (a writer's copy) may have let go on another thread: its reads
        // come before the changes made here.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *block;
}

quint32 MetricSampleList::nameListIndex(Block &block, const QStringList &names)
{
    for (size_t i = block.names.size(); i-- > 0;) {
        if (sameNames(block.names[i], names))
            return quint32(i);
    }
    block.names.push_back(names);
    return quint32(block.names.size() - 1);
}

namespace {

// Takes `bytes` of room at the end of the page; the offset taken, or kNoRoom.
size_t takeRoom(std::atomic<size_t> &used, size_t capacity, size_t bytes)
{
    size_t at = used.load(std::memory_order_relaxed);
    do {
        if (capacity - at < bytes)
            return kNoRoom;
    } while (!used.compare_exchange_weak(at, at + bytes, std::memory_order_relaxed));
    return at;
}

// Gives back the room taken up to `taken` beyond `end`, unless a copy took room after it.
void giveBackRoom(std::atomic<size_t> &used, size_t taken, size_t end)
{
    used.compare_exchange_strong(taken, end, std::memory_order_relaxed);
}

} // namespace

// Texts on shared pages rather than a QByteArray each, for the memory of a long run and the
// trainer's slowdown (aim 1.5x). 2,000,000 report lines through the real runner
// (bench_jobstream, 17 December 2026, Release, three runs each way): 381 against 510 bytes a
// sample in the store, 383 against 546 on the heap, in every run; at 1,000 lines a write the
// trainer's slowdown 1.16 against 2.66 and the longest stall 59 against 131 ms in the one run
// taken at load 12 (the others, at load 20-30 beside a CPU load, were too disturbed to count).
void MetricSampleList::storeText(Block &block, Entry &entry, QStringView text)
{
    const size_t most = mostUtf8Bytes(text);
    size_t at = kNoRoom;
    if (text.size() <= kLongestPagedText) {
        if (!block.pages.empty())
            at = takeRoom(block.pages.back()->used, block.pages.back()->capacity, most);
        if (at == kNoRoom && block.pages.size() < kMaxPagesPerBlock) {
            const size_t previous = block.pages.empty() ? 0 : block.pages.back()->capacity;
            const size_t size = std::max(most,
                                         std::clamp(previous * 2, kSmallestPage, kLargestPage));
            block.pages.push_back(std::make_shared<TextPage>(size));
            at = takeRoom(block.pages.back()->used, size, most);
        }
    }
    if (at == kNoRoom) {
        block.detachedTexts.push_back(text.toUtf8());
        entry.textAt = quint32(block.detachedTexts.size() - 1);
        entry.textSize = DetachedText;
        return;
    }
    TextPage &page = *block.pages.back();
    const size_t size = size_t(encodeUtf8(page.data + at, text) - (page.data + at));
    giveBackRoom(page.used, at + most, at + size);
    entry.textAt = quint32((block.pages.size() - 1) << kOffsetBits) | quint32(at);
    entry.textSize = quint32(size);
}

void MetricSampleList::appendMergedText(Block &block, Entry &entry, QStringView text)
{
    if (entry.textSize != DetachedText) {
        // The text lies last on its page and the page has room: it grows where it is.
        TextPage &page = *block.pages[entry.textAt >> kOffsetBits];
        const size_t end = (entry.textAt & kOffsetMask) + entry.textSize;
        const size_t most = 1 + mostUtf8Bytes(text);
        size_t used = end;
        if (text.size() <= kLongestPagedText && page.capacity - end >= most
            && page.used.compare_exchange_strong(used, end + most, std::memory_order_relaxed)) {
            char *const out = page.data + end;
            *out = '\n';
            const size_t size = size_t(encodeUtf8(out + 1, text) - out);
            giveBackRoom(page.used, end + most, end + size);
            entry.textSize += quint32(size);
            return;
        }
        block.detachedTexts.emplace_back(textOf(block, entry).toByteArray());
        entry.textAt = quint32(block.detachedTexts.size() - 1);
        entry.textSize = DetachedText;
    }
    QByteArray &detached = block.detachedTexts[entry.textAt];
    detached.append('\n');
    detached.append(text.toUtf8());
}

void MetricSampleList::append(const TrainingMetric &sample)
{
    append(sample.id, sample.step, sample.values, sample.rawLine);
}

void MetricSampleList::append(const QUuid &id, qint64 step, const MetricValues &values,
                              QStringView text)
{
    if (m_size % BlockSize == 0) {
        auto block = std::make_shared<Block>();
        // The first block grows as it fills, so that a short list stays small; a later one is
        // likely to need about as many numbers as the full block before it. The full one gives
        // back its room only when it had to grow far beyond that: the copy costs time. A block a
        // writer still shares stays as it is: copying it only to shrink it would cost more.
        if (!m_blocks.empty()) {
            const Block &last = *m_blocks.back();
            if (m_blocks.back().use_count() == 1
                && last.numbers.capacity() > last.numbers.size() + last.numbers.size() / 8)
                writableBlock(qsizetype(m_blocks.size()) - 1).numbers.shrink_to_fit();
            const Block &full = *m_blocks.back();
            block->entries.reserve(size_t(BlockSize));
            block->numbers.reserve(full.numbers.size() + full.numbers.size() / 32);
            // Its texts go on where the full block's end, on the same page.
            if (!full.pages.empty())
                block->pages.push_back(full.pages.back());
        }
        m_blocks.push_back(std::move(block));
    }
    Block &block = writableBlock(qsizetype(m_blocks.size()) - 1);
    Entry entry;
    entry.id = id;
    entry.step = step;
    entry.numbersAt = quint32(block.numbers.size());
    entry.names = nameListIndex(block, values.keys());
    const QList<double> &numbers = values.numbers();
    block.numbers.insert(block.numbers.end(), numbers.cbegin(), numbers.cend());
    storeText(block, entry, text);
    block.entries.push_back(entry);
    noteStep(step, m_size++);
}

void MetricSampleList::merge(qsizetype index, const MetricValues &values, QStringView text)
{
    Q_ASSERT(index >= 0 && index < m_size);
    Block &block = writableBlock(index / BlockSize);
    Entry &entry = block.entries[size_t(index % BlockSize)];
    const QStringList &mine = block.names[entry.names];
    const QStringList &theirs = values.keys();

    // Common when samples of one step merge (a marker line after its report line): every name
    // is here already, and only numbers change in place.
    bool inPlace = true;
    qsizetype places[64];
    if (theirs.size() > qsizetype(std::size(places))) {
        inPlace = false;
    } else {
        for (qsizetype at = 0, i = 0; i < theirs.size(); ++i, ++at) {
            while (at < mine.size() && !sameText(mine[at], theirs[i])
                   && metricNameLess(mine[at], theirs[i]))
                ++at;
            if (at == mine.size() || !(sameText(mine[at], theirs[i]) || mine[at] == theirs[i])) {
                inPlace = false;
                break;
            }
            places[i] = at;
        }
    }
    if (inPlace) {
        for (qsizetype i = 0; i < theirs.size(); ++i)
            block.numbers[entry.numbersAt + size_t(places[i])] = values.numbers()[i];
    } else {
        MetricValues merged = MetricSampleList::values(index);
        merged.insert(values);
        const qsizetype before = mine.size();
        entry.names = nameListIndex(block, merged.keys());
        const QList<double> &numbers = merged.numbers();
        // At the end of the block's numbers they grow where they are; elsewhere they move to
        // the end.
        if (entry.numbersAt + size_t(before) != block.numbers.size())
            entry.numbersAt = quint32(block.numbers.size());
        block.numbers.resize(entry.numbersAt + size_t(numbers.size()));
        std::copy(numbers.cbegin(), numbers.cend(), block.numbers.begin() + entry.numbersAt);
    }
    appendMergedText(block, entry, text);
}

void MetricSampleList::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_stepsAscending = true;
    m_lastIndexOfStep.reset();
}

} // namespace tessarine
