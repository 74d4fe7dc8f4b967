/*
 * Makes a virtual environment with Python's venv module or with conda, as a chain of checks in
 * which the first failure returns its error. Input is checked first, then the child does the work,
 * and last the new interpreter is looked for on disk. Success therefore means the path of an
 * executable that was found, not merely an exit status of 0. Both ways run their child through
 * runCapturing, turn its result into an error with failureOf, and report through a LogSink that
 * delivers to the caller's context.
 */
#include "python/pythonenvironmentprovisioner.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/outsidetext.h"
#include "python/blockingtask.h"
#include "python/condainstall.h"
#include "python/processrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace tessarine::PythonEnvironmentProvisioner {

namespace {

// Gives the free functions of this namespace a tr() with a fixed translation context. Translations
// are looked up under that context name, so changing it would detach the existing ones.
struct ProvisionText
{
    Q_DECLARE_TR_FUNCTIONS(PythonEnvironmentProvisioner)
};

using Error = PythonProvisionerError;

// Wraps the caller's Log so that the code below can report without asking whether a callback is
// set or which thread it belongs to. It holds its own copy of the Log.
class LogSink
{
public:
    explicit LogSink(const Log &log)
        : m_log(log)
    {}

    void operator()(const QString &line) const
    {
        if (!m_log.line)
            return;
        if (!m_log.context) {
            m_log.line(line);
            return;
        }
        // The callback and the line are copied into the queued call, which may run after this sink
        // is gone. Queuing also keeps the caller's code off the worker thread.
        QMetaObject::invokeMethod(
                m_log.context, [fn = m_log.line, line] { fn(line); }, Qt::QueuedConnection);
    }

    // Uses the same delivery as the lines, so a command reaches the caller before the output of
    // its child.
    void started(const QString &program, const QStringList &arguments) const
    {
        if (!m_log.command)
            return;
        if (!m_log.context) {
            m_log.command(program, arguments);
            return;
        }
        QMetaObject::invokeMethod(
                m_log.context, [fn = m_log.command, program, arguments] { fn(program, arguments); },
                Qt::QueuedConnection);
    }

private:
    Log m_log;
};

// A relative path is taken from the current folder and ".." is folded by text: "../envs" seen from
// /home/a/work gives /home/a/envs.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Children of environment creation may download for a long while: only the host's generous
// provisioning limit applies. The lines reach the log in one burst once the child has ended.
ShellResult runCapturing(const QString &executable, const QStringList &arguments,
                         const LogSink &log, const PythonHost &host)
{
    // Reported before the run, which blocks until the child has ended; during a long download this
    // is the only sign of progress.
    log.started(executable, arguments);
    const ShellResult result = ProcessRunner::run(executable, arguments, host.environment,
                                                  host.provisionLimits());
    for (const QString &line : collectLogLines(result.standardOutput, result.standardError))
        log(line);
    return result;
}

// Nothing means success, so callers return early on a value. The exit line follows the child's own
// output, which runCapturing has already logged, and the error carries the full standard error.
std::optional<Error> failureOf(const ShellResult &result, const LogSink &log)
{
    if (result.outcome.succeeded())
        return std::nullopt;
    log(ProvisionText::tr("Command failed with exit %1.")
                .arg(NumberText::integer(result.outcome.status())));
    return Error::commandFailed(result.outcome.status(), result.standardError);
}

// Where conda itself says the environment of that name lives, for installs whose "envs" folder
// is elsewhere than beside the executable (envs_dirs settings, shared installs).
std::optional<QString> listedCondaInterpreter(const QString &conda, const QString &name,
                                              const PythonHost &host)
{
    const std::optional<QStringList> envs = CondaInstall::listEnvironments(conda, host);
    if (!envs)
        return std::nullopt;
    for (const QString &env : *envs) {
        const QString python = joinPath(env, u"bin/python"_s);
        // Cleaning drops a trailing slash, with which the file name would be empty and match
        // nothing. The first listed folder of that name that has an executable interpreter wins.
        if (QFileInfo(QDir::cleanPath(env)).fileName() == name && isExecutableFile(python))
            return python;
    }
    return std::nullopt;
}

} // namespace

// Discovery searches this same folder, so environments made here are found again as long as both
// sides take the path from this function.
QString defaultVenvParent(const QString &home)
{
    return QDir::cleanPath(home + u"/Tessarine/envs");
}

// Callers must go on with the returned name and not with their input: " ml " passes as "ml". The
// length counts encoded bytes, so with UTF-8 and a NAME_MAX of 255, 128 letters of two bytes each
// are refused, while 255 plain letters pass.
std::optional<QString> checkedName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // "~" is a folder name to the file system but the home folder to every shell that later
    // meets it: a "rm -r ~" meant for the environment would take the home folder.
    if (trimmed.isEmpty() || trimmed == u"." || trimmed == u".." || trimmed == u"~"
        || trimmed.contains(u'/') || trimmed.startsWith(u'-'))
        return std::nullopt;
    // A line break or tab in a folder name breaks every script and listing that later meets it;
    // a bidirectional embedding, override or isolate makes the name read differently from what
    // it is, in listings and in the commands that show it.
    if (std::any_of(trimmed.cbegin(), trimmed.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; })
        || OutsideText::holdsBidiControl(trimmed))
        return std::nullopt;
    // Too long for one folder name: refused before any folder is made, not by the child later.
    if (QFile::encodeName(trimmed).size() > NAME_MAX)
        return std::nullopt;
    return trimmed;
}

std::optional<QString> majorMinor(const QString &version)
{
    // Empty pieces are skipped and digits are not checked, so "3..12" also gives "3.12", while "3"
    // gives nothing.
    const QStringList pieces = version.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    return pieces.at(0) + u'.' + pieces.at(1);
}

QStringList collectLogLines(const QString &standardOutput, const QString &standardError)
{
    return standardOutput.split(u'\n', Qt::SkipEmptyParts)
           + standardError.split(u'\n', Qt::SkipEmptyParts);
}

Result createVenvNow(const QString &name, const QString &basePython, const QString &parentDir,
                     const Log &log, const PythonHost &host)
{
    // Checked before anything is created, so a refused name leaves no new parent folder behind.
    const std::optional<QString> checked = checkedName(name);
    if (!checked)
        return Error::of(Error::Kind::invalidName);

    // Made absolute first, so the returned interpreter path stays valid if the current folder
    // changes later.
    const QString parent = absoluteClean(parentDir);
    std::error_code failure;
    // This overload reports through the error code and does not throw. A parent folder that
    // already exists is no error.
    std::filesystem::create_directories(QFile::encodeName(parent).toStdString(), failure);
    if (failure)
        return Error::folderNotCreated(parent, QString::fromStdString(failure.message()));

    const QString target = joinPath(parent, *checked);
    // exists() follows links and is false for a dangling one, so the link itself is asked about
    // too; otherwise a name already taken would look free. The -1 in the error is not a child's
    // exit status, since none has run yet.
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return Error::commandFailed(-1, ProvisionText::tr("An environment already exists at %1.")
                                                .arg(target));

    const LogSink sink(log);
    sink(ProvisionText::tr("Creating venv at %1 using %2…", "%2 is an interpreter")
                 .arg(target, basePython));
    const ShellResult created = runCapturing(basePython, {u"-m"_s, u"venv"_s, target}, sink, host);
    if (std::optional<Error> error = failureOf(created, sink))
        return *error;

    const QString python = target + u"/bin/python";
    // An exit status of 0 alone is not accepted, because callers run the returned path.
    if (!isExecutableFile(python))
        return Error::commandFailed(-1, ProvisionText::tr("Venv was created but no executable "
                                                          "was found at %1.")
                                                .arg(python));
    sink(ProvisionText::tr("Venv ready: %1").arg(python));
    return python;
}

Result createCondaEnvNow(const QString &name, const QString &basePython, const QString &condaBin,
                         const Log &log, const PythonHost &host)
{
    const std::optional<QString> checked = checkedName(name);
    if (!checked)
        return Error::of(Error::Kind::invalidName);

    // A given condaBin is used as it is; the search runs only when it is empty.
    const QString conda = condaBin.isEmpty() ? CondaInstall::find(host.condaExecutables) : condaBin;
    if (conda.isEmpty())
        return Error::of(Error::Kind::condaNotFound);

    // The base interpreter is run only to learn its version: "3.12.4" becomes python=3.12, which
    // leaves the patch release to conda. No answer and a version without two pieces both end as
    // noBasePython.
    const std::optional<QString> version = interpreterVersion(basePython, host);
    const std::optional<QString> pythonSeries = version ? majorMinor(*version) : std::nullopt;
    if (!pythonSeries)
        return Error::of(Error::Kind::noBasePython);

    const LogSink sink(log);
    sink(ProvisionText::tr("Creating conda env %1 (python=%2) using %3…",
                           "%2 is a Python version, %3 the conda program")
                 .arg(*checked, *pythonSeries, conda));
    // The -y confirms in advance; without it conda would stop to ask before it creates the
    // environment.
    const ShellResult created = runCapturing(conda,
                                             {u"create"_s, u"-n"_s, *checked,
                                              u"python="_s + *pythonSeries, u"-y"_s},
                                             sink, host);
    if (std::optional<Error> error = failureOf(created, sink))
        return *error;

    // The usual place under the installation root is tried first, and conda's own list is
    // consulted only when no executable is there. If the list has none either, the error names
    // this first path.
    QString python = joinPath(CondaInstall::root(conda, host.home),
                              u"envs/"_s + *checked + u"/bin/python");
    if (!isExecutableFile(python)) {
        const std::optional<QString> listed = listedCondaInterpreter(conda, *checked, host);
        if (!listed)
            return Error::commandFailed(-1, ProvisionText::tr("Conda env was created but no "
                                                              "executable was found at %1.")
                                                    .arg(python));
        python = *listed;
    }
    sink(ProvisionText::tr("Conda env ready: %1").arg(python));
    return python;
}

QFuture<Result> createVenv(const QString &name, const QString &basePython, const QString &parentDir,
                           const Log &log, const PythonHost &host)
{
    // The task copies each argument, since the caller's references may end before the worker runs.
    // The log's context is copied as a pointer only.
    return runBlockingTask([=] { return createVenvNow(name, basePython, parentDir, log, host); });
}

QFuture<Result> createCondaEnv(const QString &name, const QString &basePython,
                               const QString &condaBin, const Log &log, const PythonHost &host)
{
    return runBlockingTask([=] { return createCondaEnvNow(name, basePython, condaBin, log, host); });
}

} // namespace tessarine::PythonEnvironmentProvisioner
