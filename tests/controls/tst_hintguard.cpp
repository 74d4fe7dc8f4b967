#include "controls/hintguard.h"

#include "support/eventloop.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The layout requests that reach the widgets of one window other than the guards, whose own
// requests from the labels they hold are their business.
class LayoutWatch : public QObject
{
public:
    explicit LayoutWatch(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::LayoutRequest && widget && widget->window() == m_window
            && !qobject_cast<HintGuard *>(widget))
            ++count;
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

class TestHintGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    // A figure that changes at the same size repaints its label alone; one that needs another
    // size lays out the window again, and gets that size.
    void asksForALayoutOnlyWhenTheSizeChanges()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *figure = new QLabel(u"Iter 100"_s);
        auto *guard = new HintGuard(figure);
        column->addWidget(guard);
        auto *note = new QLabel(u"A note that wraps onto a few lines at this width, as the notes "
                                "under a screen's titles do."_s);
        note->setWordWrap(true);
        column->addWidget(note);
        auto *report = new QLabel(u"Iter 100: Train loss 2.345, Learning Rate 1.000e-05"_s);
        report->setWordWrap(true);
        auto *reportGuard = new HintGuard(report);
        column->addWidget(reportGuard);
        column->addStretch(1);
        window.resize(220, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(EventLoop::postedEventsDelivered(3));
        const int relayouts = guard->relayoutCount();

        LayoutWatch watch(&window);
        for (int step = 101; step < 120; ++step) {
            figure->setText(u"Iter "_s + QString::number(step));
            report->setText(u"Iter %1: Train loss 2.%2, Learning Rate 1.000e-05"_s.arg(step).arg(
                    step + 200));
            QVERIFY(EventLoop::postedEventsDelivered(2));
        }
        QCOMPARE(watch.count, 0);
        QCOMPARE(guard->relayoutCount(), relayouts);

        // Wider: the layout is asked again and gives the figure its room.
        figure->setText(u"Iter 100 of 1,000,000"_s);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY(watch.count > 0);
        QCOMPARE(guard->sizeHint(), figure->sizeHint());
        QVERIFY(figure->width() >= figure->sizeHint().width());

        // A report that wraps onto more lines gets their height.
        const int before = reportGuard->height();
        report->setText(report->text()
                        + u", Tokens/sec 123.4, Trained Tokens 51200, Peak mem "
                          "12.345 GB"_s);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY(reportGuard->height() > before);
        QCOMPARE(report->height(), report->heightForWidth(report->width()));
    }
};

QTEST_MAIN(TestHintGuard)
#include "tst_hintguard.moc"
