#include "controls/animatedbackground.h"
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

    void takesNoInput()
    {
        TessarineAnimatedBackground background;
        QVERIFY(background.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(background.focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestAnimatedBackground)
#include "tst_animatedbackground.moc"
