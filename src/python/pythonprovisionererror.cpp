#include "python/pythonprovisionererror.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <climits>

using namespace Qt::StringLiterals;

namespace tessarine {

QString PythonProvisionerError::message() const
{
    switch (kind) {
    case Kind::commandFailed:
        return u"Provisioning failed (exit "_s + NumberText::integer(exitCode) + u").\n"
               + standardError.trimmed();
    case Kind::condaNotFound:
        return u"Could not find a `conda` binary on PATH or in common install locations."_s;
    case Kind::noBasePython:
        return u"Could not determine the base Python version to seed the new env with."_s;
    case Kind::invalidName:
        return u"The environment name must be a plain folder name: not empty, not \".\", "
               u"\"..\" or \"~\", without \"/\", control characters such as tabs and line "
               u"breaks, or bidirectional text controls, not beginning with \"-\", and at most "_s
               + NumberText::integer(NAME_MAX) + u" bytes long.";
    case Kind::folderNotCreated:
        return u"Could not create the folder "_s + folder + u": " + reason + u".";
    }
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

PythonProvisionerError PythonProvisionerError::of(Kind kind)
{
    PythonProvisionerError error;
    error.kind = kind;
    return error;
}

} // namespace tessarine
