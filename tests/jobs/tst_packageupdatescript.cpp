/*
 * Runs the shell script that PackageUpdateScript::build() returns under /bin/sh and checks its
 * exit code, its output and the commands it issues. Except for texts(), the tests make a Sandbox:
 * a temporary tree whose stub programs append their arguments to a shared log, which calls() reads
 * back after run(). setUp() has to come first because it makes the folders and the stub
 * interpreter. The Sandbox fields and extra variables take effect only when run() copies them into
 * the script's environment, so a test sets them before that call.
 */
#include "jobs/packageupdatescript.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The execute bit is set once the content is closed, because a file made by a plain write cannot
// be run as a program. False means that the file could not be opened or that its permissions could
// not be set.
bool writeExecutable(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                               | QFileDevice::ExeOwner);
}

// A fake interpreter, uv and git that log their arguments, in a throw-away home and PATH.
struct Sandbox
{
    // Declared first because the path members below are built from it and members are initialised
    // in declaration order. Its destruction removes the tree, log included.
    QTemporaryDir dir;
    QString python = dir.filePath(u"py/python3"_s);
    QString package = dir.filePath(u"pkg"_s);
    QString log = dir.filePath(u"calls.log"_s);
    QString pythonVersion = u"3.13"_s;
    // What the interpreter answers when asked whether the system manages it.
    QString managed;
    // Exit code of the stub interpreter's -m calls, so 3 makes a pip install fail with 3. Its -c
    // calls still return 0, which lets the script get past its questions first.
    int pipStatus = 0;
    QProcessEnvironment extraEnvironment;

    // The question about EXTERNALLY-MANAGED is answered before the stub reaches its logging line,
    // so it does not appear in calls(), while the version question does. The package folder is
    // made without .git, so a test that wants a git pull adds one.
    bool setUp()
    {
        QDir root(dir.path());
        return root.mkpath(u"py"_s) && root.mkpath(u"bin"_s) && root.mkpath(u"home"_s)
               && root.mkpath(u"pkg"_s)
               && writeExecutable(python,
                                  "#!/bin/sh\n"
                                  "case \"$2\" in *EXTERNALLY-MANAGED*)\n"
                                  "  echo \"$FAKE_PY_MANAGED\"; exit 0;;\n"
                                  "esac\n"
                                  "echo \"python $*\" >> \"$LOG\"\n"
                                  "if [ \"$1\" = -c ]; then echo \"$FAKE_PY_VERSION\"; fi\n"
                                  "if [ \"$1\" = -m ]; then exit \"$FAKE_PIP_STATUS\"; fi\n")
               && writeExecutable(dir.filePath(u"bin/git"_s),
                                  "#!/bin/sh\necho \"git $*\" >> \"$LOG\"\n");
    }

    // Makes the parent folders too, since setUp() does not create home/.local/bin. The stub logs
    // under the name uv whatever its path, so the path that was chosen has to be checked in the
    // script's output.
    bool addUv(const QString &relativePath)
    {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(relativePath)).path());
        return writeExecutable(dir.filePath(relativePath),
                               "#!/bin/sh\necho \"uv $*\" >> \"$LOG\"\n");
    }

    // Runs the script; returns (exit code, output).
    std::pair<int, QString> run(const QString &script)
    {
        QProcess shell;
        // Starts empty instead of from the system's environment, so that pip or uv variables set
        // on the test machine cannot change what the script does.
        QProcessEnvironment environment;
        environment.insert(u"HOME"_s, dir.filePath(u"home"_s));
        // The sandbox's bin comes first so that the git stub hides a real git; the system folders
        // stay for the ordinary shell tools.
        environment.insert(u"PATH"_s, dir.filePath(u"bin"_s) + u":/usr/bin:/bin"_s);
        environment.insert(u"LOG"_s, log);
        environment.insert(u"FAKE_PY_VERSION"_s, pythonVersion);
        environment.insert(u"FAKE_PIP_STATUS"_s, QString::number(pipStatus));
        environment.insert(u"FAKE_PY_MANAGED"_s, managed);
        // Inserted last, so a variable set by the test wins over one of the same name above.
        environment.insert(extraEnvironment);
        shell.setProcessEnvironment(environment);
        // One merged stream keeps errors and ordinary lines in a single text that a test can
        // compare as a whole.
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(u"/bin/sh"_s, {u"-c"_s, script});
        shell.waitForFinished(20000);
        return {shell.exitCode(), QString::fromUtf8(shell.readAll())};
    }

    // One entry per logged call, in the order they were made. A log that was never created gives
    // an empty list, which means that no stub logged a call.
    QStringList calls() const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

class TestPackageUpdateScript : public QObject
{
    Q_OBJECT

private slots:
    // Neither uv nor a .git folder is set up here, so the script takes its two fallbacks: it skips
    // the pull and installs through the interpreter's own pip.
    void updateWithPip()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, false));
        QCOMPARE(status, 0);
        const QStringList expectedOutput{
                u"Updating velotune checkout..."_s,
                u"No git checkout found at "_s + box.package + u"; skipping git pull."_s,
                u"uv not found; falling back to "_s + box.python + u" -m pip."_s,
                u"Updating pip, setuptools, and wheel..."_s,
                u"Updating mlx, mlx-lm, and matplotlib..."_s,
                u"Updating local velotune package..."_s,
                u"Package update complete."_s,
        };
        QCOMPARE(output.split(u'\n', Qt::SkipEmptyParts), expectedOutput);
        const QStringList calls = box.calls();
        // The version question and three installs. The managed question was asked as well, but the
        // stub does not log it.
        QCOMPARE(calls.size(), 4);
        QVERIFY(calls[0].startsWith(u"python -c import sys;"_s));
        QCOMPARE(calls[1], u"python -m pip install -U pip setuptools wheel"_s);
        QCOMPARE(calls[2], u"python -m pip install -U mlx mlx-lm matplotlib"_s);
        QCOMPARE(calls[3], u"python -m pip install -U -e "_s + box.package);
    }

    void reinstallWithUvAndGit()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        // This folder is not on the sandbox's PATH, so finding uv there shows that the script
        // looks in the home folder itself.
        QVERIFY(box.addUv(u"home/.local/bin/uv"_s));
        QVERIFY(QDir(box.package).mkdir(u".git"_s));
        // The package path goes in with a trailing slash and is expected without it in the git and
        // uv calls below, so build() has to normalise it.
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package + u'/', true));
        QCOMPARE(status, 0);
        const QString uv = box.dir.filePath(u"home/.local/bin/uv"_s);
        QVERIFY(output.contains(u"Using uv at "_s + uv + u" with interpreter "_s + box.python));
        QVERIFY(output.contains(u"Force-reinstalling mlx, mlx-lm, and matplotlib..."_s));
        QVERIFY(output.contains(u"Force-reinstalling local velotune package..."_s));
        QVERIFY(output.endsWith(u"Package reinstall complete.\n"_s));
        QVERIFY(!output.contains(u"Updating pip"_s));
        const QStringList calls = box.calls();
        // The version question, the pull and two installs: with uv there is no step that updates
        // pip, setuptools and wheel.
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[1], u"git -C "_s + box.package + u" pull --ff-only"_s);
        QCOMPARE(calls[2], u"uv pip install --python "_s + box.python
                                   + u" -U --force-reinstall mlx mlx-lm matplotlib"_s);
        QCOMPARE(calls[3], u"uv pip install --python "_s + box.python
                                   + u" -U --force-reinstall -e "_s + box.package);
    }

    void uvFromPath()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        QVERIFY(box.addUv(u"bin/uv"_s));
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, false));
        QCOMPARE(status, 0);
        QVERIFY(output.contains(u"Using uv at "_s + box.dir.filePath(u"bin/uv"_s)));
    }

    // The rows stand on both sides of the warned range: 3.13 lies below it, 3.14 and 3.19 are its
    // ends, and 3.20 gives no warning.
    void versionWarning_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("warned");
        QTest::newRow("3.13") << u"3.13"_s << false;
        QTest::newRow("3.14") << u"3.14"_s << true;
        QTest::newRow("3.19") << u"3.19"_s << true;
        QTest::newRow("3.20") << u"3.20"_s << false;
    }

    void versionWarning()
    {
        QFETCH(QString, version);
        QFETCH(bool, warned);
        Sandbox box;
        QVERIFY(box.setUp());
        box.pythonVersion = version;
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, false));
        // The warning is advice and not a failure, so the installs run and the script ends with 0
        // in the warned rows too.
        QCOMPARE(status, 0);
        QCOMPARE(output.contains(u"Warning: Python "_s + version
                                 + u" is very new; mlx/mlx-lm wheels may not be published for it "
                                   "yet.\nIf installation fails, create/select a Python 3.12 or "
                                   "3.13 environment and retry.\n"_s),
                 warned);
    }

    void failingInstallStopsTheScript()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        // The first install, of pip, setuptools and wheel, fails with 3. The script starts with
        // set -e, so it stops there, passes 3 on as its own exit code and does not reach the mlx
        // message.
        box.pipStatus = 3;
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, false));
        QCOMPARE(status, 3);
        QVERIFY(!output.contains(u"Updating mlx"_s));
    }

    // An interpreter that the system's package manager owns: the script says so in the user's
    // words and where to go instead, before it changes anything (no git pull, no install).
    void externallyManagedIsRefused_data()
    {
        QTest::addColumn<bool>("reinstall");
        QTest::addColumn<bool>("withUv");
        QTest::newRow("update with pip") << false << false;
        QTest::newRow("reinstall with uv") << true << true;
    }
    void externallyManagedIsRefused()
    {
        QFETCH(bool, reinstall);
        QFETCH(bool, withUv);
        Sandbox box;
        QVERIFY(box.setUp());
        if (withUv)
            QVERIFY(box.addUv(u"home/.local/bin/uv"_s));
        // With a .git folder present the script would pull if it got that far, so a log without a
        // git call shows that the refusal came first.
        QVERIFY(QDir(box.package).mkdir(u".git"_s));
        box.managed = u"externally-managed"_s;
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, reinstall));
        QCOMPARE(status, 1);
        const QString again = reinstall ? u"reinstall"_s : u"update"_s;
        QCOMPARE(output,
                 box.python
                         + u" is managed by the system: its packages come from the system's "
                           "package manager, which does not let pip or uv install into it, so "
                           "nothing was changed.\nIn Settings, under Python, choose \"Create new "
                           "environment\u2026\" to make an environment for Tessarine, then run the "_s
                         + again + u" again with it selected.\n"_s);
        const QStringList calls = box.calls();
        QCOMPARE(calls.size(), 1); // the version, asked first
        QVERIFY(calls[0].startsWith(u"python -c import sys;"_s));
    }

    // A user who has told pip to install into the system's interpreter anyway keeps that choice.
    void externallyManagedOverriddenByTheUser_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::newRow("pip") << u"PIP_BREAK_SYSTEM_PACKAGES"_s;
        QTest::newRow("uv") << u"UV_BREAK_SYSTEM_PACKAGES"_s;
    }
    // The interpreter reports itself as managed just as in the refusal test; the one added
    // variable is what lets the script finish. The uv variable counts even though this sandbox has
    // no uv and the installs go through pip.
    void externallyManagedOverriddenByTheUser()
    {
        QFETCH(QString, variable);
        Sandbox box;
        QVERIFY(box.setUp());
        box.managed = u"externally-managed"_s;
        box.extraEnvironment.insert(variable, u"1"_s);
        const auto [status, output] = box.run(
                PackageUpdateScript::build(box.python, box.package, false));
        QCOMPARE(status, 0);
        QVERIFY(output.endsWith(u"Package update complete.\n"_s));
    }

    // The question asked of real interpreters: a virtual environment is the user's own; the
    // system's interpreter is the system's when it carries the marker of its package manager.
    void realInterpreters()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        // The uv stub takes the installs, so nothing is installed into the real interpreters used
        // below, even if the script failed to refuse the system's one.
        QVERIFY(box.addUv(u"home/.local/bin/uv"_s));
        const QString venv = box.dir.filePath(u"venv"_s);
        QProcess make;
        // The environment needs no pip of its own because uv does the installing, and leaving it
        // out avoids depending on the system having ensurepip.
        make.start(u"/usr/bin/python3"_s, {u"-m"_s, u"venv"_s, u"--without-pip"_s, venv});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        const QString venvPython = venv + u"/bin/python"_s;
        auto [status, output] = box.run(PackageUpdateScript::build(venvPython, box.package, false));
        QCOMPARE(status, 0);
        QVERIFY2(output.endsWith(u"Package update complete.\n"_s), qPrintable(output));
        QVERIFY(box.calls().last().startsWith(u"uv pip install --python "_s + venvPython));

        QProcess marked;
        // Looks for the marker file independently of the script, to learn which answer is right on
        // this machine.
        marked.start(u"/usr/bin/python3"_s,
                     {u"-c"_s, u"import os, sysconfig; print(os.path.isfile(os.path.join("
                               "sysconfig.get_path('stdlib'), 'EXTERNALLY-MANAGED')))"_s});
        QVERIFY(marked.waitForFinished(30000));
        // Without the marker there is no refusal to check. The virtual environment half has
        // already been verified by then.
        if (marked.readAll().trimmed() != "True")
            QSKIP("this machine's /usr/bin/python3 is not managed by its package manager");
        std::tie(status, output) = box.run(
                PackageUpdateScript::build(u"/usr/bin/python3"_s, box.package, false));
        QCOMPARE(status, 1);
        QVERIFY2(output.startsWith(u"/usr/bin/python3 is managed by the system"_s),
                 qPrintable(output));
    }

    void quotedPaths()
    {
        Sandbox box;
        QVERIFY(box.setUp());
        // A quote, spaces, a variable and backticks: unquoted, the shell would split the path,
        // expand $HOME and try to run x.
        const QString odd = box.dir.filePath(u"it's $HOME `x`"_s);
        QVERIFY(QDir().mkpath(odd));
        const QString script = PackageUpdateScript::build(box.python, odd, false);
        // Inside single quotes a quote cannot be escaped, so it is written as close, escaped
        // quote, reopen: it's becomes 'it'\''s'.
        QVERIFY(script.contains(u"PACKAGE_DIR='"_s + box.dir.path() + u"/it'\\''s $HOME `x`'"_s));
        const auto [status, output] = box.run(script);
        QCOMPARE(status, 0);
        QVERIFY(output.contains(u"No git checkout found at "_s + odd + u";"_s));
        QCOMPARE(box.calls().last(), u"python -m pip install -U -e "_s + odd);
    }

    void texts()
    {
        QCOMPARE(PackageUpdateScript::displayCommand(false),
                 u"Update mlx, mlx-lm, matplotlib, and velotune"_s);
        QCOMPARE(PackageUpdateScript::displayCommand(true),
                 u"Reinstall mlx, mlx-lm, matplotlib, and velotune"_s);
        QCOMPARE(PackageUpdateScript::progressLabel(true), u"Package reinstall"_s);
        const QString script = PackageUpdateScript::build(u"/usr/bin/python3"_s, u"/p"_s, false);
        // The line breaks on both sides make this match a whole line of the script, not part of a
        // longer command.
        QVERIFY(script.contains(u"\npip_install -U mlx mlx-lm matplotlib\n"_s));
        QVERIFY(script.startsWith(u"set -e\nPYTHON_BIN='/usr/bin/python3'\nPACKAGE_DIR='/p'\n"_s));
    }
};

QTEST_GUILESS_MAIN(TestPackageUpdateScript)
#include "tst_packageupdatescript.moc"
