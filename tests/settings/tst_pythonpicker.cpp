// The interpreter picker and the new-environment sheet over a real store: small shell scripts
// stand in for discovered and typed interpreters; one test makes a real venv with python3.
#include "../store/storefixture.h"
#include "controls/wrappedlabel.h"
#include "settings/createpythonenvsheet.h"
#include "settings/pythonpickersection.h"
#include "store/jobs.h"
#include "store/runview.h"
#include "support/grabs.h"
#include "support/namedchild.h"
#include "support/wheelform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The limit in milliseconds for waits on child processes and scans. The waits end as soon as their
// condition holds, so a generous limit costs time only when a test is about to fail.
constexpr int Timeout = 30000;

// Answers the version probe and the import check (`importStatus`); makes venvs of itself.
QString makeInterpreter(const QString &path, int importStatus = 0)
{
    // The script acts on its second argument. With "-m venv DIR" it copies itself to
    // DIR/bin/python, so the copy answers the same questions as the original. Otherwise a second
    // argument containing "platform" prints 3.11.4, and one containing "velotune" exits with
    // importStatus; the first match wins, so a text with both words would get the version. The
    // "%1" is filled by arg(), which leaves the shell's "$1" alone. A failed write aborts the run,
    // since QVERIFY cannot be used in a function that returns a value.
    if (!writeFile(path,
                   u"#!/bin/sh\n"
                   "if [ \"$1\" = -m ] && [ \"$2\" = venv ]; then\n"
                   "  /bin/mkdir -p \"$3/bin\" && /bin/cp \"$0\" \"$3/bin/python\" && exit 0\n"
                   "fi\n"
                   "case \"$2\" in\n"
                   "  *platform*) echo 3.11.4; exit 0;;\n"
                   "  *velotune*) exit %1;;\n"
                   "esac\n"
                   "exit 0\n"_s.arg(importStatus)
                           .toUtf8(),
                   true))
        qFatal("cannot write the stand-in interpreter");
    return path;
}

// Discovery asks the login shell, whose profile would add the machine's own interpreters: this
// shell runs the question without a profile, so only the test's interpreters are found.
void withoutProfile(StoreFixture &fixture)
{
    // Called with two arguments, an option and a question, the script drops the option with shift
    // and hands the question to a plain /bin/sh. A caller that passed more than one option would
    // have its second option run as the command.
    const QString shell = fixture.root() + u"/shell/sh"_s;
    if (!writeFile(shell, "#!/bin/sh\nshift\nexec /bin/sh -c \"$1\"\n", true))
        qFatal("cannot write the stand-in login shell");
    // The machine description has to be changed before the store is launched, because the start-up
    // scan begins with the launch.
    fixture.machine.loginShell = shell;
}

// Launches the store and returns once its start-up work has ended, so tests begin from a known
// state. The fixture's interpreters and conda paths must be filled in before this call. Callers
// keep the result in a local declared after the fixture, which therefore outlives the store.
std::unique_ptr<AppStore> settledStore(StoreFixture &fixture)
{
    // A fixture that still has the plain /bin/sh gets the profile-free shell; a test that set a
    // login shell of its own keeps it.
    if (fixture.machine.loginShell == u"/bin/sh"_s)
        withoutProfile(fixture);
    auto store = fixture.launch();
    // Two things must settle: the scan, and the import check for the interpreter in use. The
    // second is an optional tested for having a value, so an answer of "not installed" also ends
    // the wait. Without it, a late answer about the starting interpreter could arrive in the
    // middle of a test.
    if (!QTest::qWaitFor(
                [&] {
                    return !store->pythonSetup()->isScanningPythons()
                           && store->pythonSetup()->pythonActivationOK();
                },
                Timeout))
        qFatal("the start-up scan did not end");
    return store;
}

// Reads the whole menu, with the placeholder at the top and the custom entry at the bottom, so two
// discovered interpreters give four texts.
QStringList menuTexts(QComboBox *menu)
{
    QStringList texts;
    for (int i = 0; i < menu->count(); ++i)
        texts.append(menu->itemText(i));
    return texts;
}

// Finds the entry by its data, an interpreter path or "__custom__", and not by its shown text.
// setCurrentIndex() emits currentIndexChanged() when the index differs, but not activated(), which
// QComboBox keeps for a user's choice. Choosing the entry that is already current therefore does
// nothing.
void choose(QComboBox *menu, const QString &tag)
{
    const int index = menu->findData(tag);
    // On failure QVERIFY leaves this helper and not the test that called it; the test is still
    // marked as failed.
    QVERIFY(index >= 0);
    menu->setCurrentIndex(index);
}

// Replaces the field's text by key events, as a user would, because setText() does not emit
// textEdited(). Nothing is committed here: callers press Return, move the focus or wait.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// The tests that show a picker or sheet declare the fixture, then the store, then the widget.
// Destruction runs the other way, so the widget goes while the PythonSetup it was given still
// exists.
class TestPythonPicker : public QObject
{
    Q_OBJECT

private slots:
    // One picker is led through a chain of states, each step starting from what the last one left,
    // so the steps cannot be reordered or dropped singly.
    void discoveredAndTypedInterpreters()
    {
        StoreFixture fixture;
        const QString first = makeInterpreter(fixture.root() + u"/alpha/bin/python"_s);
        // Import status 1 makes this interpreter fail the velotune check, while the first one
        // passes it with the default 0. The version answer is the same for both.
        const QString second = makeInterpreter(fixture.root() + u"/beta/bin/python"_s, 1);
        fixture.pythonHost.fixedInterpreters = {first, second};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        QCOMPARE(python.pythonEnvironments().size(), 2);
        PythonPickerSection picker(python, fixture.home());
        picker.show();
        auto *menu = child<QComboBox>(picker, u"python.interpreter"_s);
        auto *field = child<QLineEdit>(picker, u"python.customPath"_s);
        auto *status = child<QLabel>(picker, u"python.status"_s);
        auto *refused = child<QLabel>(picker, u"python.customRefused"_s);

        // Four entries: the placeholder, the two interpreters and the custom path.
        QCOMPARE(menuTexts(menu).size(), 4);
        QCOMPARE(menuTexts(menu).first(), u"Select interpreter"_s);
        QCOMPARE(menuTexts(menu).last(), u"Custom path\u2026"_s);
        QVERIFY(menuTexts(menu).at(1).endsWith(u" \u2014 Python 3.11.4"_s));
        // The default interpreter is neither listed nor typed: the custom entry, and nothing
        // changes until something is typed.
        QCOMPARE(picker.selection(), u"__custom__"_s);
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QString());
        QCOMPARE(python.pythonExecutable(), u"/usr/bin/python3"_s);
        QCOMPARE(status->text(), u"No interpreter selected"_s);

        // The store takes the chosen path at once, but the import check runs the script in a
        // process of its own, so its result has to be waited for.
        choose(menu, second);
        QCOMPARE(python.pythonExecutable(), second);
        QVERIFY(!field->isVisible());
        // Comparing with an optional that holds false tells "checked and missing" from "not
        // checked yet", which a plain negation of the value would blur.
        QTRY_COMPARE_WITH_TIMEOUT(python.pythonActivationOK(), std::optional(false), Timeout);
        QVERIFY(status->text().startsWith(u"v3.11.4 \u00b7 "_s));
        QCOMPARE(child<QLabel>(picker, u"python.badge"_s)->text(),
                 u"\u26a0 velotune not installed"_s);

        // A typed path is adopted when editing ends, and only when it is an executable file.
        choose(menu, u"__custom__"_s);
        // With no typed path to fall back on, the custom entry just opens the field; the
        // interpreter chosen before stays in use.
        QCOMPARE(python.pythonExecutable(), second);
        // The spies start after the menu choices above, so their counts cover typed paths alone.
        QSignalSpy executable(&python, &PythonSetup::pythonExecutableChanged);
        QSignalSpy custom(&python, &PythonSetup::customPythonPathChanged);
        // This file exists but is not written as executable, so the refusal below comes from that
        // and not from a missing path.
        QVERIFY(writeFile(fixture.root() + u"/notes.txt"_s, "text"));
        typeInto(field, fixture.root() + u"/notes.txt"_s);
        // The keys follow one another without a pause, so neither Return nor the verdict that a
        // pause brings has acted yet.
        QCOMPARE(executable.size(), 0);
        QCOMPARE(custom.size(), 0);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(executable.size(), 0);
        QCOMPARE(custom.size(), 0);
        QVERIFY(refused->isVisible());

        const QString typed = makeInterpreter(fixture.root() + u"/typed/python"_s);
        typeInto(field, typed);
        // The first edit takes the old refusal away, before the new text has been judged.
        QVERIFY(!refused->isVisible());
        QCOMPARE(executable.size(), 0);
        QTest::keyClick(field, Qt::Key_Return);
        // One Return gives one change of interpreter, although the same key also ends the editing.
        QCOMPARE(executable.size(), 1);
        QCOMPARE(python.pythonExecutable(), typed);
        QCOMPARE(python.customPythonPath(), typed);
        // The typed interpreter matches no discovered environment, so the line has no version to
        // show.
        QCOMPARE(status->text(), u"Custom path"_s);

        // Leaving the field commits as Return does. A typed path that is a listed interpreter is
        // that interpreter: the menu shows it, not "Custom path…", and the typed path goes.
        typeInto(field, first);
        field->clearFocus();
        QCOMPARE(python.pythonExecutable(), first);
        QCOMPARE(picker.selection(), first);
        QCOMPARE(menu->currentData().toString(), first);
        QCOMPARE(python.customPythonPath(), QString());
        QVERIFY(!field->isVisible());
        QVERIFY(status->text().startsWith(u"v3.11.4 \u00b7 "_s));

        // By Return, the keys move from the field, which goes, to the menu.
        picker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        choose(menu, u"__custom__"_s);
        typeInto(field, second);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(picker.selection(), second);
        QCOMPARE(python.pythonExecutable(), second);
        QVERIFY(!field->isVisible());
        QVERIFY(menu->hasFocus());
    }

    // Choosing "Custom path…" puts the keys in the field; a pause in typing gives the verdict
    // as Return would, without leaving the field.
    void customPathTakesFocusAndAnswersAfterAPause()
    {
        StoreFixture fixture;
        const QString listed = makeInterpreter(fixture.root() + u"/alpha/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {listed};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        PythonPickerSection picker(python, fixture.home());
        picker.show();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        auto *menu = child<QComboBox>(picker, u"python.interpreter"_s);
        auto *field = child<QLineEdit>(picker, u"python.customPath"_s);
        auto *refused = child<QLabel>(picker, u"python.customRefused"_s);
        // The picker opens on the custom entry, because the starting interpreter is not listed.
        // Moving to the listed one first makes the later step to "Custom path…" a real change of
        // index.
        choose(menu, listed);
        // The focus starts in the menu, so finding it in the field afterwards proves that the
        // choice moved it.
        menu->setFocus();
        const int custom = menu->findData(u"__custom__"_s);
        menu->setCurrentIndex(custom);
        // setCurrentIndex() does not emit this signal, so the test sends it to stand for a choice
        // made by hand.
        emit menu->activated(custom);
        QTRY_VERIFY(field->hasFocus());

        QVERIFY(writeFile(fixture.root() + u"/notes.txt"_s, "text"));
        // The keys are sent directly and not through typeInto(), which would set the focus itself
        // and hide a failure to do so.
        QTest::keyClicks(field, fixture.root() + u"/notes.txt"_s);
        QVERIFY(!refused->isVisible());
        // The wait is the pause in typing. No Return is sent, and the focus check after it shows
        // that leaving the field did not bring the verdict either.
        QTRY_VERIFY(refused->isVisible());
        QVERIFY(field->hasFocus());

        const QString typed = makeInterpreter(fixture.root() + u"/typed/python"_s);
        // Selecting the old text lets the first key replace it, with the focus left untouched.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QVERIFY(!refused->isVisible());
        QTRY_COMPARE(python.pythonExecutable(), typed);
        QVERIFY(field->hasFocus());
    }

    // No interpreters are given to the fixture, and the profile-free shell keeps the machine's own
    // out, so the scan ends with an empty list.
    void nothingDiscovered()
    {
        StoreFixture fixture;
        auto store = settledStore(fixture);
        PythonPickerSection picker(*store->pythonSetup(), fixture.home());
        picker.show();
        auto *menu = child<QComboBox>(picker, u"python.interpreter"_s);
        auto *refresh = child<QPushButton>(picker, u"python.refresh"_s);
        QCOMPARE(menu->itemText(0), u"No interpreters found"_s);
        // A new environment needs a base interpreter, so with none listed there is nothing to
        // create from.
        QVERIFY(!child<QPushButton>(picker, u"python.create"_s)->isEnabled());
        QVERIFY(refresh->isEnabled());
        refresh->click();
        // The click starts a scan at once. While it runs, the button is off and the menu goes back
        // to its neutral text, since an empty list proves nothing until the scan ends.
        QVERIFY(!refresh->isEnabled());
        QCOMPARE(menu->itemText(0), u"Select interpreter"_s);
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), Timeout);
        QCOMPARE(menu->itemText(0), u"No interpreters found"_s);
    }

    // The store's list changing under the picker refills the menu without the fill being taken
    // for a choice: the interpreter in use stays, and no selection is handed back.
    void rescanKeepsTheInterpreterInUse()
    {
        StoreFixture fixture;
        const QString kept = makeInterpreter(fixture.root() + u"/m/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {kept};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        PythonPickerSection picker(python, fixture.home());
        picker.show();
        auto *menu = child<QComboBox>(picker, u"python.interpreter"_s);
        choose(menu, kept);
        QCOMPARE(python.pythonExecutable(), kept);
        // Either answer will do here; the check just has to be over before the spies start
        // counting.
        QTRY_VERIFY_WITH_TIMEOUT(python.pythonActivationOK().has_value(), Timeout);

        QSignalSpy executable(&python, &PythonSetup::pythonExecutableChanged);
        QSignalSpy custom(&python, &PythonSetup::customPythonPathChanged);
        // One more interpreter on the search path; the rescan lists both.
        makeInterpreter(fixture.bin() + u"/python3"_s);
        QFuture<void> scanned = python.refreshPythonEnvironments();
        // Polling keeps the event loop running, which a blocking wait on the future would not.
        QTRY_VERIFY_WITH_TIMEOUT(scanned.isFinished(), Timeout);
        QCOMPARE(python.pythonEnvironments().size(), 2);
        QCOMPARE(menu->count(), 4);
        // Filling a combo box again can move its current index, so the entry is checked by its
        // path and not by its position.
        QCOMPARE(menu->currentData().toString(), kept);
        QCOMPARE(picker.selection(), kept);
        QCOMPARE(python.pythonExecutable(), kept);
        QCOMPARE(executable.size(), 0);
        QCOMPARE(custom.size(), 0);
    }

    // The row names also become parts of picture file names, with blanks turned into hyphens:
    // "parent step" gives "sheet-name-parent-step".
    void sheetChecksItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default") << u"velotune"_s << true;
        QTest::newRow("blanks around") << u"  tuned-3.12_b "_s << true;
        QTest::newRow("blank") << u"   "_s << false;
        QTest::newRow("parent step") << u"../out"_s << false;
        QTest::newRow("dot dot") << u".."_s << false;
        QTest::newRow("hidden") << u".env"_s << false;
        QTest::newRow("option") << u"-n"_s << false;
        QTest::newRow("blank inside") << u"my env"_s << false;
    }

    void sheetChecksItsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        StoreFixture fixture;
        const QString base = makeInterpreter(fixture.root() + u"/base/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {base};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        // The sheet's callback writes its arguments here instead of creating anything, so no
        // environment is made in this test. The list is declared before the sheet because the
        // callback refers to it.
        QList<std::tuple<QString, PythonEnvironment::Kind, QString>> created;
        CreatePythonEnvSheet sheet(python, fixture.home(), python.pythonEnvironments().first(),
                                   [&](const QString &n, PythonEnvironment::Kind k,
                                       const PythonEnvironment &b) {
                                       created.append({n, k, b.path});
                                   });
        sheet.show();
        auto *field = child<QLineEdit>(sheet, u"sheet.name"_s);
        auto *create = child<QPushButton>(sheet, u"sheet.create"_s);
        auto *location = child<QLabel>(sheet, u"sheet.location"_s);
        // The state on opening: the default name, the venv kind and the suggested base. The
        // tooltip holds the full path of the interpreter that would be made.
        QCOMPARE(field->text(), u"velotune"_s);
        QVERIFY(child<QRadioButton>(sheet, u"sheet.venv"_s)->isChecked());
        QCOMPARE(child<QComboBox>(sheet, u"sheet.base"_s)->currentData().toString(), base);
        QCOMPARE(location->toolTip(), fixture.home() + u"/Tessarine/envs/velotune/bin/python"_s);

        auto *problem = child<QLabel>(sheet, u"sheet.nameProblem"_s);
        QVERIFY(!problem->isVisible());
        typeInto(field, name);
        // One verdict on the name drives the Create button, the location and the problem text
        // together, so they are compared with the same flag.
        QCOMPARE(create->isEnabled(), valid);
        QCOMPARE(location->isVisible(), valid);
        // A greyed Create says why, under the field.
        QCOMPARE(problem->isVisible(), !valid);
        if (!valid) {
            QVERIFY(!problem->text().isEmpty());
            QCOMPARE(field->accessibleDescription(), problem->text());
            // Positions are relative to a widget's parent, so these comparisons mean something
            // only while the problem label, the field and the button share one.
            QVERIFY(problem->y() >= field->geometry().bottom());
            QVERIFY(problem->geometry().bottom() < create->y());
            QVERIFY(problem->x() == field->x() && problem->width() == field->width());
            // Every line of it shows.
            QVERIFY(problem->height() >= problem->heightForWidth(problem->width()));
            saveGrab(&sheet,
                     u"sheet-name-"_s
                             + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        }
        if (valid) {
            // The blanks around a name are dropped before the path is built: "  tuned-3.12_b "
            // gives ".../envs/tuned-3.12_b/bin/python".
            QCOMPARE(location->toolTip(),
                     fixture.home() + u"/Tessarine/envs/"_s + name.trimmed() + u"/bin/python"_s);
        }
        // click() does nothing on a disabled button, so an invalid name leaves the list empty. A
        // valid one is handed over once, trimmed.
        create->click();
        QCOMPARE(created.size(), valid ? 1 : 0);
        if (valid) {
            QCOMPARE(created.first(),
                     std::make_tuple(name.trimmed(), PythonEnvironment::Kind::venv, base));
        }
    }

    void sheetKindsAndBases()
    {
        StoreFixture fixture;
        const QString base = makeInterpreter(fixture.root() + u"/base/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {base};
        const QString conda = fixture.home() + u"/miniconda3/bin/conda"_s;
        // This conda answers any question with an empty list of environments: it counts as found,
        // yet adds no base of its own.
        QVERIFY(writeFile(conda, "#!/bin/sh\necho '{\"envs\": []}'\n", true));
        fixture.pythonHost.condaExecutables = {conda};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        int calls = 0;
        CreatePythonEnvSheet sheet(python, fixture.home(), std::nullopt,
                                   [&](const QString &, PythonEnvironment::Kind,
                                       const PythonEnvironment &) { ++calls; });
        sheet.show();
        // The conda choice appears when the store has finished looking for conda, which may be
        // after the sheet is shown.
        QTRY_VERIFY_WITH_TIMEOUT(child<QRadioButton>(sheet, u"sheet.conda"_s)->isVisible(), Timeout);
        auto *create = child<QPushButton>(sheet, u"sheet.create"_s);
        auto *location = child<QLabel>(sheet, u"sheet.location"_s);
        auto *bases = child<QComboBox>(sheet, u"sheet.base"_s);
        // No suggestion: the first listed interpreter.
        QCOMPARE(bases->currentData().toString(), base);
        child<QRadioButton>(sheet, u"sheet.conda"_s)->click();
        // The location is previewed for a venv alone, so it goes with the conda kind and comes
        // back with the venv kind.
        QVERIFY(!location->isVisible());
        QCOMPARE(sheet.kind(), PythonEnvironment::Kind::conda);
        child<QRadioButton>(sheet, u"sheet.venv"_s)->click();
        QVERIFY(location->isVisible());
        // Entry 0 is the prompt and stands for no base. The default name is still valid, so the
        // missing base is what turns Create off.
        bases->setCurrentIndex(0);
        QCOMPARE(bases->currentText(), u"Select base interpreter"_s);
        QVERIFY(!create->isEnabled());
        create->click();
        QCOMPARE(calls, 0);
        bases->setCurrentIndex(1);
        QVERIFY(create->isEnabled());
        // The base menu changes by the wheel only once clicked into.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(WheelForm::checkEveryControl(&sheet), 1);
        // The wheel check has left the base chosen above in place.
        QCOMPARE(bases->currentIndex(), 1);
        child<QPushButton>(sheet, u"sheet.cancel"_s)->click();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(calls, 0);
    }

    // Where no conda is installed, the sheet offers venvs only.
    void sheetWithoutCondaOffersVenv()
    {
        StoreFixture fixture;
        const QString base = makeInterpreter(fixture.root() + u"/base/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {base};
        // The path is named but no file is written there, so the search for conda ends with a firm
        // "no".
        fixture.pythonHost.condaExecutables = {fixture.home() + u"/miniconda3/bin/conda"_s};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        // The sheet hides conda both before the answer and after a "no". Waiting for the "no"
        // makes sure the second case is the one tested.
        QTRY_COMPARE_WITH_TIMEOUT(python.condaFound(), std::optional(false), Timeout);
        CreatePythonEnvSheet sheet(python, fixture.home(), std::nullopt,
                                   [](const QString &, PythonEnvironment::Kind,
                                      const PythonEnvironment &) {});
        sheet.show();
        QVERIFY(!child<QRadioButton>(sheet, u"sheet.conda"_s)->isVisible());
        QVERIFY(child<QRadioButton>(sheet, u"sheet.venv"_s)->isChecked());
        QCOMPARE(sheet.kind(), PythonEnvironment::Kind::venv);
    }

    // A creation that fails says why under the picker's buttons, where it was asked for.
    void failedCreationIsSaidBesideThePicker()
    {
        StoreFixture fixture;
        const QString base = makeInterpreter(fixture.root() + u"/base/bin/python"_s);
        fixture.pythonHost.fixedInterpreters = {base};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        PythonPickerSection picker(python, fixture.home());
        picker.show();
        auto *line = child<WrappedLabel>(picker, u"python.creation"_s);
        QVERIFY(!line->isVisible());
        // The store is asked directly for a conda environment although this test sets up no conda,
        // which makes the creation fail.
        QFuture<void> created = python.createPythonEnv(u"tuning"_s, PythonEnvironment::Kind::conda,
                                                       python.pythonEnvironments().first());
        // The line is there as soon as the call returns, with a general text until the store has
        // something more exact to say.
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), u"Creating environment\u2026"_s);
        QTRY_VERIFY_WITH_TIMEOUT(created.isFinished(), Timeout);
        // A failure leaves its line on show after the work has ended. Just the beginning is
        // compared, since the reason follows it.
        QVERIFY(line->isVisible());
        QVERIFY(line->text().startsWith(u"Could not create environment: "_s));
    }

    // The one real environment: the sheet closes at once, the venv is made with python3, and
    // the new interpreter is listed and chosen in the picker once the store has rescanned.
    void createdVenvIsChosen()
    {
        StoreFixture fixture;
        // This test needs a python3 at this path that can make venvs.
        fixture.pythonHost.fixedInterpreters = {u"/usr/bin/python3"_s};
        auto store = settledStore(fixture);
        PythonSetup &python = *store->pythonSetup();
        PythonPickerSection picker(python, fixture.home());
        picker.show();
        child<QPushButton>(picker, u"python.create"_s)->click();
        CreatePythonEnvSheet *sheet = picker.createSheet();
        QVERIFY(sheet);
        // The sheet is accepted as it opens, with the default name "velotune" and the one listed
        // interpreter as its base; the paths below follow from that.
        child<QPushButton>(*sheet, u"sheet.create"_s)->click();
        QVERIFY(!sheet->isVisible());
        QVERIFY(python.isCreatingPythonEnv());
        // What it is doing shows where it was asked for, while it runs.
        auto *line = child<WrappedLabel>(picker, u"python.creation"_s);
        QTRY_VERIFY_WITH_TIMEOUT(line->text().startsWith(u"Creating venv at "_s), Timeout);
        QVERIFY(line->isVisible());
        // The command is visible while the job runs, so it is polled for before the end is
        // awaited. Its end alone is compared, which leaves the spelling of the base interpreter
        // open.
        QTRY_VERIFY_WITH_TIMEOUT(store->jobs()
                                         ->view(JobKind::package)
                                         .currentCommand()
                                         .endsWith(u" -m venv "_s + fixture.home()
                                                   + u"/Tessarine/envs/velotune"_s),
                                 Timeout);

        const QString interpreter = fixture.home() + u"/Tessarine/envs/velotune/bin/python"_s;
        QTRY_VERIFY_WITH_TIMEOUT(!python.isCreatingPythonEnv(), 180000);
        // On failure the job's whole log is printed, as the reason would otherwise be lost with
        // the fixture.
        QVERIFY2(store->jobs()->packageRunner()->logLines().contains(u"[Tessarine] Venv ready: "_s
                                                                     + interpreter),
                 qPrintable(store->jobs()->packageRunner()->logLines().join(u'\n')));
        QCOMPARE(python.pythonExecutable(), interpreter);
        // Success clears the line, where a failure would have left its reason standing.
        QVERIFY(!line->isVisible());
        QCOMPARE(picker.selection(), interpreter);
        QCOMPARE(child<QComboBox>(picker, u"python.interpreter"_s)->currentData().toString(),
                 interpreter);
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPythonPicker)
#include "tst_pythonpicker.moc"
