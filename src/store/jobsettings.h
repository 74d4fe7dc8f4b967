#pragma once

#include "model/hfuploadconfig.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"

#include <QObject>
#include <QStringList>

namespace tessarine {

// The settings of the three kinds of job as the screens edit them; each start takes a copy.
// An assignment is announced only when it changes something; an edit in place always is.
class JobSettings : public QObject
{
    Q_OBJECT

public:
    explicit JobSettings(QObject *parent = nullptr);

    const TrainingConfig &training() const { return m_training; }
    void setTraining(const TrainingConfig &config);
    const SyntheticConfig &synthetic() const { return m_synthetic; }
    void setSynthetic(const SyntheticConfig &config);
    // An edit made in place: always announced, even when nothing ends up different.
    template<typename Edit>
    void editSynthetic(Edit edit)
    {
        edit(m_synthetic);
        Q_EMIT syntheticChanged();
    }
    const HFUploadConfig &hfUpload() const { return m_hfUpload; }
    void setHFUpload(const HFUploadConfig &config);

    // Fills the model field of the configuration's kind (the teacher model for DPO) with the
    // first model, trimmed, when that field is blank; never for the local backend.
    static void applySyntheticModelFallback(SyntheticConfig &config, const QStringList &models);
    // The same rule on the synthetic settings, as one edit, when they use `backend`.
    void applySyntheticModelFallback(SyntheticBackend backend, const QStringList &models);

Q_SIGNALS:
    void trainingChanged();
    void syntheticChanged();
    void hfUploadChanged();

private:
    TrainingConfig m_training;
    SyntheticConfig m_synthetic;
    HFUploadConfig m_hfUpload;
};

} // namespace tessarine
