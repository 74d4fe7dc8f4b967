/*
 * Holds what the Python code knows about the machine before it runs anything: the usual install
 * paths, uv's data folder and the settings used to start children. It also has the small path
 * helpers and the version query that discovery and provisioning share. Apart from that query,
 * nothing here starts a process.
 */
#include "python/pythonhost.h"

#include "model/coreguard.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine {

// Only the joint is tidied: "/a//" and "/b" give "/a/b". An empty left side gives "/b", an
// absolute path, so callers test for empty text first where that matters.
QString joinPath(const QString &a, const QString &b)
{
    QStringView left(a);
    while (left.endsWith(u'/'))
        left.chop(1);
    QStringView right(b);
    while (right.startsWith(u'/'))
        right = right.mid(1);
    return left % u'/' % right;
}

// Links are followed, so a link to an executable counts and a dangling one does not. The isFile
// test keeps out folders, whose execute permission only means that they can be entered.
bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

std::optional<QString> interpreterVersion(const QString &python, const PythonHost &host)
{
    const ShellResult answer
            = ProcessRunner::run(python,
                                 {u"-c"_s, u"import platform; print(platform.python_version())"_s},
                                 host.environment, host.probeLimits());
    if (!answer.outcome.succeeded())
        return std::nullopt;
    QString version = answer.standardOutput.trimmed();
    // Blank output counts as no answer, which keeps the version of a record from ever being empty.
    if (version.isEmpty())
        return std::nullopt;
    return version;
}

// The paths are not tested here; the scan tries them in this order.
QStringList defaultFixedInterpreters(const QString &home)
{
    return {u"/usr/bin/python3"_s,
            u"/usr/local/bin/python3"_s,
            u"/home/linuxbrew/.linuxbrew/bin/python3"_s,
            u"/home/linuxbrew/.linuxbrew/bin/python"_s,
            home + u"/.linuxbrew/bin/python3"_s,
            home + u"/.linuxbrew/bin/python"_s,
            u"/usr/bin/python"_s,
            u"/usr/local/bin/python"_s};
}

QStringList defaultCondaExecutables(const QString &home)
{
    return {home + u"/miniconda3/bin/conda"_s,
            home + u"/anaconda3/bin/conda"_s,
            home + u"/miniforge3/bin/conda"_s,
            home + u"/mambaforge/bin/conda"_s,
            home + u"/opt/miniconda3/bin/conda"_s,
            home + u"/opt/anaconda3/bin/conda"_s,
            u"/home/linuxbrew/.linuxbrew/bin/conda"_s,
            home + u"/.linuxbrew/bin/conda"_s,
            u"/usr/local/bin/conda"_s,
            u"/opt/anaconda3/bin/conda"_s,
            u"/opt/miniconda3/bin/conda"_s};
}

PythonHost PythonHost::forHome(const QString &home, const QProcessEnvironment &environment,
                               const QString &loginShell)
{
    PythonHost host;
    host.home = home;
    host.environment = environment;
    host.loginShell = loginShell;
    host.fixedInterpreters = defaultFixedInterpreters(home);
    host.condaExecutables = defaultCondaExecutables(home);
    return host;
}

QString PythonHost::uvDataFolder() const
{
    // Relative values are invalid by the XDG rules and ignored.
    const QString dataHome = environment.value(u"XDG_DATA_HOME"_s);
    // "/data" gives /data/uv/python, while an unset value or a relative "data" falls through to
    // the folder under home.
    if (!dataHome.isEmpty() && QDir::isAbsolutePath(dataHome))
        return joinPath(dataHome, u"uv/python"_s);
    return home + u"/.local/share/uv/python"_s;
}

} // namespace tessarine
