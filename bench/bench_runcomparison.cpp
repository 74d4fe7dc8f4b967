// Runs compared: from Compare to the first painted comparison, 50 runs of 100,000 samples within
// a second and 10 runs of 1,000,000 within two, with the files in the page cache and the process
// under 400 MB; a hover and a pan frame with 50 lines within 16 ms. Each beside a reference in
// the same run: the files' bytes read once on as many threads (the floor any reading stands on),
// the run sheet's reader of the same files (what comparing would cost with it), and the line
// chart of the run sheet with the same 50 lines for the frames.
//
// The fixtures are SFT runs as the trainer writes them (six values a report, a validation loss
// every hundredth, the report line), made once under $TMPDIR/tessarine-bench-compare and kept.
#include "peakmemory.h"
#include "shortmode.h"

#include "controls/multilinechart.h"
#include "controls/theme.h"
#include "model/backgroundpool.h"
#include "model/runmetricseries.h"
#include "model/trainingmetricio.h"
#include "runs/comparisonchart.h"
#include "runs/runcomparisonsheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QTest>
#include <QtConcurrent>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

struct Fixture
{
    QString name;
    int runs;
    qsizetype samples;
};

Fixture fifty()
{
    return ShortMode::on() ? Fixture{u"short-50"_s, 5, 2000} : Fixture{u"50x100k"_s, 50, 100000};
}

Fixture ten()
{
    return ShortMode::on() ? Fixture{u"short-10"_s, 3, 5000} : Fixture{u"10x1M"_s, 10, 1000000};
}

QString root()
{
    return QDir::temp().filePath(u"tessarine-bench-compare"_s);
}

// One SFT report as the runner keeps it.
TrainingMetric report(qint64 step, int run, qint64 &tokens)
{
    const double loss = 2.5 / (1 + 0.00005 * double(step) * (1 + 0.05 * run))
                        + 0.03 * std::sin(double(step) * 0.37 + run);
    const double lr = 1e-5 * (1 + 0.1 * run);
    const double rate = 1.2 + 0.01 * run + 0.05 * std::cos(double(step) * 0.01);
    // The batches' lengths vary, as real ones do: the count is no even progression.
    tokens += 700 + (step * 37) % 41;
    MetricValues values{{u"loss"_s, std::round(loss * 1e6) / 1e6},
                        {u"learning_rate"_s, lr},
                        {u"it_s"_s, std::round(rate * 1e4) / 1e4},
                        {u"tok_s"_s, std::round(rate * 720 * 100) / 100},
                        {u"trained_tok"_s, double(tokens)},
                        {u"peak_mem"_s, 12.345}};
    if (step % 100 == 0)
        values.insert(u"val_loss"_s, std::round((loss + 0.08) * 1e6) / 1e6);
    const QString line = u"Iter %1: Train loss %2, Learning Rate %3, It/sec %4, Tokens/sec %5, "
                         "Trained Tokens %6, Peak mem 12.345 GB"_s.arg(step)
                                 .arg(loss, 0, 'f', 3)
                                 .arg(lr, 0, 'e', 3)
                                 .arg(rate, 0, 'f', 3)
                                 .arg(rate * 720, 0, 'f', 3)
                                 .arg(tokens);
    return TrainingMetric(step, values, line);
}

// The run folders of the fixture, made unless a finished set is there.
QStringList folders(const Fixture &fixture)
{
    const QString base = QDir(root()).filePath(fixture.name);
    QStringList made;
    for (int r = 0; r < fixture.runs; ++r)
        made.append(QDir(base).filePath(u"run-%1"_s.arg(r, 2, 10, QChar(u'0'))));
    if (QFile::exists(QDir(base).filePath(u"complete"_s)))
        return made;
    QDir(base).removeRecursively();
    QtConcurrent::blockingMap(made, [&fixture](const QString &folder) {
        QDir().mkpath(folder);
        const int run = folder.right(2).toInt();
        TrainingConfig config;
        config.learningRate = 1e-5 * (1 + 0.1 * run);
        QFile spec(QDir(folder).filePath(u"run_spec.json"_s));
        spec.open(QIODevice::WriteOnly);
        spec.write(config.runSpecData().value());
        // Written a block of samples at a time in the writer's own layout, so that a million
        // are never held at once.
        QFile file(QDir(folder).filePath(u"metrics.json"_s));
        file.open(QIODevice::WriteOnly);
        file.write("[\n");
        qint64 tokens = 0;
        constexpr qsizetype block = 20000;
        for (qsizetype from = 0; from < fixture.samples; from += block) {
            QList<TrainingMetric> samples;
            for (qsizetype i = from; i < std::min(fixture.samples, from + block); ++i)
                samples.append(report(i + 1, run, tokens));
            QByteArray text = TrainingMetricIO::encode(samples);
            text = text.mid(2, text.size() - 5); // without "[\n" and "\n]\n"
            if (from > 0)
                file.write(",\n");
            file.write(text);
        }
        file.write("\n]\n");
    });
    QFile(QDir(base).filePath(u"complete"_s)).open(QIODevice::WriteOnly);
    return made;
}

QList<PersistedRun> listed(const QStringList &paths)
{
    QList<PersistedRun> runs;
    for (const QString &path : paths) {
        PersistedRun run;
        run.id = QDir(path).dirName();
        run.title = run.id;
        run.folderURL = QUrl::fromLocalFile(path);
        run.spec = TrainingConfig();
        runs.append(run);
    }
    return runs;
}

// Reads every file once so that the page cache holds them, as after a first look.
void warm(const QStringList &paths)
{
    QtConcurrent::blockingMap(paths, [](const QString &path) {
        QFile file(QDir(path).filePath(u"metrics.json"_s));
        file.open(QIODevice::ReadOnly);
        QByteArray chunk(4 << 20, Qt::Uninitialized);
        while (file.read(chunk.data(), chunk.size()) > 0) {
        }
    });
}

qint64 bytesOf(const QStringList &paths)
{
    qint64 total = 0;
    for (const QString &path : paths)
        total += QFileInfo(QDir(path).filePath(u"metrics.json"_s)).size();
    return total;
}

// The machine's load over the last minute, beside each figure: the machine is shared.
double loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

// The window the sheet opens over, at the size the window bench uses.
struct Window
{
    QWidget window;
    Window()
    {
        window.resize(1400, 900);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the bench window was never shown");
    }
};

// Compare to the first painted comparison; the sheet stays open for the caller.
std::unique_ptr<RunComparisonSheet> compare(QWidget *over, const QList<PersistedRun> &runs,
                                            double *ms = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    auto sheet = std::make_unique<RunComparisonSheet>(runs, nullptr, over);
    sheet->show();
    if (!QTest::qWaitFor([&] { return sheet->isLoaded() && !sheet->charts().isEmpty(); }, 120000))
        qFatal("the comparison never loaded");
    QApplication::processEvents();
    sheet->repaint();
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    return sheet;
}

void compareCase(benchmark::State &state, const Fixture &fixture)
{
    const QStringList paths = folders(fixture);
    warm(paths);
    const QList<PersistedRun> runs = listed(paths);
    Window window;
    for (auto _ : state) {
        double ms = 0;
        auto sheet = compare(&window.window, runs, &ms);
        if (!sheet->isLoaded() || sheet->charts().isEmpty())
            state.SkipWithError("the comparison did not load");
        state.SetIterationTime(ms / 1000);
    }
    state.counters["runs"] = fixture.runs;
    state.counters["samplesPerRun"] = double(fixture.samples);
    state.counters["fileMB"] = double(bytesOf(paths)) / 1e6;
    state.counters["load1"] = loadAverage();
}

// The references: the bytes of every file read once, on as many threads as the comparison's
// reads; and the run sheet's reader (samples into its series) of the same files.
void readBytes(benchmark::State &state, const Fixture &fixture)
{
    const QStringList paths = folders(fixture);
    warm(paths);
    for (auto _ : state)
        warm(paths);
    state.counters["fileMB"] = double(bytesOf(paths)) / 1e6;
}

// The reading alone, every file on the background pool as the sheet reads them: with the
// comparison's reader, and with the one-pass reader of columns it used before.
void readColumns(benchmark::State &state, const Fixture &fixture, bool parallel)
{
    const QStringList paths = folders(fixture);
    warm(paths);
    for (auto _ : state) {
        QtConcurrent::blockingMap(backgroundPool(), paths, [parallel](const QString &path) {
            const QString file = QDir(path).filePath(u"metrics.json"_s);
            auto read = parallel ? TrainingMetricIO::readColumnsInParallel(file)
                                 : TrainingMetricIO::readColumns(file);
            benchmark::DoNotOptimize(read ? read->sampleCount() : 0);
        });
    }
    state.counters["load1"] = loadAverage();
}

void runSheetReader(benchmark::State &state, const Fixture &fixture)
{
    const QStringList paths = folders(fixture);
    warm(paths);
    for (auto _ : state) {
        QtConcurrent::blockingMap(paths, [](const QString &path) {
            RunMetricSeries::Builder builder;
            TrainingMetricIO::readEach(QDir(path).filePath(u"metrics.json"_s),
                                       [&builder](QList<TrainingMetric> &samples) {
                                           for (const TrainingMetric &sample : samples)
                                               builder.add(sample);
                                       });
            benchmark::DoNotOptimize(builder.take().sampleCount);
        });
    }
}

void compareFiftyRuns(benchmark::State &state)
{
    compareCase(state, fifty());
}
BENCHMARK(compareFiftyRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(3, 1));
void referenceFiftyBytes(benchmark::State &state)
{
    readBytes(state, fifty());
}
BENCHMARK(referenceFiftyBytes)->Unit(benchmark::kMillisecond)->Iterations(ShortMode::pick(3, 1));
void referenceFiftySheetReader(benchmark::State &state)
{
    runSheetReader(state, fifty());
}
BENCHMARK(referenceFiftySheetReader)->Unit(benchmark::kMillisecond)->Iterations(1);
void readFiftyColumns(benchmark::State &state)
{
    readColumns(state, fifty(), true);
}
BENCHMARK(readFiftyColumns)->Unit(benchmark::kMillisecond)->Iterations(ShortMode::pick(3, 1));
void referenceFiftyOnePassColumns(benchmark::State &state)
{
    readColumns(state, fifty(), false);
}
BENCHMARK(referenceFiftyOnePassColumns)->Unit(benchmark::kMillisecond)->Iterations(1);

void compareTenRuns(benchmark::State &state)
{
    compareCase(state, ten());
}
BENCHMARK(compareTenRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(3, 1));
void referenceTenBytes(benchmark::State &state)
{
    readBytes(state, ten());
}
BENCHMARK(referenceTenBytes)->Unit(benchmark::kMillisecond)->Iterations(ShortMode::pick(3, 1));
void referenceTenSheetReader(benchmark::State &state)
{
    runSheetReader(state, ten());
}
BENCHMARK(referenceTenSheetReader)->Unit(benchmark::kMillisecond)->Iterations(1);
void readTenColumns(benchmark::State &state)
{
    readColumns(state, ten(), true);
}
BENCHMARK(readTenColumns)->Unit(benchmark::kMillisecond)->Iterations(ShortMode::pick(3, 1));
void referenceTenOnePassColumns(benchmark::State &state)
{
    readColumns(state, ten(), false);
}
BENCHMARK(referenceTenOnePassColumns)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr char kPeakOption[] = "--peak-of-comparison";

// The peak resident memory (MB) of a fresh process that opens the comparison; beside it, the
// same process with the window alone.
void peakMemory(benchmark::State &state, const Fixture &fixture)
{
    folders(fixture);
    double peak = -1, alone = -1;
    for (auto _ : state) {
        peak = PeakMemory::printedByChild(QByteArray(kPeakOption) + ' ' + fixture.name.toUtf8());
        alone = PeakMemory::printedByChild(QByteArray(kPeakOption) + " none");
        if (peak < 0 || alone < 0)
            state.SkipWithError("the measuring run failed");
    }
    state.counters["peakMB"] = peak;
    state.counters["windowAloneMB"] = alone;
}
void peakFiftyRuns(benchmark::State &state)
{
    peakMemory(state, fifty());
}
BENCHMARK(peakFiftyRuns)->Iterations(1)->Unit(benchmark::kMillisecond);
void peakTenRuns(benchmark::State &state)
{
    peakMemory(state, ten());
}
BENCHMARK(peakTenRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

int peakOfComparison(const QString &name)
{
    Window window;
    if (name != u"none"_s) {
        const Fixture fixture = name == fifty().name ? fifty() : ten();
        auto sheet = compare(&window.window, listed(folders(fixture)));
        if (!sheet->isLoaded())
            return 1;
        QTest::qWait(200);
    }
    std::printf("%f\n", PeakMemory::statusMB("VmHWM:"));
    return 0;
}

// A frame under the pointer and a frame of a pan, with every run of the fifty shown: the time
// from the event to the window's repaint of what changed.
void frames(benchmark::State &state, bool pan)
{
    const QStringList paths = folders(fifty());
    warm(paths);
    Window window;
    auto sheet = compare(&window.window, listed(paths));
    ComparisonChart *chart = sheet->chart(u"loss"_s);
    if (!chart) {
        state.SkipWithError("no loss chart");
        return;
    }
    RunComparison &comparison = sheet->comparison();
    const QRectF plot = chart->plotRect();
    if (pan) {
        const auto full = comparison.fullRange();
        comparison.setZoom(RunComparison::XRange{full.lo, full.lo + full.span() / 2});
        QApplication::processEvents();
    }
    double worst = 0;
    int frame = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (pan) {
            comparison.pan((frame % 20 < 10 ? 1 : -1) * comparison.shownRange().span() / 50);
        } else {
            chart->hoverAt(QPointF(plot.left() + plot.width() * (0.1 + 0.8 * (frame % 50) / 50.0),
                                   plot.center().y()));
        }
        // The window's next frame: what changed is painted, as the event loop paints it.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
        ++frame;
    }
    state.counters["worstMs"] = worst;
    state.counters["load1"] = loadAverage();
    state.counters["lines"] = double(comparison.runsWith(u"loss"_s).size());
    state.counters["charts"] = double(sheet->charts().size());
    int visible = 0;
    for (ComparisonChart *shown : sheet->charts())
        visible += shown->visibleRegion().isEmpty() ? 0 : 1;
    state.counters["chartsInView"] = visible;
    state.counters["sheetWidth"] = sheet->width();
}
void hoverFrame(benchmark::State &state)
{
    frames(state, false);
}
BENCHMARK(hoverFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(100, 2));
void panFrame(benchmark::State &state)
{
    frames(state, true);
}
BENCHMARK(panFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(100, 2));

// The reference frame: the run sheet's line chart with the same fifty lines of the loss, under
// the pointer (its lines were thinned at its first paint).
void referenceChartHover(benchmark::State &state)
{
    const QStringList paths = folders(fifty());
    QList<ChartSeries> lines;
    for (const QString &path : paths) {
        auto read = TrainingMetricIO::readColumns(QDir(path).filePath(u"metrics.json"_s));
        if (!read)
            continue;
        const MetricColumn *loss = read->column(u"loss"_s);
        QList<double> values;
        QList<qint64> steps;
        for (qsizetype i = 0; i < loss->size(); ++i) {
            values.append(loss->values.at(i));
            steps.append(loss->steps.at(i));
        }
        lines.append(ChartSeries(QDir(path).dirName(), QDir(path).dirName(), QColor(255, 140, 66),
                                 values, false, steps));
    }
    Window window;
    MultiLineChart chart(lines, std::nullopt, {}, &window.window);
    chart.setGeometry(0, 0, 1100, 260);
    chart.show();
    chart.repaint();
    int frame = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        chart.hoverAt(QPointF(50 + 8 * (frame++ % 100), 100));
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(referenceChartHover)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(ShortMode::pick(100, 2));

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Theme::apply(application);
    if (argc == 3 && qstrcmp(argv[1], kPeakOption) == 0)
        return peakOfComparison(QString::fromUtf8(argv[2]));
    ShortMode::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return ShortMode::run();
}
