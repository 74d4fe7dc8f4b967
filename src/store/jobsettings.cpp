#include "store/jobsettings.h"

#include "model/coreguard.h"
#include "store/notifyingset.h"

#include <utility>

namespace tessarine {

JobSettings::JobSettings(QObject *parent)
    : QObject(parent)
{}

void JobSettings::setTraining(const TrainingConfig &config)
{
    setAndNotify(this, m_training, config, &JobSettings::trainingChanged);
}

quint64 JobSettings::setResumedTraining(const TrainingConfig &config)
{
    if (!m_userTraining)
        m_userTraining = m_training;
    ++m_resumeTicket;
    setTraining(config);
    return m_resumeTicket;
}

void JobSettings::endResume()
{
    if (!m_userTraining) {
        TrainingConfig config = m_training;
        config.resumeAdapterFile.clear();
        setTraining(config);
        return;
    }
    const TrainingConfig own = *std::exchange(m_userTraining, std::nullopt);
    setTraining(own);
}

void JobSettings::setSynthetic(const SyntheticConfig &config)
{
    setAndNotify(this, m_synthetic, config, &JobSettings::syntheticChanged);
}

void JobSettings::setHFUpload(const HFUploadConfig &config)
{
    setAndNotify(this, m_hfUpload, config, &JobSettings::hfUploadChanged);
}

void JobSettings::applySyntheticModelFallback(SyntheticConfig &config, const QStringList &models)
{
    if (config.backend == SyntheticBackend::mlx || models.isEmpty())
        return;
    const QString first = models.first().trimmed();
    if (first.isEmpty())
        return;
    QString &field = config.kind == SyntheticKind::dpo ? config.teacherModel : config.model;
    if (field.trimmed().isEmpty())
        field = first;
}

void JobSettings::applySyntheticModelFallback(SyntheticBackend backend, const QStringList &models)
{
    if (m_synthetic.backend != backend)
        return;
    editSynthetic([&](SyntheticConfig &config) { applySyntheticModelFallback(config, models); });
}

} // namespace tessarine
