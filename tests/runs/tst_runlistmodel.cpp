// The run history's list model on a store over a fixture output folder, checked throughout by
// Qt's model tester: the rows of the chosen kind, a new listing, the resume candidates looked up
// once per run and dropped when they answer after a new listing.
#include "runs/state/runlistmodel.h"

#include "jobs/pythonjobrunner.h"
#include "store/storefixture.h"
#include "support/eventloop.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int Timeout = 30000;

struct Folder
{
    StoreFixture fixture;
    std::unique_ptr<AppStore> store;
    QString runs;

    Folder()
    {
        runs = fixture.root() + u"/runs"_s;
        TrainingConfig sft;
        sft.model = u"Qwen/Qwen3-0.6B"_s;
        makeTrainingRun(runs + u"/with-checkpoint"_s, sft, u"0000600_adapters.safetensors"_s);
        makeTrainingRun(runs + u"/without-checkpoint"_s, sft);
        writeFile(runs + u"/no-spec/run_spec.json"_s, "not json");
        writeFile(runs + u"/synthetic-run/synthetic_spec.json"_s, "{}");
        writeFile(runs + u"/upload-run/hf_upload_spec.json"_s, "{}");
        store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);
    }
};

QStringList ids(const RunListModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row), RunListModel::RunRole).value<PersistedRun>().id);
    shown.sort();
    return shown;
}

int rowOf(const RunListModel &model, const QString &id)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.run(row).id == id)
            return row;
    }
    return -1;
}

// The dataChanged signals of the spy that name `role`.
int changesOf(const QSignalSpy &spy, int role)
{
    int count = 0;
    for (const QList<QVariant> &arguments : spy) {
        if (arguments.at(2).value<QList<int>>().contains(role))
            ++count;
    }
    return count;
}

} // namespace

class TestRunListModel : public QObject
{
    Q_OBJECT

private slots:
    void kindsAndListings_data()
    {
        QTest::addColumn<RunContent::KindFilter>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("training") << RunContent::KindFilter::training
                                  << QStringList{u"no-spec"_s, u"with-checkpoint"_s,
                                                 u"without-checkpoint"_s};
        QTest::newRow("synthetic")
                << RunContent::KindFilter::synthetic << QStringList{u"synthetic-run"_s};
        QTest::newRow("uploads") << RunContent::KindFilter::hfUpload
                                 << QStringList{u"upload-run"_s};
        QTest::newRow("all") << RunContent::KindFilter::all
                             << QStringList{u"no-spec"_s, u"synthetic-run"_s, u"upload-run"_s,
                                            u"with-checkpoint"_s, u"without-checkpoint"_s};
    }

    // The rows are the runs of the chosen kind; a new listing replaces them.
    void kindsAndListings()
    {
        QFETCH(RunContent::KindFilter, filter);
        QFETCH(QStringList, expected);
        Folder folder;
        RunListModel model(*folder.store->runHistory(), *folder.store->jobs());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setKindFilter(filter);
        QCOMPARE(ids(model), expected);
        const int row = 0;
        const QModelIndex first = model.index(row);
        QCOMPARE(model.data(first).toString(), model.run(row).title);
        QVERIFY(model.data(first, Qt::AccessibleTextRole).toString().endsWith(model.run(row).id));
        QCOMPARE(model.data(first, RunListModel::CanDeleteRole).toBool(), true);
        QCOMPARE(model.data(first, RunListModel::UseRole).toInt(), int(RunUse::none));
        QCOMPARE(model.data(first, RunListModel::CanResumeRole).toBool(), true);
        // Reading the candidate starts its lookup; a run that cannot have one knows at once.
        const PersistedRun &run = model.run(row);
        const bool looksUp = run.kind == PersistedRun::Kind::training && run.spec;
        QCOMPARE(model.data(first, RunListModel::CandidateKnownRole).toBool(), !looksUp);
        QVERIFY(!model.data(first, RunListModel::CandidateRole).isValid());
        if (looksUp)
            QTRY_VERIFY_WITH_TIMEOUT(model.knowsCandidate(row), Timeout);

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QVERIFY(QDir(folder.runs + u"/"_s + expected.constFirst()).removeRecursively());
        refreshedRuns(*folder.store);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(ids(model), expected.mid(1));
    }

    // A candidate is looked up once per run, off the main thread, and its row says when it
    // answers; runs that cannot have one know at once.
    void candidates()
    {
        Folder folder;
        RunListModel model(*folder.store->runHistory(), *folder.store->jobs());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setKindFilter(RunContent::KindFilter::all);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        const int withCheckpoint = rowOf(model, u"with-checkpoint"_s);
        model.requestCandidate(withCheckpoint);
        model.requestCandidate(withCheckpoint);
        QVERIFY(!model.knowsCandidate(withCheckpoint));
        QTRY_VERIFY_WITH_TIMEOUT(model.knowsCandidate(withCheckpoint), Timeout);
        const QVariant found = model.data(model.index(withCheckpoint), RunListModel::CandidateRole);
        QVERIFY(found.isValid());
        QCOMPARE(found.value<TrainingResumeCandidate>().step, std::optional<qint64>(600));
        QCOMPARE(found.value<TrainingResumeCandidate>().adapterFile,
                 folder.runs + u"/with-checkpoint/adapters/0000600_adapters.safetensors"_s);
        model.requestCandidate(withCheckpoint);
        // A known candidate is not looked up again: a while in which no second answer comes.
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QCOMPARE(changesOf(changed, RunListModel::CandidateRole), 1);
        for (const QList<QVariant> &arguments : changed) {
            if (arguments.at(2).value<QList<int>>().contains(RunListModel::CandidateRole)) {
                QCOMPARE(arguments.at(0).toModelIndex().row(), withCheckpoint);
                QCOMPARE(arguments.at(1).toModelIndex().row(), withCheckpoint);
            }
        }

        // A row read is looked up as one asked for; an answer of none changes only whether it
        // is known, which a card does not show.
        const int without = rowOf(model, u"without-checkpoint"_s);
        changed.clear();
        QVERIFY(!model.data(model.index(without), RunListModel::CandidateRole).isValid());
        QTRY_VERIFY_WITH_TIMEOUT(model.knowsCandidate(without), Timeout);
        QVERIFY(!model.candidate(without));
        QVERIFY(!model.data(model.index(without), RunListModel::CandidateRole).isValid());
        QCOMPARE(changesOf(changed, RunListModel::CandidateKnownRole), 1);
        QCOMPARE(changesOf(changed, RunListModel::CandidateRole), 0);

        // Runs of other kinds, and a training run without readable settings, have none.
        for (const QString &id : {u"synthetic-run"_s, u"upload-run"_s, u"no-spec"_s}) {
            const int row = rowOf(model, id);
            model.requestCandidate(row);
            QVERIFY2(model.knowsCandidate(row), qPrintable(id));
            QVERIFY(!model.candidate(row));
        }
    }

    // An answer that comes after a new listing belongs to the old one: it is dropped, and the
    // run is looked up anew.
    void lateAnswerDropped()
    {
        Folder folder;
        RunListModel model(*folder.store->runHistory(), *folder.store->jobs());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.requestCandidate(rowOf(model, u"with-checkpoint"_s));
        QVERIFY(QDir(folder.runs + u"/with-checkpoint/adapters"_s).removeRecursively());
        refreshedRuns(*folder.store);
        const int row = rowOf(model, u"with-checkpoint"_s);
        QVERIFY(!model.knowsCandidate(row));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.requestCandidate(row);
        QTRY_VERIFY_WITH_TIMEOUT(model.knowsCandidate(row), Timeout);
        // The first answer, whenever it lands, is dropped: a while in which it changes nothing.
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QCOMPARE(changesOf(changed, RunListModel::CandidateKnownRole), 1);
        QVERIFY(!model.candidate(row));
    }

    // A running job's card shows the job's reports as Live Metrics does, not the listing made
    // when its metrics.json held its first report only.
    void runningJobShowsItsReports()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.01"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        refreshedRuns(*store);
        RunListModel model(*store->runHistory(), *store->jobs());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        TrainingConfig training;
        training.iters = 100000;
        training.stepsPerReport = 1;
        store->jobSettings()->setTraining(training);
        store->jobs()->startTraining();
        PythonJobRunner *runner = store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner->isRunning(), Timeout);
        const QString folder = runner->lastRunFolder();
        const auto row = [&] {
            for (int at = 0; at < model.rowCount(); ++at) {
                if (model.run(at).folderURL.toLocalFile() == folder)
                    return at;
            }
            return -1;
        };
        // The listing that follows the first report on disk is the last before the job ends.
        QTRY_VERIFY_WITH_TIMEOUT(
                row() >= 0 && !store->runHistory()->isRefreshingPersistedRuns()
                        && store->runHistory()->persistedRuns().value(0).summary.sampleCount > 0,
                Timeout);
        const qsizetype listed = store->runHistory()->persistedRuns().value(0).summary.sampleCount;
        QTRY_VERIFY_WITH_TIMEOUT(runner->metrics().size() > listed + 20, Timeout);
        // Reports already on their way still come after the pause.
        runner->pause();
        QTRY_VERIFY_WITH_TIMEOUT(model.run(row()).summary.sampleCount == runner->metrics().size(),
                                 Timeout);
        const qsizetype reported = runner->metrics().size();
        const PersistedRun shown = model.data(model.index(row()), RunListModel::RunRole)
                                           .value<PersistedRun>();
        QCOMPARE(shown.finalLoss(), runner->metrics().last().loss());
        QVERIFY(shown.summary.lossCurve.size() > 20);
        QCOMPARE(store->runHistory()->persistedRuns().value(0).summary.sampleCount, listed);

        // Once the job has ended and the listing holds every sample, the file's summary shows.
        runner->stop();
        QTRY_VERIFY_WITH_TIMEOUT(store->runHistory()->persistedRuns().value(0).summary.sampleCount
                                         >= reported,
                                 Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(model.run(row()).summary,
                                  store->runHistory()->persistedRuns().value(0).summary, Timeout);
    }
};

QTEST_GUILESS_MAIN(TestRunListModel)
#include "tst_runlistmodel.moc"
