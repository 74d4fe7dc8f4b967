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

    // A resume is one action: it puts the run's settings, its checkpoint (`resumeAdapterFile`)
    // and its folder name into the training settings for the job it starts, and the checkpoint
    // and name leave them again once that job has started or failed to, so that no later run
    // trains on from the old checkpoint unasked.
    void setResumedTraining(const TrainingConfig &config);
    // Whether the training settings hold a checkpoint to resume from.
    bool hasPendingResume() const { return !m_training.resumeAdapterFile.isEmpty(); }
    // Takes the checkpoint out of the training settings, and the resume's folder name unless
    // the user has typed another one since.
    void clearResume();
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
    // The folder name the last resume put into the training settings.
    QString m_resumeFolderName;
    SyntheticConfig m_synthetic;
    HFUploadConfig m_hfUpload;
};

} // namespace tessarine
