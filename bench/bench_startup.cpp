// Start-up as a returning user sees it: the store is built, the main window made and shown, up to
// its first painted frame, with a few hundred runs in the output folder. The listing of those runs
// goes on off the main thread and must not hold the first frame back: under 300 ms in all. The
// shown window, its runs listed, should stay under 100 MB resident.
#include "peakmemory.h"

#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "model/trainingmetricio.h"
#include "services/jobcompletionnotifier.h"
#include "shell/contentview.h"
#include "shell/tessarineapp.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/preferences.h"
#include "store/runhistory.h"
#include "store/storekeys.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int runCount = 300;

QByteArray metricsOf(qsizetype count)
{
    QList<TrainingMetric> samples;
    for (qsizetype i = 0; i < count; ++i)
        samples.append(TrainingMetric((i + 1) * 10,
                                      MetricValues{{u"loss"_s, 2.0 / double(i + 1)},
                                                   {u"learning_rate"_s, 1e-5}},
                                      u"Iter: Train loss"_s));
    return TrainingMetricIO::encode(samples);
}

// A home with an output folder of `runCount` training runs of 500 samples each.
class ReturningUser
{
public:
    ReturningUser()
    {
        const QByteArray spec = TrainingConfig().runSpecData().value();
        const QByteArray metrics = metricsOf(500);
        for (int i = 0; i < runCount; ++i) {
            const QString run = outputRoot() + u"/run-"_s + NumberText::integer(qint64(i));
            QDir().mkpath(run + u"/adapters"_s);
            QFile specFile(run + u"/run_spec.json"_s);
            specFile.open(QIODevice::WriteOnly);
            specFile.write(spec);
            QFile metricsFile(run + u"/metrics.json"_s);
            metricsFile.open(QIODevice::WriteOnly);
            metricsFile.write(metrics);
        }
        m_settings->setBool(DefaultsKey::onboardingCompleted, true);
        m_settings->setString(DefaultsKey::outputRoot, outputRoot());
    }

    QString home() const { return m_dir.filePath(u"home"_s); }
    QString outputRoot() const { return m_dir.filePath(u"runs"_s); }

    AppStoreDependencies dependencies() const
    {
        AppStoreDependencies result;
        result.settings = m_settings;
        result.secrets = new MemorySecretStore;
        result.notifier = new JobCompletionNotifier(QDBusConnection(u"no-bus"_s));
        result.machine.home = home();
        result.machine.loginShell = u"/bin/sh"_s;
        result.machine.clock = [] { return QDateTime::currentDateTime(); };
        result.projectRoot = QStringLiteral(TESSARINE_SOURCE_DIR);
        result.pythonHost.home = home();
        result.pythonHost.environment = QProcessEnvironment::systemEnvironment();
        result.pythonHost.loginShell = u"/bin/sh"_s;
        result.hfCacheRoot = m_dir.filePath(u"hfcache"_s);
        return result;
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemorySettingsStore> m_settings = std::make_shared<MemorySettingsStore>();
};

// Notes the first paint of the window's central widget.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The application built and launched; returns once the window has painted.
std::unique_ptr<TessarineApp> launchToFirstFrame(const ReturningUser &machine)
{
    auto app = std::make_unique<TessarineApp>(machine.dependencies());
    FirstPaint paint;
    app->mainWindow()->resize(1180, 760);
    app->mainWindow()->centralWidget()->installEventFilter(&paint);
    app->launch();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    app->mainWindow()->centralWidget()->removeEventFilter(&paint);
    return app;
}

void firstFrame(benchmark::State &state)
{
    const ReturningUser machine;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto app = launchToFirstFrame(machine);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // The listing and the other scans finish before the next launch, off the clock.
        if (!QTest::qWaitFor([&] { return !app->store().runHistory()->isRefreshingPersistedRuns(); },
                             60000))
            state.SkipWithError("The run listing did not finish within a minute.");
        state.counters["runs listed"] = double(app->store().runHistory()->persistedRuns().size());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(firstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr char residentOption[] = "--resident-of-window";

// The resident memory of a fresh process once its window is shown and its runs are listed.
void residentMemory(benchmark::State &state)
{
    double megabytes = -1;
    for (auto _ : state) {
        const QByteArray command = QFile::symLinkTarget(u"/proc/self/exe"_s).toLocal8Bit() + ' '
                                   + residentOption;
        FILE *child = ::popen(command.constData(), "r");
        char line[64] = {};
        const bool read = child && std::fgets(line, sizeof line, child) != nullptr;
        if (!child || ::pclose(child) != 0 || !read)
            state.SkipWithError("the measuring run failed");
        megabytes = QByteArray(line).trimmed().toDouble();
    }
    state.counters["resident MB"] = megabytes;
}
BENCHMARK(residentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int residentOfWindow()
{
    const ReturningUser machine;
    auto app = launchToFirstFrame(machine);
    if (!QTest::qWaitFor([&] { return !app->store().runHistory()->isRefreshingPersistedRuns(); },
                         60000))
        std::fprintf(stderr, "The run listing did not finish within a minute.\n");
    QTest::qWait(1500);
    std::printf("%f\n", PeakMemory::statusMB("VmRSS:"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], residentOption) == 0)
        return residentOfWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
