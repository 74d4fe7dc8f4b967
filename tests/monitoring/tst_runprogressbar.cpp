#include "controls/trainerjob.h"
#include "support/grabs.h"

#include "monitoring/runprogressbar.h"
#include "monitoring/runprogressfeed.h"
#include "store/runview.h"
#include "support/eventloop.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString text(const RunProgressBar &bar, const QString &name)
{
    return bar.findChild<QLabel *>(name)->text();
}

// Shows `bar` at the top of `window`, as the sidebar holds it, at `size`.
void showAtTop(QWidget &window, QWidget *bar, QSize size)
{
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    column->addStretch(1);
    window.resize(size);
    window.show();
}

// Paint events of every widget of a window, and the layout requests that reach a widget with a
// layout (which lays it out again).
class WindowWatch : public QObject
{
public:
    explicit WindowWatch(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    int paints = 0;
    int trackPaints = 0;
    int layouts = 0;
    QStringList painted;
    QStringList laidOut;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted << QString::fromLatin1(widget->metaObject()->className()) + u' '
                               + widget->objectName();
            if (widget->objectName() == u"progress.track"_s)
                ++trackPaints;
        } else if (event->type() == QEvent::LayoutRequest && widget->layout()) {
            ++layouts;
            laidOut << QString::fromLatin1(widget->metaObject()->className()) + u' '
                               + widget->objectName();
        }
        return false;
    }

private:
    QWidget *m_window;
};

// A training job of 1,000 steps, started at two in the afternoon, `current` done.
RunProgressBar::Job jobAt(qint64 current)
{
    const QDateTime start(QDate(2025, 3, 7), QTime(14, 0), Qt::UTC);
    return {start, true, false, 1000, current, u"Training"_s};
}

int glidesIn(const QSignalSpy &states)
{
    int glides = 0;
    for (const QList<QVariant> &change : states)
        glides += change.at(0).value<QAbstractAnimation::State>() == QAbstractAnimation::Running;
    return glides;
}

} // namespace

class TestRunProgressBar : public QObject
{
    Q_OBJECT

private slots:
    // A real job through its life: launched, counted, paused, resumed and stopped, with the
    // clocks of the runner and the bar under the test's control.
    void followsAJob()
    {
        TrainerJob job;
        const QDateTime t0 = job.now;
        QDateTime &now = job.now;
        PythonJobRunner &runner = job.runner;
        QWidget window;
        auto *bar = job.progressBar(&window);
        bar->setRateUnit(u"it/s"_s);
        window.resize(400, 100);
        window.show();
        bar->resize(400, bar->sizeHint().height());
        QVERIFY(!bar->view().visible);
        QCOMPARE(bar->sizeHint().height(), 0);
        QTRY_VERIFY(bar->isTicking());

        QVERIFY2(job.start(25, 100), "the job did not start");
        QVERIFY(bar->view().visible);
        QVERIFY(bar->sizeHint().height() > 0);
        QCOMPARE(text(*bar, u"progress.title"_s), u"Training"_s);
        QCOMPARE(text(*bar, u"progress.count"_s), u"25 / 100"_s);

        // The first report came as the job started: the time it took (loading, say) tells
        // nothing of the pace, so there is no estimate until the next one.
        now = t0.addSecs(50);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA \u2014"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"\u2014 it/s"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"25% complete"_s);
        QVERIFY(job.report(50));
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 1m 40s"_s); // 25 in 50 s, 50 to go
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s);

        runner.pause();
        QVERIFY(runner.isPaused());
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Paused"_s);
        now = t0.addSecs(150);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s); // the pause is not work
        runner.resume();
        now = t0.addSecs(160);
        bar->refresh();
        // 10 s of work into the wait for the next report, which came 50 s apart so far: the
        // pace holds and the estimate has counted down.
        QCOMPARE(text(*bar, u"progress.eta"_s), u"ETA 1m 30s"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s);

        runner.stop();
        QVERIFY(!runner.isRunning());
        now = t0.addSecs(5000);
        bar->refresh();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*bar, u"progress.rate"_s), u"0.50 it/s"_s); // no longer falling

        window.hide();
        QVERIFY(!bar->isTicking());
    }

    // A job that fails (its cause is in the console) says so, as its record does, instead of
    // passing for one the user stopped.
    // The longer text has its room in the narrowest sidebar too.
    void failedJobSaysItFailed_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest sidebar") << 150;
        QTest::newRow("default sidebar") << 210;
    }
    void failedJobSaysItFailed()
    {
        QFETCH(int, width);
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(width, 120));
        QVERIFY2(job.start(25, 100), "the job did not start");
        QVERIFY(job.fail());
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Failed (exit 1)"_s);
        QCOMPARE(text(*bar, u"progress.count"_s), u"25 / 100"_s);
        const auto *eta = bar->findChild<QLabel *>(u"progress.eta"_s);
        QVERIFY(eta->width() >= eta->sizeHint().width());
        QVERIFY(window.grab().save(grabPath(u"progress-failed-"_s + QString::number(width))));
    }

    // A run by epochs does not use its Iterations field: the bar counts the steps without a
    // total (no bar, percentage or estimate) until the trainer says what it will run, then
    // counts against that, and a run that finished is done, not a few percent in.
    void epochRunCountsUntilTheTrainerSaysItsTotal()
    {
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        bar->setRateUnit(u"it/s"_s);
        showAtTop(window, bar, QSize(210, 160));
        QVERIFY2(job.start(20, 1000, 2), "the job did not start");
        QCOMPARE(text(*bar, u"progress.count"_s), u"20 steps"_s);
        QCOMPARE(text(*bar, u"progress.eta"_s), QString());
        QCOMPARE(text(*bar, u"progress.percent"_s), QString());
        const auto *track = bar->findChild<QWidget *>(u"progress.track"_s);
        QVERIFY(track && track->isHidden());
        QVERIFY(window.grab().save(grabPath(u"progress-epochs-counting"_s)));
        // The bar keeps its room while it waits for the total: what is below it in the sidebar
        // does not jump when the total comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int counting = bar->height();
        QVERIFY(counting > 0);

        QVERIFY(job.announce(80));
        QCOMPARE(text(*bar, u"progress.count"_s), u"20 / 80"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"25% complete"_s);
        QVERIFY(!track->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(bar->height(), counting);
        QVERIFY(job.report(80));
        QVERIFY(job.finish());
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Done"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"100% complete"_s);
        QVERIFY(bar->view().complete);
        QVERIFY(window.grab().save(grabPath(u"progress-epochs-done"_s)));
    }

    // A job stopped once it had reached its count did not finish: the full bar is not drawn in
    // the green of a success, nor called complete.
    void stoppedAtItsCountIsNoSuccess()
    {
        TrainerJob job;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(210, 160));
        QVERIFY2(job.start(100, 100), "the job did not start");
        QVERIFY(bar->view().complete); // still running, at its last step
        job.runner.stop();
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*bar, u"progress.percent"_s), u"100% reached"_s);
        QVERIFY(!bar->view().complete);
        QVERIFY(window.grab().save(grabPath(u"progress-stopped-at-count"_s)));
    }

    // A bar made after the job has ended (its screen left and shown again) reads the pace the
    // job had at its end, not one measured afresh from the last count.
    void aBarMadeLaterReadsThePaceTheJobHad()
    {
        TrainerJob job;
        const QDateTime t0 = job.now;
        QDateTime &now = job.now;
        RunView view(job.runner);
        const auto clock = [&now] { return now; };
        QWidget window;
        auto *first = new RunProgressBar(clock, &window);
        followJob(first, view);
        first->setRateUnit(u"samples/s"_s);
        window.resize(400, 100);
        window.show();
        QVERIFY2(job.start(25, 100), "the job did not start");
        now = t0.addSecs(50);
        QVERIFY(job.report(50));
        now = t0.addSecs(100);
        QVERIFY(job.report(75));
        job.runner.stop();
        QVERIFY(!job.runner.isRunning());
        now = t0.addSecs(400);
        first->refresh();
        QCOMPARE(text(*first, u"progress.rate"_s), u"0.50 samples/s"_s);
        delete first;

        now = t0.addSecs(900);
        auto *later = new RunProgressBar(clock, &window);
        followJob(later, view);
        later->setRateUnit(u"samples/s"_s);
        QCOMPARE(text(*later, u"progress.rate"_s), u"0.50 samples/s"_s);
        QCOMPARE(text(*later, u"progress.eta"_s), u"Stopped"_s);
        QCOMPARE(text(*later, u"progress.count"_s), u"75 / 100"_s);
    }

    // In a narrow sidebar the estimate takes its own line instead of running over the count;
    // where there is room, the three share one line. The label stays whole: it gives way only
    // where it and the count do not fit one line. No two texts ever overlap.
    void titleRowWrapsInsteadOfOverlapping_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("titleCut");
        QTest::newRow("too narrow for the label and the count") << 100 << true << true;
        QTest::newRow("narrowest sidebar") << 150 << true << false;
        // The estimate wraps before the label gives way.
        QTest::newRow("default sidebar") << 210 << true << false;
        QTest::newRow("detail column") << 480 << false << false;
    }

    void titleRowWrapsInsteadOfOverlapping()
    {
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        QFETCH(bool, titleCut);
        TrainerJob job;
        const QDateTime t0 = job.now;
        QWidget window;
        auto *bar = job.progressBar();
        showAtTop(window, bar, QSize(width, 300));
        QVERIFY2(job.start(5, 10000), "the job did not start");
        job.now = t0.addSecs(5);
        QVERIFY(job.report(10));
        bar->refresh();
        QApplication::processEvents();
        QCOMPARE(text(*bar, u"progress.count"_s), u"10 / 10000"_s);
        QVERIFY(text(*bar, u"progress.eta"_s).startsWith(u"ETA 2h "_s));
        QCOMPARE(bar->isTitleWrapped(), wrapped);
        if (titleCut)
            QVERIFY(text(*bar, u"progress.title"_s).endsWith(u"\u2026"_s));
        else
            QCOMPARE(text(*bar, u"progress.title"_s), u"Training"_s);

        const auto *title = bar->findChild<QLabel *>(u"progress.title"_s);
        const auto *count = bar->findChild<QLabel *>(u"progress.count"_s);
        const auto *eta = bar->findChild<QLabel *>(u"progress.eta"_s);
        QVERIFY(!title->geometry().intersects(count->geometry()));
        QVERIFY(!count->geometry().intersects(eta->geometry()));
        for (const QLabel *label : {title, count, eta}) {
            // Each text has the room it needs, inside the bar.
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QVERIFY(bar->rect().contains(label->mapTo(bar, label->rect().bottomRight())));
            // Nor cut by the row that holds it.
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                     qPrintable(label->text()));
        }
        // The bar below the title row is not covered either.
        const auto *percent = bar->findChild<QLabel *>(u"progress.percent"_s);
        QVERIFY(eta->mapTo(bar, eta->rect().bottomLeft()).y()
                < percent->mapTo(bar, QPoint(0, 0)).y());
        job.runner.stop();
    }

    // A job counting twenty steps a second: the bar is drawn again only where a pixel of it
    // changed and never glides over a step, and its figures repaint without laying out the
    // window; a jump glides, once, however many values come while it does; with the animations
    // off nothing glides.
    void fastStepsDrawOnlyWhatChanged()
    {
        QDateTime now(QDate(2025, 3, 7), QTime(14, 0, 30), Qt::UTC);
        QWidget window;
        auto *bar = new RunProgressBar([&now] { return now; });
        bar->setRateUnit(u"it/s"_s);
        showAtTop(window, bar, QSize(240, 200));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Its figures take their shape with the first steps (a rate, an estimate).
        for (qint64 step = 100; step <= 110; ++step) {
            now = now.addMSecs(50);
            bar->setJob(jobAt(step));
        }
        QVERIFY(EventLoop::postedEventsDelivered(3));
        auto *fill = bar->findChild<QVariantAnimation *>(u"progress.fill"_s);
        QVERIFY(fill);
        QTRY_COMPARE(fill->state(), QAbstractAnimation::Stopped);
        QSignalSpy states(fill, &QAbstractAnimation::stateChanged);
        const int trackWidth = bar->findChild<QWidget *>(u"progress.track"_s)->width();

        WindowWatch watch(&window);
        for (qint64 step = 111; step <= 170; ++step) {
            now = now.addMSecs(50);
            bar->setJob(jobAt(step));
            QVERIFY(EventLoop::postedEventsDelivered());
        }
        QCOMPARE(text(*bar, u"progress.count"_s), u"170 / 1000"_s);
        QCOMPARE(glidesIn(states), 0);
        // 60 steps of 1,000 move the fill by about 6 % of the track.
        QVERIFY2(watch.trackPaints > 0 && watch.trackPaints <= trackWidth * 6 / 100 + 2,
                 qPrintable(QString::number(watch.trackPaints)));
        QVERIFY2(watch.laidOut.isEmpty(), qPrintable(watch.laidOut.join(u", "_s)));

        bar->setJob(jobAt(600));
        QCOMPARE(fill->state(), QAbstractAnimation::Running);
        bar->setJob(jobAt(601));
        bar->setJob(jobAt(602));
        QCOMPARE(glidesIn(states), 1);
        QCOMPARE(fill->endValue().toDouble(), 0.602);
        QTRY_COMPARE(fill->state(), QAbstractAnimation::Stopped);
        QCOMPARE(glidesIn(states), 1);

        bar->setAnimated(false);
        bar->setJob(jobAt(100));
        QCOMPARE(glidesIn(states), 1);
        QCOMPARE(fill->state(), QAbstractAnimation::Stopped);
    }

    // A bar that follows a job at most every quarter second shows a count's first change at
    // once and the last of those that came meanwhile at the interval's end.
    void countShownAtMostEveryInterval()
    {
        TrainerJob job;
        QWidget window;
        auto *bar = new RunProgressBar([&job] { return job.now; });
        followJob(bar, *new RunView(job.runner, bar), std::chrono::milliseconds(250));
        showAtTop(window, bar, QSize(240, 200));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(job.start(25, 1000), "the job did not start");
        QTRY_COMPARE(text(*bar, u"progress.count"_s), u"25 / 1000"_s);
        QVERIFY(EventLoop::watchNothingHappenFor(std::chrono::milliseconds(300)));

        job.runner.consumeOutput("Iter 26: Train loss 2.0\n");
        QCOMPARE(text(*bar, u"progress.count"_s), u"26 / 1000"_s);
        job.runner.consumeOutput("Iter 27: Train loss 2.0\n");
        job.runner.consumeOutput("Iter 28: Train loss 2.0\n");
        QCOMPARE(text(*bar, u"progress.count"_s), u"26 / 1000"_s);
        QTRY_COMPARE(text(*bar, u"progress.count"_s), u"28 / 1000"_s);
        job.runner.stop();
    }

    // While its window is minimised the bar neither ticks nor draws; back on screen it shows the
    // job as it stands, without gliding over what it missed.
    void minimisedDrawsNothing()
    {
        QDateTime now(QDate(2025, 3, 7), QTime(14, 0, 30), Qt::UTC);
        QWidget window;
        auto *bar = new RunProgressBar([&now] { return now; });
        showAtTop(window, bar, QSize(240, 200));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bar->setJob(jobAt(100));
        QTRY_VERIFY(bar->isTicking());
        QVERIFY(bar->isFollowing());
        QVERIFY(EventLoop::postedEventsDelivered(3));

        window.windowHandle()->showMinimized();
        QTRY_VERIFY(!bar->isFollowing());
        QVERIFY(!bar->isTicking());
        // What the platform repaints as the window's state changes comes first.
        QVERIFY(EventLoop::watchNothingHappenFor(std::chrono::milliseconds(100)));
        WindowWatch watch(&window);
        auto *fill = bar->findChild<QVariantAnimation *>(u"progress.fill"_s);
        QSignalSpy states(fill, &QAbstractAnimation::stateChanged);
        for (qint64 step = 101; step <= 500; step += 50) {
            now = now.addSecs(1);
            bar->setJob(jobAt(step));
        }
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY2(watch.painted.isEmpty(), qPrintable(watch.painted.join(u", "_s)));
        QCOMPARE(text(*bar, u"progress.count"_s), u"100 / 1000"_s);

        window.windowHandle()->showNormal();
        QTRY_VERIFY(bar->isFollowing());
        QCOMPARE(text(*bar, u"progress.count"_s), u"451 / 1000"_s);
        QVERIFY(bar->isTicking());
        QCOMPARE(glidesIn(states), 0);
    }
};

QTEST_MAIN(TestRunProgressBar)
#include "tst_runprogressbar.moc"
