// Interpreter selection, the debounced import check and environment creation through the store,
// with small shell scripts standing in for Python interpreters.
#include "model/backgroundpool.h"
#include "store/jobs.h"
#include "store/runview.h"
#include "store/storekeys.h"
#include "storefixture.h"
#include "support/eventloop.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>

#include <signal.h>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Drives a whole store through its PythonSetup and reads back what it shows, saves and runs.
// makeInterpreter writes scripts that log each import check under their own path, checksIn reads
// such a log, and settledStore hands over a store whose start-up work is done, so that it cannot
// mix with what a test counts. Scripts and host settings that the start-up scan needs are put in
// place before the launch. Answers come from processes and other threads, so tests wait for them
// with the event loop running. An empty pythonActivationOK means no answer yet; true or false is
// the answer.
constexpr int Timeout = 30000;

// An interpreter that answers the version probe, makes venvs of itself, and answers the import
// check after `delay` seconds with `importStatus`, noting each check in `log` as it starts and in
// `log`.ended as it ends.
QString makeInterpreter(const QString &path, const QString &log, int importStatus = 0,
                        const QString &delay = u"0"_s)
{
    // Called with -m venv, the script copies itself into the new folder, so the environment
    // answers later probes as its base does and logs its own path through $0. Other calls are told
    // apart by a word in the second argument. The two-argument arg() fills both places of %1
    // together with %2, and the next arg() fills %3. Commands are named by full path, so the
    // script does not depend on PATH.
    if (!writeFile(path,
                   u"#!/bin/sh\n"
                   "if [ \"$1\" = -m ] && [ \"$2\" = venv ]; then\n"
                   "  /bin/mkdir -p \"$3/bin\" && /bin/cp \"$0\" \"$3/bin/python\" && exit 0\n"
                   "fi\n"
                   "case \"$2\" in\n"
                   "  *platform*) echo 3.11.4; exit 0;;\n"
                   "  *velotune*) echo \"$0\" >> '%1'; /bin/sleep %2; echo \"$0\" >> '%1.ended'; "
                   "exit %3;;\n"
                   "esac\n"
                   "exit 0\n"_s.arg(log, delay)
                           .arg(importStatus)
                           .toUtf8(),
                   true))
        qFatal("cannot write the stand-in interpreter");
    // Returned so that a caller can write the script and keep its path in one statement.
    return path;
}

// One entry per logged line. A log that does not exist yet gives an empty list, the same as no
// check started, so tests can poll it before the first line is written.
QStringList checksIn(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A store whose start-up scan and first import check are over.
std::unique_ptr<AppStore> settledStore(StoreFixture &fixture)
{
    auto store = fixture.launch();
    // The wait keeps the event loop running; blocking here instead would keep the store from
    // receiving the results it waits for.
    if (!QTest::qWaitFor(
                [&] {
                    // The optional is tested for holding an answer, not for the answer itself: a
                    // start-up check that failed, with false inside, ends the wait too.
                    return !store->pythonSetup()->isScanningPythons()
                           && store->pythonSetup()->pythonActivationOK();
                },
                Timeout))
        qFatal("the start-up scan did not end");
    return store;
}

} // namespace

// Each test has its own StoreFixture, so folders, settings and logs are not shared between tests.
// The fixture is declared before the store, and the store is therefore destroyed first, while the
// fixture it was launched from still exists.
class TestPythonSetup : public QObject
{
    Q_OBJECT

private slots:
    // Proves the delay from outside, by what the scripts logged: a check started for an overtaken
    // selection would leave its path there even if its answer were then dropped.
    void threeQuickSelectionsGiveOneCheck()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        const QString a = makeInterpreter(fixture.bin() + u"/a/python"_s, log);
        const QString b = makeInterpreter(fixture.bin() + u"/b/python"_s, log);
        const QString c = makeInterpreter(fixture.bin() + u"/c/python"_s, log);
        auto store = settledStore(fixture);
        // Made only after the store has settled, or the start-up answer would be counted as well.
        QSignalSpy activation(store->pythonSetup(), &PythonSetup::pythonActivationOKChanged);

        store->pythonSetup()->selectCustomPython(a);
        // The old answer is gone as soon as the call returns, before any event is handled, so the
        // answer for the former interpreter is never shown beside the new one.
        QCOMPARE(store->pythonSetup()->pythonActivationOK(), std::nullopt);
        // Each selection handled in full before the next: a check started for each would show in
        // the log.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        store->pythonSetup()->selectCustomPython(b);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        store->pythonSetup()->selectCustomPython(c);
        QCOMPARE(store->pythonSetup()->pythonActivationOK(), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->pythonActivationOK(), std::optional(true),
                                  Timeout);
        // An exact comparison: neither of the first two paths may appear, and the last may appear
        // only once.
        QCOMPARE(checksIn(log), QStringList{c});
        // Absent at the first selection, then the one answer.
        QCOMPARE(activation.size(), 2);
    }

    // Here the first check is already running when the next selection comes, so the delay cannot
    // hold it back; its late answer has to be ignored. The two scripts answer differently, true
    // for the slow one and false for the broken one, which shows whose answer is on display.
    void aNewerSelectionDropsTheRunningCheck()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        const QString slow = makeInterpreter(fixture.bin() + u"/slow/python"_s, log, 0, u"0.5"_s);
        const QString broken = makeInterpreter(fixture.bin() + u"/broken/python"_s, log, 1);
        auto store = settledStore(fixture);
        // Keeps the value at each signal rather than a count, so a wrong answer shown only for a
        // moment is caught too.
        QList<std::optional<bool>> seen;
        connect(store->pythonSetup(), &PythonSetup::pythonActivationOKChanged, this,
                [&] { seen.append(store->pythonSetup()->pythonActivationOK()); });

        store->pythonSetup()->selectCustomPython(slow);
        // The script logs before it sleeps, so one line means that the check is under way.
        // Selecting the next interpreter earlier could replace the check before it started.
        QTRY_COMPARE_WITH_TIMEOUT(checksIn(log).size(), 1, Timeout);
        store->pythonSetup()->selectCustomPython(broken);
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->pythonActivationOK(), std::optional(false),
                                  Timeout);
        // The slow check ends meanwhile, and its answer goes nowhere: a while after its end.
        QTRY_VERIFY_WITH_TIMEOUT(checksIn(log + u".ended"_s).contains(slow), Timeout);
        QVERIFY(EventLoop::watchNothingHappenFor(200ms));
        QCOMPARE(store->pythonSetup()->pythonActivationOK(), std::optional(false));
        // The second selection adds no entry, as the answer was already absent. A late answer from
        // the slow check would add a third, true.
        QCOMPARE(seen, (QList<std::optional<bool>>{std::nullopt, false}));
    }

    void typedPathsAreTrimmedAndSaved()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        const QString python = makeInterpreter(fixture.bin() + u"/typed/python"_s, log);
        auto store = settledStore(fixture);
        fixture.settings().clearWrites();

        store->pythonSetup()->selectCustomPython(u"  "_s + python + u"\n"_s);
        QCOMPARE(store->pythonSetup()->customPythonPath(), python);
        QCOMPARE(store->pythonSetup()->pythonExecutable(), python);
        // Two settings are kept apart: the text in the typed field and the interpreter in use.
        // Blank input below empties the first and leaves the second.
        QCOMPARE(fixture.settings().string(DefaultsKey::customPythonPath), std::optional(python));
        QCOMPARE(fixture.settings().string(DefaultsKey::selectedPythonPath), std::optional(python));
        QCOMPARE(store->pythonSetup()->pythonActivationOK(), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->pythonActivationOK(), std::optional(true),
                                  Timeout);

        // Blanks only: the typed path empties, the selection and its answer stay.
        store->pythonSetup()->selectCustomPython(u" \n "_s);
        QCOMPARE(store->pythonSetup()->customPythonPath(), QString());
        // The expected value is present but empty. A removed key would read as nullopt and fail
        // here.
        QCOMPARE(fixture.settings().string(DefaultsKey::customPythonPath), std::optional(QString()));
        QCOMPARE(store->pythonSetup()->pythonExecutable(), python);
        QCOMPARE(fixture.settings().string(DefaultsKey::selectedPythonPath), std::optional(python));
        QCOMPARE(store->pythonSetup()->pythonActivationOK(), std::optional(true));
        // An interpreter can be in use without being one of the listed environments; the selected
        // environment is then absent while pythonExecutable still names the path.
        QVERIFY(!store->pythonSetup()->selectedPythonEnvironment());
    }

    // No shell sits between the store and the interpreter to expand a "~": the store does it, with
    // the home folder it was given.
    void typedHomePathReachesTheProcessExpanded()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        const QString python = makeInterpreter(fixture.home() + u"/tools/python"_s, log);
        auto store = settledStore(fixture);
        // The leading blank matters: the text must be trimmed before the "~" is looked for, since
        // it would not be the first character otherwise.
        store->pythonSetup()->selectCustomPython(u" ~/tools/python"_s);
        // The field keeps the short form as typed; only the executable and the saved selection
        // hold the full path.
        QCOMPARE(store->pythonSetup()->customPythonPath(), u"~/tools/python"_s);
        QCOMPARE(store->pythonSetup()->pythonExecutable(), python);
        QCOMPARE(fixture.settings().string(DefaultsKey::selectedPythonPath), std::optional(python));
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->pythonActivationOK(), std::optional(true),
                                  Timeout);
        // The script logs the path it was started by, so this checks what reached the process and
        // not just what the store reports.
        QCOMPARE(checksIn(log), QStringList{python});
    }

    // The package folder and working directory set in Settings are the next launch's too; a
    // blank one goes back to the project root's.
    void foldersSetInSettingsOutliveTheLaunch()
    {
        StoreFixture fixture;
        const QString foundPackage = fixture.projectRoot() + u"/vendor/velotune"_s;
        {
            // The inner scope destroys this store before the next launch from the same fixture, so
            // the later values can only come from what was saved.
            auto store = fixture.launch();
            PythonSetup *python = store->pythonSetup();
            QSignalSpy changed(python, &PythonSetup::workingDirectoryChanged);
            python->setPackagePath(u" ~/elsewhere/vendor/velotune "_s);
            python->setWorkingDirectory(u"~/elsewhere"_s);
            // Unlike the typed interpreter path, the folders are shown expanded.
            QCOMPARE(python->packagePath(), fixture.home() + u"/elsewhere/vendor/velotune"_s);
            QCOMPARE(python->workingDirectory(), fixture.home() + u"/elsewhere"_s);
            // The package path was changed as well, but must not announce a change of the working
            // directory.
            QCOMPARE(changed.size(), 1);
        }
        {
            auto store = fixture.launch();
            QCOMPARE(store->pythonSetup()->packagePath(),
                     fixture.home() + u"/elsewhere/vendor/velotune"_s);
            QCOMPARE(store->pythonSetup()->workingDirectory(), fixture.home() + u"/elsewhere"_s);
            // Takes effect at once in this launch; the third launch below then checks that the
            // blank was saved too, and that the working directory was left alone.
            store->pythonSetup()->setPackagePath(u"  "_s);
            QCOMPARE(store->pythonSetup()->packagePath(), foundPackage);
        }
        auto store = fixture.launch();
        QCOMPARE(store->pythonSetup()->packagePath(), foundPackage);
        QCOMPARE(store->pythonSetup()->workingDirectory(), fixture.home() + u"/elsewhere"_s);
    }

    // Whether each folder exists is looked at off the main thread, after each change and when
    // asked again.
    void foldersAreLookedAt()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        PythonSetup *python = store->pythonSetup();
        // The answer is absent until the first look has ended, hence a retrying comparison in
        // place of a plain one.
        QTRY_COMPARE(python->packagePathFound(), std::optional(true));
        QTRY_COMPARE(python->workingDirectoryFound(), std::optional(true));
        const QString later = fixture.root() + u"/later"_s;
        python->setWorkingDirectory(later);
        QTRY_COMPARE(python->workingDirectoryFound(), std::optional(false));
        // A look started for one folder must not disturb the answer for the other.
        QCOMPARE(python->packagePathFound(), std::optional(true));
        QVERIFY(QDir().mkpath(later));
        // Making the folder changes no setting, so the store has to be asked to look again.
        python->checkFolders();
        QTRY_COMPARE(python->workingDirectoryFound(), std::optional(true));
        // A file is not a folder a job can run in.
        QVERIFY(writeFile(fixture.root() + u"/a-file"_s, "x"));
        python->setPackagePath(fixture.root() + u"/a-file"_s);
        QTRY_COMPARE(python->packagePathFound(), std::optional(false));
    }

    void listedInterpretersAreSortedAndSelected()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        // Two venvs in the home folder, found by the scan.
        makeInterpreter(fixture.home() + u"/zeta/venv/bin/python"_s, log);
        // Written after zeta, so the expected order below does not follow the order of creation.
        makeInterpreter(fixture.home() + u"/Alpha/venv/bin/python"_s, log);
        auto store = settledStore(fixture);
        QList<PythonEnvironment> listed;
        // The scan may list other interpreters of the machine; only the two venvs made here are
        // compared.
        for (const PythonEnvironment &environment : store->pythonSetup()->pythonEnvironments()) {
            if (environment.kind == PythonEnvironment::Kind::venv)
                listed.append(environment);
        }
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.at(0).label.contains(u"Alpha"_s));
        QVERIFY(listed.at(1).label.contains(u"zeta"_s));

        // Fills the typed path first, so that the checks below can show that choosing from the
        // list empties it, in the store and in the settings.
        store->pythonSetup()->selectCustomPython(u"/typed/python"_s);
        store->pythonSetup()->selectPython(listed.at(1));
        QCOMPARE(store->pythonSetup()->pythonExecutable(), listed.at(1).path);
        QCOMPARE(store->pythonSetup()->customPythonPath(), QString());
        QCOMPARE(fixture.settings().string(DefaultsKey::customPythonPath), std::optional(QString()));
        QCOMPARE(store->pythonSetup()->selectedPythonEnvironment(), std::optional(listed.at(1)));

        // A link to a listed interpreter is that interpreter.
        const QString link = fixture.root() + u"/link-to-alpha"_s;
        QVERIFY(QFile::link(listed.at(0).path, link));
        store->pythonSetup()->selectCustomPython(link);
        // The typed link is resolved before it is matched with the list. A venv's own link to its
        // base is treated differently, see createdRealVenvIsListedAndSelected.
        QCOMPARE(store->pythonSetup()->selectedPythonEnvironment(), std::optional(listed.at(0)));
    }

    void createdEnvironmentIsSelected_data()
    {
        // The column names and types have to match the QFETCH lines of the test. The last column
        // is relative to the home folder, which differs for each fixture and is not known here.
        QTest::addColumn<QString>("name");
        QTest::addColumn<PythonEnvironment::Kind>("kind");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("interpreterInHome");
        // Every kind but conda makes a venv in the home folder's Tessarine/envs, where the
        // rescan finds it, whatever its name.
        QTest::newRow("venv of a venv-like name") << u"venv"_s << PythonEnvironment::Kind::uv
                                                  << true << u"Tessarine/envs/venv/bin/python"_s;
        QTest::newRow("venv of any name") << u"tuning"_s << PythonEnvironment::Kind::system << true
                                          << u"Tessarine/envs/tuning/bin/python"_s;
        // This conda leaves its new environment out of its own list.
        QTest::newRow("environment the rescan does not list")
                << u"tuning"_s << PythonEnvironment::Kind::conda << false
                << u"miniconda3/envs/tuning/bin/python"_s;
    }

    void createdEnvironmentIsSelected()
    {
        QFETCH(QString, name);
        QFETCH(PythonEnvironment::Kind, kind);
        QFETCH(bool, listed);
        QFETCH(QString, interpreterInHome);
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        const QString base = makeInterpreter(fixture.bin() + u"/base/python"_s, log);
        const QString conda = fixture.home() + u"/miniconda3/bin/conda"_s;
        // Stands in for conda. In "create -n tuning ..." the third argument is the name, so the
        // base script is copied to miniconda3/envs/tuning/bin/python under the home folder. Any
        // other call prints an empty list, which is why the rescan cannot find the new
        // environment.
        QVERIFY(writeFile(
                conda,
                u"#!/bin/sh\n"
                "if [ \"$1\" = create ]; then\n"
                "  /bin/mkdir -p \"%1/envs/$3/bin\" && /bin/cp '%2' \"%1/envs/$3/bin/python\"\n"
                "else echo '{\"envs\": []}'; fi\n"_s.arg(fixture.home() + u"/miniconda3"_s, base)
                        .toUtf8(),
                true));
        fixture.pythonHost.condaExecutables = {conda};
        auto store = settledStore(fixture);
        QSignalSpy creating(store->pythonSetup(), &PythonSetup::isCreatingPythonEnvChanged);

        // Built by hand, since the base script lies where the test put it and need not be in the
        // store's list.
        PythonEnvironment baseEnvironment{PythonEnvironment::canonicalID(base, fixture.home()),
                                          base, u"Custom · base"_s, u"3.11.4"_s,
                                          PythonEnvironment::Kind::custom};
        QFuture<void> created = store->pythonSetup()->createPythonEnv(name, kind, baseEnvironment);
        // The flag is up before the call returns, with no event handled in between, so there is no
        // moment in which a second creation looks possible.
        QVERIFY(store->pythonSetup()->isCreatingPythonEnv());
        QTRY_VERIFY_WITH_TIMEOUT(created.isFinished(), Timeout);
        QVERIFY(!store->pythonSetup()->isCreatingPythonEnv());
        // One change when the creation starts and one when it ends.
        QCOMPARE(creating.size(), 2);

        const QString interpreter = fixture.home() + u'/' + interpreterInHome;
        QCOMPARE(store->pythonSetup()->pythonExecutable(), interpreter);
        QCOMPARE(store->pythonSetup()->selectedPythonEnvironment().has_value(), listed);
        if (listed)
            QCOMPARE(store->pythonSetup()->selectedPythonEnvironment()->path, interpreter);
        // An environment missing from the list is kept as a typed path instead, so it stays
        // selected; a listed one leaves the typed path empty.
        QCOMPARE(store->pythonSetup()->customPythonPath(), listed ? QString() : interpreter);
        const QStringList console = store->jobs()->packageRunner()->logLines();
        QVERIFY(console.contains(
                u"[Tessarine] "_s
                + (kind == PythonEnvironment::Kind::conda ? u"Conda env"_s : u"Venv"_s)
                + u" ready: " + interpreter));
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->pythonActivationOK(), std::optional(true),
                                  Timeout);
        // The new interpreter is a copy of the base script and logs its own path, so this tells a
        // check of the new environment from a check of the base.
        QCOMPARE(checksIn(log).last(), interpreter);
        // The command that made it is the package console's current command; a success leaves
        // no line behind under the picker.
        const QString command = kind == PythonEnvironment::Kind::conda
                                        ? QString(conda + u" create -n "_s + name
                                                  + u" python=3.11 -y"_s)
                                        : base + u" -m venv "_s + fixture.home()
                                                  + u"/Tessarine/envs/"_s + name;
        QCOMPARE(store->jobs()->view(JobKind::package).currentCommand(), command);
        QCOMPARE(store->pythonSetup()->creationStatus(), QString());
    }

    // Conda is looked for off the main thread, at the start and with each rescan, in its usual
    // install places only.
    void condaIsLookedFor()
    {
        StoreFixture fixture;
        const QString conda = fixture.home() + u"/miniconda3/bin/conda"_s;
        // Names a place to look in; the file is not there yet, so the first answer is false.
        fixture.pythonHost.condaExecutables = {conda};
        auto store = settledStore(fixture);
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->condaFound(), std::optional(false), Timeout);
        QSignalSpy changed(store->pythonSetup(), &PythonSetup::condaFoundChanged);
        QVERIFY(writeFile(conda, "#!/bin/sh\necho '{\"envs\": []}'\n", true));
        QFuture<void> scan = store->pythonSetup()->refreshPythonEnvironments();
        QTRY_VERIFY_WITH_TIMEOUT(scan.isFinished(), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(store->pythonSetup()->condaFound(), std::optional(true), Timeout);
        // From false straight to true: a rescan that cleared the answer before looking again would
        // announce more than one change.
        QCOMPARE(changed.size(), 1);
    }

    // A real venv's interpreter is a link to its base: it is listed and selected as the new
    // environment all the same, not merged into the base it links to.
    void createdRealVenvIsListedAndSelected()
    {
        StoreFixture fixture;
        fixture.pythonHost.fixedInterpreters = {u"/usr/bin/python3"_s};
        auto store = fixture.launch();
        // Collects every match rather than the first, so that an interpreter listed twice fails
        // the size checks. It reads the store's list anew at each call.
        const auto listedAt = [&](const QString &path) {
            QList<PythonEnvironment> found;
            for (const PythonEnvironment &environment : store->pythonSetup()->pythonEnvironments()) {
                if (environment.path == path)
                    found.append(environment);
            }
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(listedAt(u"/usr/bin/python3"_s).size(), 1, Timeout);
        const PythonEnvironment base = listedAt(u"/usr/bin/python3"_s).constFirst();

        QFuture<void> created = store->pythonSetup()
                                        ->createPythonEnv(u"tuning"_s,
                                                          PythonEnvironment::Kind::system, base);
        QTRY_VERIFY_WITH_TIMEOUT(created.isFinished(), 120000);
        const QString interpreter = fixture.home() + u"/Tessarine/envs/tuning/bin/python"_s;
        QVERIFY2(store->jobs()->packageRunner()->logLines().contains(u"[Tessarine] Venv ready: "_s
                                                                     + interpreter),
                 qPrintable(store->jobs()->packageRunner()->logLines().join(u'\n')));
        // Guards the test itself: if the interpreter were a plain copy, the checks below would say
        // nothing about links.
        QVERIFY(QFileInfo(interpreter).isSymLink());

        QCOMPARE(listedAt(interpreter).size(), 1);
        const std::optional<PythonEnvironment> selected = store->pythonSetup()
                                                                  ->selectedPythonEnvironment();
        QVERIFY(selected);
        QCOMPARE(selected->path, interpreter);
        QCOMPARE(selected->kind, PythonEnvironment::Kind::venv);
        QCOMPARE(selected->label, u"Venv · tuning"_s);
        // Both paths lead to the same file, so an id made by following the link to its end would
        // be equal to the base's.
        QVERIFY(selected->id != base.id);
        QCOMPARE(store->pythonSetup()->pythonExecutable(), interpreter);
        QCOMPARE(store->pythonSetup()->customPythonPath(), QString());
        QVERIFY(store->pythonSetup()->pythonEnvironments().contains(base));
    }

    // Quitting while the start-up scan waits on the login shell ends that shell at once and
    // starts no other probe: the application's exit, which waits for the thread pool, has
    // nothing left to wait for.
    void goingAwayEndsTheStartupProbes()
    {
        StoreFixture fixture;
        const QString shells = fixture.root() + u"/shells.log"_s;
        const QString shell = fixture.root() + u"/hanging-shell"_s;
        // The shell notes its process id and then becomes the sleep through exec, keeping that id.
        // The logged id is therefore that of the process which hangs, and ending it leaves no
        // child behind.
        QVERIFY(writeFile(shell,
                          u"#!/bin/sh\necho $$ >> '%1'\nexec /bin/sleep 60\n"_s.arg(shells).toUtf8(),
                          true));
        fixture.machine.loginShell = shell;
        // As long as the sleep and longer than the 20 seconds waited below, so a probe running
        // into its own limit cannot make the test pass.
        fixture.pythonHost.probeLimit = std::chrono::seconds(60);
        auto store = fixture.launch();
        // Makes sure the scan is really waiting on the shell before the store goes.
        QTRY_VERIFY_WITH_TIMEOUT(!checksIn(shells).isEmpty(), Timeout);
        store.reset();
        QVERIFY2(backgroundPool()->waitForDone(20000), "the scan went on waiting for its probes");
        const QStringList started = checksIn(shells);
        QCOMPARE(started.size(), 1);
        // Signal 0 sends nothing and only asks whether the process exists. A process that has
        // ended still counts until its parent collects it, hence the retries.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(started.constFirst().toLongLong()), 0) != 0, 5000);
    }

    void failedCreationChangesNothing()
    {
        StoreFixture fixture;
        const QString log = fixture.root() + u"/checks.log"_s;
        // The base works, so the missing conda is the only reason for the failure.
        const QString base = makeInterpreter(fixture.bin() + u"/base/python"_s, log);
        auto store = settledStore(fixture);
        // Taken after the store has settled, or the end of the start-up scan could change the list
        // and look like an effect of the creation.
        const QList<PythonEnvironment> before = store->pythonSetup()->pythonEnvironments();
        const QString python = store->pythonSetup()->pythonExecutable();
        PythonEnvironment baseEnvironment{PythonEnvironment::canonicalID(base, fixture.home()),
                                          base, u"Custom · base"_s, u"3.11.4"_s,
                                          PythonEnvironment::Kind::custom};
        // No conda anywhere on this host.
        QFuture<void> created = store->pythonSetup()->createPythonEnv(u"tuning"_s,
                                                                      PythonEnvironment::Kind::conda,
                                                                      baseEnvironment);
        // The future finishes on failure as well; the outcome is told by the console and the
        // creation status.
        QTRY_VERIFY_WITH_TIMEOUT(created.isFinished(), Timeout);
        QVERIFY(!store->pythonSetup()->isCreatingPythonEnv());
        QCOMPARE(store->jobs()->packageRunner()->logLines().last(),
                 u"[Tessarine] Could not create environment: Could not find a `conda` binary on "
                 "PATH or in common install locations."_s);
        QCOMPARE(store->pythonSetup()->pythonEnvironments(), before);
        QCOMPARE(store->pythonSetup()->pythonExecutable(), python);
        QCOMPARE(store->pythonSetup()->customPythonPath(), QString());
        // The failure stays beside the picker, not only in the console.
        QCOMPARE(store->pythonSetup()->creationStatus(),
                 u"Could not create environment: Could not find a `conda` binary on PATH or in "
                 "common install locations."_s);
    }
};

// Runs the tests with a QCoreApplication: they need an event loop for signals and processes, but
// no display.
QTEST_GUILESS_MAIN(TestPythonSetup)
#include "tst_pythonsetup.moc"
