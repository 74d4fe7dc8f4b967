// Rows that come and go: at once without animation or off screen, growing and shrinking on
// screen, and a change of mind halfway.
#include "controls/rowreveal.h"
#include "support/eventloop.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// A column of three rows, the middle one the one that comes and goes.
struct Form
{
    QWidget window;
    QLabel *above = new QLabel(u"above"_s, &window);
    QLabel *row = new QLabel(u"a row\nof two lines"_s, &window);
    QLabel *below = new QLabel(u"below"_s, &window);
    RowReveal *reveal = new RowReveal(row);

    Form()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(above);
        column->addWidget(row);
        column->addWidget(below);
        column->addStretch(1);
        window.resize(300, 300);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

class TestRowReveal : public QObject
{
    Q_OBJECT

private slots:
    // Not animated, or not on screen: the row goes and comes at once.
    void atOnce_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("animations off") << false << true;
        QTest::newRow("window not shown") << true << false;
    }

    void atOnce()
    {
        QFETCH(bool, animated);
        QFETCH(bool, onScreen);
        Form form;
        if (onScreen)
            QVERIFY(form.show());
        form.reveal->setShown(false, animated);
        QVERIFY(form.row->isHidden());
        QVERIFY(!form.reveal->isShownOrGrowing());
        form.reveal->setShown(true, animated);
        QVERIFY(!form.row->isHidden());
        QCOMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(form.reveal->isShownOrGrowing());
    }

    // On screen the row shrinks to nothing before it hides, and grows back to its own height.
    void animated()
    {
        Form form;
        QVERIFY(form.show());
        const int height = form.row->height();
        const int belowTop = form.below->y();
        form.reveal->setShown(false, true);
        QVERIFY(!form.row->isHidden());
        QVERIFY(!form.reveal->isShownOrGrowing());
        QTRY_VERIFY(form.row->isHidden());
        QCOMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_VERIFY(form.below->y() < belowTop);

        form.reveal->setShown(true, true);
        QVERIFY(!form.row->isHidden());
        QCOMPARE(form.row->maximumHeight(), 0);
        QTRY_COMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_COMPARE(form.row->height(), height);
        QTRY_COMPARE(form.below->y(), belowTop);
    }

    // A row its owner hid (made hidden, or hidden before it is placed) grows in when shown, as
    // one the reveal hid does.
    void hiddenByItsOwnerGrowsIn()
    {
        Form form;
        QVERIFY(form.show());
        const int height = form.row->height();
        form.reveal->setShown(true, true);
        form.row->hide();
        QVERIFY(!form.reveal->isShownOrGrowing());
        form.reveal->setShown(true, true);
        QVERIFY(form.reveal->isShownOrGrowing());
        QVERIFY(!form.row->isHidden());
        QCOMPARE(form.row->maximumHeight(), 0);
        QTRY_COMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_COMPARE(form.row->height(), height);
    }

    // Asked back halfway, the row turns round from where it is and ends as last asked; asking
    // again for what is under way changes nothing.
    void changeOfMind()
    {
        Form form;
        QVERIFY(form.show());
        const int height = form.row->height();
        form.reveal->setShown(false, true);
        form.reveal->setShown(false, true);
        form.reveal->setShown(true, true);
        QVERIFY(form.reveal->isShownOrGrowing());
        QTRY_COMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(!form.row->isHidden());
        QTRY_COMPARE(form.row->height(), height);

        form.reveal->setShown(false, true);
        form.reveal->setShown(true, false);
        QVERIFY(!form.row->isHidden());
        QCOMPARE(form.row->maximumHeight(), QWIDGETSIZE_MAX);
        // The hide it cut short would have ended within its duration: a while past it, in which
        // the row must stay.
        QVERIFY(EventLoop::watchNothingHappenFor(
                std::chrono::milliseconds(RowReveal::durationMs + 100)));
        QVERIFY(!form.row->isHidden());
    }
};

QTEST_MAIN(TestRowReveal)
#include "tst_rowreveal.moc"
