// The runs of another machine from their sheet, against the tests' own sshd: the adapters copied
// here to their end, a copy cut off by the machine going away or by Cancel and then finished
// without a byte fetched twice, the folder deleted here and then, when the user says so, there
// (only inside the machine's output folder), and Resume that goes on on the machine from the
// checkpoint there, to its end. The run folders there have hostile names.
#include "../store/storefixture.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "jobs/pythonjobrunner.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "remotefixture.h"
#include "runs/rundetailsheet.h"
#include "runs/runsview.h"
#include "store/machineruns.h"
#include "store/machines.h"
#include "support/grabs.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Gives empty bytes for a missing file as well, so a comparison with content that is not empty
// also proves that the file is there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The seed is fixed, so a size gives the same bytes in every run. Their irregular pattern makes a
// piece that was copied to the wrong offset show up, which a repeated byte would not.
QByteArray noise(qsizetype size)
{
    // Left unset because the loop below writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Waits for a message box by its object name while the event loop runs, and gives null after
// SshWait. The search is repeated since the box may be made later, and it must be visible because
// findChild() also finds hidden ones.
QMessageBox *shownBox(QWidget *view, const QString &name)
{
    QMessageBox *box = nullptr;
    const bool shown = QTest::qWaitFor(
            [&] {
                box = view->findChild<QMessageBox *>(name);
                return box && box->isVisible();
            },
            SshWait);
    return shown ? box : nullptr;
}

// A name no shell word survives unquoted.
const QString hostile = u"it's $(touch pwned) `touch pwned` \"x\""_s;

} // namespace

// One server and one running application serve all the tests, with the machine added in
// initTestCase() as the first in the list. A test puts a run's files straight into the server's
// home, which is a folder on this computer, then works the sheet's buttons as a user does and
// looks at both folders on disk.
class TestMachineRuns : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;
    // Declared before m_app, so members are destroyed in the order application, store, server.
    StoreFixture m_store;
    std::unique_ptr<AppStore> m_app;

    // The application's output root, where the mirror folders of the machine's runs lie.
    QString runsHere() const { return m_store.root() + u"/runs"_s; }
    // The same folder as the "~/runs" given to the machine in initTestCase(), seen from this
    // computer's disk.
    QString runsThere() const { return m_remote.server.home() + u"/runs"_s; }
    Machines &machines() const { return *m_app->machines(); }

    // A run of the machine as one that ended leaves it: its folder there with `adapters`, and
    // its mirror folder here named `name`, as the listing has it.
    PersistedRun machineRun(const QString &name, const QString &remoteFolder,
                            const QHash<QString, QByteArray> &adapters)
    {
        for (auto file = adapters.cbegin(); file != adapters.cend(); ++file)
            writeFile(remoteFolder + u"/adapters/"_s + file.key(), file.value());
        const QString mirror = runsHere() + u'/' + name;
        // Clears what an earlier row left under this name; the rows of the delete test all use
        // "deleted".
        QDir(mirror).removeRecursively();
        TrainingConfig config;
        // The spec names the adapters by their path on the machine, although it lies in the mirror
        // folder here.
        writeFile(mirror + u"/run_spec.json"_s,
                  config.runSpecData(remoteFolder + u"/adapters"_s).value());
        // Ties the mirror to the registered machine and to the folder there. It is written before
        // the list is refreshed, so that the run is read with it.
        const MachineRunRecord record{machines().machines().first().id,
                                      QString::fromLatin1(TestSsh::Server::alias), remoteFolder, 0,
                                      false};
        if (const auto failed = record.write(mirror))
            qFatal("%s", qPrintable(*failed));
        for (const PersistedRun &run : refreshedRuns(*m_app)) {
            if (run.id == name)
                return run;
        }
        qFatal("the run was not listed");
        return {};
    }

    // Gives null when the window is not exposed in time, so callers check it before use. The size
    // can be chosen to grab the sheet in a smaller window too.
    std::unique_ptr<RunsView> shownView(QSize size = QSize(1180, 760))
    {
        auto view = std::make_unique<RunsView>(RunsView::Parts{*m_app->runHistory(), *m_app->jobs(),
                                                               *m_app->preferences(),
                                                               m_app->machineRuns()});
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return {};
        return view;
    }

private slots:
    // The order matters: the server's start fills the setup, the store takes that setup before
    // launch(), and the machine can be added only once the application exists.
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(m_remote.start(), qPrintable(m_remote.server.error()));
        m_store.projectRootPath = StoreFixture::sourceRoot();
        m_store.ssh = m_remote.setup;
        m_app = m_store.launch();
        m_app->preferences()->setOutputRoot(runsHere());
        RemoteMachine machine = *machines().add(QString::fromLatin1(TestSsh::Server::alias));
        machine.pythonExecutable = u"/usr/bin/python3"_s;
        machine.outputFolder = u"~/runs"_s;
        QVERIFY(!machines().update(machine));
    }

    // Ends the application while the server is still there. The hostile names carry "touch pwned":
    // had a shell run one, the file would lie in the folder that shell worked in, so the home and
    // the output folder are both looked at.
    void cleanupTestCase()
    {
        m_app.reset();
        QVERIFY(!QFile::exists(m_remote.server.home() + u"/pwned"_s));
        QVERIFY(!QFile::exists(runsThere() + u"/pwned"_s));
    }

    // An empty cut means a copy that runs through undisturbed. The other rows break it off first
    // and then go on.
    void copiesTheAdaptersHere_data()
    {
        QTest::addColumn<QString>("cut"); // "", "machine gone", "cancel"
        QTest::newRow("to its end") << QString();
        QTest::newRow("the machine goes away, then copied again") << u"machine gone"_s;
        QTest::newRow("cancelled, then copied again") << u"cancel"_s;
    }

    // The copy is cut partway, the bytes that arrived are overwritten with a mark, and the second
    // copy has to leave the mark in place. Without a cut there is just the one copy, and the same
    // checks at the end hold for it.
    void copiesTheAdaptersHere()
    {
        QFETCH(QString, cut);
        // The part before the comma makes a folder name of its own for each row: "cancelled, then
        // copied again" gives "cancelled" and so the run "copy cancelled".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0);
        const QString name = u"copy "_s + QString(tag).replace(u' ', u'-');
        // Adds a line break to the quotes and backticks, so that a listing read line by line would
        // also go wrong on it.
        const QString there = runsThere() + u'/' + hostile + u"\nline " + name;
        // 12 MiB and 5 bytes (12582917): big enough to be caught halfway, and not a whole number
        // of blocks, so a lost tail shows. The third file has a hostile name itself.
        const QHash<QString, QByteArray> adapters{{u"0000010_adapters.safetensors"_s,
                                                   noise(12 * 1024 * 1024 + 5)},
                                                  {u"adapter_config.json"_s, "{\"rank\": 8}"},
                                                  {hostile + u".bin"_s, "odd"}};
        const PersistedRun run = machineRun(name, there, adapters);
        QVERIFY(run.machineRun);
        auto view = shownView(cut.isEmpty() ? QSize(900, 600) : QSize(1180, 760));
        QVERIFY(view);
        view->openRun(run);
        RunDetailSheet *sheet = view->sheet();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        auto *copy = sheet->findChild<QPushButton *>(u"sheet.machine.copy"_s);
        auto *cancel = sheet->findChild<QPushButton *>(u"sheet.machine.cancel"_s);
        auto *status = sheet->findChild<WrappedLabel *>(u"sheet.machine.status"_s);
        auto *progress = sheet->findChild<QProgressBar *>(u"sheet.machine.progress"_s);
        QVERIFY(copy && cancel && status && progress);
        // What is known about the run's copy here is not there at once when the sheet opens; the
        // buttons are looked at after it has come.
        QTRY_VERIFY(sheet->machineFacts().here.has_value());
        QVERIFY(copy->isVisible() && copy->isEnabled());
        QCOMPARE(copy->text(), u"Copy Adapters Here"_s);
        QVERIFY(!progress->isVisible());
        QVERIFY(sheet->findChild<QPushButton *>(u"sheet.resume"_s)->isEnabled());
        // Cards put into a shown sheet show at the next turn of the event loop.
        QTRY_VERIFY(sheet->findChild<QWidget *>(u"sheet.settings"_s)->isVisible());
        saveGrab(sheet, u"machine-run-sheet-%1x%2"_s.arg(view->width()).arg(view->height()));

        const QString large = u"0000010_adapters.safetensors"_s;
        const QString here = QDir::cleanPath(run.folderURL.toLocalFile()) + u"/adapters"_s;
        // Stays 0 without a cut, and then the comparison below asks for the whole file as it was
        // made.
        qint64 arrived = 0;
        if (!cut.isEmpty()) {
            // Cut once the large file has begun to arrive.
            QMetaObject::Connection once;
            // Kept in a variable so that the lambda can end its own connection. It waits until
            // something has arrived and gives up the cut from half of the total on, so that a good
            // part is left for the second copy.
            once = connect(m_app->machineRuns(), &MachineRuns::copyChanged, this, [&] {
                const auto state = m_app->machineRuns()->copy(run);
                if (!state || !state->running || state->copied == 0
                    || state->copied >= state->total / 2)
                    return;
                // Before the click, because cancelling can change the copy's state and would bring
                // this lambda in again.
                disconnect(once);
                QVERIFY(progress->isVisible() && cancel->isVisible() && !copy->isVisible());
                saveGrab(sheet, u"machine-run-sheet-copying"_s);
                if (cut == u"cancel")
                    cancel->click();
                else
                    m_remote.server.stop();
            });
            copy->click();
            // The button is hidden while a copy runs, so its return marks the end of the first
            // one.
            QTRY_VERIFY_WITH_TIMEOUT(copy->isVisible(), SshWait);
            // Does nothing if the cut was made. Otherwise it keeps the lambda, which refers to
            // locals of this test, from running during the second copy.
            disconnect(once);
            QVERIFY(!progress->isVisible());
            QCOMPARE(copy->text(), u"Go On Copying"_s);
            // The folder under its final name appears only with a complete copy; until then the
            // files are in "adapters.partial".
            QVERIFY(!QFileInfo::exists(here));
            if (cut == u"machine gone") {
                QVERIFY(status->isVisible());
                QVERIFY2(status->text().contains(u"Copy again to go on from where it stopped"_s),
                         qPrintable(status->text()));
                saveGrab(sheet, u"machine-run-sheet-cut"_s);
                QVERIFY2(m_remote.server.restart(), qPrintable(m_remote.server.error()));
            }
            // What arrived is marked: the copy that goes on must not fetch it again.
            const QString partial = here + u".partial/"_s + large;
            arrived = QFileInfo(partial).size();
            QVERIFY(arrived > 0 && arrived < adapters.value(large).size());
            // The same length as before, since the copy goes on from there. Had 3 MiB arrived, the
            // finished file must begin with 3145728 times X and continue with the original from
            // that offset; fetching it all again would bring the original bytes back.
            QVERIFY(writeFile(partial, QByteArray(arrived, 'X')));
        }
        copy->click();
        // The button is still visible at the moment of the click, so the finished folder is waited
        // for as well.
        QTRY_VERIFY_WITH_TIMEOUT(copy->isVisible() && QFileInfo::exists(here), SshWait);
        QVERIFY2(status->text().startsWith(u"The adapters are copied here: "_s),
                 qPrintable(status->text()));
        QCOMPARE(copy->text(), u"Copy Again"_s);
        QCOMPARE(readFile(here + u'/' + large),
                 QByteArray(arrived, 'X') + adapters.value(large).mid(arrived));
        for (auto file = adapters.cbegin(); file != adapters.cend(); ++file) {
            if (file.key() != large)
                QCOMPARE(readFile(here + u'/' + file.key()), file.value());
        }
        QVERIFY(!QFileInfo::exists(here + u".partial"_s));
        saveGrab(sheet, u"machine-run-sheet-copied-%1x%2"_s.arg(view->width()).arg(view->height()));
        // What needs the adapters here finds them: the run's checkpoint in its folder here.
        const auto local = m_app->runHistory()->resumeCandidate(run);
        QVERIFY(local);
        QCOMPARE(local->adapterFile, here + u'/' + large);
    }

    // Of the three rows, only a run inside the output folder whose deletion was confirmed
    // disappears from the machine.
    void deletesHereThenThere_data()
    {
        QTest::addColumn<QString>("remoteFolder"); // below the session's home
        QTest::addColumn<bool>("answerDelete");
        QTest::addColumn<bool>("goneThere");
        QTest::addColumn<QString>("words");
        QTest::newRow("deleted there too")
                << u"runs/"_s + hostile + u"\nnext"_s << true << true << u"was deleted on"_s;
        QTest::newRow("kept there") << u"runs/kept run"_s << false << false << QString();
        // The user says delete here too, but "elsewhere" lies beside "runs" and not in it, so the
        // folder must survive and the message has to say why.
        QTest::newRow("outside the output folder") << u"elsewhere/"_s + hostile << true << false
                                                   << u"is not inside the output folder of"_s;
    }

    // Goes through two questions, first for the folder here and then for the one on the machine,
    // and compares what is left on disk with the row.
    void deletesHereThenThere()
    {
        QFETCH(QString, remoteFolder);
        QFETCH(bool, answerDelete);
        QFETCH(bool, goneThere);
        QFETCH(QString, words);
        const QString there = m_remote.server.home() + u'/' + remoteFolder;
        const PersistedRun run = machineRun(u"deleted"_s, there,
                                            {{u"adapters.safetensors"_s, "weights"}});
        auto view = shownView();
        QVERIFY(view);
        view->openRun(run);
        // The box is looked for after click() has returned, so the view must open its questions
        // without blocking in exec().
        view->sheet()->findChild<QPushButton *>(u"sheet.delete"_s)->click();
        QMessageBox *confirm = shownBox(view.get(), u"runs.confirmDelete"_s);
        QVERIFY(confirm);
        confirm->findChild<QPushButton *>(u"runs.confirmDelete.delete"_s)->click();
        QMessageBox *question = shownBox(view.get(), u"runs.confirmRemoteDelete"_s);
        QVERIFY(question);
        // The folder here is gone before anything is asked of the machine.
        QVERIFY(!QFileInfo::exists(run.folderURL.toLocalFile()));
        // The question names the full path on the machine, with its quotes and line break
        // unchanged.
        QVERIFY(question->text().contains(there));
        saveGrab(question, u"machine-run-delete-question"_s);
        question->findChild<QPushButton *>(answerDelete ? u"runs.confirmRemoteDelete.delete"_s
                                                        : u"runs.confirmRemoteDelete.keep"_s)
                ->click();
        if (answerDelete) {
            QMessageBox *outcome = shownBox(view.get(), u"runs.remoteDeleted"_s);
            QVERIFY(outcome);
            // The message tells of the deletion here first, also in the row where the machine's
            // folder is refused.
            QVERIFY2(view->remoteDeleteMessage().startsWith(u"The run's folder here was deleted."_s),
                     qPrintable(view->remoteDeleteMessage()));
            QVERIFY2(view->remoteDeleteMessage().contains(words),
                     qPrintable(view->remoteDeleteMessage()));
            outcome->findChild<QPushButton *>(u"runs.remoteDeleted.ok"_s)->click();
        } else {
            // After keep no outcome box follows, so the end is seen by the question going away.
            QTRY_VERIFY(!view->findChild<QMessageBox *>(u"runs.confirmRemoteDelete"_s));
            QVERIFY(view->remoteDeleteMessage().isEmpty());
        }
        QCOMPARE(QFileInfo::exists(there), !goneThere);
        // Deleting a run must not take the output folder along.
        QVERIFY(QFileInfo::exists(runsThere()));
        // Removes what the rows that keep the folder leave behind, so that the next test starts
        // without it.
        QDir(there).removeRecursively();
    }

    // Trains on the machine for real, then resumes the run from its sheet. The second job has to
    // go to the same machine, into a new folder, and load the checkpoint by its path there.
    void resumesOnTheMachineToItsEnd()
    {
        TrainingConfig config;
        // With a save every 5 steps, 10 steps leave their last checkpoint as
        // 0000010_adapters.safetensors, the name looked for below.
        config.iters = 10;
        config.stepsPerReport = 1;
        config.stepsPerEval = 5;
        config.saveEvery = 5;
        config.runFolderName = u"resumed "_s + hostile;
        m_app->jobSettings()->setTraining(config);
        machines().setTrainingMachine(machines().machines().first().id);
        PythonJobRunner &runner = *m_app->jobs()->trainingRunner();
        // Serves both jobs: its count is 1 after the first training and 2 after the resume.
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        // The future finishes when the job has started or could not; the end of the training comes
        // through jobEnded().
        QFuture<Jobs::StartOutcome> started = m_app->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY(started.result());
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        // The run folder here is the mirror; its record tells where the run lies on the machine.
        const auto first = MachineRunRecord::read(started.result()->runFolder);
        QVERIFY(first);
        const QString checkpoint = first->remoteFolder
                                   + u"/adapters/0000010_adapters.safetensors"_s;
        QVERIFY(QFile::exists(checkpoint));

        // Train's Run on says this computer: a run of the machine still resumes there.
        machines().setTrainingMachine(QString());
        PersistedRun listed;
        for (const PersistedRun &run : refreshedRuns(*m_app)) {
            if (run.folderURL.toLocalFile() == started.result()->runFolder)
                listed = run;
        }
        QVERIFY(listed.machineRun);
        auto view = shownView();
        QVERIFY(view);
        view->openRun(listed);
        auto *resume = view->sheet()->findChild<QPushButton *>(u"sheet.resume"_s);
        QTRY_VERIFY(resume->isEnabled());
        QVERIFY(resume->toolTip().contains(u"Resume on "_s
                                           + QString::fromLatin1(TestSsh::Server::alias)));
        resume->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, SshWait);
        QVERIFY(ended.last().first().value<ProcessOutcome>().succeeded());
        const QString mirror = runner.lastRunFolder();
        // A resume gets a run folder of its own and leaves the first run's as it was.
        QVERIFY(mirror != started.result()->runFolder);
        const auto second = MachineRunRecord::read(mirror);
        QVERIFY2(second, qPrintable(runner.logLines().join(u'\n')));
        QCOMPARE(second->machineId, first->machineId);
        QVERIFY(second->remoteFolder.startsWith(runsThere() + u'/'));
        // The exit code as the job left it on the machine, trimmed of its line end.
        QCOMPARE(readFile(second->remoteFolder + u"/job.exit"_s).trimmed(), QByteArray("0"));
        // Shows in the machine's own log that the weights came from the checkpoint there, and not
        // from a copy on this computer.
        QVERIFY(readFile(second->remoteFolder + u"/job.log"_s)
                        .contains((u"Loading fine-tuned weights from "_s + checkpoint).toUtf8()));
        QVERIFY(readFile(mirror + u"/run_spec.json"_s).contains(checkpoint.toUtf8()));
        // The resume's settings stood in for the job alone.
        QVERIFY(!m_app->jobSettings()->hasPendingResume());
        // The name typed for training is still the one from before the resume.
        QCOMPARE(m_app->jobSettings()->training().runFolderName, config.runFolderName);
    }
};

// Widgets are shown and grabbed here, so this needs the full application and not the one without a
// GUI.
QTEST_MAIN(TestMachineRuns)
#include "tst_machineruns.moc"
