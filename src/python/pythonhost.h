#pragma once

#include "python/processrunner.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stop_token>

namespace tessarine {

// The machine as the Python services see it: the home folder, the environment the children get
// (PATH included), the login shell that answers the discovery queries, the fixed install
// locations and the time limits. Tests pass a fake home, a fake search path and stub programs.
struct PythonHost
{
    QString home;
    QProcessEnvironment environment;
    QString loginShell;
    QStringList fixedInterpreters; // probed when executable, in order
    QStringList condaExecutables;  // the one list of conda locations, for discovery and creation
    std::chrono::milliseconds probeLimit{5000};        // every query, probe and import check
    std::chrono::milliseconds killGrace{1000};         // SIGTERM to SIGKILL
    std::chrono::milliseconds provisionLimit{3600000}; // venv and conda creation
    // Ends the probes: the one under way is killed and no other starts. The owner requests it
    // when it goes, so that quitting never waits for the probes of a scan still under way.
    std::stop_token stop;

    bool operator==(const PythonHost &) const = default;

    ProcessLimits probeLimits() const { return {probeLimit, killGrace, stop}; }
    ProcessLimits provisionLimits() const { return {provisionLimit, killGrace}; }

    // The default locations and limits for the given home, environment and shell.
    static PythonHost forHome(const QString &home, const QProcessEnvironment &environment,
                              const QString &loginShell);

    // $XDG_DATA_HOME/uv/python, or the home folder's .local/share/uv/python.
    QString uvDataFolder() const;
};

QStringList defaultFixedInterpreters(const QString &home);
QStringList defaultCondaExecutables(const QString &home);

// a + "/" + b with exactly one slash between them.
QString joinPath(const QString &a, const QString &b);

// A file (links followed) that may be run.
bool isExecutableFile(const QString &path);

// What `python -c "import platform; print(platform.python_version())"` prints, trimmed, within
// the probe limit; nothing when the interpreter cannot start, fails, runs out of time or prints
// nothing.
std::optional<QString> interpreterVersion(const QString &python, const PythonHost &host);

} // namespace tessarine
