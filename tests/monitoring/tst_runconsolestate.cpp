/*
 * Checks the texts and looks a run console shows for the state of its job and for one metric
 * sample. RunConsoleState maps three flags to a label, title and dot, and words the command line;
 * SampleFigures turns a sample into six texts, formats single numbers and picks how many columns
 * the tiles take. Titles and values share one order, from step to learning rate, so they can be
 * paired by index. The functions are called without an object, and nothing carries over between
 * tests.
 */
#include "monitoring/state/runconsolestate.h"
#include "monitoring/state/samplefigures.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using NamedValues = QList<std::pair<QString, double>>;

class TestRunConsoleState : public QObject
{
    Q_OBJECT

private slots:
    void look_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("starting");
        QTest::addColumn<QString>("rail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<NamedColor>("dot");

        QTest::newRow("idle") << false << false << false << u"Idle"_s << u"Run Console"_s
                              << NamedColor::secondary;
        QTest::newRow("running") << true << false << false << u"Run"_s << u"Live Run"_s
                                 << NamedColor::green;
        // Pausing changes the rail label alone; title and dot stay those of a live run.
        QTest::newRow("paused keeps the green dot")
                << true << true << false << u"Pause"_s << u"Live Run"_s << NamedColor::green;
        // A stale pause flag without a job shows the idle look.
        QTest::newRow("paused flag without a job")
                << false << true << false << u"Idle"_s << u"Run Console"_s << NamedColor::secondary;
        // A start that reads its secrets first is under way, not idle, while no job runs yet.
        QTest::newRow("starting") << false << false << true << u"Starting"_s << u"Run Console"_s
                                  << NamedColor::orange;
        // A running job outranks a pending start, so the orange dot shows only while nothing runs.
        QTest::newRow("a job runs while the next start waits")
                << true << false << true << u"Run"_s << u"Live Run"_s << NamedColor::green;
    }

    void look()
    {
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(bool, starting);
        QFETCH(NamedColor, dot);
        // Three bools in a row: the compiler will not notice a swapped pair, but the table rows
        // will.
        const RunConsoleState::Look look = RunConsoleState::look(running, paused, starting);
        // QTEST compares with the named column of the current row, so these two need no QFETCH.
        // The dot is fetched because the scale check uses it too.
        QTEST(look.railLabel, "rail");
        QTEST(look.title, "title");
        QCOMPARE(look.dotColor, dot);
        // The scale follows the colour: 1.08 for green, 0.9 for both the idle and the starting
        // dot.
        QCOMPARE(look.dotScale, dot == NamedColor::green ? 1.08 : 0.9);
    }

    void commandAndMarkers()
    {
        QCOMPARE(RunConsoleState::commandLine(QString()), u"Ready"_s);
        // Shown as the runner holds it: no trimming.
        QCOMPARE(RunConsoleState::commandLine(u" python3 -u a.py "_s), u" python3 -u a.py "_s);
        // The job before's command is not what is starting.
        QCOMPARE(RunConsoleState::commandLine(u"python3 -u a.py"_s, true), u"Starting\u2026"_s);
        // Starting takes precedence over the empty command, which alone would read Ready.
        QCOMPARE(RunConsoleState::commandLine(QString(), true), u"Starting\u2026"_s);

        // The tag counts wherever it stands in the line, but its case and its brackets must match.
        QVERIFY(RunConsoleState::isMarkerLine(u"[Tessarine] Terminal cleared."_s));
        QVERIFY(RunConsoleState::isMarkerLine(u"note:[Tessarine]x"_s));
        QVERIFY(!RunConsoleState::isMarkerLine(u"[tessarine] lower case"_s));
        QVERIFY(!RunConsoleState::isMarkerLine(u"Tessarine without brackets"_s));
    }

    void figures_data()
    {
        QTest::addColumn<NamedValues>("values");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QStringList>("expected");

        using Values = NamedValues;
        // Each figure has its own precision: loss 1.23456 becomes 1.235, speed 0.4567 becomes 0.46
        // and tokens 345.6 become 346. The learning rate 2e-4 is small enough for an exponent.
        QTest::newRow("every figure")
                << Values{{u"loss"_s, 1.23456},
                          {u"it_s"_s, 0.4567},
                          {u"tok_s"_s, 345.6},
                          {u"peak_mem"_s, 18.5},
                          {u"learning_rate"_s, 2e-4}}
                << qint64(120) << QStringList{u"Iter 120"_s, u"1.235"_s,    u"0.46 it/s"_s,
                                              u"346"_s,      u"18.50 GB"_s, u"2.00e-04"_s};
        // The step comes from the sample itself, so it is shown even when every metric falls back
        // to the placeholder.
        QTest::newRow("only a step")
                << Values{} << qint64(3)
                << QStringList{u"Iter 3"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
        // 0.125 and 0.0625 are exact in binary, so they are true ties: to even they give 0.12 and
        // 0.062, while rounding halves up would give 0.13 and 0.063. The keys lr and memory stand
        // in when learning_rate and peak_mem are absent.
        QTest::newRow("lr and memory fallbacks, halves to even")
                << Values{{u"lr"_s, 1e-5}, {u"memory"_s, 0.125}, {u"loss"_s, 0.0625}} << qint64(-1)
                << QStringList{u"Iter -1"_s, u"0.062"_s,   u"-"_s,
                               u"-"_s,       u"0.12 GB"_s, u"1.00e-05"_s};
        // A value that is present but not finite is written out; the placeholder is kept for
        // missing ones.
        QTest::newRow("not finite")
                << Values{{u"loss"_s, std::nan("")},
                          {u"tok_s"_s, std::numeric_limits<double>::infinity()}}
                << qint64(0)
                << QStringList{u"Iter 0"_s, u"nan"_s, u"-"_s, u"inf"_s, u"-"_s, u"-"_s};
    }

    void figures()
    {
        // The alias matters here: written out, the comma inside std::pair would split the macro's
        // arguments.
        QFETCH(NamedValues, values);
        QFETCH(qint64, step);
        QFETCH(QStringList, expected);
        MetricValues metricValues;
        for (const auto &[name, value] : values)
            metricValues.insert(name, value);
        const TrainingMetric sample(step, metricValues, u"line"_s);
        QCOMPARE(SampleFigures::values(&sample, u"-"_s), expected);
    }

    void figuresWithoutSample()
    {
        QCOMPARE(SampleFigures::titles(), (QStringList{u"Step"_s, u"Loss"_s, u"Speed"_s,
                                                       u"Tokens/s"_s, u"Memory"_s, u"LR"_s}));
        // With no sample at all, even the step becomes the placeholder, and there are still six
        // entries to match the titles.
        QCOMPARE(SampleFigures::values(nullptr, u"\u2014"_s), QStringList(6, u"\u2014"_s));
    }

    // The pill keeps six tiles in a row only while each holds its widest text; otherwise it
    // takes two rows of three, and at the narrowest three rows of two.
    void pillColumns_data()
    {
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<int>("widest");
        QTest::addColumn<int>("columns");
        // Five gaps of 12 between six tiles: (width - 60) / 6 per tile.
        QTest::newRow("wide") << 600 << 50 << 6;
        // (360 - 60) / 6 is exactly 50, and an exact fit is enough.
        QTest::newRow("six just fit") << 360 << 50 << 6;
        QTest::newRow("one pixel short of six") << 359 << 50 << 3;
        // Three tiles have two gaps: (174 - 24) / 3 is 50. One pixel less leaves 149 for three
        // tiles of 50, so the next row drops to two.
        QTest::newRow("three fit") << 174 << 50 << 3;
        QTest::newRow("three do not") << 173 << 50 << 2;
        // Two columns are the floor, even though (40 - 12) / 2 leaves only 14 for each tile.
        QTest::newRow("nothing fits") << 40 << 50 << 2;
    }

    void pillColumns()
    {
        QFETCH(int, rowWidth);
        QFETCH(int, widest);
        QFETCH(int, columns);
        QCOMPARE(SampleFigures::pillColumns(rowWidth, 12, widest), columns);
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1500") << 1500.0 << u"1.50e+03"_s;
        // The upper limit belongs to the exponent form: 1000 switches over, 999.9 does not.
        QTest::newRow("1000 is large") << 1000.0 << u"1.00e+03"_s;
        QTest::newRow("-1000 is large") << -1000.0 << u"-1.00e+03"_s;
        QTest::newRow("999.9") << 999.9 << u"999.900"_s;
        // The lower limit belongs to the fixed form, so 0.01 keeps three decimals and 0.00999 does
        // not.
        QTest::newRow("0.01 is not small") << 0.01 << u"0.010"_s;
        QTest::newRow("0.00999") << 0.00999 << u"9.99e-03"_s;
        // Zero lies below the lower limit but is exempt from the exponent form.
        QTest::newRow("zero") << 0.0 << u"0.000"_s;
        QTest::newRow("-0.5") << -0.5 << u"-0.500"_s;
        QTest::newRow("nan") << std::nan("") << u"nan"_s;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"inf"_s;
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(SampleFigures::formatNumber(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestRunConsoleState)
#include "tst_runconsolestate.moc"
