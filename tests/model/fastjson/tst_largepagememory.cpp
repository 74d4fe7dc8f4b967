/*
 * Takes several runs from LargePageMemory, each while the earlier ones are still held, then checks
 * their contents and gives them back, following the count of bytes in use from its starting value
 * up and back down.
 */
#include "model/fastjson/largepagememory.h"

#include <QTest>

#include <cstdint>
#include <cstring>

using namespace tessarine;

class TestLargePageMemory : public QObject
{
    Q_OBJECT

private slots:
    // Runs come in whole huge pages, aligned to one, writable to their last byte, and are
    // counted while held.
    void allocatesWholeAlignedPages()
    {
        const size_t page = LargePageMemory::PageSize;
        const size_t before = LargePageMemory::bytesInUse();
        struct Case
        {
            size_t asked;
            size_t held;
        };
        const Case cases[] = {{1, page}, {page, page}, {page + 1, 2 * page}, {3 * page, 3 * page}};
        size_t total = 0;
        char *runs[std::size(cases)] = {};
        for (size_t i = 0; i < std::size(cases); ++i) {
            runs[i] = LargePageMemory::allocate(cases[i].asked);
            QCOMPARE(reinterpret_cast<std::uintptr_t>(runs[i]) % page, std::uintptr_t(0));
            // Each run is filled with its own number, so an overlap with a later run would change
            // a byte checked below.
            std::memset(runs[i], int(i + 1), cases[i].held);
            total += cases[i].held;
            QCOMPARE(LargePageMemory::bytesInUse(), before + total);
        }
        for (size_t i = 0; i < std::size(cases); ++i) {
            QCOMPARE(runs[i][0], char(i + 1));
            QCOMPARE(runs[i][cases[i].held - 1], char(i + 1));
            // Release takes the size asked for, not the size held: 1 for the first run, although a
            // whole page leaves the count.
            LargePageMemory::release(runs[i], cases[i].asked);
        }
        QCOMPARE(LargePageMemory::bytesInUse(), before);
    }
};

QTEST_GUILESS_MAIN(TestLargePageMemory)
#include "tst_largepagememory.moc"
