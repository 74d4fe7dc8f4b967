/*
 * Finds a conda executable among given locations, derives its installation folder, and asks it for
 * its environments. The query runs conda as a child process and blocks until it ends or reaches
 * the host's probe limits. Its answer is accepted whole or not at all.
 */
#include "python/condainstall.h"

#include "model/coreguard.h"
#include "python/processrunner.h"
#include "python/pythonenvironment.h"
#include "python/pythonhost.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine::CondaInstall {

QString find(const QStringList &locations)
{
    for (const QString &location : locations) {
        if (isExecutableFile(location))
            return location;
    }
    return {};
}

QString root(const QString &condaExecutable, const QString &home)
{
    // With links resolved, /opt/conda/bin/conda becomes /opt/conda. cleanPath() works on the text
    // alone, so resolving must come first, or the two steps up would start from the link's folder.
    return QDir::cleanPath(PythonEnvironment::canonicalID(condaExecutable, home) + u"/../..");
}

namespace {

std::optional<QStringList> parseEnvList(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue envs = document.object().value(u"envs");
    if (!envs.isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue &entry : envs.toArray()) {
        // One entry that is not text voids the whole list. An empty array is a valid answer and
        // gives an empty list, unlike the nullopt of a failure.
        if (!entry.isString())
            return std::nullopt;
        paths.append(entry.toString());
    }
    return paths;
}

} // namespace

std::optional<QStringList> listEnvironments(const QString &condaExecutable, const PythonHost &host)
{
    const ShellResult listed = ProcessRunner::run(condaExecutable,
                                                  {u"env"_s, u"list"_s, u"--json"_s},
                                                  host.environment, host.probeLimits());
    if (!listed.outcome.succeeded())
        return std::nullopt;
    return parseEnvList(listed.standardOutput);
}

} // namespace tessarine::CondaInstall
