/*
 * Tests a list of ssh machines: what it keeps, what it refuses, and how a check asks about an
 * unknown host key. The settings object is the only link between one Machines and the next, so a
 * second one built on it shows what was really saved. A default SshSetup is enough for the first
 * two tests, which never connect; the last one fills it in to reach a server it starts itself.
 * There control passes from check() to a pending question, and from its answer to a report, with
 * the event loop running in between.
 */
#include "remote/askpassquestion.h"
#include "remote/sshconnection.h"
#include "store/machines.h"
#include "store/memorysettingsstore.h"
#include "store/storekeys.h"
#include "support/sshserver.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestMachines : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheListWithoutSecrets();
    void refusesWhatCannotBeUsed_data();
    void refusesWhatCannotBeUsed();
    void checkAsksTheWindowAboutAnUnknownHost();
};

void TestMachines::keepsTheListWithoutSecrets()
{
    MemorySettingsStore settings;
    SshSetup setup;
    QString id;
    {
        // Lives in its own block, so it is gone before the list is read again and nothing can be
        // carried over in memory.
        Machines machines(settings, setup);
        QSignalSpy changed(&machines, &Machines::machinesChanged);
        // The destination is trimmed on the way in: "  gpu-box " is kept as "gpu-box".
        const auto added = machines.add(u"  gpu-box "_s, 2222);
        QVERIFY(added);
        QCOMPARE(added->destination, u"gpu-box"_s);
        QCOMPARE(added->outputFolder, RemoteMachine::defaultOutputFolder());
        id = added->id;
        // Edits are made on a copy that still carries the id, and take effect only when the copy
        // is handed to update().
        RemoteMachine changedMachine = *added;
        changedMachine.pythonExecutable = u"/opt/conda/envs/train/bin/python"_s;
        changedMachine.outputFolder = u"/scratch/runs"_s;
        // An empty optional means the change was accepted; otherwise it holds the words for the
        // user.
        QCOMPARE(machines.update(changedMachine), std::nullopt);
        QVERIFY(machines.add(u"lab@10.0.0.5"_s));
        // One signal for each change: two adds and one update.
        QCOMPARE(changed.size(), 3);
    }
    Machines again(settings, setup);
    QCOMPARE(again.machines().size(), 2);
    const auto kept = again.machine(id);
    QVERIFY(kept);
    QCOMPARE(kept->destination, u"gpu-box"_s);
    QCOMPARE(kept->port, 2222);
    QCOMPARE(kept->pythonExecutable, u"/opt/conda/envs/train/bin/python"_s);
    QCOMPARE(kept->outputFolder, u"/scratch/runs"_s);
    again.remove(id);
    // A third list built from the same settings sees one machine of two while the second still
    // exists, so remove() saves at once.
    QCOMPARE(Machines(settings, setup).machines().size(), 1);
}

void TestMachines::refusesWhatCannotBeUsed_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("words");
    // Only spaces, so nothing is left after trimming. The rows about the destination use port 0,
    // which brings no complaint of its own.
    QTest::newRow("empty") << u"  "_s << 0 << u"Enter the machine"_s;
    // ssh would take a destination with a leading dash as an option, and this option names a
    // command to run.
    QTest::newRow("an option") << u"-oProxyCommand=touch x"_s << 0 << u"cannot begin with"_s;
    QTest::newRow("a space") << u"host name"_s << 0 << u"cannot hold spaces"_s;
    QTest::newRow("a newline") << u"host\nname"_s << 0 << u"cannot hold spaces"_s;
    // Port numbers end at 65535.
    QTest::newRow("port") << u"host"_s << 70000 << u"port must be"_s;
    // Relies on the test body, which adds "known" before it tries the row.
    QTest::newRow("twice") << u"known"_s << 0 << u"already in the list"_s;
}

void TestMachines::refusesWhatCannotBeUsed()
{
    QFETCH(QString, destination);
    QFETCH(int, port);
    QFETCH(QString, words);
    MemorySettingsStore settings;
    Machines machines(settings, SshSetup());
    QVERIFY(machines.add(u"known"_s));
    // addProblem() only gives the words and adds nothing; add() must then refuse the same input.
    const auto problem = machines.addProblem(destination, port);
    QVERIFY(problem);
    QVERIFY2(problem->contains(words), qPrintable(*problem));
    QVERIFY(!machines.add(destination, port));

    // A path holding a NUL cannot reach a shell; another user's home is refused with words.
    RemoteMachine changed = machines.machines().first();
    changed.outputFolder = u"~root/runs"_s;
    QVERIFY(machines.update(changed).value_or(QString()).contains(u"another user's"));
    // The folder is made valid again so that the NUL in the Python path is the only thing left to
    // refuse.
    changed.outputFolder = u"/runs"_s;
    changed.pythonExecutable = u"/usr/bin/py"_s + QChar(0);
    QVERIFY(machines.update(changed).value_or(QString()).contains(u"NUL"));
    // A refused update keeps nothing, not even its valid part: "/runs" was fine in the second try
    // but is not stored.
    QCOMPARE(machines.machines().first().outputFolder, RemoteMachine::defaultOutputFolder());
}

void TestMachines::checkAsksTheWindowAboutAnUnknownHost()
{
    TestSsh::Server server;
    QVERIFY2(server.start(false), qPrintable(server.error()));
    // Without a known key the client has to ask about the host, and that question is what this
    // test needs.
    server.forgetHostKeys();
    SshSetup setup;
    setup.options = server.clientOptions();
    setup.controlFolder = server.controlFolder();
    setup.askpassProgram = findAskpassProgram();
    setup.environment = TestSsh::Server::clientEnvironment();
    setup.controlPersist = std::chrono::seconds(30);
    MemorySettingsStore settings;
    Machines machines(settings, setup);
    QVERIFY(machines.askpassStatus().isEmpty());
    const auto machine = machines.add(QString::fromLatin1(TestSsh::Server::alias));
    QVERIFY(machine);
    // Set up before check() starts, so that no report can be missed in the count.
    QSignalSpy reports(&machines, &Machines::reportChanged);
    machines.check(machine->id);
    QVERIFY(machines.isChecking(machine->id));

    // The question waits for the window: the fingerprint of the key the server showed.
    QTRY_VERIFY_WITH_TIMEOUT(machines.pendingQuestion().has_value(), 60000);
    QCOMPARE(machines.pendingQuestion()->kind, AskpassQuestion::Kind::hostKey);
    // Compared with the server's own fingerprint, so the user is shown the key that is really in
    // use.
    QCOMPARE(machines.pendingQuestion()->fingerprint, server.hostKeyFingerprint());
    machines.answerQuestion(u"yes"_s);
    // Checked without running the event loop: answering clears the question at once.
    QVERIFY(!machines.pendingQuestion());
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 60000);
    // By the time the report is announced, the check must already count as ended.
    QVERIFY(!machines.isChecking(machine->id));
    const auto report = machines.report(machine->id);
    QVERIFY(report && report->reachable());
    QCOMPARE(report->home, server.home());
    // Closes the connection now; the setup would let it linger for up to 30 seconds.
    machines.connection(machine->id)->disconnectFromMachine();
}

QTEST_GUILESS_MAIN(TestMachines)
#include "tst_machines.moc"
