// The Settings window's Machines section against a real sshd on loopback (support/sshserver.h):
// a machine added through the sheet and checked, what the sheet refuses, the question about an
// unknown host key with its fingerprint, a changed host key refused with words, and the question
// before a machine is removed.
#include "../store/storefixture.h"
#include "controls/busyindicator.h"
#include "controls/theme.h"
#include "remote/sshconnection.h"
#include "settings/addmachinesheet.h"
#include "settings/machinerow.h"
#include "settings/machinessection.h"
#include "settings/settingsview.h"
#include "shell/machinequestions.h"
#include "shell/settingswindow.h"
#include "store/machines.h"
#include "store/memorysettingsstore.h"
#include "support/eventloop.h"
#include "support/grabs.h"
#include "support/sshserver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// ssh under a loaded machine: logging in may take seconds.
constexpr int SshWait = 60000;

// The machines of a test, reaching its own sshd, kept in settings of its own.
struct TestMachines
{
    // Members are destroyed in reverse order, so the Machines object goes before the settings and
    // the server it was set up with.
    TestSsh::Server server;
    MemorySettingsStore settings;
    std::unique_ptr<Machines> machines;

    // Leaves `machines` null when the server does not start, so a test checks the result before it
    // uses the pointer. With `trustKey` false the client is to meet a host key it does not know.
    bool start(bool trustKey = true)
    {
        if (!server.start(trustKey))
            return false;
        SshSetup setup;
        setup.options = server.clientOptions();
        setup.controlFolder = server.controlFolder();
        setup.askpassProgram = findAskpassProgram();
        setup.environment = TestSsh::Server::clientEnvironment();
        setup.controlPersist = std::chrono::seconds(30);
        machines = std::make_unique<Machines>(settings, setup);
        return true;
    }

    // The body runs before the members are destroyed, so the server is still there while each
    // connection is closed. `machines` is null if start() failed.
    ~TestMachines()
    {
        // The shared connections outlive the store by design: a test ends its own.
        if (machines) {
            for (const RemoteMachine &machine : machines->machines())
                machines->connection(machine.id)->disconnectFromMachine();
        }
    }
};

// Sends real key events, so the field reacts as it does to a user. The old text is selected and
// deleted first, which means an empty `text` clears the field: keyClicks() alone would then send
// nothing.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Returns null if the sheet is not visible within the default wait. The sheet is asked for again
// on each poll, since it need not exist yet right after the click.
AddMachineSheet *openSheet(MachinesSection *section)
{
    section->findChild<QPushButton *>(u"machines.add"_s)->click();
    if (!QTest::qWaitFor(
                [section] { return section->addSheet() && section->addSheet()->isVisible(); }))
        return nullptr;
    return section->addSheet();
}

// Adds `destination` through the sheet, as a user does.
bool addThroughSheet(MachinesSection *section, const QString &destination)
{
    AddMachineSheet *sheet = openSheet(section);
    if (!sheet)
        return false;
    typeInto(sheet->findChild<QLineEdit *>(u"addMachine.destination"_s), destination);
    auto *add = sheet->findChild<QPushButton *>(u"sheet.add"_s);
    // A click on a disabled button does nothing, so this fails at once instead of waiting for a
    // sheet that would stay open.
    if (!add->isEnabled())
        return false;
    add->click();
    // The sheet closing is the sign that the entry was taken; a refused one keeps it open.
    return QTest::qWaitFor([section] { return !section->addSheet(); });
}

// Joins the labels under the report widget, one to a line, so that a test can search the whole
// report and print it when a check fails.
QString reportText(MachineRow *row)
{
    QStringList texts;
    for (QLabel *label : row->findChild<QWidget *>(u"machine.report"_s)->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(u'\n');
}

QString statusOf(MachineRow *row)
{
    return row->findChild<QLabel *>(u"machine.status"_s)->text();
}

} // namespace

// Each test starts its own server and its own empty list of machines, so no host key or machine
// carries over from one to the next.
class TestMachinesSection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without a font that has the letter A, text has no useful size, and the label heights and
        // saved pictures below would mean nothing.
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
        Theme::apply(*qApp);
    }

    void addsAMachineAndChecksIt();
    void unknownHostKeyShowsItsFingerprint();
    void changedHostKeyIsRefusedWithWords();
};

// One long scenario in which each part builds on the one before: the machine added through the
// sheet is checked, edited, shown at several heights and at last removed. A part moved or taken
// out changes what the later ones find.
void TestMachinesSection::addsAMachineAndChecksIt()
{
    TestMachines test;
    QVERIFY2(test.start(), qPrintable(test.server.error()));
    Machines &machines = *test.machines;
    StoreFixture fixture;
    auto store = fixture.launch();
    auto *view = new SettingsView({*store->preferences(), *store->credentials(),
                                   *store->pythonSetup(), *store->jobs(), *store->navigation(),
                                   store->machine().home, &machines});
    // Declared after the machines and the store whose parts the view was given, so the window is
    // destroyed before them.
    SettingsWindow window(view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read before any resize, for the loop over heights further down.
    const int defaultHeight = window.height();
    auto *section = view->findChild<MachinesSection *>();
    QVERIFY(section);
    QVERIFY(section->findChild<QLabel *>(u"machines.empty"_s)->isVisible());

    // Escape closes the sheet, and nothing is added.
    AddMachineSheet *sheet = openSheet(section);
    QVERIFY(sheet);
    // The sheet has text in it when Escape comes, so the empty list afterwards shows that the
    // typed name was dropped.
    QTest::keyClicks(sheet->findChild<QLineEdit *>(u"addMachine.destination"_s), u"gpu-box"_s);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QTRY_VERIFY(!section->addSheet());
    QVERIFY(machines.machines().isEmpty());

    // What ssh would take for an option is refused with words, by the button and by Return.
    sheet = openSheet(section);
    QVERIFY(sheet);
    // A witness file: ssh runs the command given as ProxyCommand, so this file would appear if the
    // text typed below ever reached ssh as an option. It is looked for after the check has
    // finished.
    const QString touched = test.server.folder() + u"/touched"_s;
    auto *destination = sheet->findChild<QLineEdit *>(u"addMachine.destination"_s);
    typeInto(destination, u"-oProxyCommand=touch "_s + touched);
    auto *problem = sheet->findChild<QLabel *>(u"addMachine.problem"_s);
    QTRY_VERIFY(problem->isVisible());
    QVERIFY2(problem->text().contains(u"option"), qPrintable(problem->text()));
    QVERIFY(!sheet->findChild<QPushButton *>(u"sheet.add"_s)->isEnabled());
    // The reason is also given to screen readers, on the field it concerns.
    QCOMPARE(destination->accessibleDescription(), problem->text());
    saveGrab(sheet, u"settings-machines-add-refused"_s);
    // Return in the field is a second way to submit, which the disabled button alone does not rule
    // out. The sheet has to stay open.
    QTest::keyClick(destination, Qt::Key_Return);
    QVERIFY(sheet->isVisible());
    typeInto(destination, QString::fromLatin1(TestSsh::Server::alias));
    // One above the highest port, 65535, which the message must name.
    typeInto(sheet->findChild<QLineEdit *>(u"addMachine.port"_s), u"65536"_s);
    QVERIFY(problem->text().contains(u"65535"));
    // An empty port is allowed, so clearing the field takes the message away.
    typeInto(sheet->findChild<QLineEdit *>(u"addMachine.port"_s), QString());
    QVERIFY(problem->isHidden());
    for (const char *name : {"addMachine.destination", "addMachine.port", "addMachine.outputFolder",
                             "addMachine.python"})
        QVERIFY(!sheet->findChild<QLineEdit *>(QString::fromLatin1(name))
                         ->accessibleName()
                         .isEmpty());
    saveGrab(sheet, u"settings-machines-add"_s);
    sheet->findChild<QPushButton *>(u"sheet.add"_s)->click();
    QTRY_VERIFY(!section->addSheet());

    // Added, and checked at once: the row says where the check is while it runs.
    QCOMPARE(machines.machines().size(), 1);
    // The id is the key for every later question to `machines`: isChecking(), report() and
    // machine().
    const QString id = machines.machines().first().id;
    QTRY_VERIFY(section->findChild<MachineRow *>());
    auto *row = section->findChild<MachineRow *>();
    QVERIFY(!section->findChild<QLabel *>(u"machines.empty"_s)->isVisible());
    auto *check = row->findChild<QPushButton *>(u"machine.check"_s);
    // Asked without waiting: the check has to be under way by the time the row exists, with no
    // click on its button. Logging in to a real server takes long enough for the busy state to be
    // seen.
    QVERIFY(machines.isChecking(id));
    QVERIFY(row->findChild<BusyIndicator *>()->isVisible());
    QVERIFY(!check->isEnabled());
    QVERIFY2(!statusOf(row).isEmpty(), qPrintable(statusOf(row)));
    QCOMPARE(check->accessibleName(), u"Check "_s + QString::fromLatin1(TestSsh::Server::alias));

    QTRY_VERIFY_WITH_TIMEOUT(!machines.isChecking(id), SshWait);
    // A finished check leaves a report even when it failed, so reachable() is asked as well.
    QVERIFY2(machines.report(id) && machines.report(id)->reachable(), qPrintable(statusOf(row)));
    QVERIFY(!row->findChild<BusyIndicator *>()->isVisible());
    QVERIFY(check->isEnabled());
    QVERIFY2(statusOf(row).startsWith(u"Reached"), qPrintable(statusOf(row)));
    QString report = reportText(row);
    QVERIFY2(report.contains(u"Memory") && report.contains(u"Output folder")
                     && report.contains(test.server.home()),
             qPrintable(report));
    // Only now does this say something, since ssh has really been run for the check.
    QVERIFY(!QFile::exists(touched));

    // An interpreter chosen from those the check found is saved, and checked again.
    auto *interpreters = row->findChild<QComboBox *>(u"machine.interpreter"_s);
    // Entry 0 stands for no interpreter from the list, so the first one found is entry 1 and a
    // count of 1 would mean that none was found.
    QVERIFY2(interpreters->count() > 1, "the machine has a python3");
    const QString chosen = interpreters->itemData(1).toString();
    interpreters->setCurrentIndex(1);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the test
    // emits it itself.
    emit interpreters->activated(1);
    QCOMPARE(machines.machine(id)->pythonExecutable, chosen);
    QCOMPARE(row->findChild<QLineEdit *>(u"machine.python"_s)->text(), chosen);
    // Choosing an interpreter starts another check, and the row's text is read once a report is
    // there. It must name the chosen path followed by its version, as in "/usr/bin/python3 (Python
    // 3.11.2)".
    QTRY_VERIFY_WITH_TIMEOUT(machines.report(id).has_value(), SshWait);
    report = reportText(row);
    QVERIFY2(report.contains(chosen + u" (Python "_s), qPrintable(report));
    QCOMPARE(interpreters->currentIndex(), 1);

    // A typed output folder that cannot reach the machine says why and changes nothing.
    auto *folder = row->findChild<QLineEdit *>(u"machine.outputFolder"_s);
    // "~root" means the home of another user, which is refused when Return is pressed. The stored
    // folder must still be the default afterwards.
    typeInto(folder, u"~root/runs"_s);
    QTest::keyClick(folder, Qt::Key_Return);
    auto *editProblem = row->findChild<QLabel *>(u"machine.editProblem"_s);
    QVERIFY(editProblem->isVisible());
    QVERIFY2(editProblem->text().contains(u"another user's"), qPrintable(editProblem->text()));
    QCOMPARE(machines.machine(id)->outputFolder, RemoteMachine::defaultOutputFolder());
    // Entering an accepted value has to clear the message left by the refused one.
    typeInto(folder, RemoteMachine::defaultOutputFolder());
    QTest::keyClick(folder, Qt::Key_Return);
    QVERIFY(editProblem->isHidden());

    // The section at the window's smallest, default and a tall height.
    QWidget *machinesSection = view->findChild<QWidget *>(u"settings.section.machines"_s);
    for (const int height : {600, defaultHeight, 900}) {
        window.resize(SettingsWindow::contentWidth, height);
        // Layouts are redone through posted events, so heights read straight after resize() could
        // still be the old ones.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        // Scrolls until the section's top sits 8 pixels below the top edge: a section at y 300
        // gives a scroll value of 292. The scroll bar limits values outside its range.
        view->scrollArea()->verticalScrollBar()->setValue(machinesSection->y() - 8);
        QCoreApplication::processEvents();
        for (QLabel *label : row->findChildren<QLabel *>()) {
            // A label that wraps needs more height as it gets narrower. One lower than
            // heightForWidth() gives for its width would have its last lines cut off.
            if (label->isVisible() && label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(label->text()));
        }
        saveGrab(&window, u"settings-machines-"_s + QString::number(height));
    }

    // Remove asks first; Cancel keeps the machine.
    row->findChild<QPushButton *>(u"machine.remove"_s)->click();
    QTRY_VERIFY(section->removeQuestion() && section->removeQuestion()->isVisible());
    QVERIFY(section->removeQuestion()->text().contains(u"Nothing on the machine is deleted"));
    saveGrab(section->removeQuestion(), u"settings-machines-remove"_s);
    section->removeQuestion()->findChild<QPushButton *>(u"machines.confirmRemove.cancel"_s)->click();
    // Waits for the question to be gone, so that the second click on Remove opens a new one and
    // the next wait does not find the old one.
    QTRY_VERIFY(!section->removeQuestion());
    QCOMPARE(machines.machines().size(), 1);
    row->findChild<QPushButton *>(u"machine.remove"_s)->click();
    QTRY_VERIFY(section->removeQuestion() && section->removeQuestion()->isVisible());
    section->removeQuestion()->findChild<QPushButton *>(u"machines.confirmRemove.remove"_s)->click();
    QTRY_VERIFY(machines.machines().isEmpty());
    // The row goes after the machine does, so it is waited for separately before the empty text is
    // looked at.
    QTRY_VERIFY(!section->findChild<MachineRow *>());
    QVERIFY(section->findChild<QLabel *>(u"machines.empty"_s)->isVisible());
}

// The check has to stop in the middle of the login, wait for the user's answer and then go on by
// itself to a report.
void TestMachinesSection::unknownHostKeyShowsItsFingerprint()
{
    TestMachines test;
    QVERIFY2(test.start(false), qPrintable(test.server.error()));
    // Together with start(false) this leaves the client with no key for the server, which is what
    // makes ssh ask.
    test.server.forgetHostKeys();
    Machines &machines = *test.machines;
    QWidget window;
    window.resize(560, 600);
    // Shows what ssh asks as a dialog over the window. The section itself only says in the row's
    // status that a question waits.
    MachineQuestions questions(machines, &window);
    auto *section = new MachinesSection(machines, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(section);
    layout->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(addThroughSheet(section, QString::fromLatin1(TestSsh::Server::alias)));
    auto *row = section->findChild<MachineRow *>();
    QVERIFY(row);
    // The key the server showed, by its fingerprint; the row says a question waits.
    QTRY_VERIFY_WITH_TIMEOUT(questions.dialog() && questions.dialog()->isVisible(), SshWait);
    const QString fingerprint = test.server.hostKeyFingerprint();
    // Needed before the next check, because contains() is true for an empty string and would pass
    // without any fingerprint shown.
    QVERIFY(!fingerprint.isEmpty());
    QVERIFY2(questions.dialog()->findChild<QLabel *>()->text().contains(fingerprint),
             qPrintable(questions.dialog()->findChild<QLabel *>()->text()));
    QTRY_VERIFY2(statusOf(row).contains(u"question"), qPrintable(statusOf(row)));
    // A check that waits for an answer still counts as running.
    QVERIFY(row->findChild<BusyIndicator *>()->isVisible());
    questions.dialog()->findChild<QPushButton *>(u"shell.sshQuestion.accept"_s)->click();

    const QString id = machines.machines().first().id;
    // Accepting is enough: Check is not clicked again, and the login that was waiting leads to the
    // report.
    QTRY_VERIFY_WITH_TIMEOUT(machines.report(id).has_value(), SshWait);
    QVERIFY2(machines.report(id)->reachable(), qPrintable(statusOf(row)));
    QVERIFY2(statusOf(row).startsWith(u"Reached"), qPrintable(statusOf(row)));
}

// The order matters: the first start puts the server's key among the trusted ones, and only then
// is the key changed and the server restarted. The other way round, the new key would be the
// trusted one.
void TestMachinesSection::changedHostKeyIsRefusedWithWords()
{
    TestMachines test;
    QVERIFY2(test.start(), qPrintable(test.server.error()));
    // known_hosts keeps the old key; the server comes back with a new one.
    QVERIFY(test.server.changeHostKey());
    QVERIFY2(test.server.restart(), qPrintable(test.server.error()));
    Machines &machines = *test.machines;
    QWidget window;
    window.resize(560, 600);
    MachineQuestions questions(machines, &window);
    auto *section = new MachinesSection(machines, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(section);
    layout->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(addThroughSheet(section, QString::fromLatin1(TestSsh::Server::alias)));
    auto *row = section->findChild<MachineRow *>();
    const QString id = machines.machines().first().id;
    // A refused login ends in a report too, so this wait finishes although the machine is not
    // reached.
    QTRY_VERIFY_WITH_TIMEOUT(machines.report(id).has_value(), SshWait);
    // Nothing was asked: a changed key is not the user's to accept here.
    QVERIFY(!questions.dialog());
    QVERIFY(!machines.report(id)->reachable());
    // The status must say what happened and name the file that holds the old key, since no dialog
    // offers a way on.
    QVERIFY2(statusOf(row).contains(u"has changed") && statusOf(row).contains(u"known_hosts"),
             qPrintable(statusOf(row)));
    // Nothing was read from the machine, so the row has no facts to list.
    QVERIFY(row->findChild<QWidget *>(u"machine.report"_s)->isHidden());
    saveGrab(&window, u"settings-machines-changed-key"_s);
}

QTEST_MAIN(TestMachinesSection)
#include "tst_machinessection.moc"
