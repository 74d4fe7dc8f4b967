/*
 * Builds the errors of environment creation and turns each into the sentence shown to the user.
 * The factories fill only the fields that belong to their kind and leave the rest at their
 * defaults, so equality compares two errors of one kind by the data that matters to it. message()
 * in turn reads just the fields that its kind sets.
 */
#include "python/pythonprovisionererror.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>

#include <climits>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct PythonProvisionerErrorText
{
    // Translations are looked up under this context, so changing it detaches those already made.
    Q_DECLARE_TR_FUNCTIONS(PythonProvisionerError)
};

} // namespace

QString PythonProvisionerError::message() const
{
    switch (kind) {
    case Kind::commandFailed:
        // arg() with two strings fills both places in one pass, so a "%1" within the command's own
        // output is left as it is.
        return PythonProvisionerErrorText::tr("Provisioning failed (exit %1).\n%2",
                                              "%2 is what the command wrote")
                .arg(NumberText::integer(exitCode), standardError.trimmed());
    case Kind::condaNotFound:
        return PythonProvisionerErrorText::tr("Could not find a `conda` binary on PATH or in "
                                              "common install locations.");
    case Kind::noBasePython:
        return PythonProvisionerErrorText::tr("Could not determine the base Python version to "
                                              "seed the new env with.");
    case Kind::invalidName:
        // The limit counts bytes, not characters: in UTF-8 an "é" takes two of them, so such names
        // reach it sooner.
        return PythonProvisionerErrorText::tr(
                       "The environment name must be a plain folder name: not empty, not \".\", "
                       "\"..\" or \"~\", without \"/\", control characters such as tabs and "
                       "line breaks, or bidirectional text controls, not beginning with \"-\", "
                       "and at most %1 bytes long.")
                .arg(NumberText::integer(NAME_MAX));
    case Kind::folderNotCreated:
        return PythonProvisionerErrorText::tr("Could not create the folder %1: %2.",
                                              "%2 is what the file system said")
                .arg(folder, reason);
    }
    // Reached only by a value outside the enum. The switch has no default label, so that compilers
    // can warn about a new kind without a text.
    return {};
}

PythonProvisionerError PythonProvisionerError::commandFailed(int exitCode,
                                                             const QString &standardError)
{
    PythonProvisionerError error;
    error.kind = Kind::commandFailed;
    error.exitCode = exitCode;
    error.standardError = standardError;
    return error;
}

PythonProvisionerError PythonProvisionerError::folderNotCreated(const QString &folder,
                                                                const QString &reason)
{
    PythonProvisionerError error;
    error.kind = Kind::folderNotCreated;
    error.folder = folder;
    error.reason = reason;
    return error;
}

// Meant for the kinds without data: commandFailed made this way would read "exit 0" with no
// output, and folderNotCreated would name no folder.
PythonProvisionerError PythonProvisionerError::of(Kind kind)
{
    PythonProvisionerError error;
    error.kind = kind;
    return error;
}

} // namespace tessarine
