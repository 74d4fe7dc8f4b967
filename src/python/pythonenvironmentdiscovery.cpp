/*
 * Gathers interpreter paths from one source after another, then probes them in that same order.
 * The collectors only append to a shared candidate list and leave duplicates in it; scanNow works
 * out each canonical id and runs just those candidates whose id it has not kept yet. The order of
 * the sources therefore sets the order of the result and decides which kind and label an
 * interpreter gets when several sources reach it. Home folder, environment, login shell, limits
 * and stop request all come from the PythonHost handed down through the calls.
 */
#include "python/pythonenvironmentdiscovery.h"

#include "model/coreguard.h"
#include "model/userpath.h"
#include "python/blockingtask.h"
#include "python/condainstall.h"
#include "python/processrunner.h"
#include "python/pythonenvironmentprovisioner.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace tessarine::PythonEnvironmentDiscovery {

namespace {

using Kind = PythonEnvironment::Kind;

// An interpreter path that has not been probed yet. Its kind and hint reach a label only if the
// probe succeeds.
struct Candidate
{
    // Kept unresolved, because the finished record stores and runs this path, while the resolved
    // form serves only as the id.
    QString path; // as the source found it
    Kind kind;
    // Unset for paths from the shell and the fixed list; probe then derives the hint from the path
    // itself.
    std::optional<QString> nameHint;
};

// One child with the host's environment and probe limit.
ShellResult runProcess(const PythonHost &host, const QString &executable,
                       const QStringList &arguments)
{
    return ProcessRunner::run(executable, arguments, host.environment, host.probeLimits());
}

// A query through the user's login shell: `shell -lc command`, so the login files' PATH applies.
ShellResult runShell(const PythonHost &host, const QString &command)
{
    return runProcess(host, host.loginShell, {u"-lc"_s, command});
}

// The fixed uv executables come first; the first that answers ends the script.
constexpr QStringView kUvQuery
        = u"for uv in \"$HOME/.local/bin/uv\" /home/linuxbrew/.linuxbrew/bin/uv "
          u"\"$HOME/.linuxbrew/bin/uv\" /usr/local/bin/uv; do [ -x \"$uv\" ] && \"$uv\" python dir "
          u"2>/dev/null && exit 0; done; command -v uv >/dev/null 2>&1 && uv python dir "
          u"2>/dev/null";

// Gives bare names in whatever order the file system yields them. Hidden entries are asked for
// because ".venv" and ".env" are among the names the walk looks for. A folder that does not exist
// gives an empty list, so callers need not test for it.
QStringList listEntries(const QString &folder)
{
    // An iterator without name filters: QDir's "*" filter compiles and runs a pattern per name.
    QStringList names;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

QStringList sortedEntries(const QString &folder)
{
    // Without the sort, the order of the candidates, and with it the winner among duplicates,
    // could change from one file system to the next. The order is by character code, so "3.10"
    // comes before "3.9".
    QStringList names = listEntries(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// Takes each entry of root as one installation and offers at most one interpreter of it: python3
// if it is executable, otherwise python. An empty or absent root adds nothing.
void collectUVPythons(const QString &root, QList<Candidate> &candidates)
{
    for (const QString &name : sortedEntries(root)) {
        for (const QString &interpreter : {u"bin/python3"_s, u"bin/python"_s}) {
            const QString path = joinPath(joinPath(root, name), interpreter);
            if (isExecutableFile(path)) {
                candidates.append({path, Kind::uv, name});
                break;
            }
        }
    }
}

// Adds the environments this conda reports that have an executable bin/python. A conda that gives
// no list adds nothing, and the scan goes on with the next one.
void collectCondaEnvs(const PythonHost &host, const QString &condaBin, QList<Candidate> &candidates)
{
    const std::optional<QStringList> envs = CondaInstall::listEnvironments(condaBin, host);
    if (!envs)
        return;
    // The installation as this executable's own path names it, links not followed: asked through
    // a link, an installation reports its base under the real folder's name instead.
    const QString root = QDir::cleanPath(condaBin + u"/../..");
    for (const QString &env : *envs) {
        const QString python = joinPath(env, u"bin/python"_s);
        if (!isExecutableFile(python))
            continue;
        // Cleaned in the same way as root, since the comparison is by text. With
        // /home/a/miniconda3/bin/conda the root is /home/a/miniconda3, so that environment is
        // called "base", while /home/a/miniconda3/envs/ml is called "ml".
        const QString standardised = QDir::cleanPath(UserPath::expandTilde(env, host.home));
        candidates.append({python, Kind::conda,
                           standardised == root ? u"base"_s : QFileInfo(standardised).fileName()});
    }
}

void collectEnvironmentFolders(const QString &parent, QList<Candidate> &candidates)
{
    for (const QString &name : sortedEntries(parent)) {
        // There is no break here, unlike for uv: if python does not answer the probe, python3
        // still gets its turn. When both lead to one id and the first answers, scanNow drops the
        // second.
        for (const QString &interpreter : {u"bin/python"_s, u"bin/python3"_s}) {
            const QString path = joinPath(joinPath(parent, name), interpreter);
            if (isExecutableFile(path))
                candidates.append({path, Kind::venv, name});
        }
    }
}

bool isSkippedFolderName(const QString &name)
{
    // Built once, on the first call; the walk asks this for each entry of each folder it lists.
    static const QSet<QString> skipped = [] {
        const QStringList names = skippedFolderNames();
        return QSet<QString>(names.cbegin(), names.cend());
    }();
    if (skipped.contains(name))
        return true;
    // ".cache" is skipped here, while ".venv" and ".env" pass because they are venv names
    // themselves.
    return name.startsWith(u'.') && name != u".venv" && name != u".env";
}

// Depth counts from the root as 0, and a folder is listed while its depth is at most maxDepth.
// With a limit of 2, root/a/b/.venv is found, but root/a/b/c/.venv is not, because c would be
// listed at depth 3.
void walkForVenvs(const QString &folder, int depth, int maxDepth, QList<Candidate> &results)
{
    if (depth > maxDepth)
        return;
    static const QSet<QString> venvNames = [] {
        const QStringList names = venvFolderNames();
        return QSet<QString>(names.cbegin(), names.cend());
    }();
    for (const QString &name : listEntries(folder)) {
        if (isSkippedFolderName(name))
            continue;
        const QString path = joinPath(folder, name);
        // This follows links, so a linked folder is walked too. The depth limit is what ends the
        // recursion when such a link points back up the tree.
        if (!QFileInfo(path).isDir())
            continue;
        // The hint is the name of the folder around the environment, so projects/app/.venv is
        // labelled with "app" and not with ".venv".
        if (venvNames.contains(name)) {
            for (const QString &interpreter : {u"bin/python"_s, u"bin/python3"_s}) {
                const QString python = joinPath(path, interpreter);
                if (isExecutableFile(python))
                    results.append({python, Kind::venv, QFileInfo(folder).fileName()});
            }
        }
        // Reached for a matching folder as well, so a plain folder that happens to be called "env"
        // is still searched for environments below it.
        walkForVenvs(path, depth + 1, maxDepth, results);
    }
}

QList<Candidate> collectCandidates(const PythonHost &host)
{
    QList<Candidate> candidates;

    // One name per command: dash and sh stop at the first name they find, or at the first they
    // do not.
    const ShellResult onPath
            = runShell(host, u"command -v python3 2>/dev/null; command -v python 2>/dev/null"_s);
    // Unlike the other sources, these paths are not tested with isExecutableFile. Whatever the
    // shell prints that cannot run as Python is dropped by the probe.
    for (const QString &piece : onPath.standardOutput.split(u'\n', Qt::SkipEmptyParts)) {
        const QString path = piece.trimmed();
        if (!path.isEmpty())
            candidates.append({path, inferKind(path, host), std::nullopt});
    }

    for (const QString &path : host.fixedInterpreters) {
        if (isExecutableFile(path))
            candidates.append({path, inferKind(path, host), std::nullopt});
    }

    const QString brewPython
            = runShell(host,
                       u"command -v brew >/dev/null 2>&1 && brew --prefix python3 2>/dev/null"_s)
                      .standardOutput.trimmed();
    // The answer is empty when brew is absent or fails. Joining onto empty text would give
    // /libexec/bin/python3, a path at the root of the file system.
    if (!brewPython.isEmpty()) {
        const QString path = joinPath(brewPython, u"libexec/bin/python3"_s);
        if (isExecutableFile(path))
            candidates.append({path, Kind::homebrew, u"libexec"_s});
    }

    const QString pyenvRoot
            = runShell(host, u"command -v pyenv >/dev/null 2>&1 && pyenv root 2>/dev/null"_s)
                      .standardOutput.trimmed();
    // The same guard as for Homebrew: an empty answer would turn into a search of /versions.
    if (!pyenvRoot.isEmpty()) {
        const QString versions = joinPath(pyenvRoot, u"versions"_s);
        for (const QString &name : sortedEntries(versions)) {
            const QString path = joinPath(versions, name + u"/bin/python3");
            if (isExecutableFile(path))
                candidates.append({path, Kind::pyenv, name});
        }
    }

    // The default folder is searched without asking uv, so its interpreters turn up even when no
    // uv executable answers. The folder from the environment and the one uv prints come after it;
    // where they coincide, the repeated candidates fall away by their id.
    const QString uvDefault = host.home + u"/.local/share/uv/python";
    collectUVPythons(uvDefault, candidates);
    if (host.uvDataFolder() != uvDefault)
        collectUVPythons(host.uvDataFolder(), candidates);
    const QString uvAnswer = runShell(host, uvQuery()).standardOutput.trimmed();
    if (!uvAnswer.isEmpty())
        collectUVPythons(uvAnswer, candidates);

    for (const QString &conda : host.condaExecutables) {
        if (isExecutableFile(conda))
            collectCondaEnvs(host, conda, candidates);
    }

    // The environments this application made: each folder of its own is named after the
    // environment, whatever the name, so the walk below, which looks for venv-named folders,
    // would miss them.
    collectEnvironmentFolders(PythonEnvironmentProvisioner::defaultVenvParent(host.home),
                              candidates);

    // Tested here because the walk itself does not look at the stop request. The partial list
    // leads to no probes, as scanNow tests the same request before each candidate.
    if (host.stop.stop_requested())
        return candidates;
    // Desktop and Documents are also roots of their own, which reaches one level deeper there.
    for (const QString &root :
         {host.home, QString(host.home + u"/Desktop"), QString(host.home + u"/Documents")})
        walkForVenvs(root, 0, venvWalkDepth, candidates);

    return candidates;
}

std::optional<PythonEnvironment> probe(const PythonHost &host, const Candidate &candidate,
                                       const QString &id)
{
    // This run is the test of whether the candidate is a working interpreter; without a version
    // there is no record.
    const std::optional<QString> version = interpreterVersion(candidate.path, host);
    if (!version)
        return std::nullopt;
    const QString hint = candidate.nameHint.value_or(hintFromPath(candidate.path));
    return PythonEnvironment{id, candidate.path, title(candidate.kind) + u" · " + hint, *version,
                             candidate.kind};
}

} // namespace

// Works on the text of the path. Both /opt/tools/bin/python3 and /opt/tools/python3 give "tools",
// and /bin/python3 gives an empty hint because nothing lies above its bin folder.
QString hintFromPath(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.fileName() == u"bin")
        return QFileInfo(folder.absolutePath()).fileName();
    return folder.fileName();
}

QString uvQuery()
{
    return kUvQuery.toString();
}

QStringList venvFolderNames()
{
    return {u"venv"_s, u".venv"_s, u"env"_s, u".env"_s};
}

QStringList skippedFolderNames()
{
    return {u"Library"_s, u"Applications"_s, u"Pictures"_s,     u"Music"_s,
            u"Movies"_s,  u"Public"_s,       u"node_modules"_s, u".git"_s,
            u".Trash"_s,  u"Caches"_s,       u"Downloads"_s};
}

// The first matching test wins. Fixed locations are compared as prefixes, while folders that may
// lie anywhere are looked for inside the path. /usr/bin/python3 is system, but
// /usr/local/bin/python3 matches no test and ends as custom.
Kind inferKind(const QString &path, const PythonHost &host)
{
    // The prefixes below are written with the full home folder, so a path that begins with "~"
    // would miss them unless expanded first.
    const QString expanded = UserPath::expandTilde(path, host.home);
    const auto startsWithAny = [&expanded](std::initializer_list<QString> prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&expanded](const QString &prefix) {
            return expanded.startsWith(prefix);
        });
    };
    const auto containsAny = [&expanded](std::initializer_list<QString> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&expanded](const QString &part) { return expanded.contains(part); });
    };
    if (startsWithAny({u"/usr/bin/"_s, u"/usr/lib/"_s}))
        return Kind::system;
    if (startsWithAny({u"/opt/homebrew/"_s, u"/usr/local/Cellar/"_s,
                       u"/home/linuxbrew/.linuxbrew/"_s, host.home + u"/.linuxbrew/"}))
        return Kind::homebrew;
    // Only named environments match. The base interpreter, miniconda3/bin/python, has no "envs/"
    // part and gets its conda kind from collectCondaEnvs instead.
    if (containsAny({u"miniconda3/envs/"_s, u"anaconda3/envs/"_s, u"miniforge3/envs/"_s,
                     u"mambaforge/envs/"_s}))
        return Kind::conda;
    if (expanded.contains(u"/.pyenv/versions/"))
        return Kind::pyenv;
    // The added slash keeps a neighbour such as uv/python-old from counting as part of uv's
    // folder.
    if (containsAny({u"/.local/share/uv/python/"_s, u"/Application Support/uv/python/"_s})
        || expanded.startsWith(host.uvDataFolder() + u'/'))
        return Kind::uv;
    return Kind::custom;
}

QList<PythonEnvironment> scanNow(const PythonHost &host)
{
    QList<PythonEnvironment> environments;
    QSet<QString> seen;
    for (const Candidate &candidate : collectCandidates(host)) {
        // A stop returns the environments kept so far, not an empty list.
        if (host.stop.stop_requested())
            break;
        // A kept id drops every later candidate of it, so there is no need to probe those.
        const QString id = PythonEnvironment::canonicalID(candidate.path, host.home);
        if (seen.contains(id))
            continue;
        // The id is marked as seen only after a successful probe. A candidate that fails therefore
        // does not block a later path with the same id.
        if (std::optional<PythonEnvironment> environment = probe(host, candidate, id)) {
            seen.insert(id);
            environments.append(std::move(*environment));
        }
    }
    return environments;
}

bool activationCheckNow(const QString &executable, const PythonHost &host,
                        const QString &packagePath)
{
    // The package folder goes first on PYTHONPATH, as the jobs put it: a package that every job
    // imports from there is installed as far as the user is concerned.
    PythonHost withPackage = host;
    const QString key = u"PYTHONPATH"_s;
    // With /p as the package folder and /a:/b inherited, the child gets /p:/a:/b; with nothing
    // inherited it gets /p alone, without a trailing colon. A blank packagePath leaves the
    // inherited value as it is.
    if (!packagePath.trimmed().isEmpty()) {
        const QString inherited = host.environment.value(key);
        withPackage.environment.insert(key, inherited.isEmpty() ? packagePath
                                                                : packagePath + u':' + inherited);
    }
    return runProcess(withPackage, executable, {u"-c"_s, u"import velotune"_s}).outcome.succeeded();
}

QFuture<QList<PythonEnvironment>> scan(const PythonHost &host)
{
    // The host is captured by copy, so the caller's object may go away before the worker is done.
    return runBlockingTask([host] { return scanNow(host); });
}

QFuture<bool> runActivationCheck(const QString &executable, const PythonHost &host,
                                 const QString &packagePath)
{
    return runBlockingTask([executable, host, packagePath] {
        return activationCheckNow(executable, host, packagePath);
    });
}

} // namespace tessarine::PythonEnvironmentDiscovery
