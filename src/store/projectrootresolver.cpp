/*
 * Turns the executable's folder and the current directory into a list of starting points, then
 * climbs from each in turn until a folder contains vendor/velotune. The one-argument resolve reads
 * both folders from the running process and passes them to the two-argument one, which works from
 * its arguments. A QCoreApplication must exist before the one-argument form is called.
 */
#include "store/projectrootresolver.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace tessarine::ProjectRootResolver {

namespace {

constexpr int walkLimit = 8;

QString parentOf(const QString &folder)
{
    // cleanPath keeps "/" for the top, so the walk ends there by the equal-path rule.
    return QDir::cleanPath(folder + u"/.."_s);
}

} // namespace

QStringList startingPoints(const QString &applicationDir, const QString &currentDir)
{
    QStringList points;
    const QString appDir = QDir::cleanPath(applicationDir);
    const QString resources = QDir::cleanPath(appDir + u"/../share/tessarine"_s);
    if (QFileInfo(resources).isDir()) {
        // Added without a test of its own: the walk climbs by path text, so a missing sub-folder
        // just leads on to its parent.
        points.append(resources + u"/TessarineSupport"_s);
        points.append(resources);
    }
    points.append(appDir);
    points.append(parentOf(appDir));
    points.append(parentOf(parentOf(appDir)));
    points.append(QDir::cleanPath(currentDir));
    return points;
}

std::optional<QString> nearestProjectRoot(const QString &start)
{
    QString folder = QDir::cleanPath(start);
    // From /opt/app/bin the walk looks at /opt/app/bin, /opt/app, /opt and /, where the parent
    // equals the folder and ends it before the limit.
    for (int examined = 0; examined < walkLimit; ++examined) {
        // QFileInfo::exists follows a symbolic link: a link counts when its target exists.
        if (QFileInfo::exists(folder + u"/vendor/velotune"_s))
            return folder;
        const QString parent = parentOf(folder);
        if (parent == folder)
            return std::nullopt;
        folder = parent;
    }
    return std::nullopt;
}

QString resolve(const QStringList &startingPoints, const QString &homeDir)
{
    for (const QString &start : startingPoints) {
        if (std::optional<QString> root = nearestProjectRoot(start))
            return *root;
    }
    return QDir::cleanPath(homeDir + u"/Tessarine"_s);
}

QString resolve(const QString &homeDir)
{
    return resolve(startingPoints(QCoreApplication::applicationDirPath(), QDir::currentPath()),
                   homeDir);
}

} // namespace tessarine::ProjectRootResolver
