/*
 * Tests the creation of Python environments, through venv and through conda, along with the
 * helpers for names, versions, log lines and finding conda. The tests that create something call
 * the provisioner through await(), which collects the log and waits for the result on the main
 * thread. They then check the returned path or error, the log in its exact order where it is
 * predictable, and what is left on disk. Shell scripts on a FakeMachine play conda and failing
 * interpreters; only the test of a successful venv lets a real Python create one.
 */
#include "fakemachine.h"

#include "python/condainstall.h"
#include "python/pythonenvironment.h"
#include "python/pythonenvironmentprovisioner.h"

#include <QTest>

using namespace tessarine;
using namespace tessarine::testing;
using namespace Qt::StringLiterals;

namespace Provisioner = PythonEnvironmentProvisioner;
using ErrorKind = PythonProvisionerError::Kind;

namespace {

// Creates the environment of the arguments below the root of the conda installation that this
// script really lives in, as conda does also when it is started through a link.
const QString kCondaStub = uR"sh(root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
printf '%s|' "$@" >> "$root/calls"; echo >> "$root/calls"
if [ "$1" = create ]; then
  echo 'Collecting package metadata'
  envs="$root/envs"; [ -n "$CONDA_STUB_ENVS" ] && envs="$CONDA_STUB_ENVS"
  mkdir -p "$envs/$3/bin" && printf '#!/bin/sh\n' > "$envs/$3/bin/python" && chmod +x "$envs/$3/bin/python"
  echo 'done'
elif [ "$*" = 'env list --json' ]; then
  printf '{"envs": ["%s"' "$root"; [ -n "$CONDA_STUB_ENVS" ] && printf ', "%s/%s"' "$CONDA_STUB_ENVS" demo; echo ']}'
fi)sh"_s;

// What await() hands back: the provisioner's answer together with the log up to that moment, so a
// test can check that no line came late.
struct Outcome
{
    Provisioner::Result result;
    QStringList log; // as it stood when the result arrived on the main thread
};

// Gives failed checks a readable text for either outcome. The value and the error may each be read
// only in their own case, hence the test first.
QString describe(const Provisioner::Result &result)
{
    return result ? u"ok: "_s + result.value() : u"error: "_s + result.error().message();
}

} // namespace

// Private slots are run as tests, with rows from the matching _data slot. await() stands outside
// them, so Qt Test does not take it for a test.
class TestPythonEnvironmentProvisioner : public QObject
{
    Q_OBJECT

    std::optional<Outcome> await(
            const std::function<QFuture<Provisioner::Result>(const Provisioner::Log &)> &start)
    {
        // Shared with the log callback, which holds its own reference. A line that arrives after
        // await() has given up still finds a living list, where a reference to a local one would
        // dangle.
        auto lines = std::make_shared<QStringList>();
        const Provisioner::Log log{this,
                                   [lines](const QString &line) {
                                       // Lines must arrive on the main thread, which is also why
                                       // the list needs no lock. A failed comparison returns from
                                       // this callback only, so the line is then left out and the
                                       // test goes on, marked as failed.
                                       QCOMPARE(QThread::currentThread(), qApp->thread());
                                       lines->append(line);
                                   },
                                   {}};
        auto result = resultOnMainThread(start(log), this);
        // No result arrived, which is different from a result holding an error. The tests check
        // for it before they read the outcome.
        if (!result)
            return std::nullopt;
        // Copies the list now. A line delivered after the result would be missing from the copy,
        // so comparing the log also checks that logging is finished by then.
        return Outcome{*result, *lines};
    }

private slots:
    void defaultVenvParentCreatesNothing()
    {
        FakeMachine m;
        // Expected texts are whole strings, not string-builder expressions: GCC 12 optimising
        // QCOMPARE's message for a builder of a literal takes it for an overflow.
        const QString parent = m.home() + u"/Tessarine/envs";
        QCOMPARE(Provisioner::defaultVenvParent(m.home()), parent);
        // Asking for the default folder must leave the disk alone; the folder is made only when an
        // environment is created.
        QVERIFY(!QFileInfo::exists(m.home() + u"/Tessarine"));
    }

    void createsRealVenv()
    {
        FakeMachine m;
        // Neither nested nor envs exists yet, so both levels have to be made on the way.
        const QString parent = m.path(u"nested/envs"_s);
        const QString target = parent + u"/demo";
        const auto outcome = await([&](const Provisioner::Log &log) {
            // The name has blanks and a line break around it and the parent ends in a slash. The
            // result must still be nested/envs/demo, with the name trimmed and no doubled slash.
            return Provisioner::createVenv(u"  demo\n"_s, u"/usr/bin/python3"_s, parent + u"/", log,
                                           m.host());
        });
        QVERIFY(outcome);
        QVERIFY2(outcome->result, qPrintable(describe(outcome->result)));
        const QString python = target + u"/bin/python";
        QCOMPARE(outcome->result.value(), python);
        // Only the first and last lines are fixed, since venv may print lines of its own in
        // between.
        QVERIFY(outcome->log.size() >= 2);
        const QString creating = u"Creating venv at "_s + target + u" using /usr/bin/python3…";
        QCOMPARE(outcome->log.first(), creating);
        const QString ready = u"Venv ready: "_s + python;
        QCOMPARE(outcome->log.last(), ready);
        QVERIFY(QFileInfo(target + u"/bin/python").isExecutable());
        QVERIFY(QFileInfo::exists(target + u"/pyvenv.cfg"));
        // Its interpreter links to the base one, yet it is an interpreter of its own.
        QVERIFY(QFileInfo(target + u"/bin/python").isSymLink());
        // The interpreter is a link to /usr/bin/python3. Following it all the way would give the
        // base's id and make the new environment look like the old interpreter, so the id has to
        // stay inside the new folder.
        const QString id = PythonEnvironment::canonicalID(outcome->result.value(), m.home());
        QVERIFY2(id.startsWith(target + u"/bin/"), qPrintable(id));
        QVERIFY(id != PythonEnvironment::canonicalID(u"/usr/bin/python3"_s, m.home()));
    }

    // Two groups of rows: the name is good but its place is taken, or the name itself is refused.
    // Neither may start a process.
    void venvRefusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("existing"); // "dir", "file", "link" or empty
        QTest::addColumn<QString>("message");  // %1 is the target
        // The -1 stands where a message has no failing exit code from a child to report, as
        // nothing was run.
        const QString exists
                = u"Provisioning failed (exit -1).\nAn environment already exists at %1."_s;
        const QString invalid = PythonProvisionerError::of(ErrorKind::invalidName).message();
        QTest::newRow("folder exists") << u"demo"_s << u"dir"_s << exists;
        QTest::newRow("file exists") << u"demo"_s << u"file"_s << exists;
        // A check that follows links would call this path free, because the link's target does not
        // exist. The name is taken all the same.
        QTest::newRow("dangling link exists") << u"demo"_s << u"link"_s << exists;
        QTest::newRow("empty") << QString() << QString() << invalid;
        // Nothing is left after trimming, so this counts as empty.
        QTest::newRow("blank") << u" \t\n"_s << QString() << invalid;
        QTest::newRow("dot") << u"."_s << QString() << invalid;
        // Trimmed before it is judged; otherwise the blanks would hide a name that means the
        // parent folder.
        QTest::newRow("dot dot") << u" .. "_s << QString() << invalid;
        QTest::newRow("climbs out") << u"../x"_s << QString() << invalid;
        QTest::newRow("slash") << u"a/b"_s << QString() << invalid;
        // A leading dash would let a command line take the name for an option.
        QTest::newRow("option") << u"-x"_s << QString() << invalid;
        // The NUL is added as a QChar so that the string really holds three characters; in a C
        // string the name would end after the "a".
        QTest::newRow("nul") << u"a"_s + QChar(0) + u"b" << QString() << invalid;
        QTest::newRow("line break") << u"a\nb"_s << QString() << invalid;
        QTest::newRow("tab") << u"a\tb"_s << QString() << invalid;
        QTest::newRow("delete character") << u"a\x7f"_s << QString() << invalid;
        // A shell expands a bare "~" to the home folder, so a folder of that name is easily
        // confused with it.
        QTest::newRow("tilde") << u"~"_s << QString() << invalid;
        QTest::newRow("tilde among blanks") << u" ~ "_s << QString() << invalid;
        // This row and the four after it use invisible characters that change the direction of
        // text, with which a name can be displayed differently from how it is stored.
        QTest::newRow("left-to-right embedding") << u"env\u202A"_s << QString() << invalid;
        QTest::newRow("right-to-left override") << u"gnp.\u202Eexe"_s << QString() << invalid;
        QTest::newRow("pop directional formatting") << u"a\u202Cb"_s << QString() << invalid;
        QTest::newRow("left-to-right isolate") << u"\u2066env"_s << QString() << invalid;
        QTest::newRow("pop directional isolate") << u"env\u2069"_s << QString() << invalid;
        // One more than the 255 that longestNameIsAccepted() allows. The next row reaches the same
        // 256 with half the characters, as each é takes two bytes in UTF-8.
        QTest::newRow("too long") << QString(256, u'a') << QString() << invalid;
        // The limit is in bytes of the file name, not in characters.
        QTest::newRow("too long in bytes") << QString(128, u'\u00e9') << QString() << invalid;
    }

    // The longest name a folder can have is still a name.
    void longestNameIsAccepted()
    {
        QCOMPARE(Provisioner::checkedName(QString(255, u'a')), std::optional(QString(255, u'a')));
        // 127 letters of two bytes and one of a single byte make 254 + 1 = 255 bytes, exactly the
        // limit.
        QCOMPARE(Provisioner::checkedName(QString(127, u'\u00e9') + u'a'),
                 std::optional(QString(127, u'\u00e9') + u'a'));
        // Only the bare "~" and the bidirectional controls are refused, not a tilde inside a
        // name or right-to-left letters.
        QCOMPARE(Provisioner::checkedName(u"env~2"_s), std::optional(u"env~2"_s));
        QCOMPARE(Provisioner::checkedName(u"\u05e1\u05d1\u05d9\u05d1\u05d4"_s),
                 std::optional(u"\u05e1\u05d1\u05d9\u05d1\u05d4"_s));
    }

    void venvRefusedBeforeAnythingRuns()
    {
        QFETCH(QString, name);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        FakeMachine m;
        const QString parent = m.path(u"envs"_s);
        const QString target = parent + u"/demo";
        // Each kind of obstacle sits at the target itself. Rows with an empty column leave even
        // the parent folder absent, which the last check relies on.
        if (existing == u"dir")
            QDir().mkpath(target);
        else if (existing == u"file")
            FakeMachine::writeFile(target, u"x"_s, false);
        else if (existing == u"link")
            m.link(u"nowhere"_s, target);
        // The base interpreter is a script that would create this file. If it is missing
        // afterwards, the interpreter was never started, not even to ask for its version.
        const QString marker = m.path(u"ran"_s);
        const QString base = m.script(u"base"_s, u"touch '"_s + marker + u"'");

        const auto outcome = await([&](const Provisioner::Log &log) {
            return Provisioner::createVenv(name, base, parent, log, m.host());
        });
        QVERIFY(outcome);
        QVERIFY(!outcome->result);
        QCOMPARE(outcome->result.error().message(), QString(message).replace(u"%1"_s, target));
        // Not even the "Creating venv" line may appear, as the refusal comes before it.
        QCOMPARE(outcome->log, QStringList());
        QVERIFY(!QFileInfo::exists(marker));
        // The name has to be checked before the parent folder is made. The other rows are left out
        // because they made that folder themselves.
        if (existing.isEmpty())
            QVERIFY2(!QFileInfo::exists(parent), "the parent folder was made for a refused name");
    }

    void venvChildFailures_data()
    {
        QTest::addColumn<QString>("base"); // a script body, or "missing"
        // The lines expected after the "Creating venv" line, which is the same for all rows and is
        // added by the test.
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QString>("message"); // %1 is the target
        // A child that never started is reported with exit -1 and has no error output, so the
        // message ends after the line break.
        QTest::newRow("base cannot start")
                << u"missing"_s << QStringList{u"Command failed with exit -1."_s}
                << u"Provisioning failed (exit -1).\n"_s;
        // The script writes w first, yet the log has it last: all of standard output comes before
        // the error output. The empty line between a and b is dropped, and the message quotes the
        // error output only.
        QTest::newRow("venv fails")
                << u"echo w >&2; printf 'a\\n\\nb\\n'; exit 3"_s
                << QStringList{u"a"_s, u"b"_s, u"w"_s, u"Command failed with exit 3."_s}
                << u"Provisioning failed (exit 3).\nw"_s;
        // Octal 377 is the byte 0xFF, which cannot occur in UTF-8. That stream then counts as
        // empty as a whole, even its readable "bad", while the other stream is kept.
        QTest::newRow("error output not UTF-8")
                << u"echo out; printf 'bad \\377\\n' >&2; exit 4"_s
                << QStringList{u"out"_s, u"Command failed with exit 4."_s}
                << u"Provisioning failed (exit 4).\n"_s;
        // Exit code 0 is not enough: the interpreter has to be there as well. The log also shows
        // that lines keep their blanks and that a line of blanks alone is not an empty one.
        QTest::newRow("success without interpreter")
                << u"printf '   \\n'; echo '  note  ' >&2"_s << QStringList{u"   "_s, u"  note  "_s}
                << u"Provisioning failed (exit -1).\nVenv was created but no executable was found "
                   u"at %1/bin/python."_s;
    }

    void venvChildFailures()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, middle);
        QFETCH(QString, message);
        FakeMachine m;
        const QString python = base == u"missing" ? m.path(u"missing/python3"_s)
                                                  : m.script(u"base/python3"_s, base);
        const QString target = m.path(u"envs/demo"_s);
        const auto outcome = await([&](const Provisioner::Log &log) {
            return Provisioner::createVenv(u"demo"_s, python, m.path(u"envs"_s), log, m.host());
        });
        QVERIFY(outcome);
        QVERIFY(!outcome->result);
        QCOMPARE(outcome->result.error().message(), QString(message).replace(u"%1"_s, target));
        // Compares the whole log, so the row without an interpreter also proves that no "Venv
        // ready" line was written.
        QCOMPARE(outcome->log,
                 QStringList{u"Creating venv at "_s + target + u" using " + python + u"…"} + middle);
    }

    // The parent would lie below a plain file, which fails for every user, whereas a folder
    // without write permission would not stop root.
    void venvParentThatCannotBeMade()
    {
        FakeMachine m;
        FakeMachine::writeFile(m.path(u"file"_s), u"x"_s, false);
        const auto outcome = await([&](const Provisioner::Log &log) {
            return Provisioner::createVenv(u"demo"_s, u"/usr/bin/python3"_s, m.path(u"file/envs"_s),
                                           log, m.host());
        });
        QVERIFY(outcome);
        QVERIFY(!outcome->result);
        QCOMPARE(outcome->result.error().kind, ErrorKind::folderNotCreated);
        // Only the beginning is compared, because the rest is the reason for the failure and is
        // not fixed here.
        QVERIFY(outcome->result.error().message().startsWith(u"Could not create the folder "_s
                                                             + m.path(u"file/envs"_s) + u": "));
        QCOMPARE(outcome->log, QStringList());
    }

    void condaEnvCreated_data()
    {
        QTest::addColumn<QString>("install");  // where conda really lives
        QTest::addColumn<QString>("condaBin"); // what is passed; empty: searched
        QTest::addColumn<QString>("envsDir");  // where the stub puts environments; empty: root/envs
        QTest::addColumn<QString>("expected"); // the interpreter
        // No conda is passed, so it has to be found in its usual place below the home folder.
        QTest::newRow("found under home") << u"home/me/miniconda3"_s << QString() << QString()
                                          << u"home/me/miniconda3/envs/demo/bin/python"_s;
        // Going up from the link would give linuxbrew/envs/demo, where nothing is created. The
        // environment lies below the folder the link leads to.
        QTest::newRow("reached through a link")
                << u"linuxbrew/Caskroom/miniconda/base"_s << u"linuxbrew/bin/conda"_s << QString()
                << u"linuxbrew/Caskroom/miniconda/base/envs/demo/bin/python"_s;
        // The environment is outside the installation, so its path cannot be built from conda's
        // own. The stub names it when asked for "env list --json".
        QTest::newRow("environments kept elsewhere")
                << u"home/me/miniconda3"_s << QString() << u"home/me/.conda/envs"_s
                << u"home/me/.conda/envs/demo/bin/python"_s;
    }

    void condaEnvCreated()
    {
        QFETCH(QString, install);
        QFETCH(QString, condaBin);
        QFETCH(QString, envsDir);
        QFETCH(QString, expected);
        FakeMachine m;
        // The stub finds its root by resolving its own path and appends its arguments to a file
        // called calls there. That file therefore lies in the real installation, also when conda
        // is started through the link.
        const QString conda = m.script(install + u"/bin/conda", kCondaStub);
        if (!condaBin.isEmpty())
            m.link(conda, condaBin);
        PythonHost host = m.host();
        // Reaches the stub through the environment of the child process, so this row also depends
        // on the host's environment being passed on.
        if (!envsDir.isEmpty())
            host.environment.insert(u"CONDA_STUB_ENVS"_s, m.path(envsDir));
        // Its version, 3.12.4, is the source of python=3.12 in the log and in conda's arguments.
        const QString base = m.interpreter(u"base/bin/python3"_s, u"3.12.4"_s);
        // The log names conda by the path it was called with, so for a link that is the link and
        // not its target.
        const QString used = condaBin.isEmpty() ? conda : m.path(condaBin);

        const auto outcome = await([&](const Provisioner::Log &log) {
            return Provisioner::createCondaEnv(u" demo "_s, base,
                                               condaBin.isEmpty() ? QString() : used, log, host);
        });
        QVERIFY(outcome);
        QVERIFY2(outcome->result, qPrintable(describe(outcome->result)));
        QCOMPARE(outcome->result.value(), m.path(expected));
        QCOMPARE(outcome->log,
                 QStringList({u"Creating conda env demo (python=3.12) using "_s + used + u"…",
                              u"Collecting package metadata"_s, u"done"_s,
                              u"Conda env ready: "_s + m.path(expected)}));
        QFile calls(m.path(install + u"/calls"));
        QVERIFY(calls.open(QIODevice::ReadOnly));
        // Each argument is followed by a bar and each call by a line break. Only the first call is
        // compared, since a later one may ask for the list of environments. The -y keeps conda
        // from waiting for an answer.
        QVERIFY(calls.readAll().startsWith("create|-n|demo|python=3.12|-y|\n"));
    }

    // The first rows fail before conda is started and log nothing; the last three get as far as
    // the "Creating conda env" line.
    void condaEnvFailures_data()
    {
        QTest::addColumn<QString>("conda"); // script body; empty: no conda; "missing": given, absent
        QTest::addColumn<QString>("version"); // what the base prints; "broken": exits 1
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("log"); // %1 is the conda path
        QTest::addColumn<QString>("message"); // %1 is the install root
        const QString creating = u"Creating conda env demo (python=3.12) using %1…"_s;
        // Both conda and the base are unusable here, and the missing conda is the one reported.
        QTest::newRow("no conda, broken base")
                << QString() << u"broken"_s << u"demo"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::condaNotFound).message();
        QTest::newRow("broken base")
                << kCondaStub << u"broken"_s << u"demo"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::noBasePython).message();
        // conda is asked for a major and a minor version, and "3" has no minor, so this counts as
        // having no usable base.
        QTest::newRow("version without minor")
                << kCondaStub << u"3"_s << u"demo"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::noBasePython).message();
        QTest::newRow("option as name")
                << kCondaStub << u"3.12.4"_s << u"--help"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::invalidName).message();
        QTest::newRow("tilde as name")
                << kCondaStub << u"3.12.4"_s << u"~"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::invalidName).message();
        QTest::newRow("override in name")
                << kCondaStub << u"3.12.4"_s << u"demo\u202E"_s << QStringList()
                << PythonProvisionerError::of(ErrorKind::invalidName).message();
        // A conda path that was passed in is used as it stands, with no search for another when it
        // is absent. Starting it fails, which gives exit -1.
        QTest::newRow("given conda missing")
                << u"missing"_s << u"3.12.4"_s << u"demo"_s
                << QStringList{creating, u"Command failed with exit -1."_s}
                << u"Provisioning failed (exit -1).\n"_s;
        QTest::newRow("conda fails")
                << u"echo boom >&2; exit 5"_s << u"3.12.4"_s << u"demo"_s
                << QStringList{creating, u"boom"_s, u"Command failed with exit 5."_s}
                << u"Provisioning failed (exit 5).\nboom"_s;
        // conda reports success, but its list is empty and no interpreter exists. The message then
        // names the usual place, envs/demo below the installation.
        QTest::newRow("conda makes nothing")
                << u"[ \"$1\" = env ] && echo '{\"envs\": []}'; exit 0"_s << u"3.12.4"_s
                << u"demo"_s << QStringList{creating}
                << u"Provisioning failed (exit -1).\nConda env was created but no executable was "
                   u"found at %1/envs/demo/bin/python."_s;
    }

    void condaEnvFailures()
    {
        QFETCH(QString, conda);
        QFETCH(QString, version);
        QFETCH(QString, name);
        QFETCH(QStringList, log);
        QFETCH(QString, message);
        FakeMachine m;
        const QString root = m.home() + u"/miniconda3";
        QString condaBin;
        QString condaPath = root + u"/bin/conda";
        // Only this row passes a path. In the others condaBin stays empty and the script is found
        // by searching, but condaPath is set in both cases for the expected log.
        if (conda == u"missing")
            condaBin = condaPath = m.path(u"nowhere/conda"_s);
        else if (!conda.isEmpty())
            m.script(condaPath, conda);
        const QString base = version == u"broken" ? m.script(u"base/python3"_s, u"exit 1"_s)
                                                  : m.interpreter(u"base/python3"_s, version);

        const auto outcome = await([&](const Provisioner::Log &sink) {
            return Provisioner::createCondaEnv(name, base, condaBin, sink, m.host());
        });
        QVERIFY(outcome);
        QVERIFY(!outcome->result);
        // The placeholder means the installation's root in the message, but conda's own path in
        // the log lines below.
        QCOMPARE(outcome->result.error().message(), QString(message).replace(u"%1"_s, root));
        QStringList expectedLog;
        for (const QString &line : log)
            expectedLog << QString(line).replace(u"%1"_s, condaPath);
        QCOMPARE(outcome->log, expectedLog);
        // The rows that use the full stub are all refused beforehand. The stub records every call,
        // so a missing calls file proves that it never ran.
        if (conda == kCondaStub)
            QVERIFY2(!QFileInfo::exists(root + u"/calls"), "conda ran for a refused request");
    }

    void condaSearchTakesTheFirstExecutable()
    {
        FakeMachine m;
        const QStringList locations = defaultCondaExecutables(m.home());
        const QString miniconda = m.home() + u"/miniconda3/bin/conda";
        QCOMPARE(locations.first(), miniconda);
        // The first location exists but cannot be executed, so it has to be passed over. The
        // second and third both can, and the second wins by its place in the list.
        FakeMachine::writeFile(locations.at(0), u"not executable"_s, false);
        const QString anaconda = m.script(locations.at(1), QString());
        m.script(locations.at(2), QString());
        QCOMPARE(CondaInstall::find(locations), anaconda);
        // Nothing found is reported as an empty string.
        QCOMPARE(CondaInstall::find({m.path(u"none"_s)}), QString());
    }

    void majorMinor_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("expected"); // empty: nothing
        QTest::newRow("release") << u"3.12.4"_s << u"3.12"_s;
        // The suffix is attached to the third part, so it falls away along with it.
        QTest::newRow("candidate") << u"3.13.0rc1"_s << u"3.13"_s;
        // Empty parts are skipped: the text splits into "3", nothing and "12", and the first two
        // parts that are not empty are used.
        QTest::newRow("doubled dot") << u"3..12"_s << u"3.12"_s;
        QTest::newRow("major only") << u"3"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void majorMinor()
    {
        QFETCH(QString, version);
        QFETCH(QString, expected);
        // A missing result becomes an empty string here, so that rows can express it with an empty
        // column.
        QCOMPARE(Provisioner::majorMinor(version).value_or(QString()), expected);
    }

    void logLinesKeepStreamOrderAndBlanks()
    {
        QCOMPARE(Provisioner::collectLogLines(u"a\n\nb\n"_s, u"w\n"_s),
                 QStringList({u"a"_s, u"b"_s, u"w"_s}));
        // A line of three blanks is kept unchanged; only a line with no characters at all is
        // dropped.
        QCOMPARE(Provisioner::collectLogLines(u"   \n"_s, QString()), QStringList{u"   "_s});
    }
};

// The event loop behind this main() is what delivers the log lines and results to the main thread;
// no display is needed.
QTEST_GUILESS_MAIN(TestPythonEnvironmentProvisioner)
#include "tst_pythonenvironmentprovisioner.moc"
