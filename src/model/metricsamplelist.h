#pragma once

#include "model/metricvalues.h"
#include "model/trainingmetric.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <atomic>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tessarine {

// The samples of a running job, in the order they came, each with its id, step, values and
// text; reads like a QList<TrainingMetric> that hands out its elements by value.
//
// A long run holds about a million samples, and a trainer that prints in bulk adds tens of
// thousands a second. A TrainingMetric per sample would cost two allocations and its text in
// UTF-16, some 800 bytes each; here the samples lie in blocks of a few thousand, each block
// holding its samples' numbers and texts (UTF-8) one after another, at about the size of their
// contents. A copy of the list shares the blocks, and a block is copied only when it changes
// while shared: a copy handed to a writer thread costs a few pointers, and the next sample
// appended or merged copies at most the block it lands in, never the whole list.
class MetricSampleList
{
public:
    // A sample as stored, without materialising a TrainingMetric: for the file writer and for
    // views that walk every sample.
    struct SampleView
    {
        const QUuid &id;
        qint64 step;
        const QStringList &names; // sorted; names[i] goes with numbers[i]
        const double *numbers;
        QByteArrayView text; // UTF-8
    };

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TrainingMetric;
        using difference_type = qsizetype;
        using reference = TrainingMetric;
        using pointer = void;

        const_iterator() = default;
        TrainingMetric operator*() const { return m_list->at(m_index); }
        TrainingMetric operator[](qsizetype offset) const { return m_list->at(m_index + offset); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        const_iterator &operator--()
        {
            --m_index;
            return *this;
        }
        const_iterator &operator+=(qsizetype offset)
        {
            m_index += offset;
            return *this;
        }
        const_iterator operator+(qsizetype offset) const { return {m_list, m_index + offset}; }
        const_iterator operator-(qsizetype offset) const { return {m_list, m_index - offset}; }
        qsizetype operator-(const const_iterator &other) const { return m_index - other.m_index; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        auto operator<=>(const const_iterator &other) const { return m_index <=> other.m_index; }
        qsizetype index() const { return m_index; }

    private:
        friend class MetricSampleList;
        const_iterator(const MetricSampleList *list, qsizetype index)
            : m_list(list)
            , m_index(index)
        {}
        const MetricSampleList *m_list = nullptr;
        qsizetype m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = TrainingMetric;
    using size_type = qsizetype;

    // Samples in a block. The first change after each write of a running job's file is handed
    // over copies the block it lands in, which the writer still shares: the copy is fresh
    // memory, each page of it a fault, and the window waits for all of them at once (a block of
    // 4,096 samples, some 90 pages, took 2-9 ms on a loaded machine). A block of 512 is about a
    // dozen pages, and a list of a million still holds only a couple of thousand blocks.
    static constexpr qsizetype BlockSize = 512;

    MetricSampleList() = default;
    MetricSampleList(const MetricSampleList &other);
    MetricSampleList &operator=(const MetricSampleList &other);
    MetricSampleList(MetricSampleList &&) noexcept = default;
    MetricSampleList &operator=(MetricSampleList &&) noexcept = default;
    ~MetricSampleList();
    // The samples of `samples`, in order (a list read from a file, or built by a test).
    MetricSampleList(const QList<TrainingMetric> &samples);

    qsizetype size() const { return m_size; }
    qsizetype count() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool empty() const { return m_size == 0; }

    // The sample at `index`, made on each call: its values and text are copied out.
    TrainingMetric at(qsizetype index) const;
    TrainingMetric operator[](qsizetype index) const { return at(index); }
    TrainingMetric first() const { return at(0); }
    TrainingMetric last() const { return at(m_size - 1); }
    TrainingMetric constFirst() const { return first(); }
    TrainingMetric constLast() const { return last(); }
    // Up to `length` samples from `position` (all that follow when `length` is negative).
    QList<TrainingMetric> mid(qsizetype position, qsizetype length = -1) const;
    QList<TrainingMetric> toList() const;
    // A copy of every sample: compatible with code that holds a QList, at its cost.
    operator QList<TrainingMetric>() const { return toList(); }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // One field of a sample, without making the rest of it.
    SampleView view(qsizetype index) const;
    // A sample's step, names and numbers alone: what a chart reads of many samples in a row.
    struct Numbers
    {
        qint64 step;
        const QStringList &names; // sorted; names[i] goes with numbers[i]
        const double *numbers;
    };
    Numbers numbers(qsizetype index) const
    {
        const Block &block = blockOf(index);
        const Entry &e = block.entries[size_t(index % BlockSize)];
        return {e.step, block.names[e.names], block.numbers.data() + e.numbersAt};
    }
    const QUuid &id(qsizetype index) const { return entry(index).id; }
    qint64 step(qsizetype index) const { return entry(index).step; }
    std::optional<double> value(qsizetype index, QStringView name) const;
    MetricValues values(qsizetype index) const;
    QString rawLine(qsizetype index) const;

    void append(const TrainingMetric &sample);
    void append(const QUuid &id, qint64 step, const MetricValues &values, QStringView text);
    // The sample at `index` takes every value of `values` (replacing those of the same names)
    // and its text gains a line feed and `text`; it keeps its id and its place.
    void merge(qsizetype index, const MetricValues &values, QStringView text);
    // The last sample of step `step`, or -1.
    qsizetype lastIndexOfStep(qint64 step) const;
    void clear();

    // The bytes the samples take, blocks and their contents (not the list's own few pointers).
    qsizetype memoryUse() const;

    friend bool operator==(const MetricSampleList &a, const MetricSampleList &b);
    friend bool operator==(const MetricSampleList &a, const QList<TrainingMetric> &b);
    friend bool operator==(const QList<TrainingMetric> &a, const MetricSampleList &b)
    {
        return b == a;
    }

private:
    struct Entry
    {
        QUuid id;
        qint64 step = 0;
        quint32 numbersAt = 0; // into the block's numbers
        // Into the block's text; or, when textSize is DetachedText, into its detached texts.
        quint32 textAt = 0;
        quint32 textSize = 0;
        quint32 names = 0; // into the block's name lists
    };
    static constexpr quint32 DetachedText = 0xffffffff;
    // Texts (UTF-8) one after another. A page only ever grows at its end, into room it has
    // from the start, and what it holds never changes: lists and their copies share pages
    // without copying them, each taking the room it writes, and a page is never moved or
    // copied as it fills, so that a long run's texts cost no copies and no stalls.
    struct TextPage
    {
        explicit TextPage(size_t size);
        ~TextPage();
        TextPage(const TextPage &) = delete;
        TextPage &operator=(const TextPage &) = delete;
        char *const data;
        const size_t capacity;
        std::atomic<size_t> used{0};
    };
    struct Block
    {
        std::vector<Entry> entries;
        std::vector<double> numbers;
        // The pages its texts lie on; the first may be the previous block's last one. An
        // entry's textAt holds the page's index in its upper bits and the offset in its lower.
        std::vector<std::shared_ptr<TextPage>> pages;
        std::vector<QStringList> names; // the different lists of names its samples have
        // Texts that grew after later samples' texts had followed them, and very long ones:
        // each grows in place from then on, so that a sample merged again and again is not
        // copied each time.
        std::vector<QByteArray> detachedTexts;
        qsizetype memoryUse() const; // without its pages, which blocks may share
    };

    const Entry &entry(qsizetype index) const
    {
        return m_blocks[size_t(index / BlockSize)]->entries[size_t(index % BlockSize)];
    }
    const Block &blockOf(qsizetype index) const { return *m_blocks[size_t(index / BlockSize)]; }
    // The block, copied first when a copy of the list shares it.
    Block &writableBlock(qsizetype blockIndex);
    static quint32 nameListIndex(Block &block, const QStringList &names);
    static void storeText(Block &block, Entry &entry, QStringView text);
    static void appendMergedText(Block &block, Entry &entry, QStringView text);
    static QByteArrayView textOf(const Block &block, const Entry &entry);
    void noteStep(qint64 step, qsizetype index);

    std::vector<std::shared_ptr<Block>> m_blocks;
    qsizetype m_size = 0;
    // Steps nearly always come in ascending order: then the last sample of a step is found by a
    // binary search, and an index by step is only built once a step comes out of order. A copy
    // leaves the index behind (copies are handed to writers, which never look up a step), and
    // builds one of its own if it is ever asked.
    bool m_stepsAscending = true;
    mutable std::unique_ptr<QHash<qint64, qsizetype>> m_lastIndexOfStep;
};

} // namespace tessarine
