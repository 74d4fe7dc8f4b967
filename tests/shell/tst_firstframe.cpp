#include "shell/firstframe.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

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
        QWidget other;
        other.resize(100, 80);
        int runs = 0;
        int paintsBefore = 0;
        FirstFrame::then(&window, &context, [&] {
            ++runs;
            paintsBefore = child->paints;
        });

        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QCOMPARE_GE(paintsBefore, 1);
        window.repaint();
        child->repaint();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    // Its context gone, the work never runs; the window gone, nothing is left watching.
    void contextOrWindowGone()
    {
        QWidget window;
        window.resize(120, 80);
        int runs = 0;
        {
            QObject context;
            FirstFrame::then(&window, &context, [&] { ++runs; });
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QCOMPARE(runs, 0);

        QObject context;
        auto *gone = new QWidget;
        FirstFrame::then(gone, &context, [&] { ++runs; });
        delete gone;
        window.repaint();
        QTest::qWait(50);
        QCOMPARE(runs, 0);
        QCOMPARE(context.children().size(), 0);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
