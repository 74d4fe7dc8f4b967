#include "controls/background/widgetlayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// A scene of noise, so that every blend shows.
QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffff);
    }
    return image;
}

// The layer laid over `scene` row by row.
QImage laid(const WidgetLayer &layer, const QImage &scene)
{
    QImage out = scene.copy();
    for (int y = 0; y < out.height(); ++y)
        layer.layRow(reinterpret_cast<quint32 *>(out.scanLine(y)), y);
    return out;
}

// A scene each of whose pixels spans `scale` of the layer's, magnified to `size`.
QImage magnified(const QImage &scene, QSize size, int scale)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, scene.pixel(x / scale, y / scale));
    }
    return out;
}

// The layer laid row by row over such a scene as it is magnified.
QImage laidMagnified(const WidgetLayer &layer, const QImage &scene, int scale)
{
    QImage out(layer.image().size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        layer.layMagnified(reinterpret_cast<quint32 *>(out.scanLine(y)),
                           reinterpret_cast<const quint32 *>(scene.constScanLine(y / scale)), scale,
                           y);
    }
    return out;
}

// The same by QPainter, as the window itself would paint it.
QImage painted(const WidgetLayer &layer, const QImage &scene)
{
    QImage out = scene.copy();
    QPainter painter(&out);
    painter.drawImage(0, 0, layer.image());
    return out;
}

QString firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return u"(%1, %2): %3, not %4"_s.arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 8, 16)
                        .arg(b.pixel(x, y), 8, 16);
        }
    }
    return {};
}

} // namespace

class TestWidgetLayer : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the widgets drew, the layer laid over a scene gives QPainter's pixels, to the bit:
    // clear gaps left alone, opaque parts copied, runs of one colour and edges blended; also over
    // a scene of larger pixels magnified as it is laid (a window at a device pixel ratio of 2 or
    // 3), whose runs start and end inside a scene pixel.
    void laysAsQPainterDoes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("scale");
        // Widths around the groups of four, eight and sixteen pixels the blends take at once.
        for (const int width : {1, 7, 33, 301}) {
            for (int shape = 0; shape < 4; ++shape) {
                const char *names[] = {"card", "opaque buttons", "text", "whole row"};
                for (const int scale : {1, 2, 3})
                    QTest::addRow("%s, %d wide, scene pixels of %d", names[shape], width, scale)
                            << width << shape << scale;
            }
        }
    }

    void laysAsQPainterDoes()
    {
        QFETCH(int, width);
        QFETCH(int, shape);
        QFETCH(int, scale);
        const QSize size(width, 40);
        WidgetLayer layer;
        layer.resize(size, 1.0);
        layer.image().fill(Qt::transparent);
        {
            QPainter painter(&layer.image());
            painter.setRenderHint(QPainter::Antialiasing);
            switch (shape) {
            case 0: // A glass card with a faint line round it.
                painter.setPen(QColor(255, 255, 255, 40));
                painter.setBrush(QColor(44, 34, 30, 150));
                painter.drawRoundedRect(QRectF(2.5, 3.5, width - 4, 30), 8, 8);
                break;
            case 1: // Opaque buttons with clear gaps, short and long, between them.
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 140, 60));
                for (int x = 0; x < width; x += 23)
                    painter.drawRoundedRect(QRectF(x + 0.5, 4, std::min(17, width - x), 20), 4, 4);
                painter.fillRect(QRect(0, 30, width / 2, 4), QColor(20, 16, 14));
                break;
            case 2: // Text over a translucent fill.
                painter.fillRect(QRect(0, 0, width, 40), QColor(30, 20, 10, 90));
                painter.setPen(QColor(240, 230, 220));
                painter.drawText(QRect(0, 0, width, 40), Qt::AlignCenter, u"Train 0.0 — LoRA"_s);
                break;
            case 3: // A row of one translucent colour from edge to edge, and one fully clear.
                painter.fillRect(QRect(0, 10, width, 1), QColor(90, 60, 40, 200));
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(QRect(0, 11, width, 20), QColor(12, 9, 7, 255));
                break;
            }
        }
        layer.scanRows(0, size.height());
        if (scale == 1) {
            const QImage scene = noise(size, 11);
            const QString apart = firstDifference(laid(layer, scene), painted(layer, scene));
            QVERIFY2(apart.isEmpty(), qPrintable(apart));
            return;
        }
        const QImage scene = noise(QSize((width + scale - 1) / scale, (40 + scale - 1) / scale), 11);
        const QString apart = firstDifference(laidMagnified(layer, scene, scale),
                                              painted(layer, magnified(scene, size, scale)));
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // Runs: a clear row has none; a long stretch of one translucent colour is filled without the
    // layer's pixels; a long opaque stretch is copied.
    void keepsRunsOfPaint()
    {
        WidgetLayer layer;
        layer.resize(QSize(200, 3), 1.0);
        layer.image().fill(Qt::transparent);
        const quint32 glass = qPremultiply(qRgba(44, 34, 30, 150));
        auto *middle = reinterpret_cast<quint32 *>(layer.image().scanLine(1));
        std::fill(middle + 20, middle + 120, glass);
        auto *last = reinterpret_cast<quint32 *>(layer.image().scanLine(2));
        for (int x = 50; x < 90; ++x)
            last[x] = 0xff000000u | quint32(x);
        layer.scanRows(0, 3);
        QVERIFY(layer.runs(0).empty());
        QCOMPARE(layer.runs(1).size(), std::size_t(1));
        QCOMPARE(layer.runs(1).front().kind, WidgetLayer::Run::fill);
        QCOMPARE(layer.runs(1).front().x, 20);
        QCOMPARE(layer.runs(1).front().length, 100);
        QCOMPARE(layer.runs(1).front().color, glass);
        QCOMPARE(layer.runs(2).size(), std::size_t(1));
        QCOMPARE(layer.runs(2).front().kind, WidgetLayer::Run::copy);
        QCOMPARE(layer.runs(2).front().length, 40);
    }

    // Rows painted anew and read again lay their new paint; the others keep theirs.
    void readsRowsAgain()
    {
        const QSize size(64, 20);
        WidgetLayer layer;
        layer.resize(size, 1.0);
        layer.image().fill(Qt::transparent);
        QPainter(&layer.image()).fillRect(QRect(0, 0, 64, 20), QColor(200, 100, 50, 120));
        layer.scanRows(0, size.height());
        {
            QPainter painter(&layer.image());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(8, 5, 30, 4), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.fillRect(QRect(10, 6, 20, 2), QColor(255, 255, 255));
        }
        layer.scanRows(5, 9);
        const QImage scene = noise(size, 3);
        const QString apart = firstDifference(laid(layer, scene), painted(layer, scene));
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }
};

QTEST_MAIN(TestWidgetLayer)
#include "tst_widgetlayer.moc"
