#include "controls/background/animatedbackground.h"
#include "controls/background/backgroundrenderer.h"
#include "controls/background/widgetlayer.h"
#include "controls/theme.h"
#include "model/backgroundpool.h"
#include "support/eventloop.h"

#include <QPainter>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

using namespace tessarine;
using namespace std::chrono_literals;

class TestAnimatedBackground : public QObject
{
    Q_OBJECT

    // Renders `frames` frames through a renderer as it comes and one changed by `change`, from
    // the same random source, and fails at the first pixel that differs.
    template<typename Change>
    static void compareFrames(const QSizeF &points, double ratio, int frames, Change change)
    {
        QRandomGenerator firstRandom(7), secondRandom(7);
        BackgroundRenderer first(firstRandom), second(secondRandom);
        change(second);
        for (BackgroundRenderer *renderer : {&first, &second})
            renderer->resize(points, ratio);
        double t = 7.7e8;
        for (int frame = 0; frame < frames; ++frame, t += 1.0 / 30) {
            const QImage &a = first.render(t);
            const QImage &b = second.render(t);
            QCOMPARE(a.size(), b.size());
            for (int y = 0; y < a.height(); ++y) {
                const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) {
                    if (rowA[x] != rowB[x])
                        QFAIL(qPrintable(QStringLiteral("%1 x %2 at ratio %3, frame %4: pixel "
                                                        "(%5, %6) is %7, not %8")
                                                 .arg(points.width())
                                                 .arg(points.height())
                                                 .arg(ratio)
                                                 .arg(frame)
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(rowA[x], 8, 16)
                                                 .arg(rowB[x], 8, 16)));
                }
            }
        }
    }

private slots:
    // The timer runs only while the background is on screen with animations on.
    void runsOnlyWhileShown()
    {
        QWidget window;
        auto *background = new TessarineAnimatedBackground(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(background);
        window.resize(320, 200);
        QVERIFY(!background->isAnimating());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(background->isAnimating());

        background->hide();
        QVERIFY(!background->isAnimating());
        background->show();
        QVERIFY(background->isAnimating());

        window.hide();
        QVERIFY(!background->isAnimating());
        window.show();
        QVERIFY(background->isAnimating());

        window.windowHandle()->showMinimized();
        QTRY_VERIFY(!background->isAnimating());
        window.windowHandle()->showNormal();
        QTRY_VERIFY(background->isAnimating());
    }

    // A window the user has left draws at most a third as often; back in front, at full rate.
    void slowerWhileInactive()
    {
        QWidget window;
        auto *background = new TessarineAnimatedBackground(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(background);
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QCOMPARE(background->frameInterval(), TessarineAnimatedBackground::activeFrameInterval);

        QWidget other;
        other.resize(100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_VERIFY(!window.isActiveWindow());
        QTRY_VERIFY(background->frameInterval()
                    >= 3 * TessarineAnimatedBackground::activeFrameInterval);
        QVERIFY(background->isAnimating());

        window.activateWindow();
        QTRY_COMPARE(background->frameInterval(), TessarineAnimatedBackground::activeFrameInterval);
        QVERIFY(background->isAnimating());
    }

    // The first frame comes after the first paint, which shows the base colour; held from the
    // start, it still gets that one frame.
    void firstFrameAfterFirstPaint_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("running") << false;
        QTest::newRow("held") << true;
    }

    void firstFrameAfterFirstPaint()
    {
        QFETCH(bool, held);
        double t = 7.7e8;
        TessarineAnimatedBackground background([&] { return t; });
        background.resize(120, 80);
        background.setHeld(held);
        background.show();
        QVERIFY(!background.hasFrame());
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QTRY_VERIFY(background.hasFrame());
        QCOMPARE(background.isAnimating(), !held);
        const QColor base = Theme::color(Theme::Color::windowBase);
        const QImage frame = background.grab().toImage();
        bool scene = false;
        for (int y = 0; y < frame.height() && !scene; ++y) {
            for (int x = 0; x < frame.width() && !scene; ++x)
                scene = frame.pixelColor(x, y) != base;
        }
        QVERIFY(scene);
    }

    // With every background thread held by long work, the first frame does not wait for one.
    void firstFrameWhileTheBackgroundThreadsAreBusy()
    {
        QSemaphore started;
        QSemaphore finish;
        const int threads = backgroundPool()->maxThreadCount();
        for (int i = 0; i < threads; ++i) {
            backgroundPool()->start([&] {
                started.release();
                finish.acquire();
            });
        }
        started.acquire(threads);
        double t = 7.7e8;
        TessarineAnimatedBackground background([&] { return t; });
        background.resize(120, 80);
        background.setHeld(true);
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        const bool framed = QTest::qWaitFor([&] { return background.hasFrame(); }, 3000);
        finish.release(threads);
        backgroundPool()->waitForDone();
        QVERIFY(framed);
    }

    // Held, the frame stays as it was however the clock moves; let go, it runs again.
    void heldKeepsItsFrame()
    {
        double t = 7.7e8;
        TessarineAnimatedBackground background([&] { return t; });
        background.resize(120, 80);
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QTRY_VERIFY(background.hasFrame());
        background.setHeld(true);
        QVERIFY(!background.isAnimating());
        const QImage held = background.grab().toImage();
        t += 5;
        // A while in which a frame would be due, were it not held.
        QVERIFY(EventLoop::watchNothingHappenFor(150ms));
        QCOMPARE(background.grab().toImage(), held);

        // A new size still gets a whole frame: the part the old one did not reach shows the
        // scene too, not whatever lay there.
        background.resize(200, 130);
        QTRY_COMPARE(background.size(), QSize(200, 130));
        const QImage grown = background.grab().toImage();
        const QColor base = Theme::color(Theme::Color::windowBase);
        for (const QPoint corner : {QPoint(199, 129), QPoint(199, 0), QPoint(0, 129)})
            QVERIFY2(qGray(grown.pixel(corner)) < qGray(base.rgb()) + 60,
                     qPrintable(QString::number(grown.pixel(corner), 16)));

        background.setHeld(false);
        QVERIFY(background.isAnimating());
        // Let go, the scene goes on from the frame it stood at, not from where the clock got.
        background.advanceFrame();
        QCOMPARE(background.sceneTime(), 7.7e8);
        t += 0.5;
        background.advanceFrame();
        QCOMPARE(background.sceneTime(), 7.7e8 + 0.5);

        // Resting (a job wants the machine) it stands still as when held, and goes on so too.
        background.setResting(true);
        QVERIFY(!background.isAnimating());
        t += 60;
        QVERIFY(EventLoop::watchNothingHappenFor(150ms));
        QCOMPARE(background.sceneTime(), 7.7e8 + 0.5);
        background.setResting(false);
        QVERIFY(background.isAnimating());
        background.advanceFrame();
        QCOMPARE(background.sceneTime(), 7.7e8 + 0.5);

        background.hide();
        background.setHeld(true);
        background.show();
        QVERIFY(!background.isAnimating());
    }

    // With animations off nothing runs and the base colour is all there is.
    void animationsOff()
    {
        double t = 7.7e8;
        TessarineAnimatedBackground background([&] { return t; });
        background.setAnimationsEnabled(false);
        background.resize(120, 80);
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QVERIFY(!background.isAnimating());
        const QImage off = background.grab().toImage();
        QCOMPARE(off.pixelColor(60, 40).rgb(), Theme::color(Theme::Color::windowBase).rgb());

        background.setAnimationsEnabled(true);
        QVERIFY(background.isAnimating());
        background.advanceFrame();
        const QImage on = background.grab().toImage();
        bool lit = false;
        for (int y = 0; y < on.height() && !lit; ++y) {
            for (int x = 0; x < on.width() && !lit; ++x)
                lit = on.pixelColor(x, y).rgb() != off.pixelColor(x, y).rgb();
        }
        QVERIFY(lit);

        background.setAnimationsEnabled(false);
        QVERIFY(!background.isAnimating());
    }

    // The coverage lookup by byte shuffles draws exactly the pixels of the plain one, at a ratio
    // of 1, of 1.5 and of 2 (a scene of 1 magnified), over frames in which the stars drift and
    // the orb layer is redrawn band by band.
    void shuffledLookupDrawsTheSamePixels()
    {
        for (const double ratio : {1.0, 1.5, 2.0}) {
            compareFrames(QSizeF(420, 260), ratio, 24,
                          [](BackgroundRenderer &plain) { plain.setShuffledLookup(false); });
            if (QTest::currentTestFailed())
                return;
        }
    }

    // At a device pixel ratio of 2 or more the scene is drawn at a whole fraction of it and each
    // of its pixels made a square of device pixels: every frame is the frame drawn at that
    // fraction, magnified and cut to the device's size (a ratio that is no whole number ends in
    // part squares), over frames in which the orb layer changes. Under 2 nothing is magnified.
    void magnifiesTheSceneAtHighRatios_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1.5") << QSizeF(211, 101) << 1.5 << 1;
        QTest::newRow("2") << QSizeF(211, 101) << 2.0 << 2;
        QTest::newRow("2.5, part squares") << QSizeF(211.4, 67) << 2.5 << 2;
        QTest::newRow("3") << QSizeF(97, 45) << 3.0 << 3;
    }

    void magnifiesTheSceneAtHighRatios()
    {
        QFETCH(QSizeF, points);
        QFETCH(double, ratio);
        QFETCH(int, scale);
        QCOMPARE(BackgroundRenderer::sceneScale(ratio), scale);
        QRandomGenerator sceneRandom(9), deviceRandom(9);
        BackgroundRenderer scene(sceneRandom), device(deviceRandom);
        scene.resize(points, ratio / scale);
        device.resize(points, ratio);
        const QSize pixels(int(std::ceil(points.width() * ratio)),
                           int(std::ceil(points.height() * ratio)));
        double t = 7.7e8;
        for (int frame = 0; frame < BackgroundRenderer::orbBands + 2; ++frame, t += 1.0 / 30) {
            const QImage &small = scene.render(t);
            const QImage &large = device.render(t);
            QCOMPARE(large.size(), pixels);
            for (int y = 0; y < pixels.height(); ++y) {
                const auto *from = reinterpret_cast<const QRgb *>(small.constScanLine(y / scale));
                const auto *to = reinterpret_cast<const QRgb *>(large.constScanLine(y));
                for (int x = 0; x < pixels.width(); ++x) {
                    if (to[x] != from[x / scale])
                        QFAIL(qPrintable(QStringLiteral("frame %1: pixel (%2, %3) is %4, not %5")
                                                 .arg(frame)
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(to[x], 8, 16)
                                                 .arg(from[x / scale], 8, 16)));
                }
            }
        }
    }

    // A frame drawn straight into a window's buffer with the widgets' layer laid over it band by
    // band is the frame drawn alone with the layer laid over it by QPainter; and the frame
    // itself, drawn again afterwards for a paint (a band, then the rest), is the same frame:
    // over frames in which the orb layer changes, at sizes that end in a part band.
    void drawsIntoAWindowBuffer_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << QSizeF(300, 200) << 1.0;
        QTest::newRow("2, part band") << QSizeF(211, 101) << 2.0;
        QTest::newRow("3, part square") << QSizeF(97, 45.5) << 3.0;
    }

    void drawsIntoAWindowBuffer()
    {
        QFETCH(QSizeF, points);
        QFETCH(double, ratio);
        QRandomGenerator firstRandom(5), secondRandom(5);
        BackgroundRenderer alone(firstRandom), direct(secondRandom);
        alone.resize(points, ratio);
        direct.resize(points, ratio);
        const QSize pixels = alone.frame().size();
        WidgetLayer layer;
        layer.resize(pixels, ratio);
        layer.image().fill(Qt::transparent);
        {
            QPainter painter(&layer.image());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(255, 255, 255, 40));
            painter.setBrush(QColor(44, 34, 30, 150));
            painter.drawRoundedRect(QRectF(10.5, 20.5, pixels.width() / 2, pixels.height() - 30),
                                    10, 10);
            painter.fillRect(QRect(pixels.width() - 40, 8, 30, 14), QColor(255, 140, 60));
        }
        layer.scanRows(0, pixels.height());
        QImage buffer(pixels, QImage::Format_RGB32);
        buffer.setDevicePixelRatio(ratio);
        double t = 7.7e8;
        for (int frame = 0; frame < 2 * BackgroundRenderer::orbBands + 2; ++frame, t += 1.0 / 30) {
            QImage expected = alone.render(t).copy();
            QVERIFY(direct.render(t, buffer, &layer));
            if (frame % 7 == 0) {
                const int middle = pixels.height() / 2;
                QCOMPARE(direct.frameRows(middle, middle + 1).copy(0, middle, pixels.width(), 1),
                         expected.copy(0, middle, pixels.width(), 1));
                QCOMPARE(direct.frameRows(0, pixels.height()), expected);
            }
            QPainter(&expected).drawImage(0, 0, layer.image());
            QCOMPARE(buffer.convertToFormat(QImage::Format_RGB32),
                     expected.convertToFormat(QImage::Format_RGB32));
        }
        // A buffer of another size is refused, untouched.
        QImage other(pixels + QSize(1, 0), QImage::Format_RGB32);
        other.fill(Qt::black);
        QVERIFY(!direct.render(t, other, &layer));
        QCOMPARE(other.pixel(0, 0), qRgb(0, 0, 0));
    }

    void takesNoInput()
    {
        TessarineAnimatedBackground background;
        QVERIFY(background.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(background.focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestAnimatedBackground)
#include "tst_animatedbackground.moc"
