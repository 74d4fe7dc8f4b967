/*
 * Tests the search for Python interpreters, the guess at an interpreter's kind from its path, and
 * the check that a package can be imported. The scan tests lay out interpreters and tools on a
 * FakeMachine, take a PythonHost from it, adjust fields such as the fixed paths, the shell or the
 * time limits, and compare what the scan returns. scanNow() hands its list straight back, while
 * scan() and runActivationCheck() return futures that are awaited through resultOnMainThread().
 * Expected lists are compared whole and in order in the main scan tests, so a change in the order
 * of sources, in labels or in duplicate handling shows up here.
 */
#include "fakemachine.h"

#include "python/pythonenvironmentdiscovery.h"

#include <QProcess>
#include <QTest>

#include <algorithm>

using namespace tessarine;
using namespace tessarine::testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using Kind = PythonEnvironment::Kind;

namespace {

// One line per environment, so a failing comparison shows the whole list.
QStringList summary(const QList<PythonEnvironment> &environments, const FakeMachine &machine)
{
    // Each line reads label, kind, path and version. The machine's root is cut down to <root>, so
    // the expected texts do not depend on where its folder lies.
    QStringList lines;
    for (const PythonEnvironment &environment : environments) {
        QString path = environment.path;
        path.replace(machine.root(), u"<root>"_s);
        lines << environment.label + u" | " + rawValue(environment.kind) + u" | " + path + u" | "
                         + environment.version;
    }
    return lines;
}

// Builds the JSON that the conda stubs print: the paths /a and /b give {"envs": ["/a", "/b"]}.
// Nothing is escaped, so a path must not hold a quote or a backslash, and the stubs also wrap the
// text in single quotes for the shell. An empty list would give one empty path, not an empty
// array.
QString condaList(const QStringList &envs)
{
    return u"{\"envs\": [\""_s + envs.join(u"\", \""_s) + u"\"]}";
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data. The class has no fields, so no test depends on what another one left
// behind.
class TestPythonEnvironmentDiscovery : public QObject
{
    Q_OBJECT

private slots:
    // Fills all the sources at once, in the order of the numbers below, which is also the order
    // expected in the result. Interpreters made without a version turn up as 3.12.4.
    void sourcesInOrderWithLabels()
    {
        FakeMachine m;
        const QString home = m.home();
        // 1: the login shell's search path
        m.interpreter(m.searchPath() + u"/python3");
        // 2: fixed paths
        PythonHost host = m.host();
        // The missing path in the middle must vanish without stopping the one after it. The other
        // two show how labels are made: fixed/bin/python3 is named after the folder above bin,
        // while tools/python3, which has no bin folder, is named after the folder it is in.
        host.fixedInterpreters = {m.interpreter(u"fixed/bin/python3"_s, u"3.11.2"_s),
                                  m.path(u"fixed/bin/missing"_s),
                                  m.interpreter(u"tools/python3"_s)};
        // 3: Homebrew
        m.tool(u"brew"_s, u"--prefix python3"_s, m.path(u"brew/opt/python@3.12"_s));
        // The interpreter lies in libexec/bin below the prefix that brew reports, and the folder
        // above bin gives the label, hence "libexec" and not the formula's name.
        m.interpreter(u"brew/opt/python@3.12/libexec/bin/python3"_s);
        // 4: pyenv, listed in text order
        m.tool(u"pyenv"_s, u"root"_s, home + u"/.pyenv");
        // Made in the reverse of the expected order, so the test would notice versions being
        // listed as they were created.
        m.interpreter(home + u"/.pyenv/versions/3.11.9/bin/python3", u"3.11.9"_s);
        m.interpreter(home + u"/.pyenv/versions/3.10.14/bin/python3", u"3.10.14"_s);
        // A version folder without an interpreter adds no entry.
        QDir().mkpath(home + u"/.pyenv/versions/system");
        // 5: uv's default folder: bin/python3 first, else bin/python
        m.interpreter(home + u"/.local/share/uv/python/cpython-3.12.4-linux/bin/python3");
        // One uv folder gives one entry: with bin/python3 present, this bin/python is not listed
        // as well.
        m.interpreter(home + u"/.local/share/uv/python/cpython-3.12.4-linux/bin/python");
        // Text order puts cpython-3.12.4 before cpython-3.9.19, because "1" sorts before "9". The
        // versions are not compared as numbers.
        m.interpreter(home + u"/.local/share/uv/python/cpython-3.9.19-linux/bin/python",
                      u"3.9.19"_s);
        // 5: then the XDG data folder's uv folder
        host.environment.insert(u"XDG_DATA_HOME"_s, m.path(u"data"_s));
        // Sorting stays within one folder: this 3.11.9 comes after the 3.9.19 of the default
        // folder, which is searched first.
        m.interpreter(u"data/uv/python/cpython-3.11.9-linux/bin/python3"_s, u"3.11.9"_s);
        // 6: uv's own answer
        m.tool(u"uv"_s, u"python dir"_s, m.path(u"uvdir"_s));
        // This folder is known only from the answer to "uv python dir", so its entry proves that
        // uv was asked.
        m.interpreter(u"uvdir/cpython-3.13.0-linux/bin/python3"_s, u"3.13.0"_s);
        // 7: conda
        m.script(home + u"/miniconda3/bin/conda",
                 u"[ \"$*\" = 'env list --json' ] || exit 2\necho '"_s
                         + condaList({home + u"/miniconda3", home + u"/miniconda3/envs/ml"}) + u"'");
        // The conda stub above exits with 2 unless its arguments are exactly "env list --json", so
        // these two entries depend on that exact call. The first folder is the installation itself
        // and is labelled "base"; the other takes its folder's name.
        m.interpreter(home + u"/miniconda3/bin/python");
        m.interpreter(home + u"/miniconda3/envs/ml/bin/python", u"3.10.4"_s);
        // 8: the venv walk
        m.interpreter(home + u"/projects/demo/.venv/bin/python");

        // The one test that goes through the future of scan(); the other scans use scanNow().
        const std::optional<QList<PythonEnvironment>> found
                = resultOnMainThread(PythonEnvironmentDiscovery::scan(host), this);
        // Must come before the list is read: the optional is empty when no result arrived, and the
        // lines below dereference it.
        QVERIFY2(found, "no result on the main thread");
        QCOMPARE(summary(*found, m),
                 QStringList({
                         u"Custom · searchpath | custom | <root>/searchpath/bin/python3 | 3.12.4"_s,
                         u"Custom · fixed | custom | <root>/fixed/bin/python3 | 3.11.2"_s,
                         u"Custom · tools | custom | <root>/tools/python3 | 3.12.4"_s,
                         u"Homebrew · libexec | homebrew | "
                         u"<root>/brew/opt/python@3.12/libexec/bin/python3 | 3.12.4"_s,
                         u"pyenv · 3.10.14 | pyenv | "
                         u"<root>/home/me/.pyenv/versions/3.10.14/bin/python3 | 3.10.14"_s,
                         u"pyenv · 3.11.9 | pyenv | "
                         u"<root>/home/me/.pyenv/versions/3.11.9/bin/python3 | 3.11.9"_s,
                         u"uv · cpython-3.12.4-linux | uv | "
                         u"<root>/home/me/.local/share/uv/python/cpython-3.12.4-linux/bin/python3 "
                         u"| 3.12.4"_s,
                         u"uv · cpython-3.9.19-linux | uv | "
                         u"<root>/home/me/.local/share/uv/python/cpython-3.9.19-linux/bin/python | "
                         u"3.9.19"_s,
                         u"uv · cpython-3.11.9-linux | uv | "
                         u"<root>/data/uv/python/cpython-3.11.9-linux/bin/python3 | 3.11.9"_s,
                         u"uv · cpython-3.13.0-linux | uv | "
                         u"<root>/uvdir/cpython-3.13.0-linux/bin/python3 | 3.13.0"_s,
                         u"Conda · base | conda | <root>/home/me/miniconda3/bin/python | 3.12.4"_s,
                         u"Conda · ml | conda | <root>/home/me/miniconda3/envs/ml/bin/python | "
                         u"3.10.4"_s,
                         u"Venv · demo | venv | <root>/home/me/projects/demo/.venv/bin/python | "
                         u"3.12.4"_s,
                 }));
        // The id has to follow from the listed path and the home folder alone, so that code
        // holding only a path can work out the same id.
        for (const PythonEnvironment &environment : *found)
            QCOMPARE(environment.id, PythonEnvironment::canonicalID(environment.path, host.home));
    }

    // One interpreter is offered three times: on the search path, again as a fixed path, and
    // through a link. Only the first is kept, so the entry shows the path from the search path and
    // not that of the link.
    void firstCandidateOfEachCanonicalIdWins()
    {
        FakeMachine m;
        const QString onPath = m.interpreter(m.searchPath() + u"/python3");
        m.link(onPath, u"elsewhere/bin/python3"_s);
        PythonHost host = m.host();
        // Both entries lead to the file already found, so the fixed paths add nothing here.
        host.fixedInterpreters = {onPath, m.path(u"elsewhere/bin/python3"_s)};
        // A venv whose python3 is a link to its python: found once, through bin/python.
        const QString venvPython = m.interpreter(m.home() + u"/proj/venv/bin/python");
        m.link(venvPython, m.home() + u"/proj/venv/bin/python3");

        const QList<PythonEnvironment> found = PythonEnvironmentDiscovery::scanNow(host);
        QCOMPARE(summary(found, m),
                 QStringList(
                         {u"Custom · searchpath | custom | <root>/searchpath/bin/python3 | 3.12.4"_s,
                          u"Venv · proj | venv | <root>/home/me/proj/venv/bin/python | 3.12.4"_s}));
    }

    // dash, which /bin/sh is on Debian, answers `command -v a b` with the first name it finds
    // only, and with nothing when the first is missing.
    void searchPathNamesThroughEveryShell_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QStringList>("names");
        // The row a single `command -v python3 python` would fail: dash would say nothing, since
        // the first name is missing, and the interpreter called python would be lost.
        QTest::newRow("dash, python only") << u"/bin/dash"_s << QStringList{u"python"_s};
        // Here a single call would give python3 only. Both names are expected, so each has to be
        // looked up whatever the other gives.
        QTest::newRow("dash, both") << u"/bin/dash"_s << QStringList{u"python3"_s, u"python"_s};
        QTest::newRow("sh, python only") << u"/bin/sh"_s << QStringList{u"python"_s};
        QTest::newRow("bash, both") << u"/bin/bash"_s << QStringList{u"python3"_s, u"python"_s};
    }

    void searchPathNamesThroughEveryShell()
    {
        // The expected lines are built in the order of the names column, so python3 has to come
        // before python. The two are separate files and neither hides the other.
        QFETCH(QString, shell);
        QFETCH(QStringList, names);
        FakeMachine m;
        QStringList expected;
        for (const QString &name : names) {
            m.interpreter(m.searchPath() + u'/' + name);
            expected << u"Custom · searchpath | custom | <root>/searchpath/bin/"_s + name
                                + u" | 3.12.4";
        }
        PythonHost host = m.host();
        // Only the shell differs between rows with the same names; the result must not depend on
        // which one answers.
        host.loginShell = shell;
        QCOMPARE(summary(PythonEnvironmentDiscovery::scanNow(host), m), expected);
    }

    // Real venvs link their interpreters to the base one: they are listed as their own, beside
    // it. Those this application made are found by their folder, whatever their names.
    void realVenvsAreInterpretersOfTheirOwn()
    {
        FakeMachine m;
        // "tuning" is not one of the names the venv walk looks for, so this one can only be found
        // through the folder that holds it.
        const QString own = m.home() + u"/Tessarine/envs/tuning";
        const QString project = m.home() + u"/projects/demo/.venv";
        for (const QString &target : {own, project}) {
            QProcess venv;
            // Uses the real Python of the machine that runs the test. Without pip the venv needs
            // no bundled installer, which some systems package separately.
            venv.start(u"/usr/bin/python3"_s, {u"-m"_s, u"venv"_s, u"--without-pip"_s, target});
            QVERIFY(venv.waitForFinished(60000));
            QCOMPARE(venv.exitCode(), 0);
            // The test rests on this link. If the venv held a copy of the interpreter, telling it
            // apart from the base one would prove nothing.
            QVERIFY(QFileInfo(target + u"/bin/python").isSymLink());
        }
        PythonHost host = m.host();
        // Lists the base interpreter first. If links were followed all the way, both venvs would
        // share its id and be dropped as duplicates.
        host.fixedInterpreters = {u"/usr/bin/python3"_s};

        const QList<PythonEnvironment> found = PythonEnvironmentDiscovery::scanNow(host);
        QStringList labels;
        for (const PythonEnvironment &environment : found)
            labels << environment.label + u" | " + environment.path;
        // The application's own folder is searched before the walk through the home folder, so
        // "tuning" precedes "demo". This comparison also guarantees the three entries that the
        // indexes below rely on.
        QCOMPARE(labels, QStringList({u"System · usr | /usr/bin/python3"_s,
                                      u"Venv · tuning | "_s + own + u"/bin/python",
                                      u"Venv · demo | "_s + project + u"/bin/python"}));
        // In such a venv bin/python links to python3, which links to the base interpreter. The id
        // follows the first link and stops before the one that leaves the venv, so it ends in
        // python3 although the listed path ends in python.
        QCOMPARE(found.at(1).id, own + u"/bin/python3");
        QCOMPARE(found.at(2).id, project + u"/bin/python3");
        QCOMPARE(found.at(1).kind, Kind::venv);
    }

    void venvWalkDepthAndSkipList()
    {
        FakeMachine m;
        const QString home = m.home();
        // A venv may have up to two folders between it and the home folder, as in a/b/.env.
        // Desktop and Documents are starting points of their own, so Desktop/x/y/env is still in
        // reach. Documents/x/venv is in reach from both home and Documents and must still come out
        // once. A .venv folder is searched inside too, although its name is hidden.
        const QStringList found{u".venv"_s,     u"a/venv"_s,          u"a/b/.env"_s,
                                u".venv/env"_s, u"Desktop/x/y/env"_s, u"Documents/x/venv"_s};
        // The first two lie one folder too deep: a/b/c/.venv counted from home,
        // Documents/x/y/z/venv counted from Documents. The next six sit in folders the walk does
        // not enter, also when those lie further down, like a/Library. The last two have names
        // that do not mark a venv.
        const QStringList missed{u"a/b/c/.venv"_s,       u"Documents/x/y/z/venv"_s,
                                 u"node_modules/venv"_s, u"Downloads/venv"_s,
                                 u"a/Library/venv"_s,    u"a/b/Caches/venv"_s,
                                 u".hidden/venv"_s,      u"proj/.git/venv"_s,
                                 u"notavenv"_s,          u"a/envs"_s};
        // Each folder gets a working interpreter, so a missed one is missed because of its place
        // or name and not because the probe failed.
        for (const QString &folder : found + missed)
            m.interpreter(home + u'/' + folder + u"/bin/python");
        // A separate file and not a link, so it has an id of its own and a/venv is listed twice,
        // once for each name.
        m.interpreter(home + u"/a/venv/bin/python3");

        QStringList labels;
        for (const PythonEnvironment &environment : PythonEnvironmentDiscovery::scanNow(m.host())) {
            QCOMPARE(environment.kind, Kind::venv);
            // Cuts off the home folder and the slash after it, leaving paths such as
            // a/venv/bin/python.
            labels << environment.label + u" | " + environment.path.mid(home.size() + 1);
        }
        // This test is about which folders are found. Sorting keeps it independent of the order in
        // which the walk visits them.
        labels.sort();
        // The label is the name of the folder that holds the venv. For .venv directly in the home
        // folder that is "me", the home folder's own name, and for .venv/env it is ".venv".
        QCOMPARE(labels,
                 QStringList({u"Venv · .venv | .venv/env/bin/python"_s,
                              u"Venv · a | a/venv/bin/python"_s, u"Venv · a | a/venv/bin/python3"_s,
                              u"Venv · b | a/b/.env/bin/python"_s, u"Venv · me | .venv/bin/python"_s,
                              u"Venv · x | Documents/x/venv/bin/python"_s,
                              u"Venv · y | Desktop/x/y/env/bin/python"_s}));
    }

    void droppedCandidates_data()
    {
        QTest::addColumn<QString>("body");
        // Blanks alone do not count as a version, even with exit code 0.
        QTest::newRow("empty version") << u"echo '   '"_s;
        // The version is printed correctly, so only the exit code can rule this one out.
        QTest::newRow("non-zero exit") << u"echo 3.12.4; exit 1"_s;
        // Prints a version and then hangs: output of a child that did not finish in time does not
        // count. With exec the sleep takes the place of the shell, so stopping the child stops the
        // sleep itself. The word "limit" in the row's name matters, because the test picks the
        // short time limit by it.
        QTest::newRow("past the limit") << u"echo 3.12.4; exec /bin/sleep 30"_s;
        // The shell ignores SIGTERM, and so does the sleep it starts, since ignored signals are
        // inherited. A polite request to stop is therefore not enough to end this child.
        QTest::newRow("ignores SIGTERM past the limit")
                << u"trap '' TERM; echo 3.12.4; /bin/sleep 30; exit 0"_s;
        // The file is executable, but the interpreter its first line names does not exist, so
        // starting it fails.
        QTest::newRow("cannot start") << u"#!/nonexistent/interpreter"_s;
    }

    void droppedCandidates()
    {
        QFETCH(QString, body);
        FakeMachine m;
        PythonHost host = m.host();
        // Only the rows that run into the limit get a short one; the good stub needs no hurry.
        if (QByteArray(QTest::currentDataTag()).contains("limit"))
            host.probeLimit = 2000ms; // brew hangs; the limit must still leave the stubs time
        host.killGrace = 200ms;
        const QString broken = m.path(u"broken/bin/python3"_s);
        // A body with its own "#!" line is written as it is; the others become /bin/sh scripts.
        FakeMachine::writeFile(broken, body.startsWith(u"#!") ? body : u"#!/bin/sh\n" + body, true);
        // The broken candidate comes first, so the good one appears only if a failed probe leaves
        // the rest of the scan running.
        host.fixedInterpreters = {broken, m.interpreter(u"good/bin/python3"_s)};

        const QList<PythonEnvironment> found = PythonEnvironmentDiscovery::scanNow(host);
        QCOMPARE(summary(found, m),
                 QStringList({u"Custom · good | custom | <root>/good/bin/python3 | 3.12.4"_s}));
    }

    // The four other conda installations, pyenv, uv and brew are all present but give nothing
    // usable, each for a different reason. The one real installation has to be listed once in
    // spite of the two paths to it.
    void condaInstallReachedTwiceAndSilentSources()
    {
        FakeMachine m;
        const QString home = m.home();
        m.interpreter(m.searchPath() + u"/python3");
        // One installation, at miniforge3 and, through a link to its folder, at miniconda3,
        // which is asked first. That executable's path names another folder than the one conda
        // reports as its base, so its hint, the first one given, is the real folder's name.
        m.script(home + u"/miniforge3/bin/conda",
                 u"echo '"_s + condaList({home + u"/miniforge3", home + u"/miniforge3/envs/a"})
                         + u"'");
        m.interpreter(home + u"/miniforge3/bin/python");
        m.interpreter(home + u"/miniforge3/envs/a/bin/python");
        m.link(home + u"/miniforge3", home + u"/miniconda3");
        // Sources that cannot answer add nothing and do not stop the scan.
        m.script(home + u"/mambaforge/bin/conda", u"echo 'not json'"_s);
        // Valid JSON with an "envs" array, but its entry is a number and not a path.
        m.script(home + u"/anaconda3/bin/conda", u"echo '{\"envs\": [1]}'"_s);
        m.script(home + u"/opt/miniconda3/bin/conda",
                 u"echo '"_s + condaList({home + u"/elsewhere"}) + u"'; exit 1");
        // A working interpreter in the folder that the failing conda names. Its absence from the
        // result shows that the answer was thrown away for its exit code, and not because nothing
        // was there.
        m.interpreter(home + u"/elsewhere/bin/python");
        // pyenv answers, but the folder it names was never made; the same goes for uv on the next
        // line.
        m.tool(u"pyenv"_s, u"root"_s, home + u"/.pyenv-without-versions");
        m.tool(u"uv"_s, u"python dir"_s, m.path(u"missing-uv-folder"_s));
        m.script(m.searchPath() + u"/brew", u"exec /bin/sleep 30"_s);
        PythonHost host = m.host();
        host.probeLimit = 2000ms; // brew hangs; the limit must still leave the stubs time
        host.killGrace = 200ms;

        QCOMPARE(summary(PythonEnvironmentDiscovery::scanNow(host), m),
                 QStringList({
                         u"Custom · searchpath | custom | <root>/searchpath/bin/python3 | 3.12.4"_s,
                         u"Conda · miniforge3 | conda | <root>/home/me/miniforge3/bin/python | "
                         u"3.12.4"_s,
                         u"Conda · a | conda | <root>/home/me/miniforge3/envs/a/bin/python | 3.12.4"_s,
                 }));
    }

    // Three spellings of one folder. The last one reduces to miniforge3 as well: envs/.. cancels
    // out and the final dot stays in place.
    void condaBaseHintAskedDirectly_data()
    {
        QTest::addColumn<QString>("reported"); // how conda writes its base folder
        QTest::newRow("plain") << u"%1/miniforge3"_s;
        QTest::newRow("trailing slash") << u"%1/miniforge3/"_s;
        QTest::newRow("dot components") << u"%1/miniforge3/envs/../."_s;
    }

    // The counterpart of the test above: here conda lies in the very folder it reports first, so
    // that entry is labelled "base". The rows check that the two folders are matched after tidying
    // the path, not letter by letter.
    void condaBaseHintAskedDirectly()
    {
        QFETCH(QString, reported);
        FakeMachine m;
        const QString home = m.home();
        m.script(home + u"/miniforge3/bin/conda",
                 u"echo '"_s
                         + condaList({QString(reported).replace(u"%1"_s, home),
                                      home + u"/miniforge3/envs/ml"})
                         + u"'");
        m.interpreter(home + u"/miniforge3/bin/python");
        m.interpreter(home + u"/miniforge3/envs/ml/bin/python");
        QStringList labels;
        for (const PythonEnvironment &environment : PythonEnvironmentDiscovery::scanNow(m.host()))
            labels << environment.label;
        QCOMPARE(labels, QStringList({u"Conda · base"_s, u"Conda · ml"_s}));
    }

    // Uses the built-in fixed paths of forHome() in place of the fake machine's, so it needs a
    // real /usr/bin/python3. The running machine may have more interpreters, which is why one
    // entry is looked for and the whole list is not compared.
    void defaultFixedPathsFindTheSystemPython()
    {
        FakeMachine m;
        const PythonHost host = PythonHost::forHome(m.home(), m.host().environment, u"/bin/sh"_s);
        const QList<PythonEnvironment> found = PythonEnvironmentDiscovery::scanNow(host);
        const auto system = std::find_if(found.begin(), found.end(), [](const auto &environment) {
            return environment.path == u"/usr/bin/python3";
        });
        // Guards the dereferences below, as the end iterator must not be read.
        QVERIFY2(system != found.end(), "/usr/bin/python3 not found");
        QCOMPARE(system->label, u"System · usr"_s);
        QCOMPARE(system->kind, Kind::system);
        // The exact release depends on the machine, so only the major version is fixed.
        QVERIFY(system->version.startsWith(u"3."));
    }

    // Also the ground the other tests stand on: an untouched fake machine lets nothing of the real
    // one through, so their lists can be compared whole.
    void emptyMachineGivesEmptyList()
    {
        FakeMachine m;
        QCOMPARE(PythonEnvironmentDiscovery::scanNow(m.host()), QList<PythonEnvironment>());
    }

    // Pairs of similar paths mark the borders between kinds. /usr/local/bin is custom, not system,
    // yet a Cellar folder below /usr/local is Homebrew's. Paths may begin with "~" for the home
    // folder.
    void inferKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("system bin") << u"/usr/bin/python3"_s << Kind::system;
        QTest::newRow("system lib") << u"/usr/lib/python3.11/python"_s << Kind::system;
        QTest::newRow("homebrew") << u"/opt/homebrew/bin/python3"_s << Kind::homebrew;
        QTest::newRow("cellar") << u"/usr/local/Cellar/python@3.12/bin/python3"_s << Kind::homebrew;
        QTest::newRow("linuxbrew") << u"/home/linuxbrew/.linuxbrew/bin/python3"_s << Kind::homebrew;
        QTest::newRow("linuxbrew in home") << u"~/.linuxbrew/bin/python3"_s << Kind::homebrew;
        QTest::newRow("conda env") << u"/home/me/miniforge3/envs/ml/bin/python"_s << Kind::conda;
        // The path of a conda base has no envs folder to tell it by, so the path alone gives
        // custom. A scan still lists such a base as conda, because there conda itself named it.
        QTest::newRow("conda base") << u"/home/me/miniconda3/bin/python"_s << Kind::custom;
        QTest::newRow("pyenv version") << u"~/.pyenv/versions/3.11.9/bin/python3"_s << Kind::pyenv;
        // Only interpreters below versions count as pyenv's; the shims beside them do not.
        QTest::newRow("pyenv shim") << u"/home/me/.pyenv/shims/python3"_s << Kind::custom;
        QTest::newRow("uv default")
                << u"/home/me/.local/share/uv/python/c/bin/python3"_s << Kind::uv;
        QTest::newRow("uv XDG_DATA_HOME") << u"/data/uv/python/c/bin/python3"_s << Kind::uv;
        QTest::newRow("uv macOS") << u"/x/Application Support/uv/python/c/bin/python3"_s
                                  << Kind::uv;
        QTest::newRow("usr local") << u"/usr/local/bin/python3"_s << Kind::custom;
    }

    void inferKind()
    {
        QFETCH(QString, path);
        QFETCH(Kind, kind);
        // Needs no fake machine: home and XDG_DATA_HOME are set to match the rows, and most of
        // these interpreters need not exist.
        PythonHost host;
        host.home = u"/home/me"_s;
        host.environment.insert(u"XDG_DATA_HOME"_s, u"/data"_s);
        QCOMPARE(PythonEnvironmentDiscovery::inferKind(path, host), kind);
    }

    void activationCheck_data()
    {
        QTest::addColumn<bool>("packagePresent");
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<bool>("expected");
        QTest::newRow("package present") << true << u"/usr/bin/python3"_s << true;
        QTest::newRow("package absent") << false << u"/usr/bin/python3"_s << false;
        QTest::newRow("interpreter missing") << true << u"/nonexistent/python3"_s << false;
        // "sleeper" is not a path but a marker, which the test replaces with a script that hangs.
        // The package is present in this row, so only the time limit can make the check fail.
        QTest::newRow("past the limit") << true << u"sleeper"_s << false;
    }

    void activationCheck()
    {
        QFETCH(bool, packagePresent);
        QFETCH(QString, interpreter);
        QFETCH(bool, expected);
        FakeMachine m;
        // Made in every row, so the rows without the package differ only in the package and not in
        // a missing search folder.
        QDir().mkpath(m.path(u"packages"_s));
        // The package prints a line when imported, and output of that kind must not spoil a
        // successful check.
        if (packagePresent)
            FakeMachine::writeFile(m.path(u"packages/velotune/__init__.py"_s),
                                   u"print('hello')\n"_s, false);
        // Turns the marker into the script's full path, which is why the later conditions look at
        // the end of the text.
        if (interpreter == u"sleeper")
            interpreter = m.script(u"sleeper"_s, u"exec /bin/sleep 30"_s);
        PythonHost host = m.host();
        host.environment.insert(u"PYTHONPATH"_s, m.path(u"packages"_s));
        if (interpreter.endsWith(u"sleeper"))
            host.probeLimit = 500ms;
        host.killGrace = 200ms;
        // Only the hanging interpreter is tested for being unfinished; a quick one might already
        // be done by then.
        const QFuture<bool> check = PythonEnvironmentDiscovery::runActivationCheck(interpreter,
                                                                                   host);
        // The caller's thread never waits for the child.
        if (interpreter.endsWith(u"sleeper"))
            QVERIFY(!check.isFinished());
        // A wrapped false means the check ran and failed; an empty optional would mean that no
        // result came, and fails every row.
        QCOMPARE(resultOnMainThread(check, this), std::optional<bool>(expected));
    }

    // The package folder the jobs put first on PYTHONPATH counts: a package found only there
    // is installed for the check too, before what the environment already names.
    void activationCheckUsesThePackageFolder()
    {
        // Two packages of the same name with opposite outcomes: the one in vendor imports cleanly,
        // the one in other ends the interpreter with code 3. The result therefore tells which copy
        // was imported.
        FakeMachine m;
        FakeMachine::writeFile(m.path(u"vendor/velotune/__init__.py"_s), u""_s, false);
        FakeMachine::writeFile(m.path(u"other/velotune/__init__.py"_s), u"raise SystemExit(3)\n"_s,
                               false);
        PythonHost host = m.host();
        host.environment.insert(u"PYTHONPATH"_s, m.path(u"other"_s));
        // Without a package folder the environment's PYTHONPATH decides, so the failing copy is
        // found.
        QCOMPARE(resultOnMainThread(PythonEnvironmentDiscovery::runActivationCheck(
                                            u"/usr/bin/python3"_s, host),
                                    this),
                 std::optional<bool>(false));
        // PYTHONPATH still names the failing copy. Success means the given folder was put in front
        // of it, and not behind it or in its place unseen.
        QCOMPARE(resultOnMainThread(PythonEnvironmentDiscovery::runActivationCheck(
                                            u"/usr/bin/python3"_s, host, m.path(u"vendor"_s)),
                                    this),
                 std::optional<bool>(true));
        // With no PYTHONPATH at all, the given folder has to be enough by itself.
        host.environment.remove(u"PYTHONPATH"_s);
        QCOMPARE(resultOnMainThread(PythonEnvironmentDiscovery::runActivationCheck(
                                            u"/usr/bin/python3"_s, host, m.path(u"vendor"_s)),
                                    this),
                 std::optional<bool>(true));
    }
};

// Supplies a main() with an event loop but no display, which the awaited futures need. The moc
// file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestPythonEnvironmentDiscovery)
#include "tst_pythonenvironmentdiscovery.moc"
