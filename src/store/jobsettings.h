#pragma once

#include "model/hfuploadconfig.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <optional>

class QTimer;

namespace tessarine {

class SettingsStore;

// The settings of the three kinds of job as the screens edit them; each start takes a copy.
// An assignment is announced only when it changes something; an edit in place always is.
class JobSettings : public QObject
{
    Q_OBJECT

public:
    explicit JobSettings(QObject *parent = nullptr);
    ~JobSettings() override;

    // Keeps the synthetic form across launches in `store`: the form saved there is put in place
    // at once, without announcing it or writing anything back, and each change is saved a moment
    // after it (a burst of keystrokes once), and at the latest when this goes. A run to continue
    // whose folder is gone (`home` expands its "~") is not put back. The API key is never saved.
    void keepSyntheticForm(SettingsStore &store, const QString &home);
    // Keeps the training form across launches in `store` the same way: what the user typed, never
    // a resume's settings (while one stands in, the user's own are saved) nor a checkpoint.
    void keepTrainingForm(SettingsStore &store);

    const TrainingConfig &training() const { return m_training; }
    void setTraining(const TrainingConfig &config);
    // Every training setting back to its default, as one change. While a resume's settings stand
    // in, the user's own go back to the defaults, and the form shows them once the resume is over.
    void resetTraining();

    // A resume is one action: the run's settings, with its checkpoint (`resumeAdapterFile`) and
    // its folder name, stand in the training settings while its job starts, so that the form
    // shows what the resume runs. Once that job has started or failed to (endResume()), the
    // training settings are the user's own again, as they were before the resume: a lowered
    // iteration count or another algorithm of the resumed run never reaches a later run unasked.
    // Returns the resume's ticket.
    quint64 setResumedTraining(const TrainingConfig &config);
    // Whether a resume's settings stand in the training settings, and which one.
    bool hasPendingResume() const { return m_userTraining.has_value(); }
    std::optional<quint64> pendingResume() const
    {
        return m_userTraining ? std::optional(m_resumeTicket) : std::nullopt;
    }
    // Gives the training settings back as they were before the resume. Edits made to the resumed
    // settings while it waited went nowhere: its job had taken its copy. Without a resume, only
    // a checkpoint the settings hold is taken out.
    void endResume();
    const SyntheticConfig &synthetic() const { return m_synthetic; }
    void setSynthetic(const SyntheticConfig &config);
    // An edit made in place: always announced, even when nothing ends up different.
    template<typename Edit>
    void editSynthetic(Edit edit)
    {
        edit(m_synthetic);
        emit syntheticChanged();
    }
    // The settings of an earlier run, loaded to continue it. A system prompt or base URL the run
    // has none of keeps the one in the form.
    void loadSyntheticRun(const SyntheticConfig &run);
    // "Start fresh": no run to continue, and the form as it was before a run was loaded (before
    // the first, when runs were chosen one after another): each setting that still holds the
    // loaded run's value gets the form's back, each that the user changed since keeps the
    // change. A base URL comes back only on the backend it was used with.
    void startSyntheticFresh();
    // The base URL the synthetic settings last had with `backend` (empty when never used): a
    // switch back to the backend restores it where the switch would otherwise empty or replace
    // it with a default.
    QString rememberedBaseURL(SyntheticBackend backend) const { return m_baseURLs.value(backend); }
    const HFUploadConfig &hfUpload() const { return m_hfUpload; }
    void setHFUpload(const HFUploadConfig &config);

    // Fills the model field of the configuration's kind (the teacher model for DPO) with the
    // first model, trimmed, when that field is blank; never for the local backend.
    static void applySyntheticModelFallback(SyntheticConfig &config, const QStringList &models);
    // The same rule on the synthetic settings, as one edit, when they use `backend`.
    void applySyntheticModelFallback(SyntheticBackend backend, const QStringList &models);

signals:
    void trainingChanged();
    // A resume's settings came to stand in the training settings, or went.
    void resumeChanged();
    void syntheticChanged();
    void hfUploadChanged();

private:
    void syntheticSeen();
    void saveSyntheticForm();
    void saveTrainingForm();
    QTimer *formSaveTimer(void (JobSettings::*save)());

    TrainingConfig m_training;
    // The user's own training settings while a resume's stand in for them.
    std::optional<TrainingConfig> m_userTraining;
    quint64 m_resumeTicket = 0;
    SyntheticConfig m_synthetic;
    // The base URL last seen with each backend, and the backend last seen.
    QMap<SyntheticBackend, QString> m_baseURLs;
    SyntheticBackend m_lastBackend = SyntheticBackend::mlx;
    // What "Start fresh" gives back.
    SyntheticConfig freshSyntheticForm() const;
    // The form before loaded runs replaced it, and what the last run put there.
    std::optional<SyntheticConfig> m_formBeforeRun;
    SyntheticConfig m_loadedRun;
    SettingsStore *m_formStore = nullptr;
    QTimer *m_formSave = nullptr;
    SettingsStore *m_trainingFormStore = nullptr;
    QTimer *m_trainingFormSave = nullptr;
    HFUploadConfig m_hfUpload;
};

} // namespace tessarine
