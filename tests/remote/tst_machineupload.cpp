// The Hub upload of a run that ran on a machine, as the store starts it and as the run's sheet
// asks for it: it runs there, from the run's folder there, against a loopback stand-in of the
// Hub, with the token reaching the uploader by its standard input only.
#include "../services/loopbackhttpserver.h"
#include "../store/storefixture.h"
#include "controls/theme.h"
#include "jobs/pythonjobrunner.h"
#include "model/machinerunrecord.h"
#include "model/runoutcome.h"
#include "model/trainingconfig.h"
#include "remote/remotejobscripts.h"
#include "remotefixture.h"
#include "runs/rundetailsheet.h"
#include "runs/runsview.h"
#include "store/credentials.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "support/filesholding.h"
#include "support/grabs.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <csignal>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The tests search files, logs and process data for these exact bytes, so the value must be one
// that occurs nowhere else. It has no line break, which lets it pass as a one-line secret.
const QString Token = u"hf_machineUploadToken4711"_s;

// Gives an empty array for a file that cannot be opened, the same as for an empty file. A check
// that something is absent from a file therefore needs a check that the file exists beside it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Hub client as the uploader uses it, asking the loopback server the test names: each call
// a POST with the token as the Hub takes it.
const QByteArray HubStandIn = R"py(import os, urllib.request

class HfApi:
    def __init__(self, token=None):
        self.token = token
        self.base = os.environ["TESSARINE_STANDIN_HUB"]

    def _post(self, path, names=""):
        request = urllib.request.Request(self.base + path, data=b"", method="POST",
                                         headers={"Authorization": "Bearer " + self.token,
                                                  "X-Files": names})
        urllib.request.urlopen(request, timeout=60).read()

    def create_repo(self, repo_id, repo_type=None, private=False, exist_ok=False):
        self._post("/api/repos/create/" + repo_id)

    def upload_folder(self, folder_path, repo_id, repo_type=None, allow_patterns=None,
                      commit_message=None):
        self._post("/api/upload/" + repo_id, ",".join(sorted(allow_patterns or [])))

    def upload_file(self, path_or_fileobj, path_in_repo, repo_id, repo_type=None,
                    commit_message=None):
        self._post("/api/file/" + repo_id + "/" + path_in_repo)
)py";

// Empty for a start that succeeded, so it can stand as the message of a check that holds; error()
// is asked only of an outcome without a value.
QString whyNot(const Jobs::StartOutcome &outcome)
{
    return outcome ? QString() : outcome.error().message();
}

} // namespace

// The fixtures live as long as the test object, while each test launches its own AppStore on them.
// The machine, the run folders and the Hub's recorded requests thus carry over from test to test,
// which is why the later upload tests clear the requests and set the Hub's answering themselves.
class TestMachineUpload : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;
    // Its root outlives any one AppStore, so a second launch finds the machine and the runs the
    // first one left.
    StoreFixture m_store;
    // With answers off, requests are recorded but held, which keeps the uploader alive and waiting
    // for as long as a test needs to look at it.
    LoopbackHttpServer m_hub;

    // A store with the tests' machine, its Python side this project's uploader with the Hub's
    // stand-in, and a run of that machine: its mirror here and its adapters there only.
    std::unique_ptr<AppStore> launch(QString &mirror)
    {
        // The uploader is copied from the source tree, so the real script is tested; only the
        // huggingface_hub package it imports is replaced. Both are written once per root. Failures
        // end in qFatal, since QVERIFY's bare return does not fit a function that returns a value.
        const QString project = m_store.root() + u"/project-with-hub"_s;
        if (!QFileInfo::exists(project + u"/Backend/hf_upload.py"_s)) {
            if (!writeFile(project + u"/Backend/hf_upload.py"_s,
                           readAll(StoreFixture::sourceRoot() + u"/Backend/hf_upload.py"_s))
                || !writeFile(project + u"/vendor/velotune/huggingface_hub/__init__.py"_s,
                              HubStandIn))
                qFatal("cannot write the project's Python side");
        }
        // The fixture's fields are filled in before m_store.launch(), which makes the store that
        // works with them.
        m_store.projectRootPath = project;
        m_store.runnerEnvironment.insert(u"TESSARINE_STANDIN_HUB"_s,
                                         QString::fromLatin1(m_hub.base()));
        m_store.ssh = m_remote.setup;
        auto store = m_store.launch();
        store->preferences()->setOutputRoot(m_store.root() + u"/runs"_s);
        Machines &machines = *store->machines();
        // Only a root without machines gets one. A later launch on the same root keeps the machine
        // already there, so the ids in earlier run records still match.
        if (machines.machines().isEmpty()) {
            RemoteMachine machine = *machines.add(QString::fromLatin1(TestSsh::Server::alias));
            machine.pythonExecutable = u"/usr/bin/python3"_s;
            machine.outputFolder = u"~/runs"_s;
            if (const auto problem = machines.update(machine))
                qFatal("%s", qPrintable(*problem));
        }
        // Counts over all launches of the process, so that no two share a run folder. In a full
        // run the first test gets run-1, the second run-2, and the test that launches twice gets
        // run-3 and run-4.
        static int runs = 0;
        const QString name = u"run-"_s + QString::number(++runs);
        mirror = m_store.root() + u"/runs/"_s + name;
        // The machine's home is a folder of this same host, so the tests can write and read the
        // far side as plain files and look its processes up in /proc.
        const QString remote = m_remote.server.home() + u"/runs/"_s + name;
        MachineRunRecord record;
        record.machineId = machines.machines().first().id;
        record.machine = machines.machines().first().title();
        record.remoteFolder = remote;
        QDir().mkpath(mirror);
        // write() gives back a problem, so a true result is the failure here, the reverse of
        // writeFile() above.
        if (record.write(mirror))
            qFatal("cannot write the run's record");
        writeFile(remote + u"/adapters/adapters.safetensors"_s, "weights");
        writeFile(remote + u"/adapters/adapter_config.json"_s, "{}");
        // The token may be stored only after this returns, so a test that uploads first waits for
        // huggingFaceTokenIsSet().
        store->credentials()->setHuggingFaceToken(Token);
        HFUploadConfig upload = store->jobSettings()->hfUpload();
        // This names a folder that does not exist here. The upload has to turn it into the
        // machine's path by way of the record: mirror/adapters becomes remoteFolder/adapters.
        upload.localModelPath = mirror + u"/adapters"_s;
        upload.modelRepo = u"me/model"_s;
        store->jobSettings()->setHFUpload(upload);
        return store;
    }

    // The uploader's process on the machine: its process group's leader.
    qint64 uploaderOf(const QString &mirror)
    {
        // Gives 0 when there is no record, no job.pgid or no number in it. Callers must check for
        // more than 0 before using it with kill(), where 0 means the test's own process group.
        const auto record = MachineRunRecord::read(mirror);
        return record ? readAll(record->remoteFolder + u"/job.pgid"_s).trimmed().toLongLong() : 0;
    }

private slots:
    // Runs once before the tests; when a check fails here, Qt Test runs none of them.
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(m_remote.start(), qPrintable(m_remote.server.error()));
        QVERIFY(m_hub.isListening());
    }

    void uploadRunsOnTheMachineWithTheTokenOnItsInput()
    {
        QString mirror;
        auto store = launch(mirror);
        QVERIFY(!mirror.isEmpty());
        // Starting before the token is stored would test an upload without one.
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), SshWait);
        m_hub.answers = false; // the uploader waits on the Hub while its process is looked at
        PythonJobRunner &runner = *store->jobs()->hfUploadRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startHFUpload(HFUploadTarget::model);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        // The upload is a run of its own, with a mirror beside that of the run it uploads; the two
        // must not be confused in the checks below.
        const QString uploadMirror = started.result()->runFolder;
        QCOMPARE(QFileInfo(uploadMirror).path(), m_store.root() + u"/runs"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!m_hub.requests.isEmpty(), SshWait);

        // The uploader is the machine's process in the run's folder there, and neither its
        // command line nor its environment holds the token; nor does its recorder's.
        const qint64 uploader = uploaderOf(uploadMirror);
        QVERIFY(uploader > 0);
        // The arguments in cmdline are separated by NUL bytes. contains() searches past them, but
        // the failure message prints only up to the first.
        const QByteArray command = readAll(u"/proc/%1/cmdline"_s.arg(uploader));
        QVERIFY2(command.contains("hf_upload.py"), command.constData());
        QVERIFY(command.contains("--token-on-input"));
        const auto record = MachineRunRecord::read(uploadMirror);
        QVERIFY(record);
        QVERIFY(command.contains(record->remoteFolder.toUtf8()));
        const qint64 wrapper
                = readAll(record->remoteFolder + u"/job.wrapper"_s).trimmed().toLongLong();
        for (const qint64 pid : {uploader, wrapper}) {
            for (const char *file : {"cmdline", "environ"}) {
                const QString path = u"/proc/%1/%2"_s.arg(pid).arg(QLatin1String(file));
                // Without this, a process already gone would read as empty and pass the token
                // check unseen. It also catches a missing job.wrapper, which gives pid 0 and a
                // path that does not exist.
                QVERIFY2(QFileInfo::exists(path), qPrintable(path));
                QVERIFY2(!readAll(path).contains(Token.toUtf8()), qPrintable(path));
            }
        }
        m_hub.answerHeld();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY2(ended.first().first().value<ProcessOutcome>().succeeded(),
                 qPrintable(runner.logLines().join(u'\n')));

        // It reached the Hub with the token, and uploaded the adapters there.
        QCOMPARE(m_hub.requests.size(), 3);
        for (const LoopbackHttpServer::Request &request : std::as_const(m_hub.requests))
            QCOMPARE(request.headers.value("authorization"), "Bearer " + Token.toUtf8());
        // The calls come strictly one after another, so the index is fixed: 0 creates the
        // repository and 1 is upload_folder(), which puts its sorted patterns in the X-Files
        // header.
        QCOMPARE(m_hub.requests.at(1).target, "/api/upload/me/model");
        QVERIFY(m_hub.requests.at(1).headers.value("x-files").contains("adapters.safetensors"));
        const QString console = runner.logLines().join(u'\n');
        QVERIFY2(console.contains(u"Uploaded model to https://huggingface.co/me/model"_s),
                 qPrintable(console));
        QVERIFY(console.contains(record->remoteFolder));
        // The adapters stayed there; here are the upload's settings and its record.
        QVERIFY(!QFileInfo::exists(mirror + u"/adapters"_s));
        // The spec must name the folder as the machine knows it, such as runs/run-1/adapters under
        // the server's home, and not the mirror's path from the settings.
        QVERIFY(readAll(uploadMirror + u"/hf_upload_spec.json"_s)
                        .contains((m_remote.server.home() + u"/runs/"_s
                                   + QFileInfo(mirror).fileName() + u"/adapters"_s)
                                          .toUtf8()));
        const auto outcome = RunOutcome::read(uploadMirror);
        QVERIFY(outcome);
        QCOMPARE(outcome->state, RunOutcome::State::finished);
        // Searched after the job has ended, when its log, spec and outcome are written, on this
        // side and then on the machine's.
        QCOMPARE(filesHolding(m_store.root(), Token.toUtf8()), QStringList());
        QCOMPARE(filesHolding(m_remote.server.home(), Token.toUtf8()), QStringList());
    }

    void cancelStopsTheUploadThere()
    {
        QString mirror;
        auto store = launch(mirror);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), SshWait);
        // Requests left by an earlier test would satisfy the wait below before this uploader has
        // asked anything.
        m_hub.requests.clear();
        m_hub.answers = false;
        PythonJobRunner &runner = *store->jobs()->hfUploadRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startHFUpload(HFUploadTarget::model);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        QTRY_VERIFY_WITH_TIMEOUT(!m_hub.requests.isEmpty(), SshWait);
        const qint64 uploader = uploaderOf(started.result()->runFolder);
        QVERIFY(uploader > 0);
        // Signal 0 only asks whether the process exists. Seeing it alive first gives the check
        // after the stop its meaning.
        QCOMPARE(::kill(pid_t(uploader), 0), 0);
        store->jobs()->stop(JobKind::hfUpload);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY(!ended.first().first().value<ProcessOutcome>().succeeded());
        // The negative number asks about the whole process group, so children of the uploader must
        // be gone as well. It is retried, as the group may take a moment longer to go than the
        // job's end takes to be reported.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(-uploader), 0) != 0, SshWait);
        // Lets go of the held request, so that it does not linger into the next test.
        m_hub.answerHeld();
    }

    // Quitting while the upload runs there may leave it running; the next launch follows it
    // again to its end.
    void aKeptUploadIsFollowedAgain()
    {
        QString mirror;
        auto store = launch(mirror);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), SshWait);
        m_hub.requests.clear();
        m_hub.answers = false;
        QFuture<Jobs::StartOutcome> started = store->jobs()->startHFUpload(HFUploadTarget::model);
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        QVERIFY2(started.result(), qPrintable(whyNot(started.result())));
        const QString uploadMirror = started.result()->runFolder;
        QTRY_VERIFY_WITH_TIMEOUT(!m_hub.requests.isEmpty(), SshWait);
        const qint64 uploader = uploaderOf(uploadMirror);
        QVERIFY(uploader > 0);
        // Stands in for the quit with the choice to keep the job, and gives back what the user
        // would have been asked.
        const auto asked = quitKeepingMachineJobs(*store->jobs());
        QVERIFY(asked);
        const QString machine = QString::fromLatin1(TestSsh::Server::alias);
        QCOMPARE(asked->keepButton, u"Keep It Running on "_s + machine);
        QVERIFY2(asked->question.startsWith(u"The Hub upload runs on "_s + machine),
                 qPrintable(asked->question));
        // The two halves of keeping: the runner here has let go, while the process there is still
        // alive.
        QVERIFY(!store->jobs()->hfUploadRunner()->isRunning());
        QCOMPARE(::kill(pid_t(uploader), 0), 0);
        QVERIFY(store->machines()->keptRuns().contains(uploadMirror));
        QVERIFY(MachineRunRecord::read(uploadMirror)->kept);
        // The first store must be gone before the next one opens the same root, as after a real
        // quit.
        store.reset();

        QString next;
        // This also makes a further run and sets the upload settings anew, so following the old
        // upload cannot rest on the settings; it has to come from what was kept on disk.
        store = launch(next);
        // Taken from the new store; the earlier runner went with the store that owned it.
        PythonJobRunner &runner = *store->jobs()->hfUploadRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        // An early end also stops the wait, so that a follower that gave up fails at the
        // isRunning() check below instead of running into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning() || !ended.isEmpty(), SshWait);
        QCOMPARE(runner.lastRunFolder(), uploadMirror);
        // The token printed by the upload followed again is masked as in one started here. The
        // line is taken out of the log again, as nothing of the test may keep the token.
        QVERIFY(runner.isRunning());
        const QString log = MachineRunRecord::read(uploadMirror)->remoteFolder + u"/job.log"_s;
        const QByteArray echoed = "Echoed by the Hub client: " + Token.toUtf8() + '\n';
        {
            // The block closes the file, which flushes the line to disk before the wait for it
            // begins.
            QFile file(log);
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(echoed), echoed.size());
        }
        // The text before the token shows that the line has arrived. Without this wait the check
        // for the token could pass on a log that does not hold the line yet.
        QTRY_VERIFY_WITH_TIMEOUT(runner.logLines().join(u'\n').contains(
                                         u"Echoed by the Hub client"_s),
                                 SshWait);
        QVERIFY2(!runner.logLines().join(u'\n').contains(Token),
                 qPrintable(runner.logLines().join(u'\n')));
        {
            // The token's 25 bytes become 25 asterisks, so the file keeps its length and a
            // reader's position in it stays right. ReadWrite is used because it does not cut the
            // file to nothing on opening. This comes before the Hub answers, so the uploader's
            // closing lines are not overwritten.
            QByteArray bytes = readAll(log);
            bytes.replace(Token.toUtf8(), QByteArray(Token.size(), '*'));
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        m_hub.answerHeld();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        const QString console = runner.logLines().join(u'\n');
        QVERIFY2(ended.first().first().value<ProcessOutcome>().succeeded(), qPrintable(console));
        QVERIFY2(console.contains(u"Uploaded model to https://huggingface.co/me/model"_s),
                 qPrintable(console));
        QCOMPARE(RunOutcome::read(uploadMirror)->state, RunOutcome::State::finished);
        const auto done = MachineRunRecord::read(uploadMirror);
        QVERIFY(!done->kept && !done->following);
        // Waited for, as the list of kept runs may be updated after the end is reported.
        QTRY_VERIFY_WITH_TIMEOUT(!store->machines()->keptRuns().contains(uploadMirror), SshWait);
        QCOMPARE(store->jobs()->runs().first().status, u"Finished"_s);
        QCOMPARE(filesHolding(m_store.root(), Token.toUtf8()), QStringList());
    }

    // "Upload to Hub" on the sheet of the machine's run chooses the run on the Upload screen,
    // shows that screen and uploads there, from the run's folder there, to the repository the
    // screen names; with none named, it starts nothing and says what to do.
    void uploadsFromTheRunSheet_data()
    {
        QTest::addColumn<QString>("repo");
        QTest::addColumn<QSize>("size");
        // The sizes vary the window for the saved pictures; the repository alone decides which way
        // the test goes.
        QTest::newRow("to the named repository") << u"me/model"_s << QSize(900, 600);
        QTest::newRow("no repository named") << QString() << QSize(1400, 900);
    }

    void uploadsFromTheRunSheet()
    {
        QFETCH(QString, repo);
        QFETCH(QSize, size);
        QString mirror;
        auto store = launch(mirror);
        // launch() gives the mirror the machine's record only; this adds the spec of a default
        // training run for the sheet to show.
        QVERIFY(writeFile(mirror + u"/run_spec.json"_s,
                          TrainingConfig().runSpecData(mirror + u"/adapters"_s).value()));
        HFUploadConfig settings = store->jobSettings()->hfUpload();
        // Undoes what launch() set, so that the path found after the click can only have come from
        // the click.
        settings.localModelPath.clear();
        settings.modelRepo = repo;
        store->jobSettings()->setHFUpload(settings);
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), SshWait);
        std::optional<PersistedRun> run;
        // The match is copied, as the list lives no longer than the loop. The run stays empty when
        // no listed folder is the mirror.
        for (const PersistedRun &listed : refreshedRuns(*store)) {
            if (listed.folderURL.toLocalFile() == mirror)
                run = listed;
        }
        QVERIFY(run && run->machineRun);
        m_hub.requests.clear();
        // Nothing is looked at midway here, so the Hub answers at once; the tests before may have
        // left it holding.
        m_hub.answers = true;
        PythonJobRunner &runner = *store->jobs()->hfUploadRunner();
        QSignalSpy ended(&runner, &PythonJobRunner::jobEnded);
        // The view works on parts of the store and is declared after it, so it is destroyed first.
        RunsView view({*store->runHistory(), *store->jobs(), *store->preferences(),
                       store->machineRuns(), store->jobSettings()});
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.openRun(*run);
        RunDetailSheet *sheet = view.sheet();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        auto *upload = sheet->findChild<QPushButton *>(u"sheet.machine.upload"_s);
        QVERIFY(upload);
        // The button is enabled without a repository too, as pressing it leads to the screen where
        // one is named.
        QVERIFY(upload->isVisible() && upload->isEnabled());
        QVERIFY2(upload->toolTip().contains(repo.isEmpty() ? u"name the model repository there"_s
                                                           : u"to me/model on the Hub"_s),
                 qPrintable(upload->toolTip()));
        QTRY_VERIFY(sheet->findChild<QWidget *>(u"sheet.settings"_s)->isVisible());
        saveGrab(sheet, u"machine-run-sheet-upload-%1x%2"_s.arg(size.width()).arg(size.height()));
        // Set to another screen first, so that the change to the Upload screen below is the
        // click's doing.
        store->navigation()->setSelection(SidebarSection::runs);

        upload->click();
        // The view is asked again, because the sheet pointer may no longer be valid once the sheet
        // has closed.
        QTRY_VERIFY(!view.sheet());
        QCOMPARE(store->navigation()->selection(), SidebarSection::upload);
        QCOMPARE(store->jobSettings()->hfUpload().localModelPath, mirror + u"/adapters"_s);
        if (repo.isEmpty()) {
            const QString console = runner.logLines().join(u'\n');
            QVERIFY2(console.contains(u"Name the model repository, then press Upload Model"_s),
                     qPrintable(console));
            QVERIFY(!runner.isRunning());
            // A start takes time, so a runner that is not running proves little alone; a start
            // under way has to be ruled out as well.
            QVERIFY(!store->jobs()->isStarting(JobKind::hfUpload));
            QVERIFY(m_hub.requests.isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, SshWait);
        QVERIFY2(ended.first().first().value<ProcessOutcome>().succeeded(),
                 qPrintable(runner.logLines().join(u'\n')));
        QCOMPARE(m_hub.requests.size(), 3);
        for (const LoopbackHttpServer::Request &request : std::as_const(m_hub.requests))
            QCOMPARE(request.headers.value("authorization"), "Bearer " + Token.toUtf8());
        QCOMPARE(m_hub.requests.at(1).target, "/api/upload/me/model");
        // From the run's folder on the machine: nothing was copied here.
        const auto record = MachineRunRecord::read(runner.lastRunFolder());
        QVERIFY(record);
        QVERIFY(readAll(runner.lastRunFolder() + u"/hf_upload_spec.json"_s)
                        .contains((m_remote.server.home() + u"/runs/"_s
                                   + QFileInfo(mirror).fileName() + u"/adapters"_s)
                                          .toUtf8()));
        QVERIFY(!QFileInfo::exists(mirror + u"/adapters"_s));
        QCOMPARE(filesHolding(m_store.root(), Token.toUtf8()), QStringList());
        QCOMPARE(filesHolding(m_remote.server.home(), Token.toUtf8()), QStringList());
    }

    // The secret is one line of the uploader's input: one that would end early is refused.
    void aSecretOfMoreThanOneLineIsRefused()
    {
        // Needs no store or machine, as launchProblem() judges the launch by itself. The other
        // fields are filled in so that the secret is the only reason for a refusal.
        JobLaunch launch;
        launch.program = u"/usr/bin/python3"_s;
        launch.runFolder = u"/srv/runs/upload"_s;
        launch.workingDirectory = u"/srv/side"_s;
        // A reader that takes one line would get only "hf_a" from either of these, as Python's
        // text input ends a line at a lone carriage return too.
        for (const QString &secret : {u"hf_a\nb"_s, u"hf_a\rb"_s}) {
            launch.inputSecret = secret;
            QCOMPARE(RemoteJobScripts::launchProblem(launch),
                     std::optional(u"The job's secret holds a line break or a NUL character."_s));
        }
        // The same launch with a one-line secret passes, which shows that the refusals above were
        // about the secret.
        launch.inputSecret = Token;
        QCOMPARE(RemoteJobScripts::launchProblem(launch), std::nullopt);
    }

    // A local folder beside a machine's run cannot go in the same upload.
    void aMixOfPlacesIsRefused()
    {
        QString mirror;
        auto store = launch(mirror);
        HFUploadConfig upload = store->jobSettings()->hfUpload();
        // launch() already chose the machine's adapters as the model. Adding a dataset folder from
        // this side makes the target "all" span both places.
        upload.localDatasetPath = m_store.root();
        upload.datasetRepo = u"me/data"_s;
        store->jobSettings()->setHFUpload(upload);
        QFuture<Jobs::StartOutcome> started = store->jobs()->startHFUpload(HFUploadTarget::all);
        // Checked without waiting: the refusal comes at once, before anything is begun on the
        // machine, so this test need not wait for the token either.
        QVERIFY(started.isFinished());
        QVERIFY(!started.result());
        QVERIFY2(started.result().error().message().contains(u"upload them one at a time"_s),
                 qPrintable(started.result().error().message()));
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TestMachineUpload)
#include "tst_machineupload.moc"
