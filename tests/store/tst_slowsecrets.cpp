// Starts whose secrets the keyring does not give: the application's own secret store over a
// Secret Service on the test's private bus that takes every call and answers none (BUS).
#include "services/loopbackhttpserver.h"
#include "store/jobsshutdown.h"
#include "store/keychainsecretstore.h"
#include "storefixture.h"
#include "support/eventloop.h"
#include "support/silentsecretservice.h"

#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int Timeout = 30000;
const QString Prefix = u"[Tessarine] "_s;

} // namespace

class TestSlowSecrets : public QObject
{
    Q_OBJECT

private:
    SilentSecretService m_keyring;

    std::unique_ptr<AppStore> launch(StoreFixture &fixture)
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        return store;
    }

    // Answers what the keyring holds and waits for every answer the store asked for: a late
    // answer has come by then.
    void releaseKeyring(AppStore &store)
    {
        m_keyring.release();
        settleSecrets(store);
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
    }

private slots:
    void initTestCase() { QVERIFY2(m_keyring.registerOnBus(), "needs the BUS test session bus"); }

    void init() { m_keyring.hold(); }

    // Quitting calls off a start that waits: no job starts after the others were stopped.
    void quittingCallsOffAWaitingStart()
    {
        StoreFixture fixture;
        auto store = launch(fixture);
        Jobs *jobs = store->jobs();
        QFuture<Jobs::StartOutcome> started = jobs->startTraining();
        QVERIFY(jobs->isStarting(JobKind::training));
        JobsShutdown shutdown(*jobs);
        QSignalSpy finished(&shutdown, &JobsShutdown::finished);
        shutdown.begin();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Timeout);
        QVERIFY(started.isFinished());
        QVERIFY(!started.result());
        releaseKeyring(*store);
        QVERIFY(!jobs->trainingRunner()->isRunning());
        QVERIFY(jobs->runs().isEmpty());
        QCOMPARE(jobs->trainingRunner()->logLines().constLast(),
                 Prefix + u"Start cancelled while it waited for the keyring."_s);
    }

    // A resume whose start is called off, waiting or after it gave up, gives the form back: the
    // user's own settings, no resume pending. "Cancel Resume" calls the start off with it: the
    // start no longer shows, and no question is left to answer.
    void calledOffResumeGivesTheFormBack_data()
    {
        QTest::addColumn<bool>("gaveUp");
        QTest::addColumn<bool>("resumeCancelled");
        QTest::newRow("stopped while it waits") << false << false;
        QTest::newRow("the question cancelled") << true << false;
        QTest::newRow("Cancel Resume while it waits") << false << true;
        QTest::newRow("Cancel Resume while it asks") << true << true;
    }

    void calledOffResumeGivesTheFormBack()
    {
        QFETCH(bool, gaveUp);
        QFETCH(bool, resumeCancelled);
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 100;
        makeTrainingRun(runs + u"/r"_s, stored, u"adapters.safetensors"_s);
        auto store = launch(fixture);
        store->preferences()->setOutputRoot(runs);
        Jobs *jobs = store->jobs();
        jobs->setSecretWait(gaveUp ? 200ms : 600s);
        const TrainingConfig own = store->jobSettings()->training();
        QSignalSpy starting(jobs, &Jobs::startingChanged);
        QFuture<Jobs::StartOutcome> started = jobs->resumeTraining(refreshedRuns(*store).at(0));
        QVERIFY(store->jobSettings()->hasPendingResume());
        if (gaveUp) {
            QTRY_VERIFY_WITH_TIMEOUT(jobs->unansweredStart(JobKind::training), Timeout);
            // Still the resume's: the user may yet start it without the token.
            QVERIFY(store->jobSettings()->hasPendingResume());
        }
        if (resumeCancelled)
            store->jobSettings()->endResume();
        else if (gaveUp)
            jobs->dismissUnansweredStart(JobKind::training);
        else
            jobs->stop(JobKind::training);
        QVERIFY(!jobs->isStarting(JobKind::training));
        QVERIFY(!jobs->unansweredStart(JobKind::training));
        QVERIFY(!jobs->isTrainingBusy());
        QVERIFY(started.isFinished());
        QVERIFY(!started.result());
        QCOMPARE(starting.size(), 2);
        QVERIFY(!store->jobSettings()->hasPendingResume());
        QCOMPARE(store->jobSettings()->training(), own);
        if (!gaveUp) {
            QCOMPARE(jobs->trainingRunner()->logLines().constLast(),
                     Prefix + u"Start cancelled while it waited for the keyring."_s);
        }
        releaseKeyring(*store);
        QVERIFY(!jobs->unansweredStart(JobKind::training));
        QVERIFY(jobs->runs().isEmpty());
        QCOMPARE(QDir(runs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"r"_s});
    }

    // A synthetic start waits for the provider's key and the token; started without them, the
    // job reaches the provider without a key.
    void syntheticStartsWithoutKeyAndToken()
    {
        LoopbackHttpServer provider;
        QVERIFY(provider.isListening());
        provider.body = R"({"choices":[{"message":{"content":"An answer."}}]})";
        StoreFixture fixture;
        auto store = launch(fixture);
        Jobs *jobs = store->jobs();
        jobs->setSecretWait(200ms);
        store->jobSettings()->editSynthetic([&](SyntheticConfig &config) {
            config.backend = SyntheticBackend::openai;
            config.baseURL = QString::fromLatin1(provider.base()) + u"/v1"_s;
            config.model = u"provider/model"_s;
            config.numSamples = 1;
        });
        QSignalSpy asked(jobs, &Jobs::unansweredStartChanged);
        QFuture<Jobs::StartOutcome> started = jobs->startSynthetic();
        PythonJobRunner *runner = jobs->syntheticRunner();
        QCOMPARE(runner->logLines().constLast(),
                 Prefix + u"Reading the API key and the Hugging Face token from the keyring…"_s);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), Timeout);
        QCOMPARE(started.result().error().message(),
                 u"The keyring has not given the API key and the Hugging Face token in 1 second. "
                 "Unlock the keyring and start again, or start without them."_s);
        QCOMPARE(jobs->lastError(JobKind::synthetic), std::optional(started.result().error()));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(jobs->unansweredStart(JobKind::synthetic),
                 std::optional(Jobs::UnansweredStart{true, 200ms}));

        QFuture<Jobs::StartOutcome> without = jobs->startWithoutSecrets(JobKind::synthetic);
        QVERIFY(without.isFinished() && without.result());
        QVERIFY(!jobs->unansweredStart(JobKind::synthetic));
        QVERIFY(!jobs->lastError(JobKind::synthetic));
        QTRY_COMPARE_WITH_TIMEOUT(jobs->runs().value(0).status, u"Finished"_s, Timeout);
        QVERIFY(runner->logLines().contains(Prefix
                                            + u"Started without the API key and the Hugging "
                                              "Face token, as the keyring did not answer."_s));
        QVERIFY(!provider.requests.isEmpty());
        for (const LoopbackHttpServer::Request &request : std::as_const(provider.requests))
            QVERIFY(!request.headers.contains("authorization"));
        releaseKeyring(*store);
        QCOMPARE(jobs->runs().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSlowSecrets)
#include "tst_slowsecrets.moc"
