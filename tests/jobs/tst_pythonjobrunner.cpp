/*
 * Feeds a PythonJobRunner job output and process endings by hand and checks its console lines,
 * samples, progress, signals and the files in its run folder. Bytes enter through consumeOutput(),
 * directly or from a FakeJob's print(), and come out as log lines and samples that signals
 * announce. Starts go through a FakeJobLauncher whose jobs record the requests made to them and
 * end when the test says so. The run files are written on another thread, so checks on them wait
 * with the QTRY macros or run inside a signal handler. The last two tests check plain functions
 * without a runner.
 */
#include "jobs/fakejoblauncher.h"
#include "jobs/joblaunches.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/terminalnoisefilter.h"
#include "model/ansitext.h"
#include "model/runfilenames.h"
#include "model/runoutcome.h"
#include "model/trainingmetricio.h"
#include "support/eventloop.h"
#include "support/filesizelimit.h"
#include "support/metricvaluestext.h"
#include "support/namedpipes.h"
#include "support/plannedstarts.h"
#include "support/unprivilegedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Marks the lines that the runner writes itself, as opposed to the job's output; outputLines()
// tells the two apart by it.
const QString Prefix = u"[Tessarine] "_s;

// A new run of that kind ("training", "synthetic" or an upload of everything) below `root`.
JobLaunch launchOfKind(const QString &kind, const TrainingConfig &training,
                       const SyntheticConfig &synthetic, const QTemporaryDir &root)
{
    // The clock is a fixed moment and the folders lie below `root`, so the launch does not depend
    // on when or where the test runs.
    const JobLaunches::Context context{{u"/bin/false"_s, u"/pkg"_s, root.path(), {}, {}},
                                       root.filePath(u"runs"_s),
                                       QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)),
                                       u"/bin/sh"_s,
                                       root.path()};
    if (kind == u"training"_s)
        return JobLaunches::training(training, 80, context);
    if (kind == u"synthetic"_s)
        return JobLaunches::synthetic(synthetic, std::nullopt, context);
    // Reached for any other kind, so a misspelt kind in a data row would quietly test an upload.
    return JobLaunches::hfUpload(HFUploadConfig(), HFUploadTarget::all, context).value();
}

// A runner whose last start failed at the process start: it has a run folder and a progress
// total but no process, so the output path can be driven by hand.
struct PreparedRunner
{
    // Declared before the runner and therefore destroyed after it, so the run folder still exists
    // while the runner's destructor writes samples that are waiting.
    QTemporaryDir root;
    FakeJobLauncher launcher;
    // Built by a lambda because the options need the launcher, which has to be constructed before
    // this member.
    PythonJobRunner runner{[this] {
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        return options;
    }()};

    // A training job whose process runs nowhere; an earlier one ends first.
    bool prepare(qint64 iters = 1000)
    {
        // A runner refuses a start while a job is running, so the previous one is ended here. The
        // entry is tested as well as the list, because it can be null once its job object is gone.
        if (!launcher.jobs.isEmpty() && launcher.jobs.last())
            launcher.jobs.last()->end(ProcessOutcome::exited(0));
        // The iteration count becomes the progress total: prepare(70) gives a total of 70.
        TrainingConfig config;
        config.iters = iters;
        const auto result = PlannedStarts::startTraining(runner, config, u"/usr/bin/python3"_s,
                                                         u"/pkg"_s, root.path(),
                                                         root.filePath(u"runs"_s), 80,
                                                         std::nullopt);
        // The folder is checked too, because with an empty one metricsPath() would point into the
        // current directory instead of a run.
        return result && !runner.lastRunFolder().isEmpty();
    }

    QString metricsPath() const { return QDir(runner.lastRunFolder()).filePath(u"metrics.json"_s); }

    // Skips the fake job and hands the bytes straight to the runner, as one read; how a test
    // splits its calls decides where the reads are cut.
    void feed(const QByteArray &bytes) { runner.consumeOutput(bytes); }
};

// A console and a chart that follow a runner by its stream signals alone, as the screens do,
// checking at each signal that the runner's list is as the signal says.
struct StreamFollower
{
    const PythonJobRunner &runner;
    QStringList lines;
    QList<TrainingMetric> samples;
    QStringList events;

    // The slots keep this object's address, so a follower must stay where it was built. One
    // attached to a runner that already has lines or samples needs copies of them first, or its
    // checks on sizes and indexes fail.
    explicit StreamFollower(const PythonJobRunner &followed)
        : runner(followed)
    {
        // The lines are already in the runner's list when the signal comes, and the new ones are
        // its tail: with 5 lines and a count of 2, indexes 3 and 4 are copied.
        QObject::connect(&runner, &PythonJobRunner::linesAppended, [this](qsizetype count) {
            events << u"lines+"_s + QString::number(count);
            QVERIFY(count > 0 && count <= runner.logLines().size());
            lines += runner.logLines().mid(runner.logLines().size() - count);
        });
        // The count is checked against the copy and not the runner's list, because the copy is
        // what still has the lines to drop.
        QObject::connect(&runner, &PythonJobRunner::linesDroppedFromFront, [this](qsizetype count) {
            events << u"lines-"_s + QString::number(count);
            QVERIFY(count > 0 && count <= lines.size());
            lines.remove(0, count);
        });
        // At this signal the list has to be empty. A status line written after a clear is
        // announced separately, as an appended line.
        QObject::connect(&runner, &PythonJobRunner::logCleared, [this] {
            events << u"log cleared"_s;
            QVERIFY(runner.logLines().isEmpty());
            lines.clear();
        });
        // `first` has to equal the number of samples copied so far, and the batch has to reach the
        // end of the runner's list, so a gap, an overlap or an unannounced sample fails here.
        QObject::connect(&runner, &PythonJobRunner::samplesAppended,
                         [this](qsizetype first, qsizetype count) {
                             events << u"samples+%1@%2"_s.arg(count).arg(first);
                             QCOMPARE(first, samples.size());
                             QCOMPARE(first + count, runner.metrics().size());
                             samples += runner.metrics().mid(first, count);
                         });
        // Only a sample that the copy already holds may be updated, so an update announced before
        // its append fails the range check.
        QObject::connect(&runner, &PythonJobRunner::sampleUpdated, [this](qsizetype index) {
            events << u"sample@"_s + QString::number(index);
            QVERIFY(index >= 0 && index < samples.size());
            samples[index] = runner.metrics().at(index);
        });
        QObject::connect(&runner, &PythonJobRunner::samplesReset, [this] {
            events << u"samples reset"_s;
            QVERIFY(runner.metrics().isEmpty());
            samples.clear();
        });
    }

    // Compares whole contents, so a follower that missed one signal stays out of step until the
    // next clear or reset.
    bool inStep() const { return lines == runner.logLines() && samples == runner.metrics(); }
    // Returns the events recorded so far and leaves the list empty, so the next call reports just
    // what came in between.
    QStringList takeEvents() { return std::exchange(events, {}); }
};

QStringList outputLines(const PythonJobRunner &runner)
{
    QStringList lines;
    for (const QString &line : runner.logLines()) {
        // Job output that itself began with the prefix would be left out too, so rows checked
        // through here must not use it.
        if (!line.startsWith(Prefix))
            lines.append(line);
    }
    return lines;
}

} // namespace

class TestPythonJobRunner : public QObject
{
    Q_OBJECT

private slots:
    void newRunnerIsIdle()
    {
        PythonJobRunner runner;
        QVERIFY(!runner.isRunning());
        QVERIFY(!runner.isPaused());
        QVERIFY(runner.logLines().isEmpty());
        QVERIFY(runner.metrics().isEmpty());
        QVERIFY(runner.currentCommand().isEmpty());
        QVERIFY(runner.lastSpecPath().isEmpty());
        QVERIFY(runner.lastRunFolder().isEmpty());
        QVERIFY(runner.progressLabel().isEmpty());
        // No start time and no progress are empty optionals, not zeros, so a job at step 0 can be
        // told from no job.
        QVERIFY(!runner.startedAt());
        QVERIFY(!runner.progressCurrent());
        QVERIFY(!runner.progressTotal());
    }

    void controlOnAnIdleRunner()
    {
        PythonJobRunner runner;
        QSignalSpy running(&runner, &PythonJobRunner::isRunningChanged);
        QSignalSpy paused(&runner, &PythonJobRunner::isPausedChanged);
        QSignalSpy log(&runner, &PythonJobRunner::linesAppended);
        runner.pause();
        runner.resume();
        // Pausing and resuming do nothing and say nothing without a job, whereas stop() below logs
        // its line even then.
        QVERIFY(runner.logLines().isEmpty());
        runner.stop();
        QCOMPARE(runner.logLines(), QStringList{Prefix + u"Job stopped."_s});
        QVERIFY(!runner.isRunning());
        QVERIFY(!runner.isPaused());
        // Equal values are not announced; appended lines always are.
        QCOMPARE(running.size(), 0);
        QCOMPARE(paused.size(), 0);
        QCOMPARE(log.size(), 1);
    }

    void clearTerminalLeavesOneLine()
    {
        PythonJobRunner runner;
        runner.clearTerminal();
        QCOMPARE(runner.logLines(), QStringList{Prefix + u"Terminal cleared."_s});
        runner.consumeOutput("a\nb\n");
        // The note left by the first clear goes together with the output, so repeated clears do
        // not pile up notes.
        runner.clearTerminal();
        QCOMPARE(runner.logLines(), QStringList{Prefix + u"Terminal cleared."_s});
    }

    void consoleLimit()
    {
        PythonJobRunner runner;
        QByteArray chunk;
        for (int i = 1; i <= 1600; ++i)
            chunk += "line " + QByteArray::number(i) + '\n';
        runner.consumeOutput(chunk);
        QCOMPARE(runner.logLines().size(), 1500);
        QCOMPARE(runner.logLines().first(), u"line 101"_s);
        QCOMPARE(runner.logLines().last(), u"line 1600"_s);
        // Status lines are not cut until the next chunk of output.
        runner.appendSystemLine(u"x"_s);
        QCOMPARE(runner.logLines().size(), 1501);
        QCOMPARE(runner.logLines().last(), Prefix + u"x"_s);
        // The log stood at 1501 because of the status line; this line makes 1502, and the cut
        // drops two from the front to get back to 1500.
        runner.consumeOutput("more\n");
        QCOMPARE(runner.logLines().size(), 1500);
        QCOMPARE(runner.logLines().last(), u"more"_s);
    }

    // A line longer than the log holds, whole or in the decoder's pieces, is logged once as its
    // beginning and a note of what was left out; the lines around it stay as they were.
    void longLinesAreCut_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("ended"); // by a line break; else by the end of the output
        const qsizetype max = PythonJobRunner::maxLogLineLength;
        QTest::newRow("at the limit") << max << true;
        QTest::newRow("just over") << max + 1 << true;
        // Fed in 64 KiB reads, this is 48 full pieces and one of 17 bytes, so the cut has to hold
        // across many reads.
        QTest::newRow("in pieces") << qsizetype(3 * 1024 * 1024 + 17) << true;
        QTest::newRow("in pieces, ended by the output") << qsizetype(2 * 1024 * 1024 + 5) << false;
    }

    void longLinesAreCut()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, ended);
        PythonJobRunner runner;
        StreamFollower follower(runner);
        runner.consumeOutput("before\n");
        QByteArray line(length, 'x');
        // A first character unlike the rest shows that the kept part is the line's beginning, and
        // that later pieces do not start lines of their own.
        line[0] = 'A';
        for (qsizetype at = 0; at < line.size(); at += 64 * 1024)
            runner.consumeOutput(line.mid(at, 64 * 1024));
        if (ended)
            runner.consumeOutput("\nafter\n");
        else
            runner.finishOutput();

        const qsizetype max = PythonJobRunner::maxLogLineLength;
        // The limit counts the first character, hence the minus one: a line exactly at the limit
        // is kept whole, without a note.
        QString expected = u'A' + QString(std::min(length, max) - 1, u'x');
        // One character over the limit gives a note of "1 more". Larger counts carry English
        // thousands separators, whatever the machine's locale.
        if (length > max)
            expected += u" … (%1 more characters not shown)"_s.arg(
                    QLocale(QLocale::English).toString(length - max));
        QStringList lines{u"before"_s, expected};
        if (ended)
            lines << u"after"_s;
        QCOMPARE(runner.logLines(), lines);
        QVERIFY(follower.inStep());
    }

    // The pieces of an overlong marker line reach neither the log nor, as stray lines, the
    // console; the output after it is read as usual.
    void longMarkerLineIsNotLogged()
    {
        PythonJobRunner runner;
        // The value's closing quote and the line break come only with the last chunk, so the
        // runner has to remember across all the reads between that this line is a marker line.
        QByteArray line = "@@tessarine_metric {\"iteration\": 3, \"note\": \"";
        line += QByteArray(1536 * 1024, 'y');
        for (qsizetype at = 0; at < line.size(); at += 64 * 1024)
            runner.consumeOutput(line.mid(at, 64 * 1024));
        runner.consumeOutput("\"}\nIter 5: loss 2.0\n");
        QCOMPARE(runner.logLines(), QStringList{u"Iter 5: loss 2.0"_s});
    }

    // Each row lists the reads as they arrive and the console lines they should leave. The test
    // ends the output itself, so the last line of a row needs no line break.
    void chunksToLines_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("crlf") << QList<QByteArray>{"a\r\nb\n"} << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("carriage return")
                << QList<QByteArray>{"a\rb"} << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("blank lines dropped, leading blanks kept")
                << QList<QByteArray>{" \t \n  indented\n\n"} << QStringList{u"  indented"_s};
        // The file name is written in mixed case, so the noise filter has to ignore case to drop
        // this line.
        QTest::newRow("noise dropped")
                << QList<QByteArray>{"ok\n  File \"x/Resource_Tracker.PY:\", line 1\n"}
                << QStringList{u"ok"_s};
        QTest::newRow("escapes removed")
                << QList<QByteArray>{"\x1b[32mgreen\x1b[0m\n"} << QStringList{u"green"_s};
        // The marker counts only at the very start of a line. With a blank before it the second
        // line is ordinary text and is shown.
        QTest::newRow("marker lines stay out of the console")
                << QList<QByteArray>{"@@tessarine_metric {\"loss\": 1}\n"
                                     " @@tessarine_metric {\"loss\": 2}\n"}
                << QStringList{u" @@tessarine_metric {\"loss\": 2}"_s};
        QTest::newRow("bytes not UTF-8 are kept as replacement characters")
                << QList<QByteArray>{"bad \xff byte\nnext\n"}
                << QStringList{u"bad \uFFFD byte"_s, u"next"_s};
        // The two bytes form one character. Decoding each read on its own would give replacement
        // characters, so the decoder has to keep the first byte until the next read.
        QTest::newRow("character split between reads")
                << QList<QByteArray>{"\xce", "\xbc=1\n"} << QStringList{u"μ=1"_s};
    }

    void chunksToLines()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expected);
        PythonJobRunner runner;
        for (const QByteArray &chunk : chunks)
            runner.consumeOutput(chunk);
        // Releases a last line that has no break after it, such as the "b" of "a\rb".
        runner.finishOutput();
        QCOMPARE(outputLines(runner), expected);
    }

    void lineSplitByTheReadIsOneLine()
    {
        PythonJobRunner runner;
        // Without a line break this is held back. Parsed at once it would be taken as step 1
        // instead of the start of step 10.
        runner.consumeOutput("Iter 1");
        QVERIFY(runner.logLines().isEmpty());
        // Completes the line for step 10 and stops in the middle of the marker word, so the marker
        // line too has to be joined before it can be recognised and kept off the console.
        runner.consumeOutput("0: Train loss 2.5\n@@tessarine_met");
        runner.consumeOutput("ric {\"iteration\": 10, \"val_loss\": 2.7}\n");
        QCOMPARE(runner.logLines(), QStringList{u"Iter 10: Train loss 2.5"_s});
        // The text line gave the loss and the marker line the val_loss. Both name step 10, so they
        // end up in one sample.
        QCOMPARE(runner.metrics().size(), 1);
        QCOMPARE(runner.metrics().first().step, 10);
        QCOMPARE(runner.metrics().first().values,
                 (MetricValues{{u"loss"_s, 2.5}, {u"val_loss"_s, 2.7}}));
    }

    void samplesMergeByStep()
    {
        PythonJobRunner runner;
        runner.consumeOutput("Iter 10: loss 2.0\n");
        // Copied before the merge, to show below that a merged sample keeps its identity and does
        // not become a new one.
        const QUuid firstId = runner.metrics().first().id;
        runner.consumeOutput("Iter 20: loss 1.5\n");
        // "Train loss" is stored as loss, so 1.9 replaces 2.0, and val_loss is added. The raw
        // lines are joined in the order they came, and step 10 keeps its place before step 20.
        runner.consumeOutput("Iter 10: Train loss 1.9, Val loss 2.2\n");
        QCOMPARE(runner.metrics().size(), 2);
        const TrainingMetric &merged = runner.metrics().first();
        QCOMPARE(merged.step, 10);
        QCOMPARE(merged.values, (MetricValues{{u"loss"_s, 1.9}, {u"val_loss"_s, 2.2}}));
        QCOMPARE(merged.rawLine, u"Iter 10: loss 2.0\nIter 10: Train loss 1.9, Val loss 2.2"_s);
        QCOMPARE(merged.id, firstId);
        QCOMPARE(runner.metrics().last().step, 20);
        // A smaller step than earlier ones is appended, not sorted in.
        runner.consumeOutput("Iter 5: loss 3\n");
        // The list is in order of arrival, so the last sample need not have the highest step; code
        // that reads it must not assume sorted steps.
        QCOMPARE(runner.metrics().last().step, 5);
    }

    // What a chunk changed, in the order it changed, and nothing it did not change.
    void streamSignalsOfOneChunk_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("lines only")
                << QByteArray() << QByteArray("a\nb\n") << QStringList{u"lines+2"_s};
        QTest::newRow("blank and marker lines are no console lines")
                << QByteArray()
                << QByteArray("  \n@@tessarine_metric {\"iteration\": 1, \"loss\": 2}\n")
                << QStringList{u"samples+1@0"_s};
        // The sample that was there has index 0, so the two new ones are announced together from
        // index 1.
        QTest::newRow("new steps")
                << QByteArray("Iter 1: loss 3\n") << QByteArray("Iter 2: loss 2\nIter 3: loss 1\n")
                << QStringList{u"lines+2"_s, u"samples+2@1"_s};
        // Two reports of step 1 in one chunk give a single update of index 0, announced after the
        // lines and before the appended step 3 at index 2.
        QTest::newRow("a later report of an earlier step updates it once")
                << QByteArray("Iter 1: loss 3\nIter 2: loss 2\n")
                << QByteArray("Iter 1: Val loss 3.5\nIter 1: Val loss 3.4\nIter 3: loss 1\n")
                << QStringList{u"lines+3"_s, u"sample@0"_s, u"samples+1@2"_s};
        // The sample was unknown to followers before this chunk, so its append already carries the
        // merged values and no update is sent.
        QTest::newRow("a step appended and merged in one chunk is appended")
                << QByteArray() << QByteArray("Iter 4: loss 1\nIter 4: Val loss 2\n")
                << QStringList{u"lines+2"_s, u"samples+1@0"_s};
        QByteArray many;
        for (int i = 0; i < 1600; ++i)
            many += "line\n";
        // The append is announced in full before the cut: 1 + 1600 lines less the limit of 1500
        // leaves 101 to drop from the front.
        QTest::newRow("over the cap")
                << QByteArray("first\n") << many << QStringList{u"lines+1600"_s, u"lines-101"_s};
        QTest::newRow("nothing") << QByteArray("x\n") << QByteArray(" \n\r\n") << QStringList();
    }

    void streamSignalsOfOneChunk()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, chunk);
        QFETCH(QStringList, events);
        PythonJobRunner runner;
        runner.consumeOutput(before);
        StreamFollower follower(runner);
        // The follower was attached after `before` was read, so it is given that state by hand;
        // without it the first index check would fail.
        follower.lines = runner.logLines();
        follower.samples = runner.metrics();
        runner.consumeOutput(chunk);
        QCOMPARE(follower.takeEvents(), events);
        QVERIFY(follower.inStep());
    }

    // A follower that starts with the runner keeps an exact copy through a whole job's life:
    // status lines, output, merges, the cap, a clear, a new job.
    void followerStaysInStep()
    {
        PreparedRunner prepared;
        // Attached before the first start, so that the status lines and resets of the start itself
        // are followed as well.
        StreamFollower follower(prepared.runner);
        QVERIFY(prepared.prepare(100));
        QVERIFY(follower.inStep());
        for (int round = 0; round < 30; ++round) {
            QByteArray chunk;
            for (int i = 0; i < 97; ++i) {
                // Three consecutive numbers share a step, and 97 is not a multiple of three, so
                // groups run across chunks: step 32 gets number 96 from round 0 and numbers 97 and
                // 98 from round 1. That makes both appends and updates of earlier samples happen.
                const QByteArray step = QByteArray::number((round * 97 + i) / 3);
                if (i % 3 == 2)
                    chunk += "@@tessarine_metric {\"iteration\": " + step
                             + ", \"val_loss\": 1.5}\n";
                else
                    chunk += "Iter " + step + ": loss 2." + QByteArray::number(i) + "\n";
            }
            prepared.feed(chunk);
            QVERIFY2(follower.inStep(), qPrintable(QString::number(round)));
            // Clearing this early leaves 24 rounds of 65 console lines, 1560 in all, so the log
            // still reaches its cap afterwards.
            if (round == 5) {
                prepared.runner.clearTerminal();
                QVERIFY(follower.inStep());
            }
        }
        QCOMPARE(prepared.runner.logLines().size(), PythonJobRunner::maxLogLines);
        // Stopping leaves the fake job without an end; prepare() ends it before the next start,
        // whose reset the follower has to copy too.
        prepared.runner.stop();
        QVERIFY(prepared.prepare(100));
        QVERIFY(follower.inStep());
        QVERIFY(follower.events.contains(u"samples reset"_s));
    }

    // The runner starts what it is given through its launcher and runs the job's whole life on
    // what the job reports, with no process at all.
    void startsADescriptionThroughTheLauncher()
    {
        QTemporaryDir root;
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        // An unusual value, so that its appearance in the terminate request below can only come
        // from this option.
        options.stopGracePeriod = std::chrono::milliseconds(1234);
        PythonJobRunner runner(options);
        QList<ProcessOutcome> completions;
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);

        JobLaunch description;
        description.program = u"/bin/trainer"_s;
        description.arguments = {u"--fast"_s};
        description.displayCommand = u"Train fast"_s;
        description.runFolder = root.filePath(u"run"_s);
        description.foldersToMake = {root.filePath(u"run/adapters"_s)};
        description.spec = JobLaunch::SpecFile{root.filePath(u"run/run_spec.json"_s),
                                               QByteArray("{}\n")};
        // The total of 50 is what progressTotal() gives back once the job runs.
        description.progress = {50, u"Training"_s, 0};
        description.notes = {u"Run folder: here"_s};
        const auto started = runner.start(description, [&completions](const ProcessOutcome &o) {
            completions.append(o);
        });
        // A successful start returns the description's display command, the same text that its
        // "Launching" line shows.
        QCOMPARE(started, PythonJobRunner::StartResult(u"Train fast"_s));
        QCOMPARE(launcher.jobs.size(), 1);
        FakeJob *job = launcher.jobs.first();
        // The launcher gets the description unchanged. The folders and the spec file are already
        // the runner's work, which the next two checks look for on disk.
        QCOMPARE(job->launched, description);
        QVERIFY(QFileInfo(root.filePath(u"run/adapters"_s)).isDir());
        QVERIFY(QFile::exists(root.filePath(u"run/run_spec.json"_s)));
        QCOMPARE(runner.lastRunFolder(), description.runFolder);
        QCOMPARE(runner.lastSpecPath(), description.spec->path);
        // The notes come before the launch line, so the console names the run folder even if the
        // launch then fails.
        QCOMPARE(runner.logLines(),
                 (QStringList{Prefix + u"Run folder: here"_s, Prefix + u"Launching Train fast"_s}));
        QVERIFY(runner.isRunning());
        QCOMPARE(runner.progressTotal(), std::optional<qint64>(50));

        job->print("Iter 7: loss 1.5\n");
        QCOMPARE(runner.metrics().size(), 1);
        QCOMPARE(runner.progressCurrent(), std::optional<qint64>(7));
        runner.pause();
        runner.resume();
        runner.stop();
        // Control requests reach the job in call order, and terminate carries the grace period in
        // milliseconds.
        QCOMPARE(job->requests, (QStringList{u"pause"_s, u"resume"_s, u"terminate 1234"_s}));
        job->end(ProcessOutcome::signalled(15));
        // The signal's number is not shown: after a stop() the end is put down to the user.
        QCOMPARE(runner.logLines().last(), Prefix + u"Job ended: stopped by the user."_s);
        // The completion is awaited, as it comes after the last write of the files. That is why
        // the samples can be read right afterwards without waiting.
        QTRY_COMPARE(completions, QList<ProcessOutcome>{ProcessOutcome::signalled(15)});
        QCOMPARE(ended.size(), 1);
        QCOMPARE(TrainingMetricIO::read(runner.lastRunFolder() + u"/metrics.json"_s).size(), 1);
    }

    // The last write of a long run's file takes seconds: it is made on the writer's thread while
    // the window goes on, and the job's end (signal and completion, in that order) comes once
    // the file holds every sample.
    void finalWriteIsMadeOffTheMainThreadBeforeTheEnd()
    {
        QTemporaryDir root;
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        JobLaunch description;
        description.program = u"/bin/trainer"_s;
        description.runFolder = root.path();
        const QString file = root.filePath(u"metrics.json"_s);
        QStringList events;
        // Reads the file inside the handler, so the recorded count is what was on disk at the
        // moment of the signal, not some time later.
        connect(&runner, &PythonJobRunner::jobEnded, this, [&] {
            events << u"ended with %1 samples written"_s.arg(TrainingMetricIO::read(file).size());
        });
        QVERIFY(runner.start(description,
                             [&](const ProcessOutcome &) { events << u"completed"_s; }));
        QByteArray output;
        // Enough samples to make the write take noticeable time, so that waiting for it on the
        // main thread would show.
        for (int step = 1; step <= 20000; ++step)
            output += "Iter " + QByteArray::number(step) + ": Train loss 1.5, Tokens/sec 410\n";
        launcher.jobs.first()->print(output);
        launcher.jobs.first()->end(ProcessOutcome::finished(false, 0));

        // The end handler has returned without writing the file itself.
        QVERIFY(events.isEmpty());
        // The runner counts as no longer running as soon as the process has ended, although the
        // end is announced only after the write.
        QVERIFY(!runner.isRunning());
        QTRY_COMPARE(events, (QStringList{u"ended with 20000 samples written"_s, u"completed"_s}));
    }

    // Quitting waits for a runner to settle: every process it started has ended, the stopped
    // one's too, and every end has been written. killProcesses() reaches them all.
    void settlesOnceEveryProcessHasEndedAndBeenWritten()
    {
        QTemporaryDir root;
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        options.stopGracePeriod = std::chrono::milliseconds(10000);
        PythonJobRunner runner(options);
        QSignalSpy settled(&runner, &PythonJobRunner::settled);
        QVERIFY(runner.isSettled());
        JobLaunch description;
        description.program = u"/bin/trainer"_s;
        description.runFolder = root.filePath(u"first"_s);
        // The run folder does not exist yet; the runner makes it from this list before anything is
        // written there.
        description.foldersToMake = {description.runFolder};
        QVERIFY(runner.start(description));
        QVERIFY(!runner.isSettled());
        FakeJob *first = launcher.jobs.at(0);
        first->print("Iter 1: loss 1\n");
        runner.stop();
        QVERIFY(!runner.isSettled()); // its process has not ended

        // A second job while the first still ends.
        description.runFolder = root.filePath(u"second"_s);
        description.foldersToMake = {description.runFolder};
        // stop() frees the runner for a new start at once, even though the first process is still
        // ending. From here it has two processes to keep track of.
        QVERIFY(runner.start(description));
        FakeJob *second = launcher.jobs.at(1);
        second->print("Iter 1: loss 1\nIter 2: loss 0.5\n");
        runner.stop();
        // Has to reach the first job as well, although it was stopped earlier and is no longer the
        // current one.
        runner.killProcesses();
        QCOMPARE(first->requests, (QStringList{u"terminate 10000"_s, u"kill"_s}));
        QCOMPARE(second->requests, (QStringList{u"terminate 10000"_s, u"kill"_s}));

        first->end(ProcessOutcome::signalled(9));
        QVERIFY(!runner.isSettled());
        second->end(ProcessOutcome::signalled(9));
        // Waited for, unlike the check above: after the last process has ended, the record and
        // samples still have to reach the disk.
        QTRY_VERIFY(runner.isSettled());
        QVERIFY(!settled.isEmpty());
        QCOMPARE(TrainingMetricIO::read(root.filePath(u"second/metrics.json"_s)).size(), 2);
    }

    void launcherThatCannotStart()
    {
        FakeJobLauncher launcher;
        // Makes the next start fail with this text, which has to come back to the caller
        // unaltered.
        launcher.nextStartFailure = u"No such file or directory"_s;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        bool completed = false;
        JobLaunch description;
        description.displayCommand = u"x"_s;
        const auto started = runner.start(description,
                                          [&](const ProcessOutcome &) { completed = true; });
        QVERIFY(!started);
        QCOMPARE(started.error().message(), u"No such file or directory"_s);
        // Empty because the system failed the start. It is set when the runner itself refuses one,
        // as for a config that cannot be written.
        QVERIFY(!started.error().runnerError);
        QVERIFY(!runner.isRunning());
        // After a failed start there is no job to control, so neither request may reach the
        // launcher's job.
        runner.pause();
        runner.stop();
        QVERIFY(launcher.jobs.first().isNull() || launcher.jobs.first()->requests.isEmpty());
        // Gives a queued completion the chance to arrive, so that the check after it shows that
        // none was sent.
        QCoreApplication::processEvents();
        QVERIFY(!completed);
    }

    // A named pipe where a continued generation's settings file is would hold a read of the file it
    // replaces until something wrote to it, and the window with it: it is refused at once, and
    // left in place.
    void namedPipeInTheSpecsPlace()
    {
        QTemporaryDir root;
        const JobLaunch launch = launchOfKind(u"synthetic"_s, TrainingConfig(), SyntheticConfig(),
                                              root);
        // The runner would make this folder itself, but the pipe has to be in place before the
        // start.
        QVERIFY(QDir().mkpath(launch.runFolder));
        testing::NamedPipes pipes;
        QVERIFY(pipes.make(launch.spec->path));
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        bool late = false;
        // Needs some value before the guarded block assigns the real result, which is checked
        // after the block.
        PythonJobRunner::StartResult started = QString();
        {
            // The guard covers the start alone, and `late` is read after its scope has closed. The
            // ten seconds are a limit for a start that hangs, not a normal wait.
            const testing::NamedPipes::Guard guard(pipes, 10s, &late);
            started = runner.start(launch);
        }
        QVERIFY2(!late, "the start waited on the named pipe");
        QVERIFY(!started);
        QCOMPARE(started.error().message(),
                 u"The synthetic data config could not be written to synthetic_spec.json. A named "
                 u"pipe is in its place ("_s
                         + launch.spec->path + u")."_s);
        QVERIFY(launcher.jobs.isEmpty());
        // Something is still there and it is not a regular file, so the pipe was neither removed
        // nor replaced by a spec.
        QVERIFY(QFileInfo(launch.spec->path).exists() && !QFileInfo(launch.spec->path).isFile());
    }

    // A spec file that cannot be written names itself in the error (the training config keeps
    // its own fixed text), then why, and where.
    void failedSpecWriteNamesTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("training") << u"training"_s
                                  << u"The training config could not be written."_s;
        QTest::newRow("synthetic data")
                << u"synthetic"_s
                << u"The synthetic data config could not be written to synthetic_spec.json."_s;
        QTest::newRow("upload") << u"upload"_s
                                << u"The upload config could not be written to "
                                   u"hf_upload_spec.json."_s;
    }

    void failedSpecWriteNamesTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir root;
        const JobLaunch launch = launchOfKind(kind, TrainingConfig(), SyntheticConfig(), root);
        // A folder where the job's config file should go.
        QVERIFY(QDir().mkpath(launch.spec->path));
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        const auto started = runner.start(launch);
        QVERIFY(!started);
        // One error value covers the three kinds; the file's name is in the message alone, so
        // callers that need it cannot take it from the value.
        QCOMPARE(started.error().runnerError, std::optional(RunnerError::cannotWriteConfig));
        QCOMPARE(started.error().message(), message + u" A folder of that name is in its place ("_s
                                                    + launch.spec->path + u")."_s);
        QVERIFY(launcher.jobs.isEmpty());
        // The path of a spec that was not written is not kept, so nobody is sent to a file that is
        // not there.
        QCOMPARE(runner.lastSpecPath(), QString());
    }

    // Why run_spec.json could not be written follows the sentence, in the file system's own
    // words, so that the user knows what to free or to allow.
    void failedSpecWriteSaysWhy_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        // The full disk is imitated by a limit on file size, hence the system's words about a
        // large file and not about space.
        QTest::newRow("a full disk") << u"full"_s << u"File too large"_s;
        QTest::newRow("a folder it may not write") << u"read-only"_s << u"Permission denied"_s;
        QTest::newRow("an earlier spec it may not read")
                << u"unreadable"_s << u"Permission denied"_s;
    }

    void failedSpecWriteSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString run = root.filePath(u"run"_s);
        QVERIFY(QDir().mkpath(run));
        JobLaunch launch;
        launch.displayCommand = u"job"_s;
        launch.runFolder = run;
        // At 64 KiB the spec is well over the 1024 byte limit of the "full" case, so its write
        // breaks off part of the way.
        launch.spec = JobLaunch::SpecFile{run + u"/run_spec.json"_s, QByteArray(64 * 1024, ' ')};
        // Everyone may reach the run folder; what it lets them do there is the case's.
        const auto everyone = [](QFileDevice::Permissions permissions) {
            // Qt keeps the owner, user, group and other bits in four hexadecimal digits. Read and
            // execute for the owner, 0x5000, becomes 0x5555 once the digit is copied into the
            // other three.
            const int owner = permissions.toInt();
            return QFileDevice::Permissions::fromInt(owner | owner >> 4 | owner >> 8 | owner >> 12);
        };
        const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner;
        // A temporary folder is closed to other users, so without this the start under reduced
        // rights would fail on the way to the run folder instead of on the case's own cause.
        QVERIFY(QFile::setPermissions(root.path(),
                                      everyone(QFileDevice::ReadOwner | QFileDevice::ExeOwner)
                                              | all));
        QVERIFY(QFile::setPermissions(run, everyone(all)));
        // An earlier spec that its owner can write but not read: the folder allows the write, so
        // the refusal has to come from reading what would be replaced.
        if (cause == u"unreadable"_s) {
            QFile earlier(launch.spec->path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.close();
            QVERIFY(earlier.setPermissions(QFileDevice::WriteOwner));
        }
        // Set last, because the folder must be writable while the test prepares it.
        if (cause == u"read-only"_s) {
            QVERIFY(QFile::setPermissions(run, everyone(QFileDevice::ReadOwner
                                                        | QFileDevice::ExeOwner)));
        }
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        PythonJobRunner::StartResult started = QString();
        if (cause == u"full"_s) {
            // The limit holds for the whole process, so it is confined to the start; the checks
            // after it run without it.
            const FileSizeLimit limit(1024);
            QVERIFY(limit.isActive());
            started = runner.start(launch);
        } else {
            // Root reads and writes whatever the permissions say.
            const testing::UnprivilegedFiles unprivileged;
            QVERIFY(unprivileged.holds());
            started = runner.start(launch);
        }
        // Restored before the checks, so that the folder can be listed and the temporary tree
        // removed.
        QFile::setPermissions(run, all);
        QVERIFY(!started);
        QCOMPARE(started.error().message(), u"The training config could not be written. "_s + reason
                                                    + u" ("_s + launch.spec->path + u")."_s);
        QVERIFY(launcher.jobs.isEmpty());
        QStringList left = QDir(run).entryList(QDir::Files | QDir::Hidden);
        // A failed write leaves neither half a spec nor a temporary file behind, hidden ones
        // included. The unreadable spec from before stays where it was.
        QCOMPARE(left, cause == u"unreadable"_s ? QStringList{u"run_spec.json"_s} : QStringList());
    }

    // A configuration its spec file cannot hold is refused with the setting that is at fault,
    // and leaves no run folder behind.
    void unwritableSettingIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("training")
                << u"training"_s
                << u"The training config could not be written. The value of beta is not a finite "
                   u"number and cannot be written as JSON."_s;
        QTest::newRow("synthetic data")
                << u"synthetic"_s
                << u"The synthetic data config could not be written to synthetic_spec.json. The "
                   u"value of temperature is not a finite number and cannot be written as JSON."_s;
    }

    void unwritableSettingIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir root;
        TrainingConfig training;
        // Both configurations are spoiled, with a NaN here and an infinity below; the row's kind
        // decides which of them is launched.
        training.beta = std::numeric_limits<double>::quiet_NaN();
        SyntheticConfig synthetic;
        synthetic.temperature = std::numeric_limits<double>::infinity();
        const JobLaunch launch = launchOfKind(kind, training, synthetic, root);
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        PythonJobRunner runner(options);
        const auto started = runner.start(launch);
        QVERIFY(!started);
        QCOMPARE(started.error().runnerError, std::optional(RunnerError::cannotWriteConfig));
        QCOMPARE(started.error().message(), message);
        QVERIFY(launcher.jobs.isEmpty());
        // The refusal comes before the run folder is made, or the folder is taken back; either way
        // nothing is left to look like a run.
        QVERIFY(!QFileInfo::exists(launch.runFolder));
    }

    // A launch that fails takes back the run folder it was to run in, with its spec file and
    // adapters folder; the console still tells what was tried.
    void failedStartTakesBackItsFolder()
    {
        PreparedRunner prepared;
        prepared.launcher.nextStartFailure = u"No such file or directory"_s;
        QSignalSpy running(&prepared.runner, &PythonJobRunner::isRunningChanged);
        QVERIFY(!prepared.prepare());
        const PythonJobRunner &runner = prepared.runner;
        QVERIFY(!runner.isRunning());
        // The running state is not announced at all, instead of going to true and back, so
        // listeners do not see a job that did not start.
        QCOMPARE(running.size(), 0);
        QVERIFY(!runner.startedAt());
        // The command and the two console lines stay as a trace of the attempt, whereas the folder
        // and spec paths are emptied because their targets are gone.
        QCOMPARE(runner.currentCommand(), u"Custom SFT pipeline"_s);
        QCOMPARE(runner.logLines().size(), 2);
        QVERIFY(runner.logLines()[0].startsWith(Prefix + u"Run folder: "_s));
        QCOMPARE(runner.logLines()[1], Prefix + u"Launching Custom SFT pipeline"_s);
        QVERIFY(runner.lastRunFolder().isEmpty());
        QVERIFY(runner.lastSpecPath().isEmpty());
        // The parent folder may remain, but it has to be empty, hidden entries included.
        QCOMPARE(QDir(prepared.root.filePath(u"runs"_s))
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // The runner takes each line as a view of its read, after one pass of quick looks (escape,
    // "/", noise pairs, "av"); the same text taken line by line by the plain functions (clean,
    // noise filter, parser, progress) gives the same console, samples and progress. The lines
    // are made of pieces that each look starts or ends in, cut at random places.
    void outputReadsAsItsLinesOneByOne()
    {
        const QStringList pieces{
                u"Iter %1: "_s,
                u"Train loss 2.345"_s,
                u", "_s,
                u"Learning Rate 1.000e-05"_s,
                u"It/sec 0.456, Tokens/sec 123.4"_s,
                u"Peak mem 12.3 GB"_s,
                u"Val loss 1.5"_s,
                u"step %1 "_s,
                u"loss"_s,
                u" "_s,
                u"\t"_s,
                u"\x1b[31m"_s,
                u"\x1b[0m"_s,
                u"\x1b"_s,
                u"\x1b["_s,
                u"_"_s,
                u"t"_s,
                u"resource_tracker"_s,
                u"multiprocessing/resource_tracker.py"_s,
                u"leaked semaphore objects to clean up at shutdown"_s,
                u"sema"_s,
                u"phore"_s,
                u"12/100 "_s,
                u" 3 / 40"_s,
                u"/"_s,
                u"Saved "_s,
                u"12"_s,
                u" SFT"_s,
                u" examples"_s,
                u"Sa\x1b[1mved %1 examples"_s,
                u"resource_\x1b[0mtracker.py: 3"_s,
                u"sa"_s,
                u"ved"_s,
                u"@@tessarine_metric "_s,
                u"{\"iteration\": %1, \"train_loss\": 1.25}"_s,
                u"{\"iteration\": %1, \"val_loss\": 0.5, \"event\": \"val\"}"_s,
                u"{\"loss\": [1]}"_s,
                u"======="_s,
                u"\u00e9"_s,
                u"\u0130ter 3"_s,
                u"\u4e2d\u6587"_s,
        };
        const QStringList ends{u"\n"_s, u"\n"_s, u"\n"_s, u"\r"_s, u"\r\n"_s};
        // A fixed seed gives the same text and the same cuts on each run, so a failure can be
        // repeated.
        QRandomGenerator random(31);
        QString text;
        for (int line = 0; line < 6000; ++line) {
            // The upper bound is exclusive, so a line has 0 to 6 pieces; 0 makes a blank line,
            // which has to vanish from the console.
            for (int piece = random.bounded(0, 7); piece > 0; --piece) {
                const QString &chosen = pieces[random.bounded(int(pieces.size()))];
                text += chosen.contains(u'%') ? chosen.arg(line * 2 + random.bounded(2)) : chosen;
            }
            text += ends[random.bounded(int(ends.size()))];
        }

        PreparedRunner prepared;
        // The placeholders reach 11999 at most, so with a total of a million they are not cut off
        // at the total.
        QVERIFY(prepared.prepare(1000000));
        PythonJobRunner &runner = prepared.runner;
        JobProgress progress;
        // The comparison starts from the runner's own state after the start; from here on the two
        // progress values are worked out separately.
        progress.total = runner.progressTotal();
        progress.current = runner.progressCurrent();
        QStringList console;
        // Collected as the lines are announced, because the runner's log keeps only its last 1500
        // lines while this text has several thousand.
        QObject::connect(&runner, &PythonJobRunner::linesAppended, [&](qsizetype count) {
            console += runner.logLines().mid(runner.logLines().size() - count);
        });
        // The progress as it stood after each read: the line by line values at those lines.
        QList<std::optional<qint64>> progressSeen;
        QObject::connect(&runner, &PythonJobRunner::progressChanged,
                         [&] { progressSeen.append(runner.progressCurrent()); });
        const QByteArray bytes = text.toUtf8();
        for (qsizetype at = 0; at < bytes.size();) {
            // Reads of 1 to 2999 bytes, cut without regard to content, so they also split escapes,
            // marker words and characters of several bytes.
            const qsizetype size = std::min<qsizetype>(random.bounded(1, 3000), bytes.size() - at);
            prepared.feed(bytes.sliced(at, size));
            at += size;
        }
        // Flushes what the runner still holds back, so that its results cover the same text as the
        // loop below.
        runner.finishOutput();

        MetricsParser parser;
        MetricSampleList samples;
        QStringList expectedConsole;
        QList<std::optional<qint64>> progressByLine{progress.current};
        qsizetype start = 0;
        // Goes one past the end so that text after the last break would count as a line too.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            // Each break character ends a line by itself, so "\r\n" yields an additional empty
            // line, which the blank check below drops.
            if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
                continue;
            const QString cleaned = ANSIText::clean(text.sliced(start, i - start));
            start = i + 1;
            if (std::all_of(cleaned.begin(), cleaned.end(), [](QChar c) { return c.isSpace(); })
                || TerminalNoiseFilter::shouldSuppress(cleaned))
                continue;
            if (const auto sample = parser.consumeCleaned(cleaned)) {
                progress.raise(sample->step);
                // A sample without values is appended without looking for its step. Otherwise the
                // lookup from the end finds the sample to merge with, and -1 means that the step
                // is new.
                const qsizetype found = sample->values.isEmpty()
                                                ? -1
                                                : samples.lastIndexOfStep(sample->step);
                if (found < 0)
                    samples.append(*sample);
                else
                    samples.merge(found, sample->values, sample->rawLine);
            }
            // Lines also move the progress without giving a sample, for instance by a count such
            // as 12/100, so this runs for marker lines and plain ones alike.
            progress.readLine(cleaned);
            if (progressByLine.constLast() != progress.current)
                progressByLine.append(progress.current);
            // Marker lines are held back only here, after they have counted for the samples and
            // the progress.
            if (!MetricsParser::beginsWithMarker(cleaned))
                expectedConsole.append(cleaned);
        }
        // Guards against a comparison that passes because hardly anything was reported; the sample
        // count below is checked for the same reason.
        QVERIFY(progressSeen.size() > 30);
        qsizetype matched = 0;
        // The runner reports once per read, so it may skip values that the line by line list has.
        // Its values must still appear there in order: 3 then 9 matches 3, 5, 9, but 9 then 3 does
        // not.
        for (const auto &seen : progressSeen) {
            while (matched < progressByLine.size() && progressByLine[matched] != seen)
                ++matched;
            QVERIFY(matched < progressByLine.size());
        }
        QCOMPARE(console, expectedConsole);
        QCOMPARE(runner.metrics().size(), samples.size());
        QVERIFY(samples.size() > 300);
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const auto got = runner.metrics().view(i);
            const auto want = samples.view(i);
            QCOMPARE(got.step, want.step);
            QCOMPARE(got.names, want.names);
            // Compares bit patterns and not values, because a NaN is unequal to itself and 0.0
            // equals -0.0.
            QVERIFY(std::equal(got.numbers, got.numbers + got.names.size(), want.numbers,
                               [](double a, double b) {
                                   return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
                               }));
            QCOMPARE(got.text, want.text);
        }
        QCOMPARE(runner.progressCurrent(), progress.current);
        QCOMPARE(runner.progressTotal(), progress.total);
    }

    void samplesRaiseTheProgress()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare(1000));
        prepared.feed("Iter 12/1000 loss 2\n");
        QCOMPARE(prepared.runner.progressCurrent(), std::optional<qint64>(12));
        // Step 5000 lies beyond the total of 1000, so the progress stops at 1000 and a bar drawn
        // from it cannot overrun.
        prepared.feed("Iter 5000: loss 2\n");
        QCOMPARE(prepared.runner.progressCurrent(), std::optional<qint64>(1000));
    }

    // A write waits 750 ms after the first change it holds, less the last write's time, so
    // that a burst of samples costs one write; samples that keep coming are written all the
    // same, without a pause.
    void metricsAreWrittenAWaitAfterTheirFirstChange()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        const QString path = prepared.metricsPath();
        prepared.feed("Iter 1: loss 1\n");
        // Waits for the first file, so that the rest measures a later write and not the first one.
        QTRY_COMPARE_WITH_TIMEOUT(TrainingMetricIO::read(path).size(), 1, 5000);
        // Started before the first tick of the timer, so the true wait of a new change ends later
        // than this clock suggests and the check errs on the lenient side.
        QElapsedTimer sinceChange;
        sinceChange.start();
        // The trainer's pace, a sample a tenth of a second: the checks go by the clock, not by
        // the count of samples.
        int step = 2;
        bool early = false;
        QTimer pace;
        pace.setInterval(100);
        connect(&pace, &QTimer::timeout, this, [&] {
            prepared.feed("Iter " + QByteArray::number(step++) + ": loss 1\n");
            // Up to 400 ms the file must still hold the one earlier sample. The margin below 750
            // ms leaves room for the time that is taken off for the last write.
            if (sinceChange.elapsed() < 400 && TrainingMetricIO::read(path).size() != 1)
                early = true;
        });
        pace.start();
        // The wait runs the event loop, so the timer keeps feeding samples. If each sample
        // restarted the delay, the file would not grow while it ticks.
        QTRY_VERIFY2_WITH_TIMEOUT(TrainingMetricIO::read(path).size() >= 4,
                                  "not written while samples kept coming", 5000);
        pace.stop();
        QVERIFY2(!early, "written before its wait");
    }

    // Until the first write a crash would leave no file at all: a trainer that reports without
    // pause has its first samples written while it goes on.
    void theFirstSamplesAreWrittenSoon()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        const QString path = prepared.metricsPath();
        // The trainer's pace: it reports without pause.
        int step = 1;
        QTimer pace;
        // Far shorter than the delay of a write, so a delay that began anew with each sample would
        // not run out.
        pace.setInterval(50);
        connect(&pace, &QTimer::timeout, this,
                [&] { prepared.feed("Iter " + QByteArray::number(step++) + ": loss 1\n"); });
        // Fed by hand so that the first change comes before the timer starts; the counter goes on
        // from there.
        prepared.feed("Iter " + QByteArray::number(step++) + ": loss 1\n");
        pace.start();
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(path), "no file while samples kept coming", 4000);
        pace.stop();
        QVERIFY(!TrainingMetricIO::read(path).isEmpty());
    }

    // Quitting destroys the runner: samples that still wait for their delayed write go to the
    // file all the same.
    void samplesWaitingForTheirWriteOutliveTheRunner()
    {
        // Held by pointer so that the runner can be destroyed in the middle of the test, while its
        // write is still waiting.
        auto prepared = std::make_unique<PreparedRunner>();
        QVERIFY(prepared->prepare());
        const QString path = prepared->metricsPath();
        prepared->feed("Iter 1: loss 1\nIter 2: loss 0.5\nIter 3: loss 0.25\n");
        // The folder outlives the runner: only the runner goes.
        const QString keptRoot = prepared->root.path();
        // Without this the temporary folder would go together with the runner, and the file to be
        // checked with it.
        prepared->root.setAutoRemove(false);
        prepared.reset();
        // Takes over the removal that was switched off above, also when a check below ends the
        // test early.
        const auto removeRoot = qScopeGuard([&] { QDir(keptRoot).removeRecursively(); });
        // Read without waiting: by the time the destructor has returned, the file must be
        // complete.
        const auto written = TrainingMetricIO::read(path);
        QCOMPARE(written.size(), 3);
        QCOMPARE(written.last().values, (MetricValues{{u"loss"_s, 0.25}}));
    }

    void outputWithoutSamplesSchedulesNothing()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        // This reaches the console but gives no sample, so there is no change that could start a
        // delayed write.
        prepared.feed("just text\n");
        // Longer than a write's wait after a change: a while in which no file comes.
        QVERIFY(EventLoop::watchNothingHappenFor(900ms));
        QVERIFY(!QFile::exists(prepared.metricsPath()));
    }

    void stopWritesAtOnceAndKeepsAnEarlierFileWithoutSamples()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        // A valid but empty file, put there by hand: a stop without samples must not replace or
        // remove it.
        QFile earlier(prepared.metricsPath());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("[]\n");
        earlier.close();
        prepared.runner.stop(); // no samples: the file stays
        QFile check(prepared.metricsPath());
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("[]\n"));
        check.close();

        // Written on the writer's thread, without the wait of a delayed write.
        prepared.feed("Iter 1: loss 1\n");
        prepared.runner.stop();
        // The limit of 500 ms is shorter than the 750 ms delay, so a write that merely waited its
        // turn would come too late to pass.
        QTRY_COMPARE_WITH_TIMEOUT(TrainingMetricIO::read(prepared.metricsPath()).size(), 1, 500);
    }

    // One NaN from the trainer must not keep every later sample off the disk.
    void nonFiniteValuesDoNotStopTheWrites()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        // The values come as the texts "nan" and "inf", which a trainer has to use because JSON
        // has no numbers for them.
        prepared.feed("@@tessarine_metric {\"iteration\": 1, \"loss\": \"nan\", \"kl\": 0.5}\n"
                      "@@tessarine_metric {\"iteration\": 2, \"loss\": \"inf\"}\n"
                      "Iter 3: loss 0.7\n");
        prepared.runner.stop();
        QTRY_VERIFY(QFile::exists(prepared.metricsPath()));
        const auto written = TrainingMetricIO::read(prepared.metricsPath());
        // Step 2 is kept although its one value could not be written, so the number of samples in
        // the file matches the run.
        QCOMPARE(written.size(), 3);
        // Only the value that is not finite is left out; its neighbour in the same sample is
        // written.
        QCOMPARE(written[0].values, (MetricValues{{u"kl"_s, 0.5}}));
        QCOMPARE(written[2].values, (MetricValues{{u"loss"_s, 0.7}}));
        for (const QString &line : prepared.runner.logLines())
            QVERIFY2(!line.contains(u"Could not write"_s), qPrintable(line));
    }

    // A cause that stays (a full disk) is told once, not at every write; that it has cleared is
    // told too, and a cause that comes back after that is told again.
    void failedWriteIsLoggedOncePerCause()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        // A folder where the file should go makes every write fail.
        QVERIFY(QDir().mkpath(prepared.metricsPath()));
        prepared.feed("Iter 1: loss 1\n");
        // Counts the runner's own lines that begin with the given text, adding 1 for each match.
        const auto count = [&](const QString &start) {
            qsizetype found = 0;
            for (const QString &line : prepared.runner.logLines())
                found += line.startsWith(Prefix + start);
            return found;
        };
        const QString failed = u"Could not write metrics.json: "_s;
        const QString cleared = u"metrics.json is written again."_s;
        prepared.runner.stop();
        QTRY_COMPARE(count(failed), 1);
        // Two further writes fail for the same reason. Their lines would show up in the count that
        // is checked after the mend.
        prepared.runner.stop();
        prepared.runner.stop();
        QCOMPARE(prepared.runner.metrics().size(), 1);

        // Writes are made in order: once the one after the mend has worked, those before it
        // have failed, each with the cause already told.
        QVERIFY(QDir(prepared.metricsPath()).removeRecursively());
        // Set up before the write that should succeed, so that its signal is counted as well.
        QSignalSpy written(&prepared.runner, &PythonJobRunner::metricsWritten);
        prepared.runner.stop();
        QTRY_COMPARE(count(cleared), 1);
        QCOMPARE(count(failed), 1);
        QCOMPARE(TrainingMetricIO::read(prepared.metricsPath()).size(), 1);
        const qsizetype writes = written.size();
        // A second successful write: after one has been reported as mended, further ones must not
        // say so again. The signal shows that it has really taken place.
        prepared.runner.stop();
        QTRY_VERIFY(written.size() > writes);
        QCOMPARE(count(cleared), 1);

        // The same cause comes back after it had cleared, so it counts as new and is told a second
        // time.
        QVERIFY(QFile::remove(prepared.metricsPath()));
        QVERIFY(QDir().mkpath(prepared.metricsPath()));
        prepared.runner.stop();
        QTRY_COMPARE(count(failed), 2);
    }

    // A full disk fails a write part of the way: the line says what the system said and in
    // which folder, not "Unknown error".
    void failedWriteSaysWhyAndWhere()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        QByteArray output;
        // Some 200 samples make the file exceed the 4096 bytes allowed below, so the write starts
        // and then fails part of the way.
        for (int i = 1; i <= 200; ++i)
            output += "Iter " + QByteArray::number(i) + ": Train loss 1.25, Learning Rate 1e-05\n";
        prepared.feed(output);
        // Takes the reason from the system's own text for the error, so the test holds whatever
        // wording the platform uses.
        const QString expected = Prefix + u"Could not write metrics.json: "_s
                                 + qt_error_string(EFBIG) + u" (in "_s
                                 + prepared.runner.lastRunFolder()
                                 + u"). The samples are kept and written once that is mended."_s;
        {
            FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            prepared.runner.stop();
            // The wait stays inside the block because the write runs on another thread and has to
            // meet the limit.
            QTRY_VERIFY(prepared.runner.logLines().contains(expected));
        }
        // A write that broke off must not leave a shortened metrics.json that would be read as the
        // whole run.
        QVERIFY(!QFile::exists(prepared.metricsPath()));
    }

    // A full disk at the job's end: the console says that metrics.json is incomplete and what
    // to do, the runner keeps the samples and tries again, also once the next job runs, and the
    // console says when the file holds them all.
    void samplesAreWrittenOnceTheDiskFreesAfterTheEnd()
    {
        QTemporaryDir root;
        FakeJobLauncher launcher;
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        // Short retry intervals, from 50 ms up to 200 ms, so that the test does not wait long for
        // the attempt that succeeds.
        options.runFiles.firstRetry = 50ms;
        options.runFiles.longestRetry = 200ms;
        PythonJobRunner runner(options);
        JobLaunch description;
        description.program = u"/bin/trainer"_s;
        description.runFolder = root.filePath(u"first"_s);
        description.foldersToMake = {description.runFolder};
        QVERIFY(runner.start(description));
        const QString folder = runner.lastRunFolder();
        QByteArray output;
        for (int step = 1; step <= 300; ++step)
            output += "Iter " + QByteArray::number(step) + ": Train loss 1.5, Tokens/sec 410\n";
        launcher.jobs.first()->print(output);
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        // Watches the list of runs whose samples are still owed to the disk; it should change once
        // when the first run joins it.
        QSignalSpy changed(&runner, &PythonJobRunner::unwrittenSamplesChanged);
        const QString path = QDir(folder).filePath(RunFileNames::metrics());
        {
            const FileSizeLimit limit(4096);
            QVERIFY(limit.isActive());
            launcher.jobs.first()->end(ProcessOutcome::exited(0));
            // The end is announced although its last write failed, so a full disk does not keep a
            // job from ending.
            QTRY_COMPARE(ended.size(), 1);
            QCOMPARE(
                    runner.logLines().constLast(),
                    Prefix
                            + u"metrics.json is incomplete: it holds none of the run's 300 samples "
                              u"(in "_s
                            + folder
                            + u"). Tessarine keeps the samples and tries again while it is open: "
                              u"free space on that disk, or allow writing there, and keep "
                              u"Tessarine open until this console says metrics.json is written "
                              u"again."_s);
            QCOMPARE(runner.unwrittenSamples().size(), 1);
            QCOMPARE(changed.size(), 1);
            // Samples that wait for space do not count against being settled; otherwise quitting
            // would wait for a disk that may stay full.
            QVERIFY(runner.isSettled());

            // The next job starts and writes its own file while the first one's still waits.
            description.runFolder = root.filePath(u"second"_s);
            description.foldersToMake = {description.runFolder};
            QVERIFY(runner.start(description));
            launcher.jobs.last()->print("Iter 1: loss 1\n");
            runner.stop();
            // One sample fits within the 4096 bytes, so the second run can write its file while
            // the limit still stops the first one.
            QTRY_COMPARE(TrainingMetricIO::read(
                                 QDir(description.runFolder).filePath(RunFileNames::metrics()))
                                 .size(),
                         1);
            // The entry still belongs to the first run: starting and writing another job neither
            // drops nor replaces it.
            QCOMPARE(runner.unwrittenSamples().constFirst().folder, folder);
            QVERIFY(!QFile::exists(path));
        }
        QSignalSpy late(&runner, &PythonJobRunner::lateMetricsWritten);
        // The limit ended with the block, so the next retry succeeds without a further call from
        // the test.
        QTRY_COMPARE(TrainingMetricIO::read(path).size(), 300);
        QTRY_COMPARE(late.size(), 1);
        // The signal carries the folder of the run that was completed, which need not be the
        // current run.
        QCOMPARE(late.first().first().toString(), folder);
        QVERIFY(runner.unwrittenSamples().isEmpty());
        QCOMPARE(runner.logLines().constLast(),
                 Prefix + u"metrics.json is written again: all 300 samples of the run in "_s
                         + folder + u" are on the disk now."_s);
        // The second job was stopped but its process has not ended yet, and the runner cannot
        // settle before that.
        launcher.jobs.last()->end(ProcessOutcome::signalled(15));
        QTRY_VERIFY(runner.isSettled());
    }

    // The run folder keeps how its job went: "running" from the start, so that a job cut short
    // with the application never reads as finished; the end, with its cause and its steps, before
    // the end is announced; a stop at once, before the process has ended.
    void runFolderKeepsHowTheJobWent_data()
    {
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<ProcessOutcome>("outcome");
        QTest::addColumn<RunOutcome::State>("state");
        QTest::addColumn<std::optional<int>>("exitCode");
        QTest::addColumn<std::optional<int>>("signal");
        // The exit code and the signal are recorded as causes of a failure, so a job that finished
        // with 0 has neither.
        QTest::newRow("finished") << false << ProcessOutcome::exited(0)
                                  << RunOutcome::State::finished << std::optional<int>()
                                  << std::optional<int>();
        QTest::newRow("failed") << false << ProcessOutcome::exited(2) << RunOutcome::State::failed
                                << std::optional<int>(2) << std::optional<int>();
        QTest::newRow("killed") << false << ProcessOutcome::signalled(9)
                                << RunOutcome::State::failed << std::optional<int>()
                                << std::optional<int>(9);
        // The stop decides the state, so the signal that carried it out is not recorded as a
        // cause.
        QTest::newRow("stopped, then ended by the stop's signal")
                << true << ProcessOutcome::signalled(15) << RunOutcome::State::stopped
                << std::optional<int>() << std::optional<int>();
    }
    void runFolderKeepsHowTheJobWent()
    {
        QFETCH(bool, stopFirst);
        QFETCH(ProcessOutcome, outcome);
        PreparedRunner prepared;
        QVERIFY(prepared.prepare(70));
        const QString folder = prepared.runner.lastRunFolder();
        // The record is written in the background after the start, so the test waits until it can
        // be read.
        QTRY_VERIFY(RunOutcome::read(folder).has_value());
        QCOMPARE(RunOutcome::read(folder)->state, RunOutcome::State::running);
        QCOMPARE(RunOutcome::read(folder)->total, std::optional<qint64>(70));

        prepared.feed("Iter 20: Train loss 1.5\n");
        if (stopFirst) {
            prepared.runner.stop();
            // The fake job has not ended yet, so this record comes from stop() itself and survives
            // even if the end is not seen.
            QTRY_COMPARE(RunOutcome::read(folder)->state, RunOutcome::State::stopped);
            QCOMPARE(RunOutcome::read(folder)->steps, std::optional<qint64>(20));
            // Output is still read after a stop, while the process winds up, and moves the
            // progress from 20 to 29.
            prepared.feed("Iter 29: Train loss 1.4\n");
            // Between two reports: the trainer's own word is how far it got.
            prepared.feed("Received SIGTERM at iteration 33; saving adapters and stopping.\n");
        }
        // Whoever hears of the end finds the record of it in the folder.
        std::optional<RunOutcome> atTheEnd;
        // Reads the record inside the handler, to show that it was written before the end was
        // announced.
        connect(&prepared.runner, &PythonJobRunner::jobEnded, this,
                [&] { atTheEnd = RunOutcome::read(folder); });
        prepared.launcher.jobs.last()->end(outcome);
        QTRY_VERIFY(atTheEnd.has_value());
        QTEST(atTheEnd->state, "state");
        QTEST(atTheEnd->exitCode, "exitCode");
        QTEST(atTheEnd->signal, "signal");
        // After a stop the trainer's own message gives 33, ahead of the 29 of its last report;
        // otherwise the last report's 20 stands.
        QCOMPARE(atTheEnd->steps, std::optional<qint64>(stopFirst ? 33 : 20));
        QCOMPARE(atTheEnd->total, std::optional<qint64>(70));
        QVERIFY(atTheEnd->endedAt.has_value());
        QVERIFY(prepared.runner.isSettled());
    }

    // A record that cannot be written is told once, with where; the job goes on.
    void unwritableRecordIsTold()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        const QString folder = prepared.runner.lastRunFolder();
        QTRY_VERIFY(RunOutcome::read(folder).has_value());
        // A folder where the record should go makes its writes fail.
        QVERIFY(QFile::remove(QDir(folder).filePath(RunFileNames::outcome())));
        // The start's record was waited for and removed first; its write, if still under way,
        // could otherwise have got in before this folder.
        QVERIFY(QDir(folder).mkdir(RunFileNames::outcome()));
        prepared.runner.stop();
        const QString told = Prefix + u"Could not write run_outcome.json: "_s;
        const auto count = [&] {
            return std::count_if(prepared.runner.logLines().cbegin(),
                                 prepared.runner.logLines().cend(),
                                 [&](const QString &line) { return line.startsWith(told); });
        };
        QTRY_COMPARE(count(), 1);
        // The end writes the record once more and fails the same way, which must not add a second
        // line.
        prepared.launcher.jobs.last()->end(ProcessOutcome::signalled(15));
        QTRY_VERIFY(!prepared.runner.isRunning() && prepared.runner.isSettled());
        QCOMPARE(count(), 1);
        QVERIFY2(prepared.runner.logLines().filter(told).constFirst().contains(folder),
                 qPrintable(prepared.runner.logLines().filter(told).constFirst()));
    }

    // The delayed write runs on the writer's thread; its failure still reaches the console.
    void failedDelayedWriteIsLogged()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        // Nothing in this test stops or ends the job, so the failure line can come only from the
        // delayed write.
        QVERIFY(QDir().mkpath(prepared.metricsPath()));
        prepared.feed("Iter 1: loss 1\n");
        QTRY_VERIFY_WITH_TIMEOUT(prepared.runner.logLines().constLast().startsWith(
                                         Prefix + u"Could not write metrics.json: "_s),
                                 5000);
    }

    void startClearsThePreviousJob()
    {
        PreparedRunner prepared;
        QVERIFY(prepared.prepare());
        prepared.feed("Iter 1: loss 1\n");
        prepared.runner.appendSystemLine(u"note"_s);
        const QString firstFolder = prepared.runner.lastRunFolder();
        // The job has to end first, or the next start would be refused because one is running.
        prepared.launcher.jobs.last()->end(ProcessOutcome::exited(0));
        // A start that fails at its first check still clears the previous job.
        TrainingConfig config;
        // The working directory given here does not exist. It is checked before the launch is
        // planned in full, so no command, folder or progress of a new job is set.
        const auto result = PlannedStarts::startTraining(prepared.runner, config,
                                                         u"/usr/bin/python3"_s, u"/pkg"_s,
                                                         prepared.root.filePath(u"missing"_s),
                                                         prepared.root.filePath(u"runs"_s), 80,
                                                         std::nullopt);
        QVERIFY(!result);
        QCOMPARE(result.error().runnerError, std::optional(RunnerError::invalidWorkingDirectory));
        QVERIFY(prepared.runner.logLines().isEmpty());
        QVERIFY(prepared.runner.metrics().isEmpty());
        QVERIFY(prepared.runner.lastRunFolder().isEmpty());
        QVERIFY(!prepared.runner.progressTotal());
        QVERIFY(prepared.runner.progressLabel().isEmpty());
        // The previous command stays until a launch sets a new one.
        QCOMPARE(prepared.runner.currentCommand(), u"Custom SFT pipeline"_s);
        // The first run's folder is still there and the failed start has added none.
        QCOMPARE(QDir(prepared.root.filePath(u"runs"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(firstFolder).fileName()});
    }

    void memoryFraction_data()
    {
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<QString>("fraction");
        // 5 percent is raised to the floor of 0.10; the result is text with two decimals, so 78
        // reads "0.78".
        QTest::newRow("below the floor") << qint64(5) << u"0.10"_s;
        QTest::newRow("typical") << qint64(78) << u"0.78"_s;
        QTest::newRow("ceiling") << qint64(98) << u"0.98"_s;
        QTest::newRow("above the ceiling") << qint64(150) << u"0.98"_s;
        // The largest value has to end at the ceiling like 150 does, without overflowing on the
        // way.
        QTest::newRow("huge") << std::numeric_limits<qint64>::max() << u"0.98"_s;
    }

    void memoryFraction()
    {
        QFETCH(qint64, percent);
        QFETCH(QString, fraction);
        QCOMPARE(JobLaunches::memoryLimitFraction(percent), fraction);
    }

    void errorMessages()
    {
        QCOMPARE(message(RunnerError::alreadyRunning), u"A job is already running."_s);
        QCOMPARE(message(RunnerError::invalidOutputRoot),
                 u"The output folder could not be created."_s);
        QCOMPARE(message(RunnerError::invalidPackagePath),
                 u"The velotune package path does not exist."_s);
        QCOMPARE(message(RunnerError::invalidSyntheticResumeOutput),
                 u"The synthetic resume folder does not exist."_s);
        QCOMPARE(message(RunnerError::cannotWriteConfig),
                 u"The training config could not be written."_s);
        // A system's text is passed on as it is, unlike the fixed sentences of the runner's own
        // errors above.
        QCOMPARE(JobStartError::system(u"exec failed"_s).message(), u"exec failed"_s);
    }
};

// Creates a QCoreApplication, whose event loop the timers, queued signals and QTRY waits of these
// tests need, and which works without a display.
QTEST_GUILESS_MAIN(TestPythonJobRunner)
#include "tst_pythonjobrunner.moc"
