// How training starts meet the user's presses and paths: a double press, a resume while a job
// runs, and paths typed under "~". The repository's stand-in trainer runs as a real child process.
#include "storefixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;
const QString Refused = u"[Tessarine] Could not start training: A job is already running."_s;

std::unique_ptr<AppStore> launch(StoreFixture &fixture, double pace = 0.05)
{
    fixture.projectRootPath = StoreFixture::sourceRoot();
    fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, QString::number(pace));
    auto store = fixture.launch();
    store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
    TrainingConfig config;
    config.iters = 100000;
    config.stepsPerReport = 1;
    store->jobSettings()->setTraining(config);
    return store;
}

QStringList runFolders(const StoreFixture &fixture)
{
    return QDir(fixture.root() + u"/runs"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QJsonObject runSpec(const PythonJobRunner &runner)
{
    QFile file(runner.lastRunFolder() + u"/run_spec.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestTrainingStarts : public QObject
{
    Q_OBJECT

private slots:
    // Two presses of Run (or Ctrl+Return twice) before the first start is through are one start:
    // one job, one run folder, one record, and no refusal in the console.
    void doublePressStartsOneJob_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::newRow("toggle twice") << u"toggle toggle"_s;
        QTest::newRow("start twice") << u"start start"_s;
        QTest::newRow("start then toggle") << u"start toggle"_s;
        QTest::newRow("three toggles") << u"toggle toggle toggle"_s;
    }

    void doublePressStartsOneJob()
    {
        QFETCH(QString, presses);
        StoreFixture fixture;
        auto store = launch(fixture);
        Jobs &jobs = *store->jobs();
        QList<QFuture<void>> futures;
        for (const QString &press : presses.split(u' '))
            futures << (press == u"start"_s ? QFuture<void>(jobs.startTraining())
                                            : jobs.toggleTrainingPlayback());
        QTRY_VERIFY_WITH_TIMEOUT(futures.last().isFinished(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(jobs.trainingRunner()->isRunning(), Timeout);
        settleSecrets(*store);
        QCOMPARE(jobs.runs().size(), 1);
        QCOMPARE(runFolders(fixture).size(), 1);
        QVERIFY(!jobs.trainingRunner()->isPaused());
        QVERIFY(!jobs.trainingRunner()->logLines().contains(Refused));

        // Once it runs, the next press pauses it, as before.
        jobs.toggleTrainingPlayback();
        QVERIFY(jobs.trainingRunner()->isPaused());
        jobs.stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(jobs.runs().at(0).endedAt, Timeout);
        QCOMPARE(runFolders(fixture).size(), 1);
    }

    // Resuming a stored run while training runs leaves the settings being edited alone, stays on
    // the screen shown, and says why in the console.
    void resumeWhileRunningChangesNothing()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig stored;
        stored.trainMode = TrainMode::dpo;
        stored.iters = 50;
        const QString folder = makeTrainingRun(fixture.root() + u"/runs/earlier"_s, stored,
                                               u"0000020_adapters.safetensors"_s);
        const QList<PersistedRun> runs = refreshedRuns(*store);
        QCOMPARE(runs.size(), 1);

        store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->trainingRunner()->isRunning(), Timeout);
        TrainingConfig edited = store->jobSettings()->training();
        edited.learningRate = 3e-4;
        edited.runFolderName = u"my next run"_s;
        store->jobSettings()->setTraining(edited);
        store->navigation()->setSelection(SidebarSection::runs);

        auto resumed = store->jobs()->resumeTraining(runs.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(resumed.isFinished(), Timeout);
        QCOMPARE(store->jobSettings()->training(), edited);
        // The refusal is a line of the training console, which the window turns to.
        QCOMPARE(store->navigation()->selection(), SidebarSection::train);
        QCOMPARE(store->jobs()->runs().size(), 1);
        const QStringList log = store->jobs()->trainingRunner()->logLines();
        QVERIFY(log.contains(Refused));
        QVERIFY(std::none_of(log.begin(), log.end(), [](const QString &line) {
            return line.contains(u"Preparing resume from"_s);
        }));
        QCOMPARE(runFolders(fixture).size(), 2); // the earlier run and the running job's
        QVERIFY(QFile::exists(folder + u"/run_spec.json"_s));
    }

    // The same while the first start is still on its way.
    void resumeWhileStartingChangesNothing()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        TrainingConfig stored;
        makeTrainingRun(fixture.root() + u"/runs/earlier"_s, stored, u"adapters.safetensors"_s);
        const QList<PersistedRun> runs = refreshedRuns(*store);
        const TrainingConfig edited = store->jobSettings()->training();
        auto started = store->jobs()->startTraining();
        auto resumed = store->jobs()->resumeTraining(runs.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished() && resumed.isFinished(), Timeout);
        QCOMPARE(store->jobSettings()->training(), edited);
        QVERIFY(store->jobs()->trainingRunner()->isRunning());
        QVERIFY(store->jobs()->trainingRunner()->lastRunFolder().contains(u"-lora-sft-"_s));
        store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()->runs().at(0).endedAt, Timeout);
    }

    // Local paths typed under "~" reach the job's settings file expanded with the store's home;
    // the settings being edited keep what the user typed, and hub ids are left alone.
    void typedHomePathsReachTheJobExpanded()
    {
        StoreFixture fixture;
        auto store = launch(fixture, 0.001);
        QVERIFY(writeFile(fixture.home() + u"/datasets/mine/train.jsonl"_s, "{}\n{}\n"));
        // A run is refused for a local model folder that is not there.
        QVERIFY(QDir().mkpath(fixture.home() + u"/models/base"_s));
        TrainingConfig config = store->jobSettings()->training();
        config.iters = 2;
        config.model = u"~/models/base"_s;
        config.data = u"~/datasets/mine"_s;
        config.referenceModelPath = u"~/models/reference"_s;
        config.rewardFunctionsFile = u"~/rewards.py"_s;
        config.vlmModel = u"org/vlm-base"_s;
        config.vlmOutputPath = u" ~ "_s;
        store->jobSettings()->setTraining(config);
        store->jobs()->startTraining();
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        const QJsonObject spec = runSpec(*store->jobs()->trainingRunner());
        QCOMPARE(spec.value(u"model"_s).toString(), fixture.home() + u"/models/base"_s);
        QCOMPARE(spec.value(u"data"_s).toString(), fixture.home() + u"/datasets/mine"_s);
        QCOMPARE(spec.value(u"reference_model_path"_s).toString(),
                 fixture.home() + u"/models/reference"_s);
        QCOMPARE(spec.value(u"reward_functions_file"_s).toString(),
                 fixture.home() + u"/rewards.py"_s);
        QCOMPARE(spec.value(u"vlm_model"_s).toString(), u"org/vlm-base"_s);
        QCOMPARE(spec.value(u"vlm_output_path"_s).toString(), fixture.home());
        QCOMPARE(store->jobSettings()->training().model, u"~/models/base"_s);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QVERIFY(store->jobs()->trainingRunner()->logLines().contains(
                u"Loading datasets from "_s + fixture.home() + u"/datasets/mine"_s));
    }

    // A run by epochs leaves Iterations unused: its progress counts against what the trainer
    // says it will run (2 epochs of 40 examples, one a batch: 80), never the field's 30, and the
    // same for a resume of it from a checkpoint.
    void epochRunCountsWhatTheTrainerRuns_data()
    {
        QTest::addColumn<bool>("resumed");
        QTest::newRow("fresh") << false;
        QTest::newRow("resumed") << true;
    }
    void epochRunCountsWhatTheTrainerRuns()
    {
        QFETCH(bool, resumed);
        StoreFixture fixture;
        auto store = launch(fixture, 0.001);
        QByteArray lines;
        for (int i = 0; i < 40; ++i)
            lines += "{\"text\": \"example\"}\n";
        QVERIFY(writeFile(fixture.root() + u"/data/train.jsonl"_s, lines));
        TrainingConfig config = store->jobSettings()->training();
        config.data = fixture.root() + u"/data"_s;
        config.iters = 30;
        config.epochs = 2;
        config.batchSize = 1;
        config.saveEvery = 20;
        if (resumed) {
            const QString stored = makeTrainingRun(fixture.root() + u"/runs/earlier"_s, config,
                                                   u"0000040_adapters.safetensors"_s);
            const QList<PersistedRun> found = refreshedRuns(*store);
            QCOMPARE(found.size(), 1);
            store->jobs()->resumeTraining(found.at(0));
        } else {
            store->jobSettings()->setTraining(config);
            store->jobs()->startTraining();
        }
        PythonJobRunner &runner = *store->jobs()->trainingRunner();
        QList<std::optional<qint64>> totals;
        connect(&runner, &PythonJobRunner::progressChanged, this,
                [&] { totals.append(runner.progressTotal()); });
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().size(), 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->jobs()->runs().at(0).status, u"Finished"_s, Timeout);
        QCOMPARE(runner.progressTotal(), std::optional<qint64>(80));
        QCOMPARE(runner.progressCurrent(), std::optional<qint64>(80));
        for (const std::optional<qint64> &total : std::as_const(totals))
            QVERIFY2(!total || *total == 80, qPrintable(QString::number(total.value_or(-1))));
    }
};

QTEST_GUILESS_MAIN(TestTrainingStarts)
#include "tst_trainingstarts.moc"
