/*
 * Checks that an OnScreenWatch follows a widget held by a panel in a window. One test takes the
 * same window through hiding, minimising and showing, with a spy attached before the first show.
 * Hiding is checked at once, while the other changes are retried as the event loop runs.
 */
#include "controls/onscreenwatch.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

using namespace tessarine;

class TestOnScreenWatch : public QObject
{
    Q_OBJECT

private slots:
    // On screen while shown in a window that shows; not while it, a widget around it or its
    // window is hidden, nor while the window is minimised.
    void followsTheWidgetAndItsWindow()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *panel = new QWidget;
        column->addWidget(panel);
        auto *widget = new QWidget(panel);
        OnScreenWatch watch(widget);
        QSignalSpy changed(&watch, &OnScreenWatch::onScreenChanged);
        QVERIFY(!watch.isOnScreen());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(watch.isOnScreen());
        QCOMPARE(changed.size(), 1);

        panel->hide();
        QVERIFY(!watch.isOnScreen());
        panel->show();
        QTRY_VERIFY(watch.isOnScreen());

        window.windowHandle()->showMinimized();
        QTRY_VERIFY(!watch.isOnScreen());
        // A minimised window leaves isVisible() true, so visibility alone could not give the
        // answer checked above.
        QVERIFY(widget->isVisible());
        window.windowHandle()->showNormal();
        QTRY_VERIFY(watch.isOnScreen());

        window.hide();
        QVERIFY(!watch.isOnScreen());
        window.show();
        QTRY_VERIFY(watch.isOnScreen());
        // One signal per change: shown, panel hidden, panel back, minimised, restored, window
        // hidden, window back.
        QCOMPARE(changed.size(), 7);
        QCOMPARE(OnScreenWatch::isOnScreen(widget), true);
    }
};

QTEST_MAIN(TestOnScreenWatch)
#include "tst_onscreenwatch.moc"
