// Jobs run as real child processes: the Python stand-ins and small scripts in their place.

#include "jobs/processstate.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/syntheticjob.h"
#include "model/trainingmetricio.h"
#include "services/loopbackhttpserver.h"
#include "support/eventloop.h"
#include "support/metricvaluestext.h"
#include "support/plannedstarts.h"
#include "support/unprivilegedfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The interpreter is named by its absolute path, so the jobs do not depend on the PATH of whoever
// runs the tests. Tests that need a launch to fail, or a fake interpreter, pass a path inside
// their own temporary directory instead.
const QString Python = u"/usr/bin/python3"_s;
// The runner puts this mark in front of the lines it writes to the log itself. output() uses it to
// separate the runner's messages from what the child printed, so a script here must not print
// lines that begin with it.
const QString Prefix = u"[Tessarine] "_s;
// The path is compiled in by the build. As a working directory it makes the relative Backend/
// scripts resolve to the ones in the source tree rather than to a script written by the test.
const QString SourceDir = QStringLiteral(TESSARINE_SOURCE_DIR);
const QString PackageDir = SourceDir + u"/vendor/velotune"_s;
// The runner's clock returns this moment at each call, which makes names built from the time
// predictable: an upload started with it gets the folder hf-upload-2025-03-07-140509.
const QDateTime FixedTime(QDate(2025, 3, 7), QTime(14, 5, 9));
// Milliseconds. The QTRY macros poll and go on as soon as their condition holds, so this bounds a
// failing test and does not slow a passing one.
constexpr int Timeout = 30000;

// Creates or replaces a file. Opening with WriteOnly truncates, so writing a script a second time
// leaves nothing of the first. The QFile is closed when the function returns, which puts the
// content on disk before a child process is started to read it.
bool writeFile(const QString &path, const QByteArray &content)
{
    // QFile::open does not create missing parent folders, so without this a nested path such as
    // work/Backend/training_runner.py could not be opened. If the folder cannot be made, the open
    // below fails and the caller gets false.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return true;
}

// A temporary workspace, a runner whose jobs see `environment`, and the statuses its
// completion callbacks received.
struct Jobs
{
    // Declared before the runner, so it is destroyed after it: the runner is gone by the time the
    // workspace is deleted.
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Members are initialised in the order of their declaration, and the runner's initialiser
    // reads this one and metricsWrites. Both must therefore stay above the runner; below it, the
    // options would be filled from values that are not set yet.
    std::chrono::milliseconds grace = 10s;
    MetricsWriteSchedule::Rules metricsWrites;
    // The environment is handed over as a function, so what a test inserts after construction
    // still reaches the next job. syntheticCommandLineAndKey relies on this when it adds a
    // variable between two starts. The function captures this, which ties the runner to the
    // address of this object.
    PythonJobRunner runner{PythonJobRunner::Options{.clock = [] { return FixedTime; },
                                                    .environment = [this] { return environment; },
                                                    .stopGracePeriod = grace,
                                                    .runFiles = {.metricsWrites = metricsWrites}}};
    // One entry for each job that ended, in the order of the ends and not of the starts. A start
    // that fails adds none. For a job ended by a signal the entry is the signal's number, so a job
    // ended by SIGTERM gives 15.
    QList<int> statuses;
    // Filled together with statuses, so equal indexes belong to the same job. It is needed because
    // a bare number cannot tell an exit with status 9 from a kill by signal 9.
    QList<ProcessOutcome> outcomes;

    explicit Jobs(std::chrono::milliseconds stopGrace = 10s, MetricsWriteSchedule::Rules writes = {})
        : grace(stopGrace)
        , metricsWrites(writes)
    {
        environment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.001"_s);
    }

    // Just a path: the constructor does not create the folder. trainerScript() makes it along with
    // the script, and a test that writes no script has to create it, because a start in a missing
    // working directory is refused.
    QString work() const { return dir.filePath(u"work"_s); }
    // Not created here either. Some tests use that to show that a refused start left the output
    // folder unmade.
    QString runs() const { return dir.filePath(u"runs"_s); }
    PythonJobRunner::Completion completion()
    {
        // The callback keeps a pointer to this object. It appends to both lists in one call, so a
        // test that has waited for statuses can read outcomes without a second wait.
        return [this](const ProcessOutcome &outcome) {
            statuses.append(outcome.status());
            outcomes.append(outcome);
        };
    }
    // A small script in the place of the trainer, in the workspace's working directory.
    bool trainerScript(const QByteArray &code)
    {
        // The trainer is launched by this path relative to the working directory, so a file of
        // that name in the workspace takes the place of the real trainer without any change to the
        // runner.
        return writeFile(dir.filePath(u"work/Backend/training_runner.py"_s), code);
    }
    // Starts whatever trainerScript() wrote, with a default configuration. The script still
    // receives the --spec argument and may ignore it. The 78 is the memory limit in percent, which
    // reaches the child as the fraction 0.78.
    PythonJobRunner::StartResult startScript(const std::optional<QString> &token = std::nullopt)
    {
        return PlannedStarts::startTraining(runner, TrainingConfig(), Python, PackageDir, work(),
                                            runs(), 78, token, completion());
    }
    // The child's lines without the runner's own, so a test can compare the whole printed output
    // exactly and is not disturbed by messages about launching or ending.
    QStringList output() const
    {
        QStringList lines;
        for (const QString &line : runner.logLines()) {
            if (!line.startsWith(Prefix))
                lines.append(line);
        }
        return lines;
    }
    // Returns the first matching line whole, with its start still on it, so callers cut the marker
    // off themselves. Without a match the result is a null string, and tests poll for isEmpty() to
    // turn false to learn that the script has got that far.
    QString lineStartingWith(const QString &start) const
    {
        for (const QString &line : runner.logLines()) {
            if (line.startsWith(start))
                return line;
        }
        return {};
    }
};

// The worker is started without a session or group of its own, so it shares its parent's process
// group and shows whether a signal reached the group or just the parent. The line reads like "PIDS
// 4100 4101", parent first. Neither process ends by itself, so a test that uses this script has to
// stop the job.
constexpr char ParentAndWorker[] = R"py(
import subprocess, sys, time, os
worker = subprocess.Popen([sys.executable, "-c", "import time\nwhile True: time.sleep(0.05)"])
print("PIDS", os.getpid(), worker.pid, flush=True)
while True:
    time.sleep(0.05)
)py";

} // namespace

// The private slots are the test functions, and a slot whose name ends in _data supplies the rows
// for the one named without it. Tests build their own Jobs object and so share no runner, folder
// or environment. The runner reads output and reports ends from the event loop; that is why
// results are awaited with the QTRY macros, which keep the loop turning, and why state checked
// straight after a start cannot have been changed by the child's end yet.
class TestPythonJobs : public QObject
{
    Q_OBJECT

private slots:
    void trainingRunsTheStandIn_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("metric");
        QTest::newRow("sft") << TrainMode::sft << u"tok_s"_s;
        QTest::newRow("dpo") << TrainMode::dpo << u"chosen_r"_s;
        QTest::newRow("cpo") << TrainMode::cpo << u"rejected_r"_s;
        QTest::newRow("orpo") << TrainMode::orpo << u"chosen_r"_s;
        QTest::newRow("grpo") << TrainMode::grpo << u"reward_r1_accuracy_reward_func_mean"_s;
        QTest::newRow("online dpo") << TrainMode::onlineDPO << u"chosen_r"_s;
        QTest::newRow("xpo") << TrainMode::xpo << u"rejected_r"_s;
        QTest::newRow("rlhf reinforce") << TrainMode::rlhfReinforce << u"rewards"_s;
        QTest::newRow("ppo") << TrainMode::ppo << u"kl_penalty"_s;
    }

    // Runs the source tree's own trainer script from start to end and checks the whole chain: the
    // immediate state after the start, the spec on disk, the checkpoints, the console, and the
    // metrics in memory and in metrics.json.
    void trainingRunsTheStandIn()
    {
        QFETCH(TrainMode, mode);
        QFETCH(QString, metric);
        Jobs jobs;
        TrainingConfig config;
        config.trainMode = mode;
        // The three intervals are chosen to meet at the last step: 30 is a multiple of 5 and of
        // 10, so a report, an evaluation and a checkpoint all fall on step 30. The checks below
        // depend on that.
        config.iters = 30;
        config.stepsPerReport = 5;
        config.stepsPerEval = 10;
        config.saveEvery = 10;
        const auto result = PlannedStarts::startTraining(jobs.runner, config, Python, PackageDir,
                                                         SourceDir, jobs.runs(), 78, std::nullopt,
                                                         jobs.completion());
        // The conditional keeps error() from being called on a successful result, since the
        // message expression may be evaluated even when the check passes.
        QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
        QCOMPARE(*result, u"Custom "_s + title(mode) + u" pipeline"_s);
        QCOMPARE(jobs.runner.currentCommand(), *result);
        // Checked before the event loop runs again, so this shows that the runner counts as
        // running from the moment the start returns, however quickly the child might finish.
        QVERIFY(jobs.runner.isRunning());
        QCOMPARE(jobs.runner.startedAt(), std::optional(FixedTime));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);

        const QString folder = jobs.runner.lastRunFolder();
        QCOMPARE(folder, QDir(jobs.runs()).filePath(config.resolvedRunFolderName(FixedTime)));
        // The spec is read back from disk because that file is what the trainer was given. Its
        // adapter path must point into the run folder, although the configuration passed in did
        // not set one.
        const auto spec = TrainingConfig::decoded(jobs.runner.lastSpecPath());
        QVERIFY(spec);
        QCOMPARE(spec->adapterPath, folder + u"/adapters"_s);
        // Checkpoint names carry the step padded to seven digits, so step 10 becomes 0000010. The
        // first and the last save are looked for, beside the final adapters file.
        for (const QString &name : {u"adapters.safetensors"_s, u"0000010_adapters.safetensors"_s,
                                    u"0000030_adapters.safetensors"_s})
            QVERIFY2(QFile::exists(folder + u"/adapters/"_s + name), qPrintable(name));

        QVERIFY(!jobs.runner.isRunning());
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job finished."_s);
        // Metric lines are meant for the runner, which takes the values out of them. They must not
        // show up in the console as text.
        for (const QString &line : jobs.runner.logLines())
            QVERIFY(!line.startsWith(u"@@tessarine_metric "_s));
        QCOMPARE(jobs.runner.progressCurrent(), std::optional<qint64>(30));

        const auto written = TrainingMetricIO::read(folder + u"/metrics.json"_s);
        QCOMPARE(written.size(), jobs.runner.metrics().size());
        QVERIFY(!written.isEmpty());
        // Step 30 is both a reporting and an evaluation step, so its sample has to hold val_loss
        // next to the mode's training metric. Had the two reports become separate samples, one of
        // the checks below would fail.
        const auto last = std::find_if(written.cbegin(), written.cend(),
                                       [](const TrainingMetric &m) { return m.step == 30; });
        QVERIFY(last != written.cend());
        QVERIFY(last->values.contains(u"val_loss"_s));
        QVERIFY2(last->values.contains(metric), qPrintable(last->values.keys().join(u',')));
    }

    void environmentArgumentsAndFolder()
    {
        Jobs jobs;
        // The inherited values are set on purpose to show how each is treated: the package folder
        // goes in front of PYTHONPATH, the extra filter goes after PYTHONWARNINGS, and the token
        // and the memory fraction are replaced outright.
        jobs.environment.insert(u"PYTHONPATH"_s, u"/inherited"_s);
        jobs.environment.insert(u"PYTHONWARNINGS"_s, u"default"_s);
        jobs.environment.insert(u"HF_TOKEN"_s, u"old"_s);
        jobs.environment.insert(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s, u"0.5"_s);
        // The script reports what it sees as one line of JSON. It also reads standard input to the
        // end, which would block for good if the runner left an open pipe there, so the job
        // finishing at all is part of the test.
        QVERIFY(jobs.trainerScript(R"py(
import json, os, sys
keys = ["PYTHONPATH", "PYTHONUNBUFFERED", "PYTHONWARNINGS", "HF_TOKEN",
        "HUGGING_FACE_HUB_TOKEN", "TESSARINE_MEMORY_LIMIT_FRACTION"]
print("ENV " + json.dumps({"env": {k: os.environ.get(k) for k in keys}, "argv": sys.argv,
                           "cwd": os.getcwd(), "stdin": sys.stdin.read()}))
)py"));
        // The blanks and the line break around the token must be trimmed: the child has to see
        // exactly "tok", under both token variables.
        const auto result = jobs.startScript(u"  tok \n"_s);
        QVERIFY(result);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        const QString line = jobs.lineStartingWith(u"ENV "_s);
        // Cuts off the four characters of "ENV " to leave the JSON.
        const QJsonObject seen = QJsonDocument::fromJson(line.sliced(4).toUtf8()).object();
        const QJsonObject env = seen.value(u"env"_s).toObject();
        QCOMPARE(env.value(u"PYTHONPATH"_s).toString(), PackageDir + u":/inherited"_s);
        QCOMPARE(env.value(u"PYTHONUNBUFFERED"_s).toString(), u"1"_s);
        QCOMPARE(env.value(u"PYTHONWARNINGS"_s).toString(),
                 u"default,ignore:resource_tracker:UserWarning"_s);
        QCOMPARE(env.value(u"HF_TOKEN"_s).toString(), u"tok"_s);
        QCOMPARE(env.value(u"HUGGING_FACE_HUB_TOKEN"_s).toString(), u"tok"_s);
        // The 78 percent given by startScript() has to win over the inherited 0.5.
        QCOMPARE(env.value(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s).toString(), u"0.78"_s);
        const QVariantList argv = seen.value(u"argv"_s).toVariant().toList();
        QCOMPARE(argv.size(), 3);
        QCOMPARE(argv[0].toString(), u"Backend/training_runner.py"_s);
        QCOMPARE(argv[1].toString(), u"--spec"_s);
        QCOMPARE(argv[2].toString(), jobs.runner.lastSpecPath());
        // getcwd() reports the path with symbolic links resolved, while the temporary directory
        // may be reached through one. Comparing canonical paths keeps such a link from failing the
        // test.
        QCOMPARE(QFileInfo(seen.value(u"cwd"_s).toString()).canonicalFilePath(),
                 QFileInfo(jobs.work()).canonicalFilePath());
        QCOMPARE(seen.value(u"stdin"_s).toString(), QString());
        // The token reaches the child only through its environment.
        for (const QString &logLine : jobs.runner.logLines()) {
            // The ENV line is left out because the script prints the token there deliberately.
            if (!logLine.startsWith(u"ENV "_s))
                QVERIFY(!logLine.contains(u"tok"_s));
        }
        QFile spec(jobs.runner.lastSpecPath());
        QVERIFY(spec.open(QIODevice::ReadOnly));
        // The token is searched for with its JSON quotes, so a longer word in the spec that merely
        // contains the letters tok does not count as a find.
        QVERIFY(!spec.readAll().contains("\"tok\""));
    }

    void outputCutAnywhereIsReadWhole()
    {
        Jobs jobs;
        // The cuts fall in the worst places: inside the number 10, between the two bytes of the
        // letter μ (0xCE and 0xBC), and after text that gets no line feed at all. The byte 0xFF is
        // never valid in UTF-8. The flush and the pause let the pieces arrive in separate reads
        // instead of being joined in the pipe.
        QVERIFY(jobs.trainerScript(R"py(
import sys, time
out = sys.stdout.buffer
for piece in [b"Iter 1", b"0: Train loss 2.5\n\xce", b"\xbc=1\nbad \xff\n", b"tail loss 3"]:
    out.write(piece)
    out.flush()
    time.sleep(0.1)
)py"));
        QVERIFY(jobs.startScript());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        // Decoding piece by piece would turn the two halves of μ into replacement characters. Here
        // just the truly invalid byte may become U+FFFD.
        QCOMPARE(jobs.output(), (QStringList{u"Iter 10: Train loss 2.5"_s, u"μ=1"_s,
                                             u"bad \uFFFD"_s, u"tail loss 3"_s}));
        // The unfinished last line is read before the end is logged.
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job finished."_s);
        // Two lines carry a loss. If the first piece had been taken as a line of its own, the
        // first sample would not be at step 10; if the tail had been dropped, there would be one
        // sample.
        QCOMPARE(jobs.runner.metrics().size(), 2);
        QCOMPARE(jobs.runner.metrics()[0].step, 10);
        QCOMPARE(jobs.runner.metrics()[1].values, (MetricValues{{u"loss"_s, 3}}));
    }

    // A trainer printing far more than one piece of work holds, without pause, in bulk and a
    // line per write, is read in many short passes: every sample arrives, in order, the console
    // ends with its last lines in order, and the end comes after all of it, with metrics.json
    // holding every sample.
    void everyLineOfALongOutputComesBeforeTheEnd()
    {
        Jobs jobs;
        // The list holds two lines per step, 24000 in all. The first 12000 lines, steps 1 to 6000,
        // go out in bulk and the rest with one write per line. os.write may accept fewer bytes
        // than it is given, so the loop sends on from where the last call stopped.
        QVERIFY(jobs.trainerScript(R"py(
import os
lines = []
for step in range(1, 12001):
    lines.append("Iter %d: Train loss %.3f, Learning Rate 1.000e-05, Tokens/sec 123.4\n" % (step, 1 + 1 / step))
    lines.append('@@tessarine_metric {"iteration": %d, "loss": %.4f, "tokens_per_second": 123.4}\n' % (step, 1 + 1 / step))
data = "".join(lines[:12000]).encode()
while data:
    data = data[os.write(1, data):]
for line in lines[12000:]:
    os.write(1, line.encode())
os.write(1, b"tail without a line feed")
)py"));
        // Starts at -1 so that a callback that never ran cannot be mistaken for one that saw no
        // samples.
        qsizetype samplesAtTheEnd = -1;
        QString lastLineAtTheEnd;
        QStringList linesAtTheEnd;
        // A callback of its own replaces completion(), because the question is what the runner
        // already holds at the moment the end is reported. Reading the samples and the log after
        // the wait would also pass if the last output came in later than the end.
        QVERIFY(PlannedStarts::startTraining(jobs.runner, TrainingConfig(), Python, PackageDir,
                                             jobs.work(), jobs.runs(), 78, std::nullopt,
                                             [&](const ProcessOutcome &outcome) {
                                                 samplesAtTheEnd = jobs.runner.metrics().size();
                                                 linesAtTheEnd = jobs.output();
                                                 lastLineAtTheEnd = jobs.runner.logLines().last();
                                                 jobs.statuses.append(outcome.status());
                                             }));
        // This test moves far more output than the others, so it gets a limit of two minutes.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, 120000);
        QCOMPARE(samplesAtTheEnd, 12000);
        QCOMPARE(lastLineAtTheEnd, Prefix + u"Job finished."_s);
        QCOMPARE(linesAtTheEnd.last(), u"tail without a line feed"_s);
        // Walks backwards through as many lines as the console kept, without assuming a number.
        // The tail is the last line, so back = 2 is the report of step 12001 - 2 + 1 = 12000, back
        // = 3 that of step 11999, and so on. A gap or a swap shows as a line with the wrong step.
        for (qsizetype back = 2; back <= linesAtTheEnd.size(); ++back) {
            const qint64 step = 12001 - back + 1;
            QVERIFY2(linesAtTheEnd[linesAtTheEnd.size() - back].startsWith(
                             u"Iter %1: Train loss"_s.arg(step)),
                     qPrintable(linesAtTheEnd[linesAtTheEnd.size() - back]));
        }
        const MetricSampleList &samples = jobs.runner.metrics();
        for (qsizetype i = 0; i < samples.size(); ++i) {
            // Index 0 must hold step 1, index 1 step 2, and so on, which rules out lost, doubled
            // and reordered samples in one pass. Both lines of a step feed the same sample, and
            // several values have to be in it.
            if (samples.step(i) != i + 1 || samples.values(i).size() < 2)
                QFAIL(qPrintable(u"sample %1 is step %2"_s.arg(i).arg(samples.step(i))));
        }
        const QList<TrainingMetric> written = TrainingMetricIO::read(jobs.runner.lastRunFolder()
                                                                     + u"/metrics.json"_s);
        QCOMPARE(written.size(), 12000);
        QCOMPARE(written.last().step, 12000);
    }

    // Lines of megabytes without a line break, one ended by the next line and one by the end of
    // the output, reach the console as their beginnings and a note of how much was left out; the
    // report and metrics between them and the job's end come as usual.
    void hugeLinesAreShownCut()
    {
        Jobs jobs;
        // The first line is one A and 5 * 1024 * 1024 - 1 times x, so 5242880 characters. The last
        // is one B and 99999 times y, so 100000. The differing first letters prove that it is the
        // beginning of a line that is kept.
        QVERIFY(jobs.trainerScript(R"py(
import os
def write(data):
    while data:
        data = data[os.write(1, data):]
write(b"A" + b"x" * (5 * 1024 * 1024 - 1))
write(b'\nIter 7: Train loss 2.5\n@@tessarine_metric {"iteration": 7, "val_loss": 2.7}\n')
write(b"B" + b"y" * 99999)
)py"));
        QVERIFY(jobs.startScript());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        const qsizetype max = PythonJobRunner::maxLogLineLength;
        // The number in the note has separators between its groups of digits. The expected text is
        // formatted with a fixed English locale, so the comparison does not follow the language of
        // the machine.
        const QLocale english(QLocale::English);
        // The shown part is exactly max characters long: the first letter and max - 1 repeats. The
        // note counts the rest, so with a limit of 1000, for example, the last line's note would
        // say 99,000.
        QCOMPARE(jobs.output(),
                 (QStringList{u'A' + QString(max - 1, u'x')
                                      + u" … (%1 more characters not shown)"_s.arg(
                                              english.toString(5 * 1024 * 1024 - max)),
                              u"Iter 7: Train loss 2.5"_s,
                              u'B' + QString(max - 1, u'y')
                                      + u" … (%1 more characters not shown)"_s.arg(
                                              english.toString(100000 - max))}));
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job finished."_s);
        QCOMPARE(jobs.runner.metrics().size(), 1);
        // The loss comes from the plain report and val_loss from the marked line. Both name step
        // 7, so they are joined in one sample, and the cut line before them must not have
        // swallowed either.
        QCOMPARE(jobs.runner.metrics().first().values,
                 (MetricValues{{u"loss"_s, 2.5}, {u"val_loss"_s, 2.7}}));
    }

    // The child runs in the working directory, so a relative output folder must not reach it
    // as a relative spec or output path.
    void relativeOutputFolderIsMadeAbsolute()
    {
        Jobs jobs;
        const QString previous = QDir::currentPath();
        // The folder "runs" is to be resolved against this process's current directory, not
        // against the job's working directory, which is the source tree. Pointing the current
        // directory at the workspace makes the expected place jobs.runs().
        QVERIFY(QDir::setCurrent(jobs.dir.path()));
        TrainingConfig config;
        config.iters = 2;
        const auto training = PlannedStarts::startTraining(jobs.runner, config, Python, PackageDir,
                                                           SourceDir, u"runs"_s, 78, std::nullopt,
                                                           jobs.completion());
        SyntheticConfig synthetic;
        synthetic.numSamples = 2;
        // Stays empty when the training did not start, so that the later check can tell a
        // generation that was not tried from one that was refused.
        std::optional<PythonJobRunner::StartResult> generation;
        // The failed start is not checked here with QVERIFY, which would return at once and leave
        // the current directory changed for the tests that follow. It is checked below, after the
        // directory has been put back.
        if (training) {
            QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 1, Timeout);
            generation = PlannedStarts::startSynthetic(jobs.runner, synthetic, Python, PackageDir,
                                                       SourceDir, u"runs"_s, std::nullopt,
                                                       std::nullopt, jobs.completion());
        }
        // The generation may still be running at this point. That does no harm if its paths were
        // made absolute at the start, which is what is being tested.
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY(training);
        // Two questions in one: whether the generation was tried, and whether the start itself
        // succeeded.
        QVERIFY(generation && *generation);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, (QList<int>{0, 0}), Timeout);
        const QString folder = jobs.runner.lastRunFolder();
        QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
        QVERIFY(folder.startsWith(jobs.runs() + u'/'));
        QCOMPARE(SyntheticJob::countJSONLRecords(folder + u"/generated-data/output_full.jsonl"_s),
                 2);
    }

    void exitStatusIsReported()
    {
        Jobs jobs;
        // The spy has to exist before the start, since it records just the signals emitted after
        // it was made.
        QSignalSpy ended(&jobs.runner, &PythonJobRunner::jobEnded);
        QVERIFY(jobs.trainerScript("import sys\nsys.exit(3)\n"));
        QVERIFY(jobs.startScript());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{3}, Timeout);
        QCOMPARE(jobs.outcomes, QList<ProcessOutcome>{ProcessOutcome::exited(3)});
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job exited with status 3."_s);
        QCOMPARE(ended.size(), 1);
        // The end is reported both through the completion callback and through the signal. The two
        // must agree, and the signal must come once.
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::exited(3));
    }

    // A signal that the user did not send is named as a signal, not passed off as an exit code.
    void aSignalFromElsewhereIsNamed()
    {
        Jobs jobs;
        // SIGKILL cannot be caught, so Python has no chance to turn it into an ordinary exit code.
        QVERIFY(jobs.trainerScript("import os, signal\nos.kill(os.getpid(), signal.SIGKILL)\n"));
        QVERIFY(jobs.startScript());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGKILL}, Timeout);
        // The status 9 alone would look the same as an exit with code 9. The outcome has to say
        // that it was a signal.
        QCOMPARE(jobs.outcomes, QList<ProcessOutcome>{ProcessOutcome::signalled(SIGKILL)});
        QCOMPARE(jobs.runner.logLines().last(),
                 Prefix
                         + u"Job was killed (signal 9): by the system when the computer ran out "
                           "of memory, or by another program. If memory ran out, close other "
                           "programs or choose smaller settings, then try again."_s);
    }

    void missingInterpreter()
    {
        Jobs jobs;
        // The working directory must exist, or the start would be refused for that reason and the
        // interpreter would not be tried.
        QVERIFY(QDir().mkpath(jobs.work()));
        const auto result = PlannedStarts::startTraining(jobs.runner, TrainingConfig(),
                                                         jobs.dir.filePath(u"no-python"_s),
                                                         PackageDir, jobs.work(), jobs.runs(), 78,
                                                         std::nullopt, jobs.completion());
        QVERIFY(!result);
        // This failure comes from the system and not from one of the runner's own reasons, so the
        // error carries a message but no RunnerError.
        QVERIFY(!result.error().runnerError);
        QVERIFY(!result.error().message().isEmpty());
        QVERIFY(!jobs.runner.isRunning());
        QVERIFY(jobs.runner.logLines().last().startsWith(Prefix + u"Launching "_s));
        // No process, so no status: a while in which none comes.
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(jobs.statuses.isEmpty());
        // With no job running, pause() must be harmless, and stop() still writes its line.
        jobs.runner.pause();
        jobs.runner.stop();
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job stopped."_s);
    }

    // A job that does not start leaves nothing of itself in the output folder, whichever step
    // failed: the working directory, or the interpreter once the folder and spec were made.
    void failedStartsLeaveNoRunFolder_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("interpreterMissing");
        // Three kinds of job times two ways to fail make six rows. Each kind has its own way of
        // preparing a folder and spec, so cleaning up after one says nothing about the others.
        for (const QString &job : {u"training"_s, u"synthetic"_s, u"upload"_s}) {
            QTest::addRow("%s, no interpreter", qPrintable(job)) << job << true;
            QTest::addRow("%s, no working directory", qPrintable(job)) << job << false;
        }
    }

    void failedStartsLeaveNoRunFolder()
    {
        QFETCH(QString, job);
        QFETCH(bool, interpreterMissing);
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.runs()));
        // In each row just one of the two paths is wrong and the other is usable, so the failure
        // can be put down to the step the row names.
        const QString python = interpreterMissing ? jobs.dir.filePath(u"no-python"_s) : Python;
        const QString work = interpreterMissing ? SourceDir : jobs.dir.filePath(u"no-work"_s);
        // Starts out as a success, so a branch that forgot to assign the result would fail the
        // check below instead of passing unnoticed.
        PythonJobRunner::StartResult result = QString();
        if (job == u"training"_s) {
            result = PlannedStarts::startTraining(jobs.runner, TrainingConfig(), python, PackageDir,
                                                  work, jobs.runs(), 78, std::nullopt,
                                                  jobs.completion());
        } else if (job == u"synthetic"_s) {
            result = PlannedStarts::startSynthetic(jobs.runner, SyntheticConfig(), python,
                                                   PackageDir, work, jobs.runs(), std::nullopt,
                                                   std::nullopt, jobs.completion());
        } else {
            HFUploadConfig config;
            config.localModelPath = jobs.dir.path();
            QVERIFY(writeFile(config.localModelPath + u"/adapters.safetensors"_s, "weights"));
            result = PlannedStarts::startHFUpload(jobs.runner, config, HFUploadTarget::model,
                                                  python, PackageDir, work, jobs.runs(),
                                                  std::nullopt, jobs.completion());
        }
        QVERIFY(!result);
        // Hidden and System are included so that leftover dot files and dangling links are counted
        // too; a plain listing would pass over them.
        QCOMPARE(QDir(jobs.runs())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                    | QDir::System),
                 QStringList());
        // The runner must not go on pointing at a folder or spec that it has removed.
        QVERIFY(jobs.runner.lastRunFolder().isEmpty());
        QVERIFY(jobs.runner.lastSpecPath().isEmpty());
        QVERIFY(!jobs.runner.isRunning());
        if (!interpreterMissing) {
            // The line names the folder and the setting that fixes it.
            QCOMPARE(result.error().runnerError,
                     std::optional(RunnerError::invalidWorkingDirectory));
            QCOMPARE(result.error().message(),
                     u"The working directory "_s + work
                             + u" does not exist. In Settings, under Python, set \"Working "
                               "directory\" to the folder that holds vendor/velotune."_s);
        }
    }

    // A continued generation whose process cannot start keeps its folder and gets its earlier
    // spec file back as it was.
    void failedContinuationKeepsTheEarlierSpec()
    {
        Jobs jobs;
        const QString run = jobs.dir.filePath(u"runs/earlier"_s);
        // The extra key and the formatting are there to be lost: a spec that was parsed and
        // written again, or built anew from the configuration, would differ in bytes even if its
        // meaning were the same.
        const QByteArray earlier = "{\n    \"kind\": \"sft\",\n    \"note\": \"by hand\"\n}\n";
        QVERIFY(writeFile(run + u"/synthetic_spec.json"_s, earlier));
        // One record that must still be there afterwards. Undoing the start may concern the spec,
        // but not the data of the earlier run.
        QVERIFY(writeFile(run + u"/generated-data/output_full.jsonl"_s, "{}\n"));
        SyntheticConfig config;
        config.resumeOutputDir = run + u"/generated-data"_s;
        const auto result = PlannedStarts::startSynthetic(jobs.runner, config,
                                                          jobs.dir.filePath(u"no-python"_s),
                                                          PackageDir, SourceDir, jobs.runs(),
                                                          std::nullopt, std::nullopt);
        QVERIFY(!result);
        QFile spec(run + u"/synthetic_spec.json"_s);
        QVERIFY(spec.open(QIODevice::ReadOnly));
        QCOMPARE(spec.readAll(), earlier);
        QCOMPARE(SyntheticJob::countJSONLRecords(run + u"/generated-data/output_full.jsonl"_s), 1);

        // Without an earlier spec file, none is left behind.
        QVERIFY(QFile::remove(run + u"/synthetic_spec.json"_s));
        // The same failing start again, with the spec file gone. Putting things back now means
        // removing the new spec rather than restoring an old one, while the data folder stays.
        QVERIFY(!PlannedStarts::startSynthetic(jobs.runner, config,
                                               jobs.dir.filePath(u"no-python"_s), PackageDir,
                                               SourceDir, jobs.runs(), std::nullopt, std::nullopt));
        QVERIFY(!QFile::exists(run + u"/synthetic_spec.json"_s));
        QVERIFY(QFileInfo(run + u"/generated-data"_s).isDir());
    }

    // A generation is continued only as the kind of data, and with the backend, that made it:
    // anything else is refused before a file is touched.
    void continuationKeepsKindAndBackend_data()
    {
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<QString>("refusal"); // empty: the job runs
        // The generation that comes first uses the default configuration, SFT data with the MLX
        // backend, so this row repeats it and the other two change one property each.
        QTest::newRow("same kind and backend")
                << SyntheticKind::sft << SyntheticBackend::mlx << QString();
        QTest::newRow("other kind")
                << SyntheticKind::dpo << SyntheticBackend::mlx
                << u"holds SFT data made with the MLX local backend, so it cannot be continued as "
                   "DPO data with the MLX local backend. Continue it as SFT with MLX local, or "
                   "choose "
                   "\"Start fresh\" under \"Continue run\"."_s;
        QTest::newRow("other backend")
                << SyntheticKind::sft << SyntheticBackend::openai
                << u"holds SFT data made with the MLX local backend, so it cannot be continued as "
                   "SFT data with the OpenAI backend. Continue it as SFT with MLX local, or "
                   "choose "
                   "\"Start fresh\" under \"Continue run\"."_s;
    }

    void continuationKeepsKindAndBackend()
    {
        QFETCH(SyntheticKind, kind);
        QFETCH(SyntheticBackend, backend);
        QFETCH(QString, refusal);
        Jobs jobs;
        jobs.environment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0"_s);
        SyntheticConfig config;
        config.numSamples = 2;
        // A real generation is run first, so the folder, the spec and the two records are those
        // the runner makes itself and not an imitation of them.
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir, SourceDir,
                                              jobs.runs(), std::nullopt, std::nullopt,
                                              jobs.completion()));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        const QString folder = jobs.runner.lastRunFolder();
        QFile spec(folder + u"/synthetic_spec.json"_s);
        QVERIFY(spec.open(QIODevice::ReadOnly));
        const QByteArray written = spec.readAll();
        // The same QFile is opened again further down to compare the content, and opening a file
        // that is still open fails.
        spec.close();

        config.kind = kind;
        config.backend = backend;
        config.resumeOutputDir = folder + u"/generated-data"_s;
        // The number is the total wanted and not the number to add: with 2 records present, 4
        // means two more.
        config.numSamples = 4;
        const auto result = PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir,
                                                          SourceDir, jobs.runs(), std::nullopt,
                                                          std::nullopt, jobs.completion());
        if (refusal.isEmpty()) {
            QVERIFY(result);
            QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, (QList<int>{0, 0}), Timeout);
            QCOMPARE(SyntheticJob::countJSONLRecords(folder
                                                     + u"/generated-data/output_full.jsonl"_s),
                     4);
            return;
        }
        QVERIFY(!result);
        QCOMPARE(result.error().message(), u"The run folder "_s + folder + u" "_s + refusal);
        QVERIFY(!jobs.runner.isRunning());
        QVERIFY(spec.open(QIODevice::ReadOnly));
        // Comparing bytes shows that the refusal came before the spec was written again with the
        // other kind or backend.
        QCOMPARE(spec.readAll(), written);
        QCOMPARE(SyntheticJob::countJSONLRecords(folder + u"/generated-data/output_full.jsonl"_s),
                 2);
    }

    void busyRunnerRefusesAndKeepsItsState()
    {
        Jobs jobs;
        // One line with a metric and then a long sleep: the job stays busy and has state of its
        // own that a refused start could spoil.
        QVERIFY(jobs.trainerScript("import time\nprint('Iter 1: loss 2', flush=True)\n"
                                   "time.sleep(30)\n"));
        QVERIFY(jobs.startScript());
        // Waiting for the sample makes sure that log, progress and metrics are filled before they
        // are noted. The script prints nothing more, so a later difference could not be put down
        // to the job.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.runner.metrics().size(), 1, Timeout);
        const QStringList log = jobs.runner.logLines();
        const auto progress = jobs.runner.progressCurrent();
        const QString folder = jobs.runner.lastRunFolder();

        const auto second = jobs.startScript();
        QVERIFY(!second);
        QCOMPARE(second.error().runnerError, std::optional(RunnerError::alreadyRunning));
        QCOMPARE(jobs.runner.logLines(), log);
        QCOMPARE(jobs.runner.metrics().size(), 1);
        QCOMPARE(jobs.runner.progressCurrent(), progress);
        QCOMPARE(jobs.runner.lastRunFolder(), folder);
        const auto upload = PlannedStarts::startHFUpload(jobs.runner, HFUploadConfig(),
                                                         HFUploadTarget::all, Python, PackageDir,
                                                         jobs.work(), jobs.runs(), std::nullopt);
        QCOMPARE(upload.error().runnerError, std::optional(RunnerError::alreadyRunning));
        // A busy runner refuses before the job is even planned: no folder is looked at.
        bool planned = false;
        // The planning function sets a flag and returns a different error. If the runner called it
        // before looking at its own state, both the error and the flag would show it.
        const auto unplanned = jobs.runner.start([&]() -> Expected<JobLaunch, JobStartError> {
            planned = true;
            return JobStartError::system(u"Planned."_s);
        });
        QCOMPARE(unplanned.error().runnerError, std::optional(RunnerError::alreadyRunning));
        QVERIFY(!planned);
        jobs.runner.stop();
        // One status for one job: the refused starts must not have called their callbacks.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGTERM}, Timeout);
    }

    void metricsAreWrittenWhileTheJobRuns()
    {
        Jobs jobs;
        // A single sample followed by a long sleep, so the file cannot come from the write at the
        // end of the job. It has to be written in the pause.
        QVERIFY(jobs.trainerScript("import time\n"
                                   "print('@@tessarine_metric {\"iteration\": 4, \"loss\": 1.5}', "
                                   "flush=True)\ntime.sleep(30)\n"));
        QVERIFY(jobs.startScript());
        const QString path = jobs.runner.lastRunFolder() + u"/metrics.json"_s;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), Timeout);
        QVERIFY(jobs.runner.isRunning());
        QCOMPARE(TrainingMetricIO::read(path).first().step, 4);
        jobs.runner.stop();
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 1, Timeout);
    }

    // A trainer that reports without pause never pauses for a write; the file is written all the
    // same, while the job still runs.
    void metricsOfATrainerThatNeverPausesAreWritten()
    {
        Jobs jobs;
        // A sample comes about every 0.05 seconds and the script never ends. A delay that began
        // again with every sample might never run out, and a write at the end would not come, so
        // the file appears just when the waiting has an upper limit.
        QVERIFY(jobs.trainerScript(R"py(
import sys, time
step = 0
while True:
    step += 1
    sys.stdout.write('@@tessarine_metric {"iteration": %d, "loss": 1.5}\n' % step)
    sys.stdout.flush()
    time.sleep(0.05)
)py"));
        QVERIFY(jobs.startScript());
        const QString path = jobs.runner.lastRunFolder() + u"/metrics.json"_s;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), Timeout);
        QVERIFY(jobs.runner.isRunning());
        QVERIFY(!TrainingMetricIO::read(path).isEmpty());
        jobs.runner.stop();
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 1, Timeout);
    }

    void pauseAndResumeTheWholeGroup()
    {
        Jobs jobs;
        QVERIFY(jobs.trainerScript(ParentAndWorker));
        QVERIFY(jobs.startScript());
        QTRY_VERIFY_WITH_TIMEOUT(!jobs.lineStartingWith(u"PIDS "_s).isEmpty(), Timeout);
        // Splitting "PIDS 4100 4101" at the blanks gives the marker at index 0, the parent at 1
        // and the worker at 2.
        const QStringList pids = jobs.lineStartingWith(u"PIDS "_s).split(u' ');
        const qint64 parent = pids[1].toLongLong();
        const qint64 worker = pids[2].toLongLong();

        jobs.runner.pause();
        QVERIFY(jobs.runner.isPaused());
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job paused."_s);
        // T is the state the kernel reports for a stopped process. A signal takes effect a little
        // after it is sent, so the state is polled. The worker's state is the real test, as it
        // stops just when the whole group is signalled.
        QTRY_COMPARE(processState(parent), u"T"_s);
        QTRY_COMPARE(processState(worker), u"T"_s);
        jobs.runner.pause(); // already paused: nothing
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job paused."_s);

        jobs.runner.resume();
        QVERIFY(!jobs.runner.isPaused());
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job resumed."_s);
        // A process that runs on alternates between running and sleeping, so the check is that it
        // has left T and not that it is in one particular state.
        QTRY_VERIFY(processState(parent) != u"T"_s);
        QTRY_VERIFY(processState(worker) != u"T"_s);
        jobs.runner.resume(); // not paused: nothing
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job resumed."_s);

        jobs.runner.stop();
        // After stop() the runner counts as free at once, while the process may still be on its
        // way out. Its status arrives later through the callback.
        QVERIFY(!jobs.runner.isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGTERM}, Timeout);
        const QStringList log = jobs.runner.logLines();
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{Prefix + u"Job stopped."_s,
                              Prefix + u"Job ended: stopped by the user."_s}));
        // The worker is not the runner's own child. Once its parent is dead, another process has
        // to collect it, and until then it remains listed as a zombie in state Z. Either counts as
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(processState(worker).isEmpty() || processState(worker) == u"Z"_s,
                                 Timeout);
    }

    // A stopped process would never act on SIGTERM; the stop must end it all the same, and
    // by that signal, long before the kill that follows the grace period.
    void stopAPausedJob()
    {
        // The grace period of 60 seconds is longer than the 30 seconds the test waits, so the kill
        // that follows it cannot make the test pass.
        Jobs jobs(60s);
        QVERIFY(jobs.trainerScript(ParentAndWorker));
        QVERIFY(jobs.startScript());
        QTRY_VERIFY_WITH_TIMEOUT(!jobs.lineStartingWith(u"PIDS "_s).isEmpty(), Timeout);
        jobs.runner.pause();
        QVERIFY(jobs.runner.isPaused());
        jobs.runner.stop();
        QVERIFY(!jobs.runner.isPaused());
        // SIGTERM stays pending while a process is stopped, so this status shows that the job was
        // also continued. SIGKILL would have ended a stopped process without that, but would give
        // 9 in place of 15.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGTERM}, Timeout);
    }

    // A signal that cannot be delivered changes nothing and says so. The job leaves its own
    // process group, so the group the runner signals is empty.
    void pauseThatCannotBeDelivered()
    {
        Jobs jobs;
        // The worker makes a group of its own, and the parent joins it after a short sleep,
        // because a process cannot join a group that does not exist yet. The group the parent was
        // started in then has no members left.
        QVERIFY(jobs.trainerScript(R"py(
import os, time
worker = os.fork()
if worker == 0:
    os.setpgid(0, 0)
    time.sleep(60)
    os._exit(0)
time.sleep(0.2)
os.setpgid(0, worker)
print("MOVED", worker, flush=True)
time.sleep(60)
)py"));
        QVERIFY(jobs.startScript());
        QTRY_VERIFY_WITH_TIMEOUT(!jobs.lineStartingWith(u"MOVED "_s).isEmpty(), Timeout);
        // Skips the six characters of "MOVED ". The worker leads its group, so its pid is also the
        // group's id. It is kept for the kill at the end of the test, which clears away the worker
        // that a stop of the parent alone leaves sleeping.
        const pid_t group = pid_t(jobs.lineStartingWith(u"MOVED "_s).sliced(6).toLongLong());

        jobs.runner.pause();
        // The runner may call itself paused just when the signal was delivered. Otherwise it would
        // offer to resume a job that had never stopped.
        QVERIFY(!jobs.runner.isPaused());
        QVERIFY2(jobs.runner.logLines().last().startsWith(Prefix + u"Could not pause the job: "_s),
                 qPrintable(jobs.runner.logLines().last()));
        QVERIFY(jobs.runner.isRunning());

        // A stop still reaches the job through its own process.
        jobs.runner.stop();
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGTERM}, Timeout);
        ::kill(-group, SIGKILL);
    }

    void stopKillsAJobThatIgnoresTerm()
    {
        Jobs jobs(300ms);
        // The script says it is ready after it has begun to ignore SIGTERM. A stop sent earlier
        // would end it by that signal, and the kill would not be tested.
        QVERIFY(jobs.trainerScript("import signal, time\n"
                                   "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                   "print('ready', flush=True)\ntime.sleep(60)\n"));
        QVERIFY(jobs.startScript());
        QTRY_VERIFY_WITH_TIMEOUT(jobs.output().contains(u"ready"_s), Timeout);
        jobs.runner.stop();
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{SIGKILL}, Timeout);
        // The status is 9, but the log must not use the message for a kill from elsewhere: the
        // runner knows that the user asked for the stop.
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job ended: stopped by the user."_s);
    }

    // A job started right after a stop must not get the stopped job's late output or end.
    void restartAfterStopKeepsTheJobsApart()
    {
        Jobs jobs;
        // On SIGTERM this job goes on printing for about 0.3 seconds and then exits with status 7.
        // Both the late lines and the unusual status can be recognised if they turn up in the
        // wrong job.
        QVERIFY(jobs.trainerScript(R"py(
import signal, sys, time
def late(signum, frame):
    for _ in range(6):
        print("late output of the first job", flush=True)
        time.sleep(0.05)
    sys.exit(7)
signal.signal(signal.SIGTERM, late)
print("first job", flush=True)
while True:
    time.sleep(0.05)
)py"));
        QSignalSpy ended(&jobs.runner, &PythonJobRunner::jobEnded);
        QVERIFY(jobs.startScript());
        QTRY_VERIFY_WITH_TIMEOUT(jobs.output().contains(u"first job"_s), Timeout);
        jobs.runner.stop();
        // Replacing the file does not disturb the first job, since Python read its script before
        // it began to run it. The two seconds of sleep keep the second job alive past the end of
        // the first, which the checks below need.
        QVERIFY(jobs.trainerScript("import time\nprint('second job', flush=True)\n"
                                   "time.sleep(2)\nprint('second done', flush=True)\n"));
        QVERIFY(jobs.startScript());

        // The first job's own callback still gets its status. It is the runner's state and log
        // that must not be touched by it.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{7}, Timeout);
        QVERIFY(jobs.runner.isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, (QList<int>{7, 0}), Timeout);
        for (const QString &line : jobs.runner.logLines()) {
            // This text is part of both the first job's opening line and its late lines, so one
            // search covers the two.
            QVERIFY2(!line.contains(u"first job"_s), qPrintable(line));
            QVERIFY2(!line.contains(u"status 7"_s), qPrintable(line));
        }
        QCOMPARE(jobs.output(), (QStringList{u"second job"_s, u"second done"_s}));
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Job finished."_s);
        // Only the runner's own job reports its end on the runner.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().value<ProcessOutcome>(), ProcessOutcome::exited(0));
    }

    void syntheticCommandLineAndKey()
    {
        Jobs jobs;
        const QString package = jobs.dir.filePath(u"pkg"_s);
        QVERIFY(writeFile(package + u"/velotune/__init__.py"_s, ""));
        // A tiny package in the place of the vendored one. It prints the two variables in question
        // and ends, so the test sees what the generator would receive without generating anything.
        QVERIFY(writeFile(package + u"/velotune/__main__.py"_s, R"py(
import os, sys
print("KEY", os.environ.get("SYNTHETIC_OPENAI_API_KEY"))
print("HF", os.environ.get("HF_TOKEN"))
)py"));
        QVERIFY(QDir().mkpath(jobs.work()));
        SyntheticConfig config;
        // A key of blanks counts as no key, so the saved key given to the start has to be used,
        // trimmed as well.
        config.apiKey = u"  "_s;
        const auto result = PlannedStarts::startSynthetic(jobs.runner, config, Python, package,
                                                          jobs.work(), jobs.runs(), u"hf"_s,
                                                          u" saved-key \n"_s, jobs.completion());
        QVERIFY(result);
        const QString outputDir = jobs.runner.lastRunFolder() + u"/generated-data"_s;
        QVERIFY(QFileInfo(outputDir).isDir());
        QVERIFY(QFile::exists(jobs.runner.lastRunFolder() + u"/synthetic_spec.json"_s));
        // The returned command line is what the user gets to see. It must match the arguments
        // built from the configuration, and the key must not be among them.
        QCOMPARE(*result, (QStringList{Python} + SyntheticJob::arguments(config, outputDir, false))
                                  .join(u' '));
        QVERIFY(!result->contains(u"saved-key"_s));
        QCOMPARE(jobs.runner.progressTotal(), std::optional<qint64>(10000));
        QCOMPARE(jobs.runner.progressLabel(), u"Synthetic generation"_s);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        // The key reached the job, and its output shows a mark in its place.
        QVERIFY(jobs.output().contains(u"KEY …(hidden)"_s));
        QVERIFY(!jobs.output().contains(u"saved-key"_s));
        // A value as short as this is shown as it is, whereas the longer key above was replaced by
        // the mark.
        QVERIFY(jobs.output().contains(u"HF hf"_s));

        // The configuration's own key wins; with neither, an inherited value passes through.
        config.apiKey = u"own"_s;
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, package, jobs.work(),
                                              jobs.runs(), std::nullopt, u"saved"_s,
                                              jobs.completion()));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 2, Timeout);
        QVERIFY(jobs.output().contains(u"KEY own"_s));
        config.apiKey.clear();
        // The runner asks for the environment anew at each start, so this insert takes effect for
        // the third job.
        jobs.environment.insert(u"SYNTHETIC_OPENAI_API_KEY"_s, u"inherited"_s);
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, package, jobs.work(),
                                              jobs.runs(), std::nullopt, std::nullopt,
                                              jobs.completion()));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 3, Timeout);
        QVERIFY(jobs.output().contains(u"KEY inherited"_s));
    }

    void syntheticGenerationAndResume()
    {
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        jobs.environment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0"_s);
        SyntheticConfig config;
        config.numSamples = 6;
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir, jobs.work(),
                                              jobs.runs(), std::nullopt, std::nullopt,
                                              jobs.completion()));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        const QString folder = jobs.runner.lastRunFolder();
        const QString records = folder + u"/generated-data/output_full.jsonl"_s;
        QCOMPARE(SyntheticJob::countJSONLRecords(records), 6);
        QCOMPARE(jobs.runner.progressCurrent(), std::optional<qint64>(6));

        // The folder is given with blanks and a line break around it, as pasted text may be, and
        // has to be trimmed before it is used.
        config.resumeOutputDir = u"  "_s + folder + u"/generated-data\n"_s;
        // 10 is the total: 6 records are there, so 4 are to be added.
        config.numSamples = 10;
        // A different output folder is passed, which a continued run has no use for. The last
        // check shows that it was not even created.
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir, jobs.work(),
                                              jobs.dir.filePath(u"ignored"_s), std::nullopt,
                                              std::nullopt, jobs.completion()));
        QCOMPARE(jobs.runner.lastRunFolder(), folder);
        QCOMPARE(jobs.runner.logLines().first(),
                 Prefix + u"Continuing synthetic progress from 6 existing records."_s);
        // The progress begins at the 6 records found and not at 0, and it does so before the child
        // has reported anything.
        QCOMPARE(jobs.runner.progressCurrent(), std::optional<qint64>(6));
        QVERIFY(jobs.runner.currentCommand().contains(u" --resume-output "_s));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses.size(), 2, Timeout);
        QCOMPARE(jobs.statuses.last(), 0);
        QCOMPARE(SyntheticJob::countJSONLRecords(records), 10);
        QCOMPARE(jobs.runner.progressCurrent(), std::optional<qint64>(10));
        QVERIFY(!QDir(jobs.dir.filePath(u"ignored"_s)).exists());
    }

    void syntheticDpoGeneration()
    {
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        SyntheticConfig config;
        config.kind = SyntheticKind::dpo;
        config.numSamples = 3;
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir, jobs.work(),
                                              jobs.runs(), std::nullopt, std::nullopt,
                                              jobs.completion()));
        QVERIFY(jobs.runner.currentCommand().contains(u" synthetic_dpo "_s));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        QFile records(jobs.runner.lastRunFolder() + u"/generated-data/output_full.jsonl"_s);
        QVERIFY(records.open(QIODevice::ReadOnly));
        // The file ends with a line feed. Without trimming, the split would yield an empty fourth
        // entry.
        const QList<QByteArray> lines = records.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        for (const QByteArray &line : lines) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            QVERIFY(record.value(u"chosen"_s).isString());
            QVERIFY(record.value(u"rejected"_s).isString());
        }
        QCOMPARE(jobs.runner.progressCurrent(), std::optional<qint64>(3));
    }

    // A provider backend: the generator asks an OpenAI-compatible server, with the key that
    // only its environment carries.
    void syntheticGenerationWithAProvider()
    {
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        // The server gives this same answer to each request, so the text can be counted in the
        // records afterwards.
        server.body = R"({"choices": [{"message": {"content": "an answer from the provider"}}]})";
        SyntheticConfig config;
        config.backend = SyntheticBackend::custom;
        // The address ends in /v1 and the requests arrive at /v1/chat/completions, so the
        // generator adds the rest of the path to the configured base.
        config.baseURL = QString::fromLatin1(server.base() + "/v1");
        config.model = u"served-model"_s;
        config.numSamples = 2;
        const auto result = PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir,
                                                          jobs.work(), jobs.runs(), std::nullopt,
                                                          u"sk-test"_s, jobs.completion());
        QVERIFY(result);
        QVERIFY(!result->contains(u"sk-test"_s));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        // One request for each sample that was asked for.
        QCOMPARE(server.requests.size(), 2);
        for (const LoopbackHttpServer::Request &request : std::as_const(server.requests)) {
            QCOMPARE(request.method, "POST");
            QCOMPARE(request.target, "/v1/chat/completions");
            QCOMPARE(request.headers.value("authorization"), "Bearer sk-test");
        }
        QFile records(jobs.runner.lastRunFolder() + u"/generated-data/output_full.jsonl"_s);
        QVERIFY(records.open(QIODevice::ReadOnly));
        const QByteArray written = records.readAll();
        QCOMPARE(written.count("an answer from the provider"), 2);
        for (const QString &line : jobs.runner.logLines())
            QVERIFY2(!line.contains(u"sk-test"_s), qPrintable(line));
    }

    void syntheticResumeNeedsAFolder()
    {
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        const QString file = jobs.dir.filePath(u"output_full.jsonl"_s);
        QVERIFY(writeFile(file, "{}\n"));
        // Two ways for the path to be no folder: it is a file, here even one with the name of a
        // records file, or it does not exist.
        for (const QString &path : {file, jobs.dir.filePath(u"missing"_s)}) {
            SyntheticConfig config;
            config.resumeOutputDir = path;
            const auto result = PlannedStarts::startSynthetic(jobs.runner, config, Python,
                                                              PackageDir, jobs.work(), jobs.runs(),
                                                              std::nullopt, std::nullopt);
            QVERIFY(!result);
            QCOMPARE(result.error().runnerError,
                     std::optional(RunnerError::invalidSyntheticResumeOutput));
        }
        // The refusal comes before the output folder is prepared, so nothing has been created.
        QVERIFY(!QDir(jobs.runs()).exists());
    }

    // A new generation that ends, failed or stopped, before its first record takes its run
    // folder back and says so: it would only be offered to continue and to upload. One that
    // wrote a record, continues an earlier run, or shares its folder with something else keeps
    // the folder.
    void generationsWithoutRecordsTakeTheirFolderBack_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("kept");
        QTest::newRow("fails at once") << u"fails"_s << false;
        QTest::newRow("stopped before its first record") << u"stopped"_s << false;
        QTest::newRow("stopped after a record") << u"recorded"_s << true;
        QTest::newRow("a file of the user's beside it") << u"shared"_s << true;
        QTest::newRow("continued, fails at once") << u"continued"_s << true;
    }

    void generationsWithoutRecordsTakeTheirFolderBack()
    {
        QFETCH(QString, ending);
        QFETCH(bool, kept);
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        SyntheticConfig config;
        // A thousand samples taken one at a time leave plenty of room to stop the job before it is
        // done, and let the first record appear early.
        config.numSamples = 1000;
        config.batchSize = 1;
        QString folder;
        if (ending == u"fails"_s || ending == u"continued"_s) {
            // No base URL for a custom provider: the generator stops before it writes anything.
            config.backend = SyntheticBackend::custom;
        } else {
            // With 0.02 records come quickly, so one can be waited for. With 30 the first is held
            // back long enough for the stop to come before it.
            jobs.environment.insert(u"TESSARINE_STANDIN_PACE"_s,
                                    ending == u"recorded"_s ? u"0.02"_s : u"30"_s);
        }
        // The earlier run's output file exists but is empty, so it is the continuation that keeps
        // the folder and not a record. The spec is made from the same configuration, so the kind
        // and backend match and the start is not refused.
        if (ending == u"continued"_s) {
            folder = jobs.runs() + u"/earlier"_s;
            QVERIFY(writeFile(folder + u"/generated-data/output_full.jsonl"_s, ""));
            QVERIFY(writeFile(folder + u"/synthetic_spec.json"_s,
                              config.runSpecData(folder + u"/generated-data"_s).value()));
            config.resumeOutputDir = folder + u"/generated-data"_s;
        }
        QVERIFY(PlannedStarts::startSynthetic(jobs.runner, config, Python, PackageDir, jobs.work(),
                                              jobs.runs(), std::nullopt, std::nullopt,
                                              jobs.completion()));
        folder = jobs.runner.lastRunFolder();
        const QString records = folder + u"/generated-data/output_full.jsonl"_s;
        if (ending == u"stopped"_s || ending == u"shared"_s) {
            // Waits until the generator itself has spoken. A stop right after the start could end
            // the interpreter before the generator had begun.
            QTRY_VERIFY_WITH_TIMEOUT(!jobs.lineStartingWith(u"Generating 1000 SFT"_s).isEmpty(),
                                     Timeout);
            if (ending == u"shared"_s)
                QVERIFY(writeFile(folder + u"/notes.txt"_s, "mine"));
            jobs.runner.stop();
        } else if (ending == u"recorded"_s) {
            QTRY_VERIFY_WITH_TIMEOUT(SyntheticJob::countJSONLRecords(records) > 0, Timeout);
            jobs.runner.stop();
        }
        QTRY_COMPARE_WITH_TIMEOUT(jobs.outcomes.size(), 1, Timeout);
        // Holds for each row, as the generator fails by itself or is ended by the stop before its
        // thousand samples are done.
        QVERIFY(!jobs.outcomes.first().succeeded());
        const QString line = Prefix + u"No record was written, so the run folder was removed: "_s
                             + folder;
        QCOMPARE(QFileInfo::exists(folder), kept);
        // The message must appear exactly when the folder was removed; a folder that stayed must
        // not be reported as gone.
        QCOMPARE(jobs.runner.logLines().contains(line), !kept);
        if (!kept)
            QCOMPARE(QDir(jobs.runs()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
    }

    void hubUploadRunsTheScript()
    {
        Jobs jobs;
        const QString uploads = jobs.dir.filePath(u"uploaded"_s);
        // The upload script puts its files in this folder, so the test can look at the result on
        // disk.
        jobs.environment.insert(u"TESSARINE_HF_UPLOAD_DIR"_s, uploads);
        const QString model = jobs.dir.filePath(u"model"_s);
        // The weights lie in an adapters subfolder but must arrive at the top level of the
        // repository. The repository name below has blanks around it that must not end up in the
        // path.
        QVERIFY(writeFile(model + u"/adapters/adapters.safetensors"_s, "weights"));
        HFUploadConfig config;
        config.localModelPath = model;
        config.modelRepo = u" me/tuned "_s;
        const auto result = PlannedStarts::startHFUpload(jobs.runner, config, HFUploadTarget::model,
                                                         Python, PackageDir, SourceDir, jobs.runs(),
                                                         std::nullopt, jobs.completion());
        QVERIFY(result);
        QCOMPARE(*result, u"Upload Model to Hugging Face"_s);
        QCOMPARE(QFileInfo(jobs.runner.lastRunFolder()).fileName(),
                 u"hf-upload-2025-03-07-140509"_s);
        QCOMPARE(jobs.runner.logLines().first(),
                 Prefix + u"Upload spec: "_s + jobs.runner.lastSpecPath());
        // An upload's log begins with its spec file. The line naming a run folder would be of no
        // use here and must be absent.
        QVERIFY(jobs.lineStartingWith(Prefix + u"Run folder: "_s).isEmpty());
        QCOMPARE(jobs.runner.progressLabel(), u"Upload"_s);
        // The size of the upload is not known in advance, so the progress has a label but no
        // total.
        QVERIFY(!jobs.runner.progressTotal());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        QVERIFY(QFile::exists(uploads + u"/models/me/tuned/adapters.safetensors"_s));

        // Without a target the upload is "all"; a bad spec ends with the script's status 2.
        HFUploadConfig empty;
        const auto all = PlannedStarts::startHFUpload(jobs.runner, empty, HFUploadTarget::all,
                                                      Python, PackageDir, SourceDir, jobs.runs(),
                                                      std::nullopt, jobs.completion());
        QCOMPARE(*all, u"Upload Model + Dataset to Hugging Face"_s);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, (QList<int>{0, 2}), Timeout);
    }

    // A synthetic run's folder holds every record in output_full.jsonl and, when splits were
    // asked for, the splits beside it: then the splits are the dataset, and the full file is not
    // sent as one more split.
    void hubDatasetUploadSendsTheSplits_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("uploaded");
        const QString full = u"output_full.jsonl"_s;
        // README.md is not among the files given; the upload adds it. The expected names are in
        // the order of a listing by name, where capitals sort before small letters.
        QTest::newRow("no splits: the full file")
                << QStringList{full} << QStringList{u"README.md"_s, full};
        QTest::newRow("splits: only they")
                << QStringList{full, u"train.jsonl"_s, u"valid.jsonl"_s, u"test.jsonl"_s}
                << QStringList{u"README.md"_s, u"test.jsonl"_s, u"train.jsonl"_s, u"valid.jsonl"_s};
        QTest::newRow("parquet splits")
                << QStringList{full, u"train.parquet"_s, u"validation.parquet"_s}
                << QStringList{u"README.md"_s, u"train.parquet"_s, u"validation.parquet"_s};
    }

    void hubDatasetUploadSendsTheSplits()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, uploaded);
        Jobs jobs;
        const QString hub = jobs.dir.filePath(u"uploaded"_s);
        jobs.environment.insert(u"TESSARINE_HF_UPLOAD_DIR"_s, hub);
        const QString run = jobs.dir.filePath(u"run"_s);
        // The files get the same text whatever their extension, the parquet ones too, so the
        // choice between splits and full file rests on their names.
        for (const QString &file : std::as_const(files))
            QVERIFY(writeFile(run + u"/generated-data/"_s + file, "{}\n"));
        HFUploadConfig config;
        // The path is that of the run folder, while the data lies in generated-data below it. The
        // script has to find it there.
        config.localDatasetPath = run;
        config.datasetRepo = u"me/data"_s;
        QVERIFY(PlannedStarts::startHFUpload(jobs.runner, config, HFUploadTarget::dataset, Python,
                                             PackageDir, SourceDir, jobs.runs(), std::nullopt,
                                             jobs.completion()));
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        QCOMPARE(QDir(hub + u"/datasets/me/data"_s).entryList(QDir::Files, QDir::Name), uploaded);
    }

    void hubUploadCommandLineAndEnvironment()
    {
        Jobs jobs;
        QVERIFY(writeFile(jobs.dir.filePath(u"work/Backend/hf_upload.py"_s), R"py(
import json, os, sys
print("SEEN " + json.dumps({"argv": sys.argv, "token": os.environ.get("HF_TOKEN"),
                            "fraction": os.environ.get("TESSARINE_MEMORY_LIMIT_FRACTION")}))
)py"));
        // The configuration is left at its defaults, since the script here just reports what it
        // was given. The token has blanks around it to be trimmed.
        const auto result = PlannedStarts::startHFUpload(jobs.runner, HFUploadConfig(),
                                                         HFUploadTarget::dataset, Python,
                                                         PackageDir, jobs.work(), jobs.runs(),
                                                         u" hf-token "_s, jobs.completion());
        QVERIFY(result);
        QCOMPARE(*result, u"Upload Synthetic Dataset to Hugging Face"_s);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        const QString line = jobs.lineStartingWith(u"SEEN "_s);
        const QJsonObject seen = QJsonDocument::fromJson(line.sliced(5).toUtf8()).object();
        QCOMPARE(seen.value(u"argv"_s).toVariant().toStringList(),
                 (QStringList{u"Backend/hf_upload.py"_s, u"--spec"_s, jobs.runner.lastSpecPath()}));
        QCOMPARE(jobs.runner.lastSpecPath(),
                 jobs.runner.lastRunFolder() + u"/hf_upload_spec.json"_s);
        // The trimmed token reached the job, and its output shows a mark in its place.
        QCOMPARE(seen.value(u"token"_s).toString(), u"hf-…(hidden)"_s);
        // An upload loads no model, so it gets no memory limit. Python's None arrives as a JSON
        // null.
        QVERIFY(seen.value(u"fraction"_s).isNull());
        // The token reaches the child only through its environment.
        for (const QString &logLine : jobs.runner.logLines()) {
            if (logLine != line)
                QVERIFY2(!logLine.contains(u"hf-token"_s), qPrintable(logLine));
        }
        QFile spec(jobs.runner.lastSpecPath());
        QVERIFY(spec.open(QIODevice::ReadOnly));
        QVERIFY(!spec.readAll().contains("hf-token"));
    }

    void packageUpdateRunsTheScript()
    {
        Jobs jobs;
        // The update script is a real one and may use the home folder, so it gets an empty one in
        // the workspace in place of the user's.
        jobs.environment.insert(u"HOME"_s, jobs.dir.filePath(u"home"_s));
        QVERIFY(QDir().mkpath(jobs.dir.filePath(u"home"_s)));
        QVERIFY(QDir().mkpath(jobs.work()));
        const QString package = jobs.dir.filePath(u"pkg"_s);
        QVERIFY(QDir().mkpath(package));
        const QString python = jobs.dir.filePath(u"python3"_s);
        // A shell script in the place of Python. Called with -c it first prints 3.12, which
        // answers a question for the version. At each call it reports its arguments and the token
        // it sees, so the output shows what would have been installed and with which environment.
        QVERIFY(writeFile(python, "#!/bin/sh\nif [ \"$1\" = -c ]; then echo 3.12; fi\n"
                                  "echo \"installing $*\"\necho \"token ${HF_TOKEN:-none}\"\n"));
        // The update passes no token: an inherited one is removed.
        jobs.environment.insert(u"HF_TOKEN"_s, u"inherited"_s);
        // The file was written without the right to execute, and the system would refuse to launch
        // it.
        QVERIFY(QFile::setPermissions(python, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        const auto result = PlannedStarts::startPackageUpdate(jobs.runner, python, package,
                                                              jobs.work(), false,
                                                              jobs.completion());
        QVERIFY2(result, qPrintable(result ? QString() : result.error().message()));
        QCOMPARE(*result, u"Update mlx, mlx-lm, matplotlib, and velotune"_s);
        QCOMPARE(jobs.runner.progressLabel(), u"Package update"_s);
        QVERIFY(!jobs.runner.progressTotal());
        // An update belongs to no run, so it must leave the path of a run folder empty.
        QVERIFY(jobs.runner.lastRunFolder().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(jobs.statuses, QList<int>{0}, Timeout);
        QVERIFY(jobs.output().contains(u"Updating velotune checkout..."_s));
        QVERIFY(jobs.output().contains(u"installing -m pip install -U -e "_s + package));
        QVERIFY(jobs.output().contains(u"token none"_s));
        QVERIFY(!jobs.output().contains(u"token inherited"_s));
        QCOMPARE(jobs.runner.logLines().last(), Prefix + u"Package update finished."_s);

        // The last argument turns the update into a reinstall, which changes the title and the
        // label. No callback is passed, so the end is awaited through isRunning().
        const auto reinstall = PlannedStarts::startPackageUpdate(jobs.runner, python, package,
                                                                 jobs.work(), true);
        QCOMPARE(*reinstall, u"Reinstall mlx, mlx-lm, matplotlib, and velotune"_s);
        QCOMPARE(jobs.runner.progressLabel(), u"Package reinstall"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!jobs.runner.isRunning(), Timeout);
    }

    void packageUpdateChecksItsFolders()
    {
        Jobs jobs;
        const QString missing = jobs.dir.filePath(u"missing"_s);
        // Both folders are missing, and the working directory is the one named, so it is checked
        // first. The next call corrects it, and then the package path is refused.
        auto result = PlannedStarts::startPackageUpdate(jobs.runner, Python, missing, missing);
        QCOMPARE(result.error().runnerError, std::optional(RunnerError::invalidWorkingDirectory));
        result = PlannedStarts::startPackageUpdate(jobs.runner, Python, missing, jobs.dir.path());
        QCOMPARE(result.error().runnerError, std::optional(RunnerError::invalidPackagePath));
    }

    // The update writes in the package folder (git pull, an install in place): a folder the user
    // cannot write in, or the system's own copy (which root could write), is refused in words
    // before anything runs, also through a link to it.
    void packageUpdateRefusesAFolderItCannotWrite_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only") << u"read-only"_s;
        QTest::newRow("system") << u"system"_s;
        QTest::newRow("link to the system's") << u"link"_s;
    }
    void packageUpdateRefusesAFolderItCannotWrite()
    {
        QFETCH(QString, kind);
        Jobs jobs;
        QVERIFY(QDir().mkpath(jobs.work()));
        // Open to others, as a home folder is: the job's own folders are there for any user.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(jobs.dir.path(), open));
        QVERIFY(QFile::setPermissions(jobs.work(), open));
        QString package = jobs.dir.filePath(u"pkg"_s);
        if (kind == u"read-only") {
            QVERIFY(QDir().mkpath(package));
            // The owner loses the right to write as well, so the folder cannot be written in even
            // by the user it belongs to. Reading stays allowed, and the refusal can be put down to
            // writing alone.
            QVERIFY(QFile::setPermissions(package, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                           | QFileDevice::ReadOther
                                                           | QFileDevice::ExeOther));
        } else if (kind == u"system") {
            package = u"/usr/share"_s;
        } else {
            // The link itself lies in a folder that can be written in. Just following it to its
            // target shows that the update would write in the system's copy.
            QVERIFY(QFile::link(u"/usr/share"_s, package));
        }
        // The fake interpreter creates this file if it is ever run. Its absence at the end proves
        // that the refusal came before a process was started.
        const QString marker = jobs.dir.filePath(u"ran"_s);
        const QString python = jobs.dir.filePath(u"python3"_s);
        QVERIFY(writeFile(python, "#!/bin/sh\ntouch " + marker.toUtf8() + "\n"));
        QVERIFY(QFile::setPermissions(python, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        // Begins as an error with a different message, so if the call below were left out, the
        // comparison of messages would fail.
        PythonJobRunner::StartResult result = JobStartError::from(RunnerError::alreadyRunning);
        {
            // Root writes anywhere; the check must judge as the user the job runs as.
            const testing::UnprivilegedFiles unprivileged;
            // This matters for the read-only row, where root could write in spite of the
            // permissions. The system's folder must be refused whoever asks, so those rows go
            // ahead without it.
            QVERIFY(kind != u"read-only"_s || unprivileged.holds());
            result = PlannedStarts::startPackageUpdate(jobs.runner, python, package, jobs.work());
        }
        QVERIFY(!result);
        // The message names the path as the user entered it. For the link that is the link and not
        // its target, so the user finds it again in the settings.
        QCOMPARE(result.error().message(), JobStartError::unwritablePackagePath(package).message());
        QVERIFY(result.error().message().contains(u"set \"velotune package path\" to the copy"_s));
        QVERIFY(!jobs.runner.isRunning());
        QVERIFY(!QFile::exists(marker));
    }
};

// Needs no display, since the jobs use just the event loop and child processes. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPythonJobs)
#include "tst_pythonjobs.moc"
