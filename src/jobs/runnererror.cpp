#include "jobs/runnererror.h"

#include "model/coreguard.h"
#include "model/runfilenames.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString message(RunnerError error)
{
    switch (error) {
    case RunnerError::alreadyRunning:
        return u"A job is already running."_s;
    case RunnerError::invalidWorkingDirectory:
        return u"The working directory does not exist."_s;
    case RunnerError::invalidOutputRoot:
        return u"The output folder could not be created."_s;
    case RunnerError::invalidPackagePath:
        return u"The velotune package path does not exist."_s;
    case RunnerError::invalidSyntheticResumeOutput:
        return u"The synthetic resume folder does not exist."_s;
    case RunnerError::cannotWriteConfig:
        return u"The training config could not be written."_s;
    }
    return {};
}

JobStartError JobStartError::configNotWritten(const QString &fileName, const QString &reason)
{
    const QString what = fileName == RunFileNames::syntheticSpec()  ? u"synthetic data config"_s
                         : fileName == RunFileNames::hfUploadSpec() ? u"upload config"_s
                                                                    : u"job config"_s;
    const QString text = fileName == RunFileNames::trainingSpec()
                                 ? tessarine::message(RunnerError::cannotWriteConfig)
                                 : u"The %1 could not be written to %2."_s.arg(what, fileName);
    QString because = reason.trimmed();
    if (because.isEmpty()) {
        return fileName == RunFileNames::trainingSpec()
                       ? from(RunnerError::cannotWriteConfig)
                       : JobStartError{RunnerError::cannotWriteConfig, text};
    }
    if (!because.endsWith(u'.'))
        because += u'.';
    return {RunnerError::cannotWriteConfig, text + u' ' + because};
}

namespace {

// "The <what> <path> does not exist." or, with no path, "No <what> is set.", then what to do.
QString missingFolder(const QString &what, const QString &path, const QString &remedy)
{
    if (path.trimmed().isEmpty())
        return u"No "_s + what + u" is set. "_s + remedy;
    return u"The "_s + what + u' ' + path + u" does not exist. "_s + remedy;
}

} // namespace

JobStartError JobStartError::missingWorkingDirectory(const QString &path)
{
    return {RunnerError::invalidWorkingDirectory,
            missingFolder(u"working directory"_s, path,
                          u"In Settings, under Python, set \"Working directory\" to the folder "
                          "that holds vendor/velotune."_s)};
}

JobStartError JobStartError::missingPackagePath(const QString &path)
{
    return {RunnerError::invalidPackagePath,
            missingFolder(u"velotune package path"_s, path,
                          u"In Settings, under Python, set \"velotune package path\" to the "
                          "folder of the velotune package."_s)};
}

JobStartError JobStartError::unwritablePackagePath(const QString &path)
{
    return {RunnerError::invalidPackagePath,
            u"The velotune package path "_s + path
                    + u" is read-only for you or a system folder (such as the copy installed with "
                      "Tessarine), and the update writes there, so nothing was changed. Copy the "
                      "velotune folder to a folder of your own, then in Settings, under Python, "
                      "set "
                      "\"velotune package path\" to the copy and run the update again."_s};
}

} // namespace tessarine
