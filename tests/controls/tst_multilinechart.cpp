#include "controls/multilinechart.h"

#include "controls/chartgeometry.h"
#include "support/grabs.h"

#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

ChartSeries series(const QString &id, QList<double> values,
                   std::optional<QList<qint64>> steps = std::nullopt)
{
    return ChartSeries{id, id.toUpper(), Qt::red, std::move(values), false, std::move(steps)};
}

} // namespace

class TestMultiLineChart : public QObject
{
    Q_OBJECT

private slots:
    // Plot 500 wide (610 less the legend) over steps 10 ... 30 of the driver.
    void hoverSnapsToTheDriversSteps()
    {
        MultiLineChart chart({series(u"a"_s, {1, 2, 3}, QList<qint64>{10, 20, 30}),
                              series(u"b"_s, {5, 6}, QList<qint64>{12, 14})});
        chart.resize(610, 100);
        chart.show();
        QSignalSpy changed(&chart, &MultiLineChart::hoverStepChanged);

        QTest::mouseMove(&chart, QPoint(10, 50)); // target 10
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(10));
        QTest::mouseMove(&chart, QPoint(120, 50)); // target 15: equal distance, the lower step
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(10));
        QCOMPARE(changed.count(), 1);              // moving within one step's span writes nothing
        QTest::mouseMove(&chart, QPoint(400, 50)); // target 26
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(30));
        QCOMPARE(changed.count(), 2);

        QTest::mouseMove(&chart, QPoint(560, 50)); // over the legend: the pointer left the plot
        QCOMPARE(chart.hoverStep(), std::nullopt);
        QCOMPARE(changed.count(), 3);
        chart.hoverAt(std::nullopt);
        QCOMPARE(changed.count(), 3); // already absent: no write

        // A wheel over the chart scrolls the page beneath the pointer: the read-out goes with
        // the step it stood at, and the wheel goes on to the page.
        QTest::mouseMove(&chart, QPoint(400, 50));
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(30));
        QWheelEvent wheel(QPointF(400, 50), chart.mapToGlobal(QPointF(400, 50)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&chart, &wheel);
        QCOMPARE(chart.hoverStep(), std::nullopt);
        QVERIFY(!wheel.isAccepted());
    }

    void hoverSurvivesNewData()
    {
        MultiLineChart chart({series(u"a"_s, {1, 2, 3, 4})});
        chart.resize(410, 100);
        chart.hoverAt(QPointF(300, 10)); // 300 / 300 of 0 ... 3
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(3));
        chart.appendSample(0, 5);
        chart.setSeries({series(u"a"_s, {1, 2, 3, 4, 5, 6})});
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(3));
        // A position without a finite step keeps the stored one.
        chart.hoverAt(QPointF(std::numeric_limits<double>::quiet_NaN(), 10));
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(3));
    }

    void placeholderTakesNoHover()
    {
        MultiLineChart chart({series(u"a"_s, {1}), series(u"b"_s, {})}, std::nullopt,
                             u"Nothing yet."_s);
        chart.resize(410, 100);
        QVERIFY(chart.showsPlaceholder());
        QCOMPARE(chart.emptyMessage(), u"Nothing yet."_s);
        chart.hoverAt(QPointF(10, 10));
        QCOMPARE(chart.hoverStep(), std::nullopt);
        chart.setEmptyMessage({});
        QCOMPARE(chart.emptyMessage(), u"Awaiting data."_s);
    }

    // Two series of one value each: drawn as a chart, hovering works on the 0 ... 1 domain.
    void twoSingleValues()
    {
        MultiLineChart chart({series(u"a"_s, {1}), series(u"b"_s, {2})});
        chart.resize(410, 100);
        QVERIFY(!chart.showsPlaceholder());
        chart.hoverAt(QPointF(290, 10));
        QCOMPARE(chart.hoverStep(), std::optional<qint64>(0));
        const QImage image = chart.grab().toImage();
        QVERIFY(!image.isNull());
    }

    // A series of one point beside a longer one (a validation loss measured once) shows its point.
    void aSinglePointIsShown()
    {
        ChartSeries once = series(u"once"_s, {2}, QList<qint64>{20});
        once.color = QColor(0, 0, 255);
        MultiLineChart chart({series(u"a"_s, {1, 2, 3}, QList<qint64>{10, 20, 30}), once});
        chart.resize(610, 200);
        const QImage image = chart.grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 500; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                blue += pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80;
            }
        }
        QVERIFY2(blue >= 4, qPrintable(QString::number(blue)));
    }

    // A validation loss measured at the first step only lies on the plot's corner: its dot is
    // whole there, and as large as the read-out's markers, not a speck.
    void aLonePointAtTheEdgeIsWhole()
    {
        ChartSeries once = series(u"once"_s, {2.6}, QList<qint64>{1});
        once.color = QColor(0, 0, 255);
        MultiLineChart chart({series(u"a"_s, {3, 2, 1}, QList<qint64>{1, 20, 40}), once});
        chart.resize(610, 200);
        const QImage image = chart.grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 500; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                blue += pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80;
            }
        }
        QVERIFY2(blue >= 25, qPrintable(QString::number(blue)));
    }

    // The first train loss, lone, lies in the plot's lower right corner: the y label at the
    // legend's foot stands clear of it, so that the point does not read as the label's bullet.
    void theYLabelStandsClearOfThePlotsCorner()
    {
        ChartSeries train = series(u"loss"_s, {2.4}, QList<qint64>{10});
        ChartSeries validation = series(u"val_loss"_s, {2.6}, QList<qint64>{1});
        train.scale = validation.scale = u"loss"_s;
        MultiLineChart chart({train, validation}, u"loss"_s);
        chart.resize(500, 200);
        const QImage image = chart.grab().toImage();
        QVERIFY(image.save(grabPath(u"chart-lone-points"_s)));
        const double plotRight = ChartGeometry::plotSize(chart.size()).width();
        // The label's text in the bottom rows of the legend column, its leftmost pixel: one
        // far from the background of the gap beside the plot.
        const int background = image.pixelColor(int(plotRight) + 4, image.height() / 2).lightness();
        int leftmost = image.width();
        for (int y = image.height() - 14; y < image.height(); ++y) {
            for (int x = int(plotRight) + 4; x < image.width(); ++x) {
                if (std::abs(image.pixelColor(x, y).lightness() - background) > 40)
                    leftmost = std::min(leftmost, x);
            }
        }
        QVERIFY2(leftmost < image.width(), "no label drawn");
        QVERIFY2(leftmost > plotRight + 40, qPrintable(QString::number(leftmost - plotRight)));
    }

    // Two lines that move together (iterations and tokens per second) lie on each other: the
    // dashed one lets the solid one show through its gaps.
    void aDashedLineLetsTheLineBelowShow()
    {
        ChartSeries below = series(u"below"_s, {1, 3, 2, 4, 3, 5});
        below.color = QColor(0, 255, 0);
        ChartSeries above = series(u"above"_s, {1, 3, 2, 4, 3, 5});
        above.color = QColor(255, 0, 0);
        above.isDashed = true;
        MultiLineChart chart({below, above});
        chart.resize(610, 200);
        const QImage image = chart.grab().toImage();
        int green = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < 500; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                green += pixel.green() > 200 && pixel.red() < 60;
                red += pixel.red() > 200 && pixel.green() < 60;
            }
        }
        // The gaps are 3 of every 7 along the line.
        QVERIFY2(green * 4 > red, qPrintable(u"%1 green, %2 red"_s.arg(green).arg(red)));
    }

    // The grid's three half-pixel lines look as their antialiased strokes would, at fractions
    // of a pixel and on whole rows alike.
    void theGridLooksAsItsStrokes_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("rows between pixels") << 201;
        QTest::newRow("rows on pixels") << 200;
        QTest::newRow("rows a quarter in") << 203;
    }

    void theGridLooksAsItsStrokes()
    {
        QFETCH(int, height);
        MultiLineChart chart({series(u"a"_s, {0, 1})});
        chart.resize(610, height);
        QImage drawn(chart.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::black);
        chart.render(&drawn, {}, {}, QWidget::DrawChildren);

        QImage stroked(chart.size(), QImage::Format_ARGB32_Premultiplied);
        stroked.fill(Qt::black);
        const QSizeF plot = ChartGeometry::plotSize(chart.size());
        {
            QPainter painter(&stroked);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(255, 255, 255, int(0.05 * 255)), 0.5));
            for (const double f : {0.25, 0.5, 0.75})
                painter.drawLine(QPointF(0, plot.height() * f),
                                 QPointF(plot.width(), plot.height() * f));
        }
        // Near the plot's left edge, where the line runs along its foot.
        int lit = 0;
        for (const int x : {4, 5}) {
            for (int y = 0; y < int(plot.height() * 0.9); ++y) {
                const QColor want = stroked.pixelColor(x, y);
                const QColor got = drawn.pixelColor(x, y);
                lit += want != QColor(Qt::black);
                QVERIFY2(std::abs(want.red() - got.red()) <= 1,
                         qPrintable(u"(%1, %2): %3 against %4"_s.arg(x).arg(y).arg(got.red()).arg(
                                 want.red())));
            }
        }
        QVERIFY(lit >= 6);
    }

    // A chart that appends samples one by one ends with the same data as one given at once.
    void appendedSamplesAreKept()
    {
        MultiLineChart chart({series(u"a"_s, {}, QList<qint64>{})});
        for (int i = 0; i < 5; ++i)
            chart.appendSample(0, i * 0.5, 100 + i);
        QCOMPARE(chart.series().at(0).values(), QList<double>({0, 0.5, 1, 1.5, 2}));
        QCOMPARE(chart.series().at(0).xSteps(),
                 std::optional<QList<qint64>>(QList<qint64>{100, 101, 102, 103, 104}));
        QCOMPARE(chart.model().domain(), StepDomain({100, 104}));
    }

    // Out of the window: the data as CSV (the step, then a column per line), the picture at
    // twice the pixel ratio with its title, a vector picture with its lines as strokes, and
    // the picture on the clipboard from Ctrl+C, and the menu from the keyboard.
    void leavesTheWindow()
    {
        MultiLineChart chart({series(u"train"_s, {2.5, 2.0, 1.5}, QList<qint64>{10, 20, 30}),
                              series(u"val"_s, {2.7}, QList<qint64>{20})});
        chart.resize(400, 160);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.exportCsv(),
                 QByteArray("step,TRAIN,VAL\r\n10,2.5,\r\n20,2,2.7\r\n30,1.5,\r\n"));
        QCOMPARE(chart.exportTitle(), u"TRAIN, VAL"_s);
        const QImage picture = ChartExport::image(chart, 2);
        QCOMPARE(picture.size(), 2 * chart.exportSize());
        QCOMPARE(chart.exportSize(), QSize(400 + 32, 160 + 60));
        // The red line is in the picture.
        int red = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        QVERIFY(red > 100);
        const QByteArray svg = ChartExport::bytes(chart, ChartExport::Format::svg, 2);
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("polyline"));

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&chart, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().size(),
                 2 * chart.exportSize() * int(chart.devicePixelRatioF()));
        QTest::keyClick(&chart, Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = chart.findChild<QMenu *>(u"chart.menu"_s)) && menu->isVisible());
        QCOMPARE(menu->actions().size(), 4);
        menu->close();
        QCOMPARE(QFileInfo(ChartExport::fileName(u"Reward \u00b7 Accuracy"_s,
                                                 ChartExport::Format::png))
                         .fileName(),
                 u"Reward-Accuracy.png"_s);
    }
};

QTEST_MAIN(TestMultiLineChart)
#include "tst_multilinechart.moc"
