#include "controls/glasspixmap.h"
#include "controls/glassstyle.h"
#include "model/backgroundpool.h"

#include <QPainter>
#include <QPixmap>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace tessarine;

namespace {

// An opaque backdrop such as the window's background, so that a pixel drawn twice or left out
// shows.
QPixmap backdrop(QSize size, double ratio)
{
    QPixmap pixmap(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    // A fractional ratio leaves a last column that the gradient's fill does not reach.
    pixmap.fill(QColor(40, 20, 90));
    QPainter painter(&pixmap);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(40, 20, 90));
    shade.setColorAt(1, QColor(200, 120, 30));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), shade);
    return pixmap;
}

// The glass as a card drew it in one piece: painted whole into a pixmap, then copied.
QImage drawnWhole(QSize size, double ratio, const GlassStyle::Glass &look)
{
    QPixmap whole(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        GlassStyle::paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), look);
    }
    QPixmap target = backdrop(size, ratio);
    QPainter painter(&target);
    painter.drawPixmap(QPointF(0, 0), whole);
    painter.end();
    return target.toImage();
}

QImage drawnInPieces(const GlassPixmap &glass)
{
    QPixmap target = backdrop(glass.size(), glass.ratio());
    QPainter painter(&target);
    glass.draw(painter);
    painter.end();
    return target.toImage();
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

class TestGlassPixmap : public QObject
{
    Q_OBJECT

private slots:
    void samePixelsAsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("card") << QSize(300, 200) << 16.0 << 1.0 << false;
        QTest::newRow("form block") << QSize(521, 463) << 12.0 << 1.0 << false;
        QTest::newRow("sidebar") << QSize(220, 712) << 18.0 << 1.0 << false;
        QTest::newRow("hovered") << QSize(240, 90) << 12.0 << 1.0 << true;
        QTest::newRow("double ratio") << QSize(300, 200) << 16.0 << 2.0 << false;
        QTest::newRow("square corners, triple ratio") << QSize(80, 60) << 0.0 << 3.0 << false;
        QTest::newRow("capsule") << QSize(160, 28) << 14.0 << 1.0 << false;
        QTest::newRow("radius past half the height") << QSize(200, 40) << 30.0 << 2.0 << false;
        QTest::newRow("too small for a middle") << QSize(30, 24) << 16.0 << 1.0 << false;
        QTest::newRow("one pixel wide") << QSize(1, 50) << 4.0 << 1.0 << false;
        QTest::newRow("fractional ratio") << QSize(301, 199) << 12.0 << 1.25 << false;
        QTest::newRow("ratio and a half") << QSize(257, 181) << 16.0 << 1.5 << true;
    }
    void samePixelsAsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(double, radius);
        QFETCH(double, ratio);
        QFETCH(bool, hovered);
        const GlassStyle::Glass look{radius, hovered, hovered, false};
        const GlassPixmap glass(size, ratio, look);
        QVERIFY(!glass.isNull());
        const QImage whole = drawnWhole(size, ratio, look);
        const QImage pieces = drawnInPieces(glass);
        QCOMPARE(pieces.size(), whole.size());
        // The rasterizer works through a shape in bands of rows, and where a band begins in a
        // piece and in the whole may round a row's fill one step apart: a difference no eye
        // sees, unlike a pixel drawn twice or left out.
        QCOMPARE_LE(largestDifference(pieces, whole), 1);
    }

    void takesAFractionOfTheWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::newRow("form block") << QSize(520, 460) << 1.0;
        QTest::newRow("tall card") << QSize(330, 640) << 1.0;
        QTest::newRow("double ratio") << QSize(520, 460) << 2.0;
    }
    void takesAFractionOfTheWhole()
    {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        const GlassPixmap glass(size, ratio, GlassStyle::Glass{12, false, false, false});
        const qint64 whole = qint64(std::ceil(size.width() * ratio))
                             * qint64(std::ceil(size.height() * ratio)) * 4;
        QCOMPARE_LT(glass.bytes() * 5, whole);
    }

    // The application's background work (listings, long reads, scans) keeps to its own pool:
    // Qt's painting splits a large fill across the global pool's threads and waits for them all.
    // With every background thread held, a card and a large fill are still painted at once.
    void paintsWhileEveryBackgroundThreadIsBusy()
    {
        QThreadPool *pool = backgroundPool();
        const int threads = pool->maxThreadCount();
        QSemaphore started, release;
        for (int i = 0; i < threads; ++i) {
            pool->start([&] {
                started.release();
                release.acquire();
            });
        }
        started.acquire(threads);
        // Should the painting wait for the pool after all, the pool is let go after a while, so
        // that the test fails instead of hanging.
        QSemaphore painted;
        std::atomic<bool> letGo = false;
        std::thread safety([&] {
            if (!painted.tryAcquire(1, 60000))
                letGo = true;
            release.release(threads);
        });
        const GlassStyle::Glass look{16, false, false, false};
        const GlassPixmap glass(QSize(520, 460), 1.0, look);
        QImage large(1400, 900, QImage::Format_ARGB32_Premultiplied);
        large.fill(Qt::black);
        {
            QPainter painter(&large);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(GlassStyle::roundedRect(QRectF(large.rect()), 30),
                             QColor(255, 255, 255, 40));
        }
        const bool paintedAtOnce = !letGo;
        painted.release();
        safety.join();
        pool->waitForDone();
        QVERIFY(paintedAtOnce);
        QCOMPARE_LE(largestDifference(drawnInPieces(glass), drawnWhole(QSize(520, 460), 1.0, look)),
                    1);
    }

    void emptySizeHasNothing()
    {
        QVERIFY(GlassPixmap(QSize(0, 40), 1.0, GlassStyle::Glass{}).isNull());
        QVERIFY(GlassPixmap().isNull());
    }
};

QTEST_MAIN(TestGlassPixmap)
#include "tst_glasspixmap.moc"
