#pragma once

#include <QString>

namespace tessarine {

// Why creating an environment failed; message() is the fixed English text the store shows.
struct PythonProvisionerError
{
    enum class Kind {
        commandFailed,    // a child ended with a non-zero status, or a refusal of our own (-1)
        condaNotFound,    // no conda at any of the install locations
        noBasePython,     // the base interpreter gave no usable version
        invalidName,      // the name would leave its folder, read as an option, or not fit
        folderNotCreated, // the parent folder could not be made
    };

    Kind kind = Kind::commandFailed;
    int exitCode = 0;      // commandFailed
    QString standardError; // commandFailed: the child's standard error or our own sentence
    QString folder;        // folderNotCreated
    QString reason;        // folderNotCreated: the system's words

    bool operator==(const PythonProvisionerError &) const = default;

    QString message() const;

    static PythonProvisionerError commandFailed(int exitCode, const QString &standardError);
    static PythonProvisionerError folderNotCreated(const QString &folder, const QString &reason);
    static PythonProvisionerError of(Kind kind);
};

} // namespace tessarine
