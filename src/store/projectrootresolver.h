#pragma once

#include <QStringList>

#include <optional>

namespace tessarine::ProjectRootResolver {

// The folder that holds "vendor/velotune": the jobs' working directory and the place where
// "Backend/" is looked up. Searched from the application's own folders and then from the current
// directory; `homeDir`/Tessarine when nothing is found (which is not created).
QString resolve(const QString &homeDir);

// The places the search starts from, in order: the application's shared-data folder
// (`../share/tessarine` beside the executable) with its "TessarineSupport" sub-folder first when
// that folder exists, then the executable's folder, its parent and grandparent, then the current
// directory.
QStringList startingPoints(const QString &applicationDir, const QString &currentDir);

// The first root found from the starting points in order, else `homeDir`/Tessarine.
QString resolve(const QStringList &startingPoints, const QString &homeDir);

// The nearest folder at or above `start` that contains the marker, looking at no more than eight
// folders (the start and seven of its ancestors).
std::optional<QString> nearestProjectRoot(const QString &start);

} // namespace tessarine::ProjectRootResolver
