#include "model/metricsamplelist.h"
#include "model/trainingmetricio.h"
#include "support/metricvaluestext.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

using namespace tessarine;
using namespace Qt::StringLiterals;

// Every allocation through operator new in this program is counted while a count runs: the
// sample list's storage comes from it, and the bytes a change allocates are the fresh memory it
// touches (on a loaded machine each fresh page is a fault, and a few hundred of them at once
// hold up the window).
namespace {
std::atomic<bool> g_counting = false;
std::atomic<qsizetype> g_allocated = 0;

void *allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocated.fetch_add(qsizetype(size), std::memory_order_relaxed);
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// The bytes `change` allocates.
template<typename Change>
qsizetype allocatedBy(Change &&change)
{
    g_allocated = 0;
    g_counting = true;
    change();
    g_counting = false;
    return g_allocated;
}
} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return operator new(size, std::nothrow);
}
void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// A sample whose text says which step it is and carries a non-ASCII character, so that a text
// cut or joined in the wrong place shows.
TrainingMetric sample(qint64 step, double loss)
{
    return TrainingMetric(step, {{u"loss"_s, loss}, {u"tok_s"_s, 410.0}},
                          u"Iter %1: Train loss %2 \u00b5"_s.arg(step).arg(loss));
}

// The list rebuilt the plain way, as the reference every check compares against.
struct Reference
{
    MetricSampleList list;
    QList<TrainingMetric> expected;

    void append(const TrainingMetric &metric)
    {
        list.append(metric);
        expected.append(metric);
    }
    void merge(qsizetype index, const MetricValues &values, const QString &text)
    {
        list.merge(index, values, text);
        expected[index].values.insert(values);
        expected[index].rawLine += u'\n' + text;
    }
};

} // namespace

class TestMetricSampleList : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatWasAppendedAcrossBlocks()
    {
        Reference reference;
        const qsizetype count = 2 * MetricSampleList::BlockSize + 17;
        for (qsizetype i = 0; i < count; ++i)
            reference.append(sample(i, 1.0 / double(i + 1)));
        reference.append(TrainingMetric(count, {}, QString())); // no values, no text
        QCOMPARE(reference.list.size(), reference.expected.size());
        QVERIFY(reference.list == reference.expected);
        QCOMPARE(reference.list.toList(), reference.expected);
        QCOMPARE(reference.list.mid(count - 2), reference.expected.mid(count - 2));
        QCOMPARE(reference.list.mid(5, 3), reference.expected.mid(5, 3));
        QCOMPARE(reference.list.last(), reference.expected.last());
        const qsizetype middle = MetricSampleList::BlockSize + 3;
        QCOMPARE(reference.list.id(middle), reference.expected[middle].id);
        QCOMPARE(reference.list.value(middle, u"tok_s"), std::optional<double>(410.0));
        QCOMPARE(reference.list.value(middle, u"lr"), std::nullopt);
        QCOMPARE(reference.list.rawLine(middle), reference.expected[middle].rawLine);
        qsizetype walked = 0;
        for (const TrainingMetric &metric : reference.list)
            QCOMPARE(metric, reference.expected[walked++]);
        QCOMPARE(walked, reference.expected.size());
    }

    // A merge changes the sample where it is: same id, same place, values joined with the new
    // ones winning, texts joined by a line feed; whether the sample is the newest one (its text
    // and numbers grow where they are) or an older one (they move), and again and again.
    void mergesInPlaceKeepingTheId()
    {
        Reference reference;
        for (qint64 step = 1; step <= 6; ++step)
            reference.append(sample(step * 10, 2.0));
        const QList<QUuid> ids = [&] {
            QList<QUuid> result;
            for (const TrainingMetric &metric : reference.expected)
                result.append(metric.id);
            return result;
        }();
        reference.merge(5, {{u"loss"_s, 1.5}}, u"same names, newest sample"_s);
        reference.merge(5, {{u"val_loss"_s, 1.7}}, u"a new name, newest sample"_s);
        reference.merge(1, {{u"loss"_s, 1.1}}, u"same names, older sample"_s);
        reference.merge(1, {{u"aaa"_s, 3.0}, {u"zzz"_s, 4.0}}, u"new names, older sample"_s);
        for (int again = 0; again < 50; ++again)
            reference.merge(2, {{u"loss"_s, double(again)}}, u"again \u00e9 %1"_s.arg(again));
        reference.merge(3, {}, u"text only"_s);
        QVERIFY(reference.list == reference.expected);
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(reference.list.id(i), ids[i]);
        QCOMPARE(reference.list.at(1).values, (MetricValues{{u"aaa"_s, 3.0},
                                                            {u"loss"_s, 1.1},
                                                            {u"tok_s"_s, 410.0},
                                                            {u"zzz"_s, 4.0}}));
        QCOMPARE(reference.list.at(1).rawLine,
                 u"Iter 20: Train loss 2 \u00b5\nsame names, older sample\nnew names, older sample"_s);
    }

    // A copy is a snapshot: what happens to the list afterwards (appends, merges into shared
    // blocks, a clear) never reaches it, and it writes the file it had.
    void aCopyKeepsItsSamples()
    {
        Reference reference;
        for (qint64 step = 0; step < MetricSampleList::BlockSize + 10; ++step)
            reference.append(sample(step, 1.0));
        const MetricSampleList copy = reference.list;
        const QList<TrainingMetric> copied = reference.expected;
        reference.merge(3, {{u"loss"_s, 9.0}}, u"into the first block"_s);
        reference.merge(MetricSampleList::BlockSize + 9, {{u"val_loss"_s, 9.0}}, u"last"_s);
        for (qint64 step = 0; step < 100; ++step)
            reference.append(sample(100000 + step, 1.0));
        QVERIFY(copy == copied);
        QVERIFY(reference.list == reference.expected);
        QCOMPARE(TrainingMetricIO::decode(TrainingMetricIO::encodeSamples(copy)), copied);
        QCOMPARE(TrainingMetricIO::encodeSamples(reference.list),
                 TrainingMetricIO::encode(reference.expected));
        reference.list.clear();
        QVERIFY(copy == copied);
        QVERIFY(reference.list.isEmpty());
    }

    // A copy and its original share the texts written so far and both go on: each appends and
    // merges into the same newest sample, whose text both would grow where it lies, and each
    // reads only its own texts. Texts too long for the shared storage and very many short ones
    // (one block's texts spread over several stretches of storage) read back alike.
    void copiesGoOnEachWithTheirOwnTexts()
    {
        Reference original;
        const QString longText = QString(70000, u'\u00e9') + u"end"_s;
        for (qint64 step = 0; step < MetricSampleList::BlockSize + 5; ++step)
            original.append(sample(step, 1.0));
        original.append(TrainingMetric(90000, {{u"loss"_s, 1.0}}, longText));
        original.append(sample(90001, 2.0));
        Reference copy{original.list, original.expected};
        const qsizetype last = original.list.size() - 1;
        original.merge(last, {{u"val_loss"_s, 3.0}}, u"original's \u00b5 line"_s);
        copy.merge(last, {{u"val_loss"_s, 4.0}}, u"copy's longer \u20ac line"_s);
        original.merge(last - 1, {{u"val_loss"_s, 5.0}}, longText);
        copy.append(sample(90002, 6.0));
        original.append(sample(90003, 7.0));
        copy.merge(last, {{u"eval"_s, 8.0}}, u"copy again"_s);
        original.merge(last, {{u"eval"_s, 9.0}}, u"original again"_s);
        for (qint64 step = 0; step < 3 * MetricSampleList::BlockSize; ++step) {
            original.append(sample(100000 + step, 1.0));
            copy.append(sample(200000 + step, 2.0));
        }
        QVERIFY(original.list == original.expected);
        QVERIFY(copy.list == copy.expected);
        QCOMPARE(copy.list.rawLine(last),
                 u"Iter 90001: Train loss 2 \u00b5\ncopy's longer \u20ac line\ncopy again"_s);
        QCOMPARE(TrainingMetricIO::encodeSamples(copy.list),
                 TrainingMetricIO::encode(copy.expected));
    }

    // A copy handed to a writer costs the list one copied block at its next change, however
    // long the list is: the change allocates no more than the same change to a list nobody
    // shares, plus one block of samples of seven numbers.
    void aChangeAfterACopyCopiesOneSmallBlock_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("merge");
        // A short list, one that fills its first block with the change, and a long one whose
        // last block is nearly full.
        for (const qsizetype size : {qsizetype(100), MetricSampleList::BlockSize - 2,
                                     40 * MetricSampleList::BlockSize - 3}) {
            QTest::addRow("append to %lld", qlonglong(size)) << size << false;
            QTest::addRow("merge into the last of %lld", qlonglong(size)) << size << true;
        }
    }

    void aChangeAfterACopyCopiesOneSmallBlock()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, merge);
        const QString text = u"Iter 1000: Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, "
                             u"Tokens/sec 123.4, Trained Tokens 512000, Peak mem 12.345 GB"_s;
        const MetricValues values{{u"loss"_s, 1.0},      {u"learning_rate"_s, 1e-5},
                                  {u"it_s"_s, 0.4},      {u"tok_s"_s, 123.4},
                                  {u"trained_tok"_s, 5}, {u"peak_mem"_s, 12.3},
                                  {u"val_loss"_s, 1.1}};
        MetricSampleList shared;
        for (qsizetype i = 0; i < size; ++i)
            shared.append(TrainingMetric::newId(), i, values, text);
        // Both change their last block once, so that each holds one of its own.
        MetricSampleList alone = shared;
        const QUuid id = TrainingMetric::newId();
        alone.append(id, size, values, text);
        shared.append(id, size, values, text);

        const MetricSampleList writersCopy = shared;
        const QUuid nextId = TrainingMetric::newId();
        const auto change = [&](MetricSampleList &list) {
            return allocatedBy([&] {
                if (merge)
                    list.merge(list.size() - 1, {{u"loss"_s, 0.5}}, u"marker"_s);
                else
                    list.append(nextId, size + 1, values, text);
            });
        };
        const qsizetype plain = change(alone);
        const qsizetype copying = change(shared);
        const qsizetype blockOfSamples = MetricSampleList::BlockSize * (48 + 7 * 8);
        QVERIFY2(copying - plain <= blockOfSamples,
                 qPrintable(u"%1 bytes more than %2"_s.arg(copying - plain).arg(plain)));
        QVERIFY2(copying - plain <= 64 * 1024, qPrintable(u"%1 bytes"_s.arg(copying - plain)));
        QVERIFY(shared == alone);
        QCOMPARE(writersCopy.size(), size + 1);
    }

    // The last sample of a step, however the steps come: ascending with repeats, then out of
    // order (which makes the list index its steps), then in a copy.
    void findsTheLastSampleOfAStep()
    {
        MetricSampleList list;
        const QList<qint64> steps{1, 2, 2, 5, 9, 9, 9, 12};
        for (const qint64 step : steps)
            list.append(sample(step, 1.0));
        const auto lastOf = [&](const QList<qint64> &all, qint64 step) -> qsizetype {
            return all.lastIndexOf(step);
        };
        QList<qint64> all = steps;
        for (const qint64 step : {0, 1, 2, 3, 5, 9, 12, 13})
            QCOMPARE(list.lastIndexOfStep(step), lastOf(all, step));
        for (const qint64 step : {4, 2, 40, 4}) {
            list.append(sample(step, 1.0));
            all.append(step);
            for (const qint64 probe : {0, 1, 2, 4, 9, 12, 40, 41})
                QCOMPARE(list.lastIndexOfStep(probe), lastOf(all, probe));
        }
        const MetricSampleList copy = list;
        for (const qint64 probe : {0, 1, 2, 4, 9, 12, 40, 41})
            QCOMPARE(copy.lastIndexOfStep(probe), lastOf(all, probe));
    }

    // A long run's samples cost about their contents: a report line and its marker line merged,
    // seven numbers. Their texts fill many full-size pages and read back whole.
    void storesASampleAtAboutItsSize()
    {
        MetricSampleList list;
        const QString text = u"Iter 1000: Train loss 1.234, Learning Rate 1.000e-05, It/sec 0.456, "
                             u"Tokens/sec 123.4, Trained Tokens 512000, Peak mem 12.345 GB"_s;
        const MetricValues values{{u"loss"_s, 1.0},      {u"learning_rate"_s, 1e-5},
                                  {u"it_s"_s, 0.4},      {u"tok_s"_s, 123.4},
                                  {u"trained_tok"_s, 5}, {u"peak_mem"_s, 12.3}};
        const qsizetype count = 40960;
        for (qsizetype i = 0; i < count; ++i) {
            list.append(TrainingMetric::newId(), i, values, text);
            list.merge(i, {{u"val_loss"_s, 1.0}}, text);
        }
        const qsizetype contents = 2 * text.size() + 1 + 7 * 8 + 16 + 8;
        QVERIFY2(list.memoryUse() < count * (contents + 48),
                 qPrintable(u"%1 bytes a sample"_s.arg(list.memoryUse() / count)));
        const QString merged = text + u'\n' + text;
        for (qsizetype i = 0; i < count; ++i) {
            if (list.rawLine(i) != merged)
                QFAIL(qPrintable(u"sample %1 reads \"%2\""_s.arg(i).arg(list.rawLine(i))));
        }
    }
};

QTEST_GUILESS_MAIN(TestMetricSampleList)
#include "tst_metricsamplelist.moc"
