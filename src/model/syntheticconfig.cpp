/*
 * Supplies the defaults that follow a change of kind or backend, and the name of the run folder. A
 * dataset or base URL counts as the user's own when it equals none of the built-in values, so no
 * separate "edited" flag is kept. The methods that apply defaults leave `kind` and `backend`
 * themselves alone; setting those is up to the caller.
 */
#include "model/syntheticconfig.h"

#include "model/coreguard.h"
#include "model/runfoldernamer.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString SyntheticConfig::defaultModel()
{
    return u"Halvquist/ORVELLE-1.1-4B-Instruct"_s;
}

const QSet<QString> &SyntheticConfig::builtInDatasets()
{
    static const QSet<QString> datasets = [] {
        QSet<QString> set;
        for (const SyntheticKind each : allCases<SyntheticKind>())
            set.insert(defaultDataset(each));
        return set;
    }();
    return datasets;
}

void SyntheticConfig::applyDefaultDataset(SyntheticKind newKind)
{
    if (builtInDatasets().contains(datasetPath))
        datasetPath = defaultDataset(newKind);
}

bool SyntheticConfig::baseURLFollowsBackend(const QString &baseURL)
{
    bool follows = baseURL.isEmpty();
    for (const SyntheticBackend each : allCases<SyntheticBackend>())
        follows = follows || baseURL == defaultBaseURL(each);
    return follows;
}

void SyntheticConfig::applyBackendDefaults(SyntheticBackend newBackend)
{
    if (baseURLFollowsBackend(baseURL))
        baseURL = defaultBaseURL(newBackend);

    if (newBackend == SyntheticBackend::mlx) {
        if (model.isEmpty())
            model = defaultModel();
        if (teacherModel.isEmpty())
            teacherModel = defaultModel();
    }
}

QString SyntheticConfig::automaticRunFolderName(const QDateTime &date) const
{
    // Skipping empty parts lets "data/set/" give "set"; a path that is empty or only slashes falls
    // back to "dataset".
    const QStringList parts = datasetPath.split(u'/', Qt::SkipEmptyParts);
    const QString datasetPart = parts.isEmpty() ? u"dataset"_s : parts.last();
    return RunFolderNamer::makeName({u"synthetic"_s, rawValue(kind), datasetPart}, date);
}

QString SyntheticConfig::resolvedRunFolderName(const QDateTime &date) const
{
    const QString chosen = runFolderName.trimmed();
    if (chosen.isEmpty())
        return automaticRunFolderName(date);
    return RunFolderNamer::sanitize(chosen);
}

bool SyntheticConfig::mayRunOnMachine() const
{
    return backend == SyntheticBackend::mlx && resumeOutputDir.trimmed().isEmpty();
}

} // namespace tessarine
