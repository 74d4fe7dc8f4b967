// The window with a job on the tests' machine: Train offers the machine and names it as the place
// a run goes, and while the connection is lost the toolbar says so, at the sizes users keep.
#include "../shell/shelllaunch.h"
#include "remotefixture.h"
#include "store/machines.h"

#include "controls/fittedlabel.h"

#include <QComboBox>

using namespace tessarine;
using namespace Qt::StringLiterals;

// Launches the whole application against the tests' ssh server, adds the server as a training
// machine and checks widgets of the real window. The run-on picker is measured first, while no job
// holds it, then a training run is started and the toolbar's connection label is followed as the
// server stops and comes back. The order matters: the label is checked while a run is under way,
// and the run is stopped only once the connection has returned.
class TestMachineWindow : public QObject
{
    Q_OBJECT

    RemoteFixture m_remote;

private slots:
    // A failure here keeps Qt Test from running the test below, which can therefore count on a
    // started server.
    void initTestCase() { QVERIFY2(m_remote.start(), qPrintable(m_remote.server.error())); }

    void trainNamesTheMachineAndTheToolbarALostConnection()
    {
        Launch::Unlaunched unlaunched;
        // Set before the Launch is made, since its constructor takes these settings.
        unlaunched.ssh = m_remote.setup;
        Launch app(unlaunched, true, 0.2);
        Machines &machines = *app.store().machines();
        RemoteMachine machine = *machines.add(QString::fromLatin1(TestSsh::Server::alias));
        machine.pythonExecutable = u"/usr/bin/python3"_s;
        machine.outputFolder = u"~/runs"_s;
        // The machine changed above is a local copy; update() carries its interpreter and output
        // folder into the store.
        QVERIFY(!machines.update(machine));
        // Relies on the machine just added standing first in the store.
        machines.setTrainingMachine(machines.machines().first().id);
        app.show();
        app.navigation().setSelection(SidebarSection::train);

        auto *runOn = app.window()->findChild<QComboBox *>(u"train.runOn"_s);
        QVERIFY(runOn);
        QTRY_VERIFY(runOn->isVisible());
        QCOMPARE(runOn->currentText(), QString::fromLatin1(TestSsh::Server::alias));
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            app.window()->resize(size);
            // A window system may apply a resize later, so the size is waited for before anything
            // is measured.
            QTRY_COMPARE(app.window()->size(), size);
            // Delivers the layout requests still queued for any widget, so that the widths below
            // are those of the new size.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The picker shows its machine whole, beside its label.
            QVERIFY(runOn->visibleRegion().boundingRect().width() >= runOn->sizeHint().width());
            QVERIFY(app.window()->grab().save(
                    grabPath(u"machine-train-%1x%2"_s.arg(size.width()).arg(size.height()))));
        }

        QFuture<Jobs::StartOutcome> started = app.store().jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), SshWait);
        // The message asks for error() only where the result is a failure.
        QVERIFY2(started.result(),
                 qPrintable(started.result() ? QString() : started.result().error().message()));
        QTRY_VERIFY_WITH_TIMEOUT(app.training().metrics().size() >= 2, SshWait);
        // Run on cannot change under a running job.
        QVERIFY(!runOn->isEnabled());
        auto *connection = app.window()->findChild<FittedLabel *>(u"toolbar.connection"_s);
        QVERIFY(connection);
        // The label exists but stays hidden while the connection holds, so it is found once and
        // watched from here on.
        QVERIFY(!connection->isVisible());

        m_remote.server.stop();
        QTRY_VERIFY_WITH_TIMEOUT(connection->isVisible(), SshWait);
        QVERIFY(connection->text().contains(QString::fromLatin1(TestSsh::Server::alias)));
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            app.window()->resize(size);
            QTRY_COMPARE(app.window()->size(), size);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // One whole line in the toolbar, cut at its end where narrow, never in height.
            const QWidget *toolbar = app.toolbar();
            // geometry() is in the parent's coordinates, so this compares like with like as long
            // as the toolbar is the label's parent.
            QVERIFY(toolbar->rect().contains(connection->geometry()));
            QCOMPARE(connection->height(), connection->sizeHint().height());
            QCOMPARE(connection->toolTip(), connection->text());
            QVERIFY(app.window()->grab().save(grabPath(
                    u"machine-connection-lost-%1x%2"_s.arg(size.width()).arg(size.height()))));
        }

        QVERIFY2(m_remote.server.restart(), qPrintable(m_remote.server.error()));
        QTRY_VERIFY_WITH_TIMEOUT(!connection->isVisible(), SshWait);
        app.training().stop();
        // Waits for the run to end, so that the application is not torn down with a job still
        // going.
        QTRY_VERIFY_WITH_TIMEOUT(!app.training().isRunning(), SshWait);
    }
};

// Widgets need the full application object that this main makes.
QTEST_MAIN(TestMachineWindow)
#include "tst_machinewindow.moc"
