/*
 * Derives values from a training configuration: the reward function selection, the dataset that
 * goes with a mode and the name of the run folder. The selection lives in one comma-separated
 * text, which is split for reading and joined again after a change. A text that yields nothing
 * stands for the default, both for the reward functions and for the folder name.
 */
#include "model/trainingconfig.h"

#include "model/coreguard.h"
#include "model/grporewardfunction.h"
#include "model/runfoldernamer.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString TrainingConfig::defaultModel()
{
    return u"Qwen/Qwen3-0.6B"_s;
}

const QSet<QString> &TrainingConfig::builtInDatasets()
{
    static const QSet<QString> datasets = [] {
        QSet<QString> set{u"data/"_s};
        for (const TrainMode mode : allCases<TrainMode>())
            set.insert(defaultDataset(mode));
        return set;
    }();
    return datasets;
}

QStringList TrainingConfig::selectedGRPORewardFunctionNames() const
{
    QStringList names;
    for (const QString &piece : rewardFunctions.split(u',', Qt::SkipEmptyParts)) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    if (!names.isEmpty())
        return names;
    for (const GRPORewardFunction &function : GRPORewardFunction::defaults())
        names.append(function.name);
    return names;
}

void TrainingConfig::toggleDefaultGRPORewardFunction(const QString &name)
{
    // Starts from the effective selection, so switching one default off while the text is empty
    // writes out the other defaults by name.
    QStringList names = selectedGRPORewardFunctionNames();
    if (names.contains(name))
        names.removeAll(name);
    else
        names.append(name);
    rewardFunctions = names.join(u", "_s);
}

void TrainingConfig::useDefaultGRPORewardFunctions()
{
    rewardFunctions.clear();
}

void TrainingConfig::applyDefaultDataset(TrainMode mode)
{
    if (builtInDatasets().contains(data))
        data = defaultDataset(mode);
}

QString TrainingConfig::automaticRunFolderName(const QDateTime &date) const
{
    // Skipping empty parts makes "org/name/" give "name"; an empty model falls back to "model".
    const QStringList modelParts = model.split(u'/', Qt::SkipEmptyParts);
    const QString modelPart = modelParts.isEmpty() ? u"model"_s : modelParts.last();
    return RunFolderNamer::makeName({modelPart, rawValue(trainType), rawValue(trainMode)}, date);
}

QString TrainingConfig::resolvedRunFolderName(const QDateTime &date) const
{
    const QString chosen = runFolderName.trimmed();
    if (chosen.isEmpty())
        return automaticRunFolderName(date);
    return RunFolderNamer::sanitize(chosen);
}

} // namespace tessarine
