// The "Run on" picker of the Train and Synthetic Data screens: what it lists and shows, what a
// choice writes, and how each choice is kept across launches and given back when its machine
// goes.
#include "pickers/state/runonchoice.h"
#include "store/machines.h"
#include "store/memorysettingsstore.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Compares the rows, the selected index and the texts that RunOnChoice::state builds from a
// machine list, a chosen id and a busy flag, then follows such an id through Machines into a
// settings store. An empty id means this computer throughout, and RunOnChoice::choice turns a row
// index back into an id. The tests that cover a relaunch keep the store and the SshSetup alive
// while one Machines object ends and a second is built on them. Training and generation each have
// their own stored choice, setter and signal.
RemoteMachine machine(const QString &id, const QString &destination, int port = 0)
{
    // Port 0 means that no port is given: the row then reads "gpu-box", while port 2222 gives
    // "lab@gpu:2222".
    RemoteMachine machine;
    machine.id = id;
    machine.destination = destination;
    machine.port = port;
    return machine;
}

} // namespace

class TestRunOnChoice : public QObject
{
    Q_OBJECT

private slots:
    void listsThisComputerThenTheMachines_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("this computer")
                << QString() << false << 0 << true << u"The next run trains on this computer."_s;
        // Machine "b" is second in the list but has index 2, because row 0 is this computer.
        QTest::newRow("a machine") << u"b"_s << false << 2 << true
                                   << u"The next run trains on lab@gpu:2222 over SSH; its files "
                                      u"are mirrored in this computer's output folder."_s;
        // An id that matches no machine falls back to row 0, and the tooltip follows the row and
        // not the stale id.
        QTest::newRow("a machine no longer listed")
                << u"gone"_s << false << 0 << true << u"The next run trains on this computer."_s;
        // Being busy locks the picker but keeps the selection: machine "a" stays current at index
        // 1, and only the tooltip changes to say why.
        QTest::newRow("while training runs") << u"a"_s << true << 1 << false
                                             << u"Where the next run goes can change once this "
                                                u"one has ended."_s;
    }

    void listsThisComputerThenTheMachines()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, busy);
        const QList<RemoteMachine> machines{machine(u"a"_s, u"gpu-box"_s),
                                            machine(u"b"_s, u"lab@gpu"_s, 2222)};
        const RunOnChoice::State state = RunOnChoice::state(machines, chosen, busy);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(state.items, (QList<RunOnChoice::Item>{{QString(), u"This computer"_s},
                                                        {u"a"_s, u"gpu-box"_s},
                                                        {u"b"_s, u"lab@gpu:2222"_s}}));
        // QTEST compares with the named column directly, so these three columns need no QFETCH.
        QTEST(state.current, "current");
        QTEST(state.enabled, "enabled");
        QTEST(state.toolTip, "toolTip");
        QCOMPARE(state.accessibleName, u"Run on"_s);
        QCOMPARE(RunOnChoice::choice(state, 0), QString());
        QCOMPARE(RunOnChoice::choice(state, 2), u"b"_s);
        // The rows run from 0 to 2, so index 3 is past the end. It gives the empty id, which means
        // this computer, instead of reading outside the list.
        QCOMPARE(RunOnChoice::choice(state, 3), QString());
    }

    void withoutMachinesSaysWhereToAddOne()
    {
        const RunOnChoice::State state = RunOnChoice::state({}, QString(), false);
        QCOMPARE(state.items.size(), 1);
        QCOMPARE(state.current, 0);
        QVERIFY(state.toolTip.contains(u"Add a machine in Settings, Machines"_s));
    }

    void choiceIsKeptAndGivenBackWhenItsMachineGoes()
    {
        // The store and the setup are declared outside the inner block so that they outlive the
        // first Machines object, which is what lets the second find the kept choice.
        MemorySettingsStore settings;
        SshSetup setup;
        QString id;
        {
            Machines machines(settings, setup);
            // The id is copied out because it is needed again after this Machines object is gone.
            id = machines.add(u"gpu-box"_s)->id;
            QSignalSpy changed(&machines, &Machines::trainingMachineChanged);
            // An unknown id is ignored: the choice stays empty and no signal goes out.
            machines.setTrainingMachine(u"no-such-machine"_s);
            QCOMPARE(machines.trainingMachine(), QString());
            QCOMPARE(changed.size(), 0);
            machines.setTrainingMachine(id);
            QCOMPARE(machines.trainingMachine(), id);
            QCOMPARE(changed.size(), 1);
        }
        // Stands for the next launch: nothing but the store carries the choice over from the first
        // object.
        Machines relaunched(settings, setup);
        QCOMPARE(relaunched.trainingMachine(), id);
        // The spy is attached after loading, so the single signal counted below comes from the
        // removal.
        QSignalSpy changed(&relaunched, &Machines::trainingMachineChanged);
        relaunched.remove(id);
        QCOMPARE(relaunched.trainingMachine(), QString());
        QCOMPARE(changed.size(), 1);
        // A third object on the same store also reads an empty choice, so the removed id does not
        // come back at the next launch.
        QCOMPARE(Machines(settings, setup).trainingMachine(), QString());
    }

    void generationsSpeakOfGenerations_data()
    {
        QTest::addColumn<QList<RemoteMachine>>("machines");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("toolTip");
        const QList<RemoteMachine> one{machine(u"a"_s, u"gpu-box"_s)};
        // With no machine to choose, the tooltip says where to add one. The next row has a machine
        // but leaves it unchosen, and the hint is gone.
        QTest::newRow("no machine") << QList<RemoteMachine>() << QString() << false
                                    << u"Generations run on this computer. Add a machine in "
                                       u"Settings, Machines, to generate on it over SSH."_s;
        QTest::newRow("this computer")
                << one << QString() << false << u"The next generation runs on this computer."_s;
        QTest::newRow("a machine") << one << u"a"_s << false
                                   << u"The next generation runs on gpu-box over SSH with its "
                                      u"local model; its data is copied into this computer's "
                                      u"output folder when it ends."_s;
        QTest::newRow("while one runs") << one << u"a"_s << true
                                        << u"Where the next generation goes can change once this "
                                           u"one has ended."_s;
    }

    void generationsSpeakOfGenerations()
    {
        QFETCH(QList<RemoteMachine>, machines);
        QFETCH(QString, chosen);
        QFETCH(bool, busy);
        // The job selects the wording only; rows and enabling follow the same rules as for
        // training. The tests above leave this argument out and get the training texts.
        const RunOnChoice::State state = RunOnChoice::state(machines, chosen, busy,
                                                            RunOnChoice::Job::synthetic);
        QTEST(state.toolTip, "toolTip");
        QCOMPARE(state.enabled, !busy);
        // The extra row is this computer, which is there even when the machine list is empty.
        QCOMPARE(state.items.size(), machines.size() + 1);
    }

    // The generation's choice is its own: choosing it leaves training's as it is.
    void generationChoiceIsKeptApart()
    {
        MemorySettingsStore settings;
        SshSetup setup;
        QString id;
        {
            Machines machines(settings, setup);
            id = machines.add(u"gpu-box"_s)->id;
            // Watches the generation's own signal, which is separate from trainingMachineChanged.
            QSignalSpy changed(&machines, &Machines::syntheticMachineChanged);
            machines.setSyntheticMachine(id);
            QCOMPARE(machines.syntheticMachine(), id);
            QCOMPARE(machines.trainingMachine(), QString());
            QCOMPARE(changed.size(), 1);
        }
        Machines relaunched(settings, setup);
        QCOMPARE(relaunched.syntheticMachine(), id);
        // Checked again after the reload, since two choices kept under one key would look separate
        // until they were read back.
        QCOMPARE(relaunched.trainingMachine(), QString());
        // Removing a machine gives back the generation's choice just as it does training's.
        relaunched.remove(id);
        QCOMPARE(relaunched.syntheticMachine(), QString());
    }
};

// Machines and RunOnChoice are tested without widgets, so an application object without a GUI is
// enough, and its event loop is not needed either.
QTEST_GUILESS_MAIN(TestRunOnChoice)
#include "tst_runonchoice.moc"
