// A training start that waits for a keyring that does not answer, in the real window, with the
// application's own secret store: the keyring is a Secret Service on the test's private bus that
// takes every call and answers none (BUS), as a stuck one does.
#include "shelllaunch.h"

#include "controls/wrappedlabel.h"
#include "monitoring/runconsole.h"
#include "shell/unansweredstartquestions.h"
#include "store/jobsettings.h"
#include "store/keychainsecretstore.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/runhistory.h"
#include "support/eventloop.h"
#include "support/silentsecretservice.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int Timeout = 30000;

Launch::Unlaunched onTheKeyring()
{
    Launch::Unlaunched unlaunched;
    unlaunched.secretStore = new KeychainSecretStore(KeychainSecretStore::applicationService());
    return unlaunched;
}

QMessageBox *shownQuestion(Launch &launch)
{
    QMessageBox *question = launch.app->startQuestions()->question(JobKind::training);
    return question && question->isVisible() ? question : nullptr;
}

} // namespace

class TestSlowKeyring : public QObject
{
    Q_OBJECT

private:
    SilentSecretService m_keyring;

    // Answers every call the keyring holds, and waits until the store has had every answer it
    // asked for: nothing of a test waits past it.
    void releaseKeyring(Launch &launch)
    {
        m_keyring.release();
        settleSecrets(launch.store());
    }

private slots:
    void initTestCase() { QVERIFY2(m_keyring.registerOnBus(), "needs the BUS test session bus"); }

    void init() { m_keyring.hold(); }

    // The start shows at once what it waits for; after the bound it says why it did not start
    // and asks; the job starts without the token only when the user says so, and the keyring's
    // late answer starts nothing more.
    void startSaysWhatItWaitsForThenAsks()
    {
        Launch launch(onTheKeyring());
        launch.show();
        launch.store().jobs()->setSecretWait(5s);
        QPushButton *playback = launch.toolbar()->playbackButton();
        QPushButton *stop = launch.toolbar()->stopButton();
        QAction *command = launch.commands()->playbackAction();

        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        // At once, with nothing answered.
        QCOMPARE(playback->text(), u"Starting…"_s);
        QVERIFY(!playback->isEnabled());
        QVERIFY(stop->isEnabled());
        QCOMPARE(command->text(), u"Starting Job…"_s);
        QVERIFY(!command->isEnabled());
        const QString waiting = u"[Tessarine] Reading the Hugging Face token from the keyring…"_s;
        QCOMPARE(launch.training().logLines().constLast(), waiting);
        // A second press is the same start.
        QTest::keyClick(launch.window(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(launch.training().logLines().filter(waiting).size(), 1);
        auto *console = launch.window()->findChild<RunConsole *>(u"console.log"_s);
        QVERIFY(console);
        QTRY_VERIFY(console->toPlainText().contains(waiting));
        QTRY_VERIFY_WITH_TIMEOUT(m_keyring.heldCalls() > 0, Timeout);
        QVERIFY(!launch.training().isRunning());
        saveGrab(launch.window(), u"shell-start-waits-for-keyring"_s);

        QMessageBox *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = shownQuestion(launch)), Timeout);
        QCOMPARE(launch.training().logLines().constLast(),
                 u"[Tessarine] Could not start training: The keyring has not given the Hugging "
                 "Face token in 5 seconds. Unlock the keyring and start again, or start without "
                 "the token."_s);
        QCOMPARE(playback->text(), u"Run"_s);
        QVERIFY(playback->isEnabled());
        QVERIFY(!stop->isEnabled());
        QVERIFY(launch.store().jobs()->runs().isEmpty());
        QVERIFY(question->text().startsWith(u"Training waits for the Hugging Face token, and the "
                                            "keyring has not answered in 5 seconds."_s));
        saveGrab(question, u"shell-start-keyring-question"_s);

        auto *start = question->findChild<QPushButton *>(u"shell.unansweredStart.start"_s);
        QCOMPARE(start->text(), u"Start Without Token"_s);
        start->click();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QTRY_VERIFY(!shownQuestion(launch));
        QVERIFY(launch.training().logLines().contains(
                u"[Tessarine] Started without the Hugging Face token, as the keyring did not "
                "answer."_s));
        QCOMPARE(launch.store().jobs()->runs().size(), 1);

        releaseKeyring(launch);
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QCOMPARE(launch.store().jobs()->runs().size(), 1);
        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
    }

    // Stop calls off a start that waits; Cancel (Escape) on the question lets it go. Neither
    // starts a job when the keyring answers later.
    void startCalledOff()
    {
        Launch launch(onTheKeyring());
        launch.show();
        Jobs *jobs = launch.store().jobs();
        jobs->setSecretWait(60s);
        QPushButton *playback = launch.toolbar()->playbackButton();
        QPushButton *stop = launch.toolbar()->stopButton();

        // What the console says of its state: on its rail where the window is narrow, else in
        // its command line.
        const auto consoleSays = [&] {
            if (auto *rail = launch.window()->findChild<QLabel *>(u"console.railLabel"_s))
                return rail->text();
            auto *command = launch.window()->findChild<WrappedLabel *>(u"console.command"_s);
            return command ? command->text() : QString();
        };
        QTest::mouseClick(playback, Qt::LeftButton);
        QVERIFY(jobs->isStarting(JobKind::training));
        // Still, so that a grab made right after a resize shows the window as it is.
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            launch.window()->resize(size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(playback->isVisible() && stop->isVisible());
            // Under way, as the toolbar says: neither idle nor ready.
            QTRY_VERIFY2(consoleSays().startsWith(u"Starting"_s), qPrintable(consoleSays()));
            saveGrab(launch.window(),
                     u"shell-start-waits-for-keyring-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        QTest::mouseClick(stop, Qt::LeftButton);
        QVERIFY(!jobs->isStarting(JobKind::training));
        QCOMPARE(consoleSays(), u"Ready"_s);
        QCOMPARE(playback->text(), u"Run"_s);
        QVERIFY(!stop->isEnabled());
        QCOMPARE(launch.training().logLines().constLast(),
                 u"[Tessarine] Start cancelled while it waited for the keyring."_s);

        jobs->setSecretWait(1s);
        QTest::mouseClick(playback, Qt::LeftButton);
        QMessageBox *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = shownQuestion(launch)), Timeout);
        QTest::keyClick(question, Qt::Key_Escape);
        QTRY_VERIFY(!shownQuestion(launch));
        QVERIFY(!jobs->unansweredStart(JobKind::training));

        releaseKeyring(launch);
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(!launch.training().isRunning());
        QVERIFY(jobs->runs().isEmpty());
    }

    // "Cancel Resume" while the resume waits for the keyring calls the start off with it: the
    // toolbar is back to Run at once, and no question comes once the bound has passed.
    void cancelResumeCallsTheStartOff()
    {
        Launch launch(onTheKeyring());
        launch.show();
        Jobs *jobs = launch.store().jobs();
        const QString runs = launch.fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 100;
        makeTrainingRun(runs + u"/r"_s, stored, u"adapters.safetensors"_s);
        jobs->setSecretWait(300ms);
        QPushButton *playback = launch.toolbar()->playbackButton();
        jobs->resumeTraining(refreshedRuns(launch.store()).at(0));
        QCOMPARE(playback->text(), u"Starting…"_s);
        auto *cancel = launch.window()->findChild<QPushButton *>(u"train.cancelResume"_s);
        QVERIFY(cancel);
        QTRY_VERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!jobs->isStarting(JobKind::training));
        QCOMPARE(playback->text(), u"Run"_s);
        QVERIFY(playback->isEnabled());
        QCOMPARE(launch.training().logLines().constLast(),
                 u"[Tessarine] Start cancelled while it waited for the keyring."_s);
        QVERIFY(!launch.store().jobSettings()->hasPendingResume());
        QVERIFY(EventLoop::watchNothingHappenFor(900ms));
        QVERIFY(!shownQuestion(launch));
        QVERIFY(!jobs->unansweredStart(JobKind::training));
        releaseKeyring(launch);
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(!launch.training().isRunning());
        QVERIFY(jobs->runs().isEmpty());
    }

    // A form that the start would refuse is refused with the form's words at the press, and the
    // keyring is not asked.
    void refusedFormIsToldAtOnce()
    {
        Launch launch(onTheKeyring());
        launch.show();
        Jobs *jobs = launch.store().jobs();
        jobs->setSecretWait(60s);
        TrainingConfig training = launch.store().jobSettings()->training();
        training.batchSize = 0;
        launch.store().jobSettings()->setTraining(training);
        QPushButton *playback = launch.toolbar()->playbackButton();
        QTest::mouseClick(playback, Qt::LeftButton);
        QVERIFY(!jobs->isStarting(JobKind::training));
        QCOMPARE(playback->text(), u"Run"_s);
        const QString last = launch.training().logLines().constLast();
        QVERIFY2(last.startsWith(u"[Tessarine] Could not start training: Batch must be 1 or "_s),
                 qPrintable(last));
        QVERIFY(launch.training().logLines().filter(u"keyring"_s).isEmpty());
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(!shownQuestion(launch));
        QVERIFY(!jobs->unansweredStart(JobKind::training));
    }

    // Once the keyring is unlocked, the question's first answer reads it again: the start waits
    // as it did at first and starts with what the keyring gives; the first read's late answer
    // starts nothing more.
    void questionTriesTheKeyringAgain()
    {
        Launch launch(onTheKeyring());
        launch.show();
        Jobs *jobs = launch.store().jobs();
        jobs->setSecretWait(1s);
        QPushButton *playback = launch.toolbar()->playbackButton();
        QTest::mouseClick(playback, Qt::LeftButton);
        QMessageBox *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = shownQuestion(launch)), Timeout);
        auto *retry = question->findChild<QPushButton *>(u"shell.unansweredStart.retry"_s);
        QVERIFY(retry);
        QCOMPARE(retry->text(), u"Try Again"_s);
        QVERIFY(retry->isDefault());
        QVERIFY(question->findChild<QPushButton *>(u"shell.unansweredStart.start"_s));
        saveGrab(question, u"shell-start-keyring-question-try-again"_s);
        // The second wait is bounded by the wait in force, and this one outlasts the keyring's
        // answer however loaded the machine.
        jobs->setSecretWait(60s);
        const qsizetype held = m_keyring.heldCalls();
        QTest::keyClick(question, Qt::Key_Return);
        QTRY_VERIFY(!shownQuestion(launch));
        QVERIFY(jobs->isStarting(JobKind::training));
        QCOMPARE(playback->text(), u"Starting…"_s);
        const QString waiting = u"[Tessarine] Reading the Hugging Face token from the keyring…"_s;
        QCOMPARE(launch.training().logLines().constLast(), waiting);
        QCOMPARE(launch.training().logLines().filter(waiting).size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(m_keyring.heldCalls() > held, Timeout);
        // Unlocked: the keyring answers what it holds.
        m_keyring.release();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().isRunning(), Timeout);
        QVERIFY(!jobs->isStarting(JobKind::training));
        settleSecrets(launch.store());
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QCOMPARE(jobs->runs().size(), 1);
        QVERIFY(!shownQuestion(launch));
        QTest::mouseClick(launch.toolbar()->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!launch.training().isRunning(), Timeout);
    }

    // On Synthetic Data, the action button and the key row show the wait for the keyring, and
    // the button calls the start off.
    void generateShowsTheWait()
    {
        Launch launch(onTheKeyring());
        launch.show();
        Jobs *jobs = launch.store().jobs();
        jobs->setSecretWait(60s);
        launch.store().jobSettings()->editSynthetic([](SyntheticConfig &config) {
            config.backend = SyntheticBackend::openai;
            config.baseURL = u"http://127.0.0.1:9/v1"_s;
            config.model = u"provider/model"_s;
            config.numSamples = 1;
        });
        launch.navigation().setSelection(SidebarSection::synthetic);
        QPushButton *action = nullptr;
        QTRY_VERIFY((action = launch.window()->findChild<QPushButton *>(u"synthetic.action"_s))
                    && action->isVisible());
        QLabel *key = nullptr;
        QTRY_VERIFY((key = launch.window()->findChild<QLabel *>(u"key.status"_s))
                    && key->isVisible());
        const QString idle = action->text();
        QCOMPARE(idle, u"Generate Synthetic Dataset"_s);
        const QString keyIdle = key->text();
        QTest::mouseClick(action, Qt::LeftButton);
        // The second click of a double click is the same press.
        QTest::mouseClick(action, Qt::LeftButton);
        QVERIFY(jobs->isStarting(JobKind::synthetic));
        QCOMPARE(action->text(), u"Starting…"_s);
        QCOMPARE(key->text(), u"Reading the OpenAI key from the keyring…"_s);
        QTRY_VERIFY(launch.window()->findChild<QWidget *>(u"screen.synthetic"_s)->isVisible());
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(launch.window(), u"synthetic-start-waits-for-keyring"_s);
        // A press of its own, once the double click is over, calls the start off.
        QElapsedTimer since;
        since.start();
        QTRY_VERIFY(since.elapsed() > 2 * QApplication::doubleClickInterval());
        QVERIFY(jobs->isStarting(JobKind::synthetic));
        QTest::mouseClick(action, Qt::LeftButton);
        QVERIFY(!jobs->isStarting(JobKind::synthetic));
        QVERIFY(!jobs->isStarting(JobKind::synthetic));
        QCOMPARE(action->text(), idle);
        QCOMPARE(key->text(), keyIdle);
        QCOMPARE(jobs->syntheticRunner()->logLines().constLast(),
                 u"[Tessarine] Start cancelled while it waited for the keyring."_s);
        releaseKeyring(launch);
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QVERIFY(jobs->runs().isEmpty());
    }
};

QTEST_MAIN(TestSlowKeyring)
#include "tst_slowkeyring.moc"
