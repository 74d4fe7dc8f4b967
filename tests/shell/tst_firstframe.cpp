#include "shell/firstframe.h"
#include "support/eventloop.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <optional>

using namespace tessarine;

namespace {

class Counted : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    // The work waits for a paint of the window it names (a child's counts), runs once, and
    // only after that paint has returned.
    void runsOnceAfterTheWindowsFirstPaint()
    {
        QObject context;
        QWidget window;
        window.resize(200, 120);
        auto *child = new Counted(&window);
        child->setGeometry(window.rect());
        child->setAttribute(Qt::WA_OpaquePaintEvent);
        Counted other;
        other.resize(100, 80);
        int runs = 0;
        int paintsBefore = 0;
        std::optional<bool> pendingWhileRunning;
        FirstFrame::then(&window, &context, [&] {
            ++runs;
            paintsBefore = child->paints;
            pendingWhileRunning = FirstFrame::isPending(&window);
        });
        QVERIFY(FirstFrame::isPending(&window));
        QVERIFY(!FirstFrame::isPending(&other));

        // Work a paint hands on is posted during it: delivered once the paint's turn is over.
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTRY_VERIFY(other.paints > 0);
        QVERIFY(EventLoop::postedEventsDelivered());
        QCOMPARE(runs, 0);
        QVERIFY(FirstFrame::isPending(&window));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QCOMPARE_GE(paintsBefore, 1);
        QCOMPARE(pendingWhileRunning, std::optional(false));
        QVERIFY(!FirstFrame::isPending(&window));
        window.repaint();
        child->repaint();
        QVERIFY(EventLoop::postedEventsDelivered());
        QCOMPARE(runs, 1);
    }

    // Its context gone, the work never runs; the window gone, nothing is left watching.
    void contextOrWindowGone()
    {
        Counted window;
        window.resize(120, 80);
        int runs = 0;
        {
            QObject context;
            FirstFrame::then(&window, &context, [&] { ++runs; });
            QVERIFY(FirstFrame::isPending(&window));
        }
        QVERIFY(!FirstFrame::isPending(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.paints > 0);
        QVERIFY(EventLoop::postedEventsDelivered());
        QCOMPARE(runs, 0);

        QObject context;
        auto *gone = new QWidget;
        FirstFrame::then(gone, &context, [&] { ++runs; });
        delete gone;
        window.repaint();
        QVERIFY(EventLoop::postedEventsDelivered());
        QCOMPARE(runs, 0);
        QCOMPARE(context.children().size(), 0);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
