#pragma once

#include <QString>

// The shell script that updates (or force-reinstalls) mlx, mlx-lm, matplotlib and the local
// velotune package in the chosen interpreter, through uv when it is installed and pip otherwise.
// It is POSIX sh, run by the user's login shell with "-lc"; every value in it is quoted.
namespace tessarine::PackageUpdateScript {

QString build(const QString &pythonExecutable, const QString &packagePath, bool forceReinstall);

// "Update mlx, mlx-lm, matplotlib, and velotune", or "Reinstall ..." for a reinstall.
QString displayCommand(bool forceReinstall);
// "Package update" or "Package reinstall".
QString progressLabel(bool forceReinstall);

} // namespace tessarine::PackageUpdateScript
