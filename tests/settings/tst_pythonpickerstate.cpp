// The interpreter picker's and the new-environment sheet's rules: which entry shows the store's
// interpreter, what a choice asks of the store, the status line, typed paths and names.
#include "settings/state/pythonpickerstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
namespace Picker = PythonPickerState;
namespace Sheet = CreateEnvironmentState;

namespace {

// The path fills the first two fields alike, so no test here depends on a difference between them.
// The version is fixed at 3.12.4, which the expected texts below repeat.
PythonEnvironment environment(const QString &path, const QString &label)
{
    return {path, path, label, u"3.12.4"_s, PythonEnvironment::Kind::system};
}

// Shared, unchanging input for the tests. The order matters: the first entry is the default choice
// in several rules, and others are looked up by index.
const QList<PythonEnvironment> listed{environment(u"/usr/bin/python3"_s, u"System · python3"_s),
                                      environment(u"/opt/venv/bin/python"_s, u"Venv · venv"_s)};

} // namespace

// The rules are plain functions of their arguments, so these tests need no store, no widget and no
// waiting.
class TestPythonPickerState : public QObject
{
    Q_OBJECT

private slots:
    void entries()
    {
        // The second argument says whether a scan is running. An empty list is called "No
        // interpreters found" only when none is; during a scan the neutral prompt stands.
        QCOMPARE(Picker::entries({}, false),
                 (QList<Picker::Entry>{{u"No interpreters found"_s, QString()},
                                       {u"Custom path\u2026"_s, u"__custom__"_s}}));
        QCOMPARE(Picker::entries({}, true).first().text, u"Select interpreter"_s);
        const QList<Picker::Entry> full = Picker::entries(listed, false);
        // Two interpreters plus the prompt and the custom entry. Each interpreter's text is its
        // label and version, and its tag is its path.
        QCOMPARE(full.size(), 4);
        QCOMPARE(full.first().text, u"Select interpreter"_s);
        QCOMPARE(full.at(1), (Picker::Entry{u"System · python3 \u2014 Python 3.12.4"_s,
                                            u"/usr/bin/python3"_s}));
        QCOMPARE(full.last().tag, Picker::customTag);
    }

    // The first three columns are the input, the last is the tag the menu should show. A false
    // withList stands for an empty list of interpreters.
    void syncedSelection_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("selection");
        QTest::newRow("a listed interpreter")
                << true << u"/opt/venv/bin/python"_s << QString() << u"/opt/venv/bin/python"_s;
        // The list is consulted before the typed path, so a path that is both shows as the listed
        // interpreter.
        QTest::newRow("listed wins over an equal custom path")
                << true << u"/usr/bin/python3"_s << u"/usr/bin/python3"_s << u"/usr/bin/python3"_s;
        QTest::newRow("the typed path")
                << true << u"/x/python"_s << u"/x/python"_s << u"__custom__"_s;
        // With no interpreter in use the first listed one is proposed; with none listed either,
        // the result is the empty tag of the prompt.
        QTest::newRow("none in use: the first listed")
                << true << QString() << QString() << u"/usr/bin/python3"_s;
        QTest::newRow("none in use, none listed") << false << QString() << QString() << QString();
        // The interpreter in use differs from the typed path too, and the custom entry still takes
        // it: it is the fallback for whatever the list does not hold.
        QTest::newRow("neither listed nor typed")
                << true << u"/elsewhere/python"_s << u"/x/python"_s << u"__custom__"_s;
        QTest::newRow("before the first scan")
                << false << u"/usr/bin/python3"_s << QString() << u"__custom__"_s;
        // Plain text equality: no tilde expansion, no link resolution.
        QTest::newRow("a different spelling of a listed path")
                << true << u"/usr/bin/../bin/python3"_s << QString() << u"__custom__"_s;
    }

    void syncedSelection()
    {
        QFETCH(bool, withList);
        QFETCH(QString, executable);
        QFETCH(QString, custom);
        QFETCH(QString, selection);
        QCOMPARE(Picker::syncedSelection(withList ? listed : QList<PythonEnvironment>(), executable,
                                         custom),
                 selection);
    }

    void choices()
    {
        using Kind = Picker::Choice::Kind;
        // The prompt's empty tag asks for nothing, even when a typed path exists.
        QCOMPARE(Picker::choiceFor(QString(), listed, u"/x"_s).kind, Kind::nothing);
        // The custom entry asks for nothing until there is a path to use; with one, the choice
        // carries that path and no environment.
        QCOMPARE(Picker::choiceFor(u"__custom__"_s, listed, QString()).kind, Kind::nothing);
        QCOMPARE(Picker::choiceFor(u"__custom__"_s, listed, u"/x/python"_s),
                 (Picker::Choice{Kind::selectCustomPython, {}, u"/x/python"_s}));
        // A listed tag is turned back into its whole environment, and the typed path stays empty.
        QCOMPARE(Picker::choiceFor(u"/opt/venv/bin/python"_s, listed, QString()),
                 (Picker::Choice{Kind::selectPython, listed.at(1), {}}));
        // An interpreter that left the list changes nothing.
        QCOMPARE(Picker::choiceFor(u"/gone/python"_s, listed, QString()).kind, Kind::nothing);
    }

    void statusLine()
    {
        using Form = Picker::StatusLine::Form;
        // The last field is true in the three forms with an interpreter and false where none is
        // selected.
        QCOMPARE(Picker::statusLine(listed.first(), QString()),
                 (Picker::StatusLine{Form::environment, u"v3.12.4 \u00b7 System · python3"_s,
                                     true}));
        QCOMPARE(Picker::statusLine(std::nullopt, QString()),
                 (Picker::StatusLine{Form::noInterpreter, u"No interpreter selected"_s, false}));
        QCOMPARE(Picker::statusLine(std::nullopt, u"/x"_s),
                 (Picker::StatusLine{Form::customPath, u"Custom path"_s, true}));
        // A typed link to a listed interpreter is still the custom path the menu shows.
        QCOMPARE(Picker::statusLine(listed.first(), u"/usr/bin/python3.12"_s),
                 (Picker::StatusLine{Form::customPath, u"v3.12.4 \u00b7 Custom path"_s, true}));
        // No value means the import check has not answered, which is kept apart from a "no".
        QCOMPARE(Picker::badge(std::nullopt), Picker::Badge::pending);
        QCOMPARE(Picker::badge(true), Picker::Badge::installed);
        QCOMPARE(Picker::badge(false), Picker::Badge::notInstalled);
    }

    void customPathEdit()
    {
        // The temporary folder plays the home folder, so "~/python" leads to the file made here.
        QTemporaryDir dir;
        const QString home = dir.path();
        QFile python(home + u"/python"_s);
        QVERIFY(python.open(QIODevice::WriteOnly));
        python.write("#!/bin/sh\n");
        python.close();
        QFile plain(home + u"/notes.txt"_s);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The owner's execute bit is added to the permissions already there. The notes file does
        // not get it, which is why one is adopted and the other refused.
        QVERIFY(python.setPermissions(python.permissions() | QFileDevice::ExeOwner));
        using Edit = Picker::CustomPathEdit;
        // Blanks and line ends count as an empty field, which clears the typed path and is not an
        // error.
        QCOMPARE(Picker::customPathEdit(u"  \n"_s, home), Edit::clear);
        QCOMPARE(Picker::customPathEdit(python.fileName(), home), Edit::adopt);
        QCOMPARE(Picker::customPathEdit(u"  "_s + python.fileName() + u" "_s, home), Edit::adopt);
        QCOMPARE(Picker::customPathEdit(u"~/python"_s, home), Edit::adopt);
        QCOMPARE(Picker::customPathEdit(u"~/notes.txt"_s, home), Edit::refuse);
        // A folder usually carries execute bits as well, so being executable is not enough: the
        // path has to be a file.
        QCOMPARE(Picker::customPathEdit(home, home), Edit::refuse);
        QCOMPARE(Picker::customPathEdit(u"/nowhere/python"_s, home), Edit::refuse);
        // Half-typed paths on the way are never adopted.
        QCOMPARE(Picker::customPathEdit(home + u"/pyth"_s, home), Edit::refuse);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem"); // empty: a valid name
        // The shared opening of the message about characters; the rows add the offending ones to
        // it.
        const QString letters = u"Use only the letters A to Z, digits, \".\", \"_\" and \"-\" in "
                                "the name: "_s;
        const QString hidden = u"The name cannot begin with \".\": the folder would be hidden."_s;
        QTest::newRow("default") << u"velotune"_s << QString();
        QTest::newRow("all allowed kinds") << u"Env_3.12-b"_s << QString();
        QTest::newRow("blanks around are dropped") << u"  mlx  "_s << QString();
        QTest::newRow("empty") << QString() << u"Type a name for the environment."_s;
        QTest::newRow("blanks only") << u"  \t"_s << u"Type a name for the environment."_s;
        // "." and ".." need no rule of their own, since the ban on a leading dot covers them.
        QTest::newRow("dot") << u"."_s << hidden;
        QTest::newRow("dot dot") << u".."_s << hidden;
        QTest::newRow("hidden") << u".env"_s << hidden;
        QTest::newRow("an option to conda")
                << u"-n"_s
                << u"The name cannot begin with \"-\": commands would read it as an option."_s;
        QTest::newRow("a slash") << u"a/b"_s << letters + u"\"/\" is none of them."_s;
        // Two problems, told in a fixed order: the leading dot, then the slash. The dots are
        // missing from the second sentence because a dot is an allowed character.
        QTest::newRow("a parent step")
                << u"../escape"_s << hidden + u' ' + letters + u"\"/\" is none of them."_s;
        // Every problem of a name at once, each character once.
        QTest::newRow("several characters")
                << u"my env;x y"_s << letters + u"a space and \";\" are none of them."_s;
        QTest::newRow("three characters")
                << u"a/b c;d"_s << letters + u"\"/\", a space and \";\" are none of them."_s;
        QTest::newRow("an option with a space")
                << u"-my env"_s
                << u"The name cannot begin with \"-\": commands would read it as an option. "_s
                           + letters + u"a space is none of them."_s;
        // 300 letters, a space and a "b" make 302 characters, over the limit of 255. The length is
        // reported last, after the characters.
        QTest::newRow("too long, with a space")
                << QString(300, u'a') + u" b"_s
                << letters
                           + u"a space is none of them. The name is too long for a folder: use "
                             "at most 255 characters."_s;
        QTest::newRow("a blank inside") << u"my env"_s << letters + u"a space is none of them."_s;
        QTest::newRow("a shell character") << u"env;rm"_s << letters + u"\";\" is none of them."_s;
        QTest::newRow("a tilde") << u"~env"_s << letters + u"\"~\" is none of them."_s;
        // This is a letter to Unicode, but the rule admits just A to Z in either case.
        QTest::newRow("a letter of another script")
                << u"\u00e9nv"_s << letters + u"\"\u00e9\" is none of them."_s;
        // QString stores this character as two code units. The message has to show it whole, as
        // one character and not as two broken halves.
        QTest::newRow("a character outside the first plane")
                << u"env\U0001F600"_s << letters + u"\"\U0001F600\" is none of them."_s;
        // A tab cannot be seen in a message, so it is given by its code point. Around a name it
        // would be dropped as a blank.
        QTest::newRow("a tab inside")
                << u"a\tb"_s << letters + u"the character U+0009 is none of them."_s;
        QTest::newRow("longer than a folder name")
                << QString(300, u'a')
                << u"The name is too long for a folder: use at most 255 characters."_s;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const bool valid = problem.isEmpty();
        // A missing problem is turned into an empty text, so one column serves both valid and
        // invalid names.
        QCOMPARE(Sheet::nameProblem(name).value_or(QString()), problem);
        QCOMPARE(Sheet::isValidName(name), valid);
        const auto preview = Sheet::locationPreview(name, u"/home/me"_s);
        QCOMPARE(preview.has_value(), valid);
        const auto base = std::optional<PythonEnvironment>(listed.first());
        // A base is given and no creation is running, so the name alone decides. The four
        // functions must agree, or the sheet could offer a name it then rejects.
        QCOMPARE(Sheet::canCreate(name, base, false), valid);
    }

    void creationLine_data()
    {
        // The first two columns are the store's state, the other three the line expected from it.
        QTest::addColumn<bool>("creating");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("failed");
        // Before the store has said anything, a running creation gets a general text in place of
        // an empty line.
        QTest::newRow("started, nothing said yet")
                << true << QString() << u"Creating environment\u2026"_s << true << false;
        QTest::newRow("its latest line")
                << true << u"Creating venv at /e using /p\u2026"_s
                << u"Creating venv at /e using /p\u2026"_s << true << false;
        // There is no separate flag for failure: a text that remains when nothing is being created
        // is taken as the reason for one.
        QTest::newRow("failed") << false << u"Could not create environment: no conda"_s
                                << u"Could not create environment: no conda"_s << false << true;
        QTest::newRow("done, or never asked") << false << QString() << QString() << false << false;
    }

    void creationLine()
    {
        QFETCH(bool, creating);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(bool, busy);
        QFETCH(bool, failed);
        QCOMPARE(PythonPickerState::creationLine(creating, status),
                 (PythonPickerState::CreationLine{text, busy, failed}));
    }

    void condaIsOfferedOnlyWhereFound()
    {
        QVERIFY(Sheet::offersConda(true));
        QVERIFY(!Sheet::offersConda(false));
        // "Not known yet" counts as "no", so the choice is held back until conda has been found.
        QVERIFY(!Sheet::offersConda(std::nullopt));
    }

    void locationAndBase()
    {
        // The preview drops the blanks around the name, just as the name check does.
        QCOMPARE(Sheet::locationPreview(u" velotune "_s, u"/home/me"_s),
                 std::optional<QString>(u"/home/me/Tessarine/envs/velotune/bin/python"_s));
        // The suggested base wins. Without one the first listed interpreter is used, and with an
        // empty list the result is an empty path.
        QCOMPARE(Sheet::initialBasePath(listed.at(1), listed), listed.at(1).path);
        QCOMPARE(Sheet::initialBasePath(std::nullopt, listed), listed.first().path);
        QCOMPARE(Sheet::initialBasePath(std::nullopt, {}), QString());
        QCOMPARE(Sheet::baseEnvironment(listed.at(1).path, listed), listed.at(1));
        // An empty path, and one that has left the list, both give no base.
        QCOMPARE(Sheet::baseEnvironment(QString(), listed), std::nullopt);
        QCOMPARE(Sheet::baseEnvironment(u"/gone"_s, listed), std::nullopt);
        // Each call fails for one reason: the first has no base, the second has a creation already
        // running. The name is valid in both.
        QVERIFY(!Sheet::canCreate(u"velotune"_s, std::nullopt, false));
        QVERIFY(!Sheet::canCreate(u"velotune"_s, listed.first(), true));
    }
};

// No window is opened here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestPythonPickerState)
#include "tst_pythonpickerstate.moc"
