#include "model/fastjson/orderedblockwriter.h"

#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace tessarine;

namespace {

// What the encoders of one run did, as seen from all its threads.
struct Record
{
    std::atomic<int> liveEncoders{0};
    std::atomic<qsizetype> begun{0};
    std::atomic<qsizetype> written{0};
    std::atomic<qsizetype> mostHeld{0};
    std::atomic<bool> sharedEncoder{false};
    std::atomic<bool> givenFull{false};
};

// An encoder that writes "<index>:" padded to a length that differs from block to block (so the
// blocks take unequal times), and notes how many blocks were begun and not yet written, and
// whether it was ever used by a thread other than the one that made it or given a block's room
// that was not empty.
std::function<OrderedBlockWriter::Encode()> encoders(Record &record)
{
    return [&record]() -> OrderedBlockWriter::Encode {
        ++record.liveEncoders;
        // Ends with the encoder: the count of live ones falls back to zero once all are gone.
        const std::shared_ptr<void> alive(nullptr, [&record](void *) { --record.liveEncoders; });
        return [&record, alive, owner = std::this_thread::get_id()](qsizetype index,
                                                                    JsonTextWriter &out) {
            if (std::this_thread::get_id() != owner)
                record.sharedEncoder = true;
            const qsizetype held = ++record.begun - record.written;
            for (qsizetype most = record.mostHeld; held > most;)
                record.mostHeld.compare_exchange_weak(most, held);
            if (out.size() != 0)
                record.givenFull = true;
            out.append(QByteArray(QByteArray::number(index) + ':'));
            out.append(QByteArray(index % 7 * 5000, ' '));
        };
    };
}

QByteArray expectedText(qsizetype count)
{
    QByteArray text;
    for (qsizetype index = 0; index < count; ++index)
        text += QByteArray::number(index) + ':' + QByteArray(index % 7 * 5000, ' ');
    return text;
}

} // namespace

class TestOrderedBlockWriter : public QObject
{
    Q_OBJECT

private slots:
    // The blocks come out whole and in order however many threads encode them, no more than
    // the ring's blocks are held at once, and each encoder stays on its own thread.
    void writesBlocksInOrder_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("count");
        for (const int threads : {0, 1, 2, 3, 8}) {
            for (const int count : {0, 1, 2, 9, 300})
                QTest::addRow("%d threads, %d blocks", threads, count) << threads << count;
        }
    }

    void writesBlocksInOrder()
    {
        QFETCH(int, threads);
        QFETCH(int, count);
        Record record;
        QByteArray text;
        const bool written = OrderedBlockWriter::run(count, threads, 0, encoders(record),
                                                     [&](QByteArrayView bytes) {
                                                         text += bytes;
                                                         ++record.written;
                                                         return true;
                                                     });
        QVERIFY(written);
        QVERIFY(text == expectedText(count));
        QCOMPARE(record.begun.load(), qsizetype(count));
        QVERIFY(record.mostHeld <= 2 * (threads + 1));
        QVERIFY(!record.sharedEncoder);
        QVERIFY(!record.givenFull);
        QCOMPARE(record.liveEncoders.load(), 0);
    }

    // A write that fails stops the encoding soon after, and the call reports it with every
    // encoder gone.
    void failedWriteStops_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("failingBlock");
        for (const int threads : {0, 1, 3}) {
            for (const int failing : {0, 5})
                QTest::addRow("%d threads, block %d fails", threads, failing) << threads << failing;
        }
    }

    void failedWriteStops()
    {
        QFETCH(int, threads);
        QFETCH(int, failingBlock);
        Record record;
        qsizetype calls = 0;
        const bool written = OrderedBlockWriter::run(100000, threads, 0, encoders(record),
                                                     [&](QByteArrayView) {
                                                         ++record.written;
                                                         return calls++ < failingBlock;
                                                     });
        QVERIFY(!written);
        QCOMPARE(calls, qsizetype(failingBlock + 1));
        QVERIFY(record.begun <= failingBlock + 1 + 2 * (threads + 1));
        QCOMPARE(record.liveEncoders.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOrderedBlockWriter)
#include "tst_orderedblockwriter.moc"
