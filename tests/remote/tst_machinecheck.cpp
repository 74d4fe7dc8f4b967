/*
 * Runs the check of a machine over real ssh against the tests' own sshd and compares its report
 * with what was planted in that server's home. The tests that connect make their own RemoteFixture
 * and start it before the connection, because start() fills the setup that the connection is made
 * from. Fake interpreters, tools and shell start-up files are written before the check begins, so
 * that the probes find them. The sentences about problems are also tested without a server, on
 * reports built by hand. The last test goes on from the report to a job, which has to fail for the
 * same full disk.
 */
#include "remote/machinecheck.h"
#include "remote/remotejob.h"
#include "remotefixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Writes a file that its owner may run, and makes the folders above it. It also serves for files
// that are merely read, such as pyvenv.cfg and .profile. False when the file cannot be opened, is
// written short or does not take its permissions.
bool writeScript(const QString &path, const QByteArray &text)
{
    // The result is not looked at: without the folder, the open below fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    // Closed before anything runs it: Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// An interpreter that answers the version probe, as a stand-in for a real one.
bool fakePython(const QString &path, const QByteArray &version)
{
    // The script takes no notice of its arguments. For "3.11.1" it is two lines, the shebang and
    // "echo 3.11.1", so any question put to it gets that answer.
    return writeScript(path, "#!/bin/sh\necho " + version + "\n");
}

// Runs one check to its end and gives its report by value, since the check itself ends with this
// function. After SshWait (60 seconds) without an answer it gives a default-made report.
MachineReport checked(SshConnection &connection)
{
    MachineCheck check(connection);
    QSignalSpy finished(&check, &MachineCheck::finished);
    check.start();
    // wait() counts signals that arrive while it waits, not ones already recorded, so this relies
    // on finished() coming from the event loop after start() has returned.
    if (!finished.wait(SshWait))
        return {};
    return check.report();
}

} // namespace

// Holds no members: a server, its home and a connection belong to one test run, so nothing planted
// for one data row is seen by the next.
class TestMachineCheck : public QObject
{
    Q_OBJECT

private slots:
    void reportsWhatTheMachineHas();
    void findsInterpretersByTheLocalRules();
    void gpusComeFromNvidiaSmi_data();
    void gpusComeFromNvidiaSmi();
    void problemsSayWhatToDo_data();
    void problemsSayWhatToDo();
    void fullDiskIsSaid();
};

// Checks a fresh home with nothing planted. What depends on the computer (memory, free space,
// system) is only held to be present and above zero, while paths under the home are compared
// exactly.
void TestMachineCheck::reportsWhatTheMachineHas()
{
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    const MachineReport report = checked(connection);
    QVERIFY2(report.reachable(), qPrintable(report.failure ? report.failure->message() : QString()));
    const QString home = fixture.server.home();
    QCOMPARE(report.home, home);
    QVERIFY(!report.system.isEmpty());
    // value_or(0) makes a figure that was not found fail the comparison just as a zero does.
    QVERIFY(report.memoryTotalBytes.value_or(0) > 0);
    QVERIFY(report.memoryAvailableBytes.value_or(0) > 0);
    // The fixture's machine names no output folder, so this is the default one under the home.
    QCOMPARE(report.outputFolder, home + u"/.tessarine/runs"_s);
    // Nothing has made the folder yet, and the report has to call it writable all the same.
    QVERIFY(!report.outputFolderExists);
    QVERIFY(report.outputFolderWritable);
    QVERIFY(report.freeBytes.value_or(0) > 0);
    QVERIFY(report.chosenVersion.has_value());
    const auto system = std::find_if(report.interpreters.cbegin(), report.interpreters.cend(),
                                     [](const PythonEnvironment &e) {
                                         return e.path == u"/usr/bin/python3";
                                     });
    // Leaves the test when nothing was found, so the end iterator is not dereferenced below.
    QVERIFY(system != report.interpreters.cend());
    QCOMPARE(system->kind, PythonEnvironment::Kind::system);
    QCOMPARE(system->version, *report.chosenVersion);
    QVERIFY(machineProblems(report, u"m"_s, u"/usr/bin/python3"_s).isEmpty());
}

// Plants one interpreter for each way of finding them, each with its own version, so that a
// mixed-up path or label shows in the comparison.
void TestMachineCheck::findsInterpretersByTheLocalRules()
{
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    const QString home = fixture.server.home();
    // A project's venv, one this application made, one where the walk never goes, a conda with
    // its base and an environment, a pyenv version the login shell's pyenv names, and an
    // interpreter only the login shell's PATH has.
    QVERIFY(fakePython(home + u"/code/proj/.venv/bin/python"_s, "3.11.1"));
    QVERIFY(writeScript(home + u"/code/proj/.venv/pyvenv.cfg"_s, "home = /usr/bin\n"));
    // Has no pyvenv.cfg beside it, unlike the project's venv above, and is still expected as a
    // venv.
    QVERIFY(fakePython(home + u"/Tessarine/envs/mine/bin/python"_s, "3.11.2"));
    QVERIFY(fakePython(home + u"/Downloads/venv/bin/python"_s, "3.11.3"));
    QVERIFY(fakePython(home + u"/miniconda3/bin/python"_s, "3.10.4"));
    QVERIFY(fakePython(home + u"/miniconda3/envs/x/bin/python"_s, "3.10.5"));
    // Stands in for conda and prints its environments as JSON whatever it is asked. The shell on
    // the machine fills in $HOME, giving {"envs": ["<home>/miniconda3",
    // "<home>/miniconda3/envs/x"]}.
    QVERIFY(writeScript(home + u"/miniconda3/bin/conda"_s,
                        "#!/bin/sh\nprintf '{\"envs\": [\"%s\", \"%s\"]}' \"$HOME/miniconda3\" "
                        "\"$HOME/miniconda3/envs/x\"\n"));
    QVERIFY(fakePython(home + u"/.pyenv/versions/3.9.9/bin/python3"_s, "3.9.9"));
    // Answers with the pyenv root. The folder tools is on the PATH through .profile alone, so it
    // is found only if a login shell is asked.
    QVERIFY(writeScript(home + u"/tools/pyenv"_s, "#!/bin/sh\necho \"$HOME/.pyenv\"\n"));
    QVERIFY(fakePython(home + u"/opt/py/bin/python3"_s, "3.12.0"));
    // opt/py/bin is put in front of everything else, which is what the test of the first
    // interpreter below relies on.
    QVERIFY(writeScript(home + u"/.profile"_s,
                        "PATH=\"$HOME/opt/py/bin:$HOME/tools:$PATH\"; export PATH\n"));

    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    const MachineReport report = checked(connection);
    QVERIFY(report.reachable());
    // A map keyed by path would hide an interpreter listed twice, so the test for duplicates at
    // the end walks the list itself.
    QHash<QString, PythonEnvironment> byPath;
    for (const PythonEnvironment &environment : report.interpreters)
        byPath.insert(environment.path, environment);
    const auto has = [&byPath](const QString &path, PythonEnvironment::Kind kind,
                               const QString &label, const QString &version) {
        const auto found = byPath.constFind(path);
        return found != byPath.cend() && found->kind == kind && found->label == label
               && found->version == version;
    };
    using Kind = PythonEnvironment::Kind;
    // The label takes the project's folder, not the venv's: code/proj/.venv gives "proj". The next
    // one has its own name under envs and gives "mine".
    QVERIFY(has(home + u"/code/proj/.venv/bin/python"_s, Kind::venv, u"Venv · proj"_s, u"3.11.1"_s));
    QVERIFY(has(home + u"/Tessarine/envs/mine/bin/python"_s, Kind::venv, u"Venv · mine"_s,
                u"3.11.2"_s));
    // The script there would answer like the others, so its absence comes from where the search
    // goes and not from a failed probe.
    QVERIFY(!byPath.contains(home + u"/Downloads/venv/bin/python"_s));
    QVERIFY(has(home + u"/miniconda3/bin/python"_s, Kind::conda, u"Conda · base"_s, u"3.10.4"_s));
    QVERIFY(has(home + u"/miniconda3/envs/x/bin/python"_s, Kind::conda, u"Conda · x"_s,
                u"3.10.5"_s));
    QVERIFY(has(home + u"/.pyenv/versions/3.9.9/bin/python3"_s, Kind::pyenv, u"pyenv · 3.9.9"_s,
                u"3.9.9"_s));
    // Named after the folder above bin: opt/py/bin/python3 gives "py".
    QVERIFY(has(home + u"/opt/py/bin/python3"_s, Kind::custom, u"Custom · py"_s, u"3.12.0"_s));
    // The login shell's PATH comes first, as in the local scan; each interpreter once.
    QCOMPARE(report.interpreters.first().path, home + u"/opt/py/bin/python3"_s);
    QSet<QString> ids;
    for (const PythonEnvironment &environment : report.interpreters) {
        QVERIFY(!ids.contains(environment.id));
        ids.insert(environment.id);
    }
}

// Each row has the body of a fake nvidia-smi, the GPUs to be read from it and the error to be
// reported.
void TestMachineCheck::gpusComeFromNvidiaSmi_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QList<RemoteGpu>>("gpus");
    QTest::addColumn<QString>("error");
    // Two cards of the same name stay two entries in the printed order, and the 0 in the second
    // line is kept as a figure.
    QTest::newRow("two") << QByteArray("echo 'NVIDIA A100-SXM4-80GB, 81920, 1024'\n"
                                       "echo 'NVIDIA A100-SXM4-80GB, 81920, 0'\n")
                         << QList<RemoteGpu>{{u"NVIDIA A100-SXM4-80GB"_s, 81920, 1024},
                                             {u"NVIDIA A100-SXM4-80GB"_s, 81920, 0}}
                         << QString();
    // The message goes to standard output with exit code 9. It has to end up as the error, without
    // its line being taken for a GPU.
    QTest::newRow("no driver")
            << QByteArray("echo \"NVIDIA-SMI has failed because it couldn't communicate with "
                          "the NVIDIA driver.\"; exit 9\n")
            << QList<RemoteGpu>()
            << u"NVIDIA-SMI has failed because it couldn't communicate with the NVIDIA driver."_s;
}

void TestMachineCheck::gpusComeFromNvidiaSmi()
{
    QFETCH(QByteArray, script);
    QFETCH(QList<RemoteGpu>, gpus);
    QFETCH(QString, error);
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    // On the PATH that the account's own start-up file sets.
    QVERIFY(writeScript(fixture.server.home() + u"/bin/nvidia-smi"_s, "#!/bin/sh\n" + script));
    QVERIFY(writeScript(fixture.server.home() + u"/.bashrc"_s,
                        "PATH=\"$HOME/bin:$PATH\"; export PATH\n"));
    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    const MachineReport report = checked(connection);
    QVERIFY(report.reachable());
    QCOMPARE(report.gpus, gpus);
    QCOMPARE(report.gpuError, error);
}

// Starts from a report without problems and spoils one thing in each copy. The words column has
// one entry for each problem expected, so an empty list means none.
void TestMachineCheck::problemsSayWhatToDo_data()
{
    QTest::addColumn<MachineReport>("report");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("words");
    MachineReport fine;
    fine.interpreters = {PythonEnvironment{u"/usr/bin/python3"_s, u"/usr/bin/python3"_s,
                                           u"System · usr"_s, u"3.11.2"_s,
                                           PythonEnvironment::Kind::system}};
    fine.chosenVersion = u"3.11.2"_s;
    fine.outputFolder = u"/srv/runs"_s;
    fine.outputFolderWritable = true;
    // 50 GiB. The cast comes before the shift because 50 << 30 does not fit a 32-bit int.
    fine.freeBytes = qint64(50) << 30;
    QTest::newRow("fine") << fine << u"/usr/bin/python3"_s << QStringList();
    MachineReport away;
    // Everything else in this report is left at its default, yet one sentence is expected: an
    // unreachable machine is not also blamed for lacking Python or space.
    away.failure = SshFailure{SshFailure::Kind::unreachable, u"m"_s, {}};
    QTest::newRow("unreachable") << away << QString() << QStringList{u"Cannot reach m"_s};
    MachineReport noPython = fine;
    noPython.interpreters.clear();
    noPython.chosenVersion.reset();
    QTest::newRow("no python") << noPython << QString() << QStringList{u"No Python was found"_s};
    // The list still has /usr/bin/python3. Only the chosen interpreter has no version, so the
    // sentence must name that path.
    MachineReport gone = fine;
    gone.chosenVersion.reset();
    QTest::newRow("chosen gone") << gone << u"/opt/py/bin/python3"_s
                                 << QStringList{u"/opt/py/bin/python3 is not on m"_s};
    MachineReport locked = fine;
    locked.outputFolderWritable = false;
    QTest::newRow("not writable") << locked << u"/usr/bin/python3"_s
                                  << QStringList{u"cannot be written"_s};
    MachineReport low = fine;
    // 200 MiB, which is little but not full; the full disk has its own test below.
    low.freeBytes = qint64(200) << 20;
    QTest::newRow("low space") << low << u"/usr/bin/python3"_s
                               << QStringList{u"Little space is left"_s};
}

void TestMachineCheck::problemsSayWhatToDo()
{
    QFETCH(MachineReport, report);
    QFETCH(QString, chosen);
    QFETCH(QStringList, words);
    const QStringList problems = machineProblems(report, u"m"_s, chosen);
    // Comes before the loop: it catches a problem too many and keeps the index within both lists.
    QCOMPARE(problems.size(), words.size());
    for (qsizetype i = 0; i < words.size(); ++i)
        QVERIFY2(problems[i].contains(words[i]), qPrintable(problems[i]));
}

void TestMachineCheck::fullDiskIsSaid()
{
    // A real full file system on the machine: a small tmpfs, which only root may mount.
    if (::getuid() != 0)
        QSKIP("A full disk is made with a tmpfs, which needs root to mount.");
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    const QString disk = fixture.server.home() + u"/full"_s;
    QVERIFY(QDir().mkpath(disk));
    QProcess mount;
    mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, disk});
    QVERIFY(mount.waitForFinished(30000));
    if (mount.exitCode() != 0)
        QSKIP("This machine does not let a tmpfs be mounted here.");
    // Made after the fixture and so run before the fixture is destroyed, also when a check below
    // fails. With -l the mount is detached even if something still has it open.
    const auto unmount = qScopeGuard([&disk] { QProcess::execute(u"umount"_s, {u"-l"_s, disk}); });
    // Made while there is room; once the disk is full a folder may not fit.
    QVERIFY(QDir().mkpath(disk + u"/runs"_s));
    QFile filler(disk + u"/filler"_s);
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // QFile buffers, so write() alone can succeed on a full disk; flush() is what brings the
    // failure out. At 4096 bytes a block, 256k is used up after 64 blocks at most.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    RemoteMachine machine = fixture.machine();
    machine.outputFolder = u"~/full/runs"_s;
    SshConnection connection(fixture.setup, machine, &fixture.askpass);
    const MachineReport report = checked(connection);
    QVERIFY(report.reachable());
    QVERIFY(report.freeBytes.value_or(-1) < 64 * 1024);
    const QStringList problems = machineProblems(report, machine.title(), machine.pythonExecutable);
    // A full disk gives one sentence, without a second one about little space or a folder that
    // cannot be written.
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(u"is full"), qPrintable(problems.first()));

    // A job started there says so too.
    JobLaunch launch;
    launch.program = u"/bin/sh"_s;
    launch.arguments = {u"-c"_s, u"true"_s};
    launch.workingDirectory = u"~"_s;
    launch.runFolder = u"~/full/runs/one"_s;
    launch.outputRoot = u"~/full/runs"_s;
    launch.makesRunFolder = true;
    // 64 KiB of spec, more than the free space checked above, so it cannot be written whole. The
    // command itself is just "true" and would not fail.
    launch.spec = JobLaunch::SpecFile{launch.runFolder + u"/run_spec.json"_s,
                                      QByteArray(64 * 1024, 'x')};
    RemoteJob job(connection);
    QSignalSpy ended(&job, &JobHandle::ended);
    // No error yet: the disk is found full on the machine, and that arrives later through ended().
    QCOMPARE(job.start(launch), std::nullopt);
    QVERIFY(ended.wait(SshWait));
    const auto outcome = ended.first().first().value<ProcessOutcome>();
    QCOMPARE(outcome.kind(), ProcessOutcome::Kind::failedToStart);
    QVERIFY2(outcome.startError().contains(u"disk is full"), qPrintable(outcome.startError()));
}

// No widgets here, so a core application with its event loop is enough and no display is needed.
QTEST_GUILESS_MAIN(TestMachineCheck)
#include "tst_machinecheck.moc"
