/*
 * Turns the reasons a job could not start into the sentences a user reads. message() gives one
 * fixed sentence for each RunnerError; the JobStartError builders pair such a code with a longer
 * `detail` that names a file or path and, for folders, the setting to change.
 * JobStartError::message() prefers that detail and falls back on the fixed sentence when it is
 * empty, so a builder leaves `detail` empty just where the fixed text suffices. The sentences
 * share one translation context.
 */
#include "jobs/runnererror.h"

#include "model/coreguard.h"
#include "model/runfilenames.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct RunnerErrorText
{
    // Gives the functions below a tr() whose context is the string "RunnerError"; translations are
    // looked up under it, so a rename would lose them.
    Q_DECLARE_TR_FUNCTIONS(RunnerError)
};

} // namespace

QString message(RunnerError error)
{
    // No default case, so that a compiler that checks enum switches can point out a new reason
    // without a text; the empty string is left for values outside the enum.
    switch (error) {
    case RunnerError::alreadyRunning:
        return RunnerErrorText::tr("A job is already running.");
    case RunnerError::invalidWorkingDirectory:
        return RunnerErrorText::tr("The working directory does not exist.");
    case RunnerError::invalidOutputRoot:
        return RunnerErrorText::tr("The output folder could not be created.");
    case RunnerError::invalidPackagePath:
        return RunnerErrorText::tr("The velotune package path does not exist.");
    case RunnerError::invalidSyntheticResumeOutput:
        return RunnerErrorText::tr("The synthetic resume folder does not exist.");
    case RunnerError::cannotWriteConfig:
        return RunnerErrorText::tr("The training config could not be written.");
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
                         : fileName == u"synthetic_spec.json"
                                 ? RunnerErrorText::tr(
                                           "The synthetic data config could not be written to %1.")
                                           .arg(fileName)
                         : fileName == u"hf_upload_spec.json"
                                 ? RunnerErrorText::tr(
                                           "The upload config could not be written to %1.")
                                           .arg(fileName)
                                 : RunnerErrorText::tr("The job config could not be written to %1.")
                                           .arg(fileName);
    QString because = reason.trimmed();
    if (because.isEmpty()) {
        // Without a reason, the training config gets an empty `detail`, which makes the result
        // equal to from(cannotWriteConfig); the others must carry their text, or message() would
        // show the training sentence for them.
        return fileName == RunFileNames::trainingSpec()
                       ? from(RunnerError::cannotWriteConfig)
                       : JobStartError{RunnerError::cannotWriteConfig, text};
    }
    // The reason becomes a sentence of its own: "disk full" for "synthetic_spec.json" gives "The
    // synthetic data config could not be written to synthetic_spec.json. disk full."
    if (!because.endsWith(u'.'))
        because += u'.';
    return {RunnerError::cannotWriteConfig, text + u' ' + because};
}

namespace {

// "The <what> <path> does not exist." or, with no path, "No <what> is set.", then what to do.
QString missingFolder(const QString &missing, const QString &unset, const QString &path,
                      const QString &remedy)
{
    // A path of blanks alone counts as unset, since in the sentence it would show as a gap.
    if (path.trimmed().isEmpty())
        return unset + u' ' + remedy;
    return missing.arg(path) + u' ' + remedy;
}

} // namespace

JobStartError JobStartError::missingWorkingDirectory(const QString &path)
{
    return {RunnerError::invalidWorkingDirectory,
            missingFolder(RunnerErrorText::tr("The working directory %1 does not exist."),
                          RunnerErrorText::tr("No working directory is set."), path,
                          RunnerErrorText::tr(
                                  "In Settings, under Python, set \"Working directory\" to the "
                                  "folder that holds vendor/velotune."))};
}

JobStartError JobStartError::missingPackagePath(const QString &path)
{
    return {RunnerError::invalidPackagePath,
            missingFolder(RunnerErrorText::tr("The velotune package path %1 does not exist."),
                          RunnerErrorText::tr("No velotune package path is set."), path,
                          RunnerErrorText::tr(
                                  "In Settings, under Python, set \"velotune package path\" to "
                                  "the folder of the velotune package."))};
}

JobStartError JobStartError::unwritablePackagePath(const QString &path)
{
    // Shares its code with missingPackagePath(), so only `detail` tells the two apart.
    return {RunnerError::invalidPackagePath,
            RunnerErrorText::tr("The velotune package path %1 is read-only for you or a system "
                                "folder (such as the copy installed with Tessarine), and the "
                                "update writes there, so nothing was changed. Copy the velotune "
                                "folder to a folder of your own, then in Settings, under Python, "
                                "set \"velotune package path\" to the copy and run the update "
                                "again.")
                    .arg(path)};
}

} // namespace tessarine
