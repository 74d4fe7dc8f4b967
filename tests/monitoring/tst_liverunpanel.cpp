#include "monitoring/liverunpanel.h"
#include "store/runview.h"
#include "support/grabs.h"

#include "controls/fittedlabel.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "jobs/pythonjobrunner.h"
#include "monitoring/monitoringcolors.h"
#include "monitoring/runconsole.h"
#include "store/storefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// Output lines as a job would print them.
void feed(PythonJobRunner &runner, qsizetype from, qsizetype count)
{
    QByteArray chunk;
    for (qsizetype i = from; i < from + count; ++i)
        chunk += "line " + QByteArray::number(i) + '\n';
    runner.consumeOutput(chunk);
}

QString pillValue(LiveRunPanel &panel, const QString &title)
{
    auto *label = panel.findChild<FittedLabel *>(u"statusPill."_s + title);
    return label ? label->text() : u"<missing>"_s;
}

// The colour of the first character of a shown line.
QColor lineColor(RunConsole *console, int line)
{
    const QTextBlock block = console->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().foreground().color();
}

struct Shown
{
    Shown(QWidget *widget, QSize size = QSize(720, 520))
    {
        widget->resize(size);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            qFatal("the panel was not shown");
    }
};

} // namespace

class TestLiveRunPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
        Theme::apply(*qApp);
    }

    // Lines arrive in batches; the console mirrors the runner's log, its cap included, without
    // being rebuilt.
    void consoleFollowsTheLog()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        RunConsole *console = panel.console();
        QVERIFY(console);
        QCOMPARE(console->shownLineCount(), 0);
        auto *clear = panel.findChild<QPushButton *>(u"console.clear"_s);
        QVERIFY(!clear->isEnabled());

        feed(runner, 0, 3);
        // Nothing is drawn per line: the console catches up on its timer.
        QCOMPARE(console->shownLineCount(), 0);
        QVERIFY(console->isBehind());
        QTRY_COMPARE(console->shownLineCount(), 3);
        QCOMPARE(console->lineText(0), u"line 0"_s);
        QCOMPARE(console->lineText(2), u"line 2"_s);
        QVERIFY(clear->isEnabled());

        // Past the cap, in chunks that each drop lines, and in one that drops more than the
        // console has shown since its last catch-up.
        feed(runner, 3, 1000);
        panel.refreshNow();
        feed(runner, 1003, 700);
        feed(runner, 1703, 3000);
        panel.refreshNow();
        QCOMPARE(console->shownLineCount(), PythonJobRunner::maxLogLines);
        QCOMPARE(console->document()->blockCount(), int(PythonJobRunner::maxLogLines));
        QCOMPARE(console->lineText(0), u"line 3203"_s);
        QCOMPARE(console->lineText(1499), u"line 4702"_s);
        QCOMPARE(console->document()->toPlainText(), runner.logLines().join(u'\n'));

        // A console made later starts with the whole log.
        RunView secondView(runner);
        LiveRunPanel second(&secondView);
        QCOMPARE(second.console()->document()->toPlainText(), runner.logLines().join(u'\n'));
    }

    void clearLeavesOneDimmedLine()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        feed(runner, 0, 5);
        panel.refreshNow();
        auto *clear = panel.findChild<QPushButton *>(u"console.clear"_s);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(runner.logLines(), QStringList{u"[Tessarine] Terminal cleared."_s});
        QTRY_COMPARE(panel.console()->shownLineCount(), 1);
        QCOMPARE(panel.console()->lineText(0), u"[Tessarine] Terminal cleared."_s);
        QCOMPARE(lineColor(panel.console(), 0), Theme::color(Theme::Color::secondary));
        QVERIFY(clear->isEnabled());
    }

    // Terminal colours and the dimming of the application's own lines reach the document.
    void linesAreStyled()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        feed(runner, 0, 1);
        runner.appendSystemLine(u"\x1b[31mred\x1b[0m plain"_s);
        runner.consumeOutput("mid [Tessarine] marker\n[tessarine] not a marker\n");
        panel.refreshNow();
        RunConsole *console = panel.console();
        QCOMPARE(console->lineText(1), u"[Tessarine] red plain"_s);
        const QColor primary = Theme::color(Theme::Color::primary);
        const QColor secondary = Theme::color(Theme::Color::secondary);
        QCOMPARE(lineColor(console, 0), primary);
        QCOMPARE(lineColor(console, 1), secondary);
        QTextCursor red(console->document()->findBlockByNumber(1));
        red.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 14);
        QCOMPARE(red.charFormat().foreground().color(), monitoringColor(NamedColor::red));
        QCOMPARE(lineColor(console, 2), secondary);
        QCOMPARE(lineColor(console, 3), primary);
    }

    // A change of the line count shows the last line, even after the user scrolled up; a full
    // log that gains and loses the same number of lines stays where it is.
    void keepsTheBottomInView()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        RunConsole *console = panel.console();
        QScrollBar *bar = console->verticalScrollBar();
        feed(runner, 0, 200);
        panel.refreshNow();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        bar->setValue(10);
        feed(runner, 200, 1);
        panel.refreshNow();
        QCOMPARE(bar->value(), bar->maximum());

        feed(runner, 201, 2000);
        panel.refreshNow();
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(10);
        feed(runner, 2201, 5);
        panel.refreshNow();
        QCOMPARE(console->shownLineCount(), PythonJobRunner::maxLogLines);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(console->lineText(1499), u"line 2205"_s);

        // A turnover of a large part of the log in one batch: the place is kept all the same.
        feed(runner, 2206, 600);
        panel.refreshNow();
        QCOMPARE(bar->value(), 10);
        QCOMPARE(console->lineText(1499), u"line 2805"_s);
        QCOMPARE(console->document()->toPlainText(), runner.logLines().join(u'\n'));
    }

    // A catch-up out of time still shows the newest lines at the bottom, in view; the lines above
    // them follow on later catch-ups, also while more lines arrive and old ones are dropped, and
    // the console ends up as the log. Each batch: lines fed before a catch-up without time.
    void catchUpOutOfTimeShowsTheNewestFirst_data()
    {
        QTest::addColumn<QList<int>>("batches");
        QTest::newRow("a short log grows by far") << QList<int>{20, 900, 0, 0, 0, 0};
        QTest::newRow("the whole log turns over") << QList<int>{1500, 4000, 0, 0, 0};
        QTest::newRow("more comes while filling") << QList<int>{300, 1000, 30, 500, 5, 2000, 0};
        QTest::newRow("small batches only") << QList<int>{10, 10, 10};
    }

    void catchUpOutOfTimeShowsTheNewestFirst()
    {
        QFETCH(QList<int>, batches);
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        panel.refreshNow();
        RunConsole *console = panel.console();
        QScrollBar *bar = console->verticalScrollBar();
        qsizetype fed = 0;
        int behind = 0;
        // Lines that wrap, laid out and drawn between catch-ups as on screen.
        const auto feedLong = [&](qsizetype count) {
            QByteArray chunk;
            for (qsizetype i = fed; i < fed + count; ++i)
                chunk += "line " + QByteArray::number(i) + QByteArray(" word").repeated(40) + '\n';
            runner.consumeOutput(chunk);
            fed += count;
        };
        for (const int batch : batches) {
            feedLong(batch);
            QApplication::processEvents();
            console->sync(QDeadlineTimer(0));
            QApplication::processEvents();
            const QStringList &log = runner.logLines();
            QCOMPARE(console->lineText(console->shownLineCount() - 1), log.constLast());
            // What is shown is the log's first lines and its last, nothing out of order.
            const QStringList shownLines = console->document()->toPlainText().split(u'\n');
            QCOMPARE(shownLines.size(), console->shownLineCount());
            qsizetype head = 0;
            while (head < shownLines.size() && shownLines.at(head) == log.at(head))
                ++head;
            const QStringList tail = shownLines.mid(head);
            QCOMPARE(tail, log.mid(log.size() - tail.size()));
            QCOMPARE(bar->value(), bar->maximum());
            behind += console->isBehind() ? 1 : 0;
        }
        if (std::any_of(batches.cbegin(), batches.cend(), [](int batch) { return batch > 200; }))
            QVERIFY(behind > 0);
        while (console->isBehind()) {
            console->sync(QDeadlineTimer(0));
            QApplication::processEvents();
            QCOMPARE(bar->value(), bar->maximum());
        }
        QCOMPARE(console->document()->toPlainText(), runner.logLines().join(u'\n'));
        QCOMPARE(bar->value(), bar->maximum());
    }

    // The panel's own ticks go on filling in the console after the output has stopped.
    void ticksFillTheWholeLog()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        feed(runner, 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(panel.console()->document()->toPlainText(),
                                  runner.logLines().join(u'\n'), Timeout);
        QVERIFY(!panel.console()->isBehind());
    }

    // A job that prints all the time moves the log a few times a second, not at every short
    // tick: each catch-up scrolls and repaints the whole log.
    void aStreamIsTakenInAFewBatchesASecond()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        RunConsole *console = panel.console();
        feed(runner, 0, 1);
        QTRY_COMPARE(console->shownLineCount(), 1);

        QSignalSpy catchUps(console->document(), &QTextDocument::contentsChanged);
        qsizetype fed = 1;
        QTimer printer;
        printer.setInterval(5);
        connect(&printer, &QTimer::timeout, &runner, [&] { feed(runner, fed++, 1); });
        QElapsedTimer streaming;
        streaming.start();
        printer.start();
        // Long enough for twenty short ticks; a heavy load only makes them fewer.
        QVERIFY(QTest::qWaitFor([&] { return streaming.elapsed() >= 1000; }, Timeout));
        printer.stop();
        const qint64 seconds = streaming.elapsed();
        QVERIFY2(catchUps.size() <= seconds / LiveRunPanel::streamIntervalMs + 2,
                 qPrintable(u"%1 catch-ups in %2 ms"_s.arg(catchUps.size()).arg(seconds)));
        // Nothing is left behind when the stream stops.
        QTRY_COMPARE(console->shownLineCount(), fed);
        QCOMPARE(console->lineText(fed - 1), u"line %1"_s.arg(fed - 1));
    }

    void pillShowsTheNewestSample()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        for (const QString &title :
             {u"Step"_s, u"Loss"_s, u"Speed"_s, u"Tokens/s"_s, u"Memory"_s, u"LR"_s})
            QCOMPARE(pillValue(panel, title), u"\u2014"_s);
        runner.consumeOutput("Iter 120: Train loss 1.23456, Learning Rate 2.000e-04, It/sec "
                             "0.4567, Tokens/sec 345.6, Trained Tokens 1000, Peak mem 18.5 GB\n");
        QTRY_COMPARE(pillValue(panel, u"Step"_s), u"Iter 120"_s);
        QCOMPARE(pillValue(panel, u"Loss"_s), u"1.235"_s);
        QCOMPARE(pillValue(panel, u"Speed"_s), u"0.46 it/s"_s);
        QCOMPARE(pillValue(panel, u"Tokens/s"_s), u"346"_s);
        QCOMPARE(pillValue(panel, u"Memory"_s), u"18.50 GB"_s);
        QCOMPARE(pillValue(panel, u"LR"_s), u"2.00e-04"_s);
        saveGrab(&panel, u"liverunpanel-lines"_s);
    }

    // The status strip's figures shrink to fit and are never cut: where six in a row would cut
    // them, the tiles take two or three rows.
    void pillFiguresAreWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("the least console") << 260;
        QTest::newRow("beside the form at 900") << 320;
        QTest::newRow("default") << 376;
        QTest::newRow("wide") << 560;
        QTest::newRow("widest") << 900;
    }

    void pillFiguresAreWhole()
    {
        QFETCH(int, width);
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel, QSize(width, 520));
        runner.consumeOutput("Iter 12000: Train loss 1.23456, Learning Rate 2.000e-04, It/sec "
                             "10.4567, Tokens/sec 12345.6, Trained Tokens 1000, Peak mem 118.5 "
                             "GB\n");
        QTRY_COMPARE(pillValue(panel, u"Step"_s), u"Iter 12000"_s);
        QApplication::processEvents();
        auto *pill = panel.findChild<QWidget *>(u"statusPill"_s);
        for (FittedLabel *value : pill->findChildren<FittedLabel *>()) {
            QVERIFY2(!value->isElided(),
                     qPrintable(value->objectName() + u" at "_s + QString::number(value->width())));
            const QRect area(value->mapTo(pill, QPoint(0, 0)), value->size());
            QVERIFY(pill->rect().contains(area));
        }
        saveGrab(&panel, u"liverunpanel-pill-"_s + QString::number(width));
    }

    // A console shows the end of the log when it is shown: made before it was laid out, and
    // again after the screen was left while the user had scrolled up.
    void showsTheEndWhenShown()
    {
        PythonJobRunner runner;
        feed(runner, 0, 200);
        runner.appendSystemLine(u"Job paused."_s);
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        QScrollBar *bar = panel.console()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        bar->setValue(10);
        panel.hide();
        runner.appendSystemLine(u"Job resumed."_s);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(panel.console()->shownLineCount(), 202);
        QCOMPARE(bar->value(), bar->maximum());

        // A narrower console wraps more lines: it stays at the end.
        panel.resize(300, 520);
        QApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
    }

    // The screen decides the shape: the buttons only ask.
    void foldsToTheRailWhenTheScreenAgrees()
    {
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        Shown shown(&panel);
        QSignalSpy requests(&panel, &LiveRunPanel::collapseRequested);
        QTest::mouseClick(panel.findChild<QToolButton *>(u"console.hide"_s), Qt::LeftButton);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toBool(), true);
        // Nobody bound to the request: the panel stays whole.
        QVERIFY(!panel.isCollapsed());
        QVERIFY(panel.console());

        connect(&panel, &LiveRunPanel::collapseRequested, &panel, &LiveRunPanel::setCollapsed);
        QTest::mouseClick(panel.findChild<QToolButton *>(u"console.hide"_s), Qt::LeftButton);
        QVERIFY(panel.isCollapsed());
        QVERIFY(!panel.console());
        QCOMPARE(panel.findChild<QLabel *>(u"console.railLabel"_s)->text(), u"Idle"_s);
        QCOMPARE(panel.findChild<QWidget *>(u"console.rail"_s)->width(), 56);
        auto *hint = panel.findChild<QWidget *>(u"console.railHint"_s);
        QVERIFY(!hint->isVisibleTo(&panel));
        feed(runner, 0, 50);
        QCoreApplication::processEvents();
        saveGrab(&panel, u"liverunpanel-rail"_s);

        // Without room for the console the rail says so where it can be read, and its button
        // cannot be pressed.
        panel.setRoomToExpand(false);
        QVERIFY(hint->isVisibleTo(&panel));
        QVERIFY(!panel.findChild<QToolButton *>(u"console.show"_s)->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(panel.findChild<QWidget *>(u"console.rail"_s)
                        ->rect()
                        .contains(QRect(hint->mapTo(panel.findChild<QWidget *>(u"console.rail"_s),
                                                    QPoint()),
                                        hint->size())));
        saveGrab(&panel, u"liverunpanel-rail-noroom"_s);
        panel.setRoomToExpand(true);
        QVERIFY(!hint->isVisibleTo(&panel));

        // Unfolded, a new console starts at the end of the log.
        QTest::mouseClick(panel.findChild<QToolButton *>(u"console.show"_s), Qt::LeftButton);
        QVERIFY(!panel.isCollapsed());
        QCOMPARE(panel.console()->shownLineCount(), 50);
        QTRY_COMPARE(panel.console()->verticalScrollBar()->value(),
                     panel.console()->verticalScrollBar()->maximum());
    }

    // Screens frame the folded panel at the rail's own width: the rail is then whole, and the
    // margin beside it comes back where the panel has room for it.
    void railIsWholeAtTheWidthScreensGiveIt_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("railLeft");
        QTest::newRow("rail width") << 56 << 0;
        QTest::newRow("some room") << 70 << 7;
        QTest::newRow("room for the margin") << 88 << 16;
        QTest::newRow("wide") << 300 << 16;
    }
    void railIsWholeAtTheWidthScreensGiveIt()
    {
        QFETCH(int, width);
        QFETCH(int, railLeft);
        PythonJobRunner runner;
        RunView runView(runner);
        LiveRunPanel panel(&runView);
        panel.setCollapsed(true);
        panel.setFixedWidth(width);
        Shown shown(&panel, QSize(width, 400));
        QCoreApplication::processEvents();
        const QRect rail = panel.findChild<QWidget *>(u"console.rail"_s)->geometry();
        QCOMPARE(rail.width(), 56);
        QCOMPARE(rail.left(), railLeft);
        QVERIFY(panel.rect().contains(rail));
        QCOMPARE(rail.top(), 16);
        // Unfolded, the console keeps its margin on every side.
        panel.setCollapsed(false);
        panel.setFixedWidth(400);
        QCoreApplication::processEvents();
        QCOMPARE(panel.layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    }

    // A real training job of the stand-in trainer, paused, resumed and stopped through the
    // store, as the toolbar does.
    void followsARealTrainingJob()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.02"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        TrainingConfig config = store->jobSettings()->training();
        config.iters = 100000;
        config.stepsPerReport = 1;
        store->jobSettings()->setTraining(config);
        Jobs *jobs = store->jobs();
        PythonJobRunner *training = jobs->trainingRunner();

        LiveRunPanel panel(jobs, JobKind::training);
        connect(&panel, &LiveRunPanel::collapseRequested, &panel, &LiveRunPanel::setCollapsed);
        Shown shown(&panel, QSize(760, 560));
        auto *title = panel.findChild<QLabel *>(u"console.title"_s);
        auto *command = panel.findChild<WrappedLabel *>(u"console.command"_s);
        QCOMPARE(title->text(), u"Run Console"_s);
        QCOMPARE(command->text(), u"Ready"_s);
        saveGrab(&panel, u"liverunpanel-empty"_s);

        jobs->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(training->isRunning(), Timeout);
        QCOMPARE(title->text(), u"Live Run"_s);
        QCOMPARE(command->text(), training->currentCommand());
        QVERIFY(!command->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(pillValue(panel, u"Step"_s).startsWith(u"Iter "_s), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(panel.console()->shownLineCount() >= 5, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel.console()->document()->toPlainText().section(u'\n', 0, 0),
                                  training->logLines().constFirst(), Timeout);
        // On a busy machine the loss may show a refresh after the step does.
        QTRY_VERIFY_WITH_TIMEOUT(pillValue(panel, u"Loss"_s) != u"\u2014"_s, Timeout);
        saveGrab(&panel, u"liverunpanel-running"_s);

        jobs->pause(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(training->isPaused(), Timeout);
        QCOMPARE(title->text(), u"Live Run"_s);
        panel.setCollapsed(true);
        QCOMPARE(panel.findChild<QLabel *>(u"console.railLabel"_s)->text(), u"Pause"_s);
        jobs->resume(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!training->isPaused(), Timeout);
        QCOMPARE(panel.findChild<QLabel *>(u"console.railLabel"_s)->text(), u"Run"_s);
        panel.setCollapsed(false);

        jobs->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!training->isRunning(), Timeout);
        QCOMPARE(panel.findChild<QLabel *>(u"console.title"_s)->text(), u"Run Console"_s);
        QTRY_VERIFY_WITH_TIMEOUT(training->logLines().constLast().startsWith(u"[Tessarine] "_s),
                                 Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel.console()->lineText(panel.console()->shownLineCount() - 1),
                                  training->logLines().constLast(), Timeout);
        saveGrab(&panel, u"liverunpanel-stopped"_s);
    }
};

QTEST_MAIN(TestLiveRunPanel)
#include "tst_liverunpanel.moc"
