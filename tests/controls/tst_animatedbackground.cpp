/*
 * Checks the animated background from two sides: when the widget animates, and which pixels it and
 * its renderer produce. The widget tests show, hide and minimize it and ask isAnimating after each
 * step, or grab it and compare colours. The renderer test needs no widget: it drives two
 * BackgroundRenderer objects in step, with equal seeds and times, and compares their frames pixel
 * by pixel. Times are passed in there and come from a fixed clock in the grab test, so the
 * pictures don't depend on when the tests run.
 */
#include "controls/animatedbackground.h"
#include "controls/backgroundrenderer.h"
#include "controls/theme.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace tessarine;

class TestAnimatedBackground : public QObject
{
    Q_OBJECT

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

        // Hiding the widget itself and, further down, hiding its window are separate cases: in the
        // second the widget is never told to hide directly.
        background->hide();
        QVERIFY(!background->isAnimating());
        background->show();
        QVERIFY(background->isAnimating());

        window.hide();
        QVERIFY(!background->isAnimating());
        window.show();
        QVERIFY(background->isAnimating());

        // The window system may report a changed window state only later, so these two checks
        // poll, whereas the ones after hide and show expect the answer at once.
        window.windowHandle()->showMinimized();
        QTRY_VERIFY(!background->isAnimating());
        window.windowHandle()->showNormal();
        QTRY_VERIFY(background->isAnimating());
    }

    // With animations off nothing runs and the base colour is all there is.
    void animationsOff()
    {
        // The clock stands still at this value, so a difference between the two grabs comes from
        // switching animations on, not from time passing.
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
        // Asks for a frame by hand, so the grab need not wait for the timer.
        background.advanceFrame();
        const QImage on = background.grab().toImage();
        // One differing pixel is enough; both loops stop at the first.
        bool lit = false;
        for (int y = 0; y < on.height() && !lit; ++y) {
            for (int x = 0; x < on.width() && !lit; ++x)
                lit = on.pixelColor(x, y).rgb() != off.pixelColor(x, y).rgb();
        }
        QVERIFY(lit);

        background.setAnimationsEnabled(false);
        QVERIFY(!background.isAnimating());
    }

    // The coverage lookup by byte shuffles draws exactly the pixels of the plain one, at both
    // ratios (the wide glows go through the half-resolution layer only at 2) and over frames in
    // which the stars drift and the orb layer is redrawn band by band.
    void shuffledLookupDrawsTheSamePixels()
    {
        for (const double ratio : {1.0, 2.0}) {
            // Each renderer has its own generator with the same seed. Drawing from a shared one,
            // they would get different numbers and differ for reasons unrelated to the lookup.
            QRandomGenerator shuffledRandom(7), plainRandom(7);
            BackgroundRenderer shuffled(shuffledRandom), plain(plainRandom);
            plain.setShuffledLookup(false);
            for (BackgroundRenderer *renderer : {&shuffled, &plain})
                renderer->resize(QSizeF(420, 260), ratio);
            double t = 7.7e8;
            // Twenty-four frames a thirtieth of a second apart span 23/30, about 0.77 seconds. A
            // double near 7.7e8 still resolves about a ten-millionth, so the small steps are not
            // lost.
            for (int frame = 0; frame < 24; ++frame, t += 1.0 / 30) {
                const QImage &a = shuffled.render(t);
                const QImage &b = plain.render(t);
                QCOMPARE(a.size(), b.size());
                for (int y = 0; y < a.height(); ++y) {
                    const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                    const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                    for (int x = 0; x < a.width(); ++x) {
                        // The first mismatch ends the whole test, and its message names the ratio,
                        // frame and position, with both pixels in hexadecimal.
                        if (rowA[x] != rowB[x])
                            QFAIL(qPrintable(QStringLiteral("ratio %1 frame %2: pixel (%3, %4) "
                                                            "is %5, not %6")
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
    }

    // Mouse events have to pass through to what lies beneath, and neither a click nor the Tab key
    // may give the background the focus.
    void takesNoInput()
    {
        TessarineAnimatedBackground background;
        QVERIFY(background.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(background.focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestAnimatedBackground)
#include "tst_animatedbackground.moc"
