#include "store/jobsettings.h"

#include "model/coreguard.h"
#include "model/userpath.h"
#include "store/notifyingset.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <utility>

namespace tessarine {

namespace {

// Long enough to take a burst of keystrokes as one save, short enough that a quit right after an
// edit rarely comes first (and the destructor saves what is pending then).
constexpr int formSaveDelayMs = 500;

} // namespace

JobSettings::JobSettings(QObject *parent)
    : QObject(parent)
{
    m_baseURLs.insert(m_synthetic.backend, m_synthetic.baseURL);
    m_lastBackend = m_synthetic.backend;
    // Connected first, so that the base URL is noted before a screen reacts to the change.
    connect(this, &JobSettings::syntheticChanged, this, &JobSettings::syntheticSeen);
}

JobSettings::~JobSettings()
{
    if (m_formSave && m_formSave->isActive())
        saveSyntheticForm();
    if (m_trainingFormSave && m_trainingFormSave->isActive())
        saveTrainingForm();
}

QTimer *JobSettings::formSaveTimer(void (JobSettings::*save)())
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(formSaveDelayMs);
    connect(timer, &QTimer::timeout, this, save);
    return timer;
}

void JobSettings::keepSyntheticForm(SettingsStore &store, const QString &home)
{
    m_formStore = &store;
    if (const std::optional<QString> saved = store.string(DefaultsKey::syntheticForm)) {
        SyntheticConfig form = SyntheticConfig::fromFormData(saved->toUtf8());
        const QString resume = form.resumeOutputDir.trimmed();
        if (!resume.isEmpty() && !QFileInfo(UserPath::expandTilde(resume, home)).isDir())
            form.resumeOutputDir.clear();
        form.apiKey = m_synthetic.apiKey;
        m_synthetic = form;
        m_baseURLs.insert(m_synthetic.backend, m_synthetic.baseURL);
        m_lastBackend = m_synthetic.backend;
    }
    if (!m_formSave)
        m_formSave = formSaveTimer(&JobSettings::saveSyntheticForm);
}

void JobSettings::keepTrainingForm(SettingsStore &store)
{
    m_trainingFormStore = &store;
    if (const std::optional<QString> saved = store.string(DefaultsKey::trainingForm))
        m_training = TrainingConfig::fromFormData(saved->toUtf8());
    if (!m_trainingFormSave) {
        m_trainingFormSave = formSaveTimer(&JobSettings::saveTrainingForm);
        connect(this, &JobSettings::trainingChanged, m_trainingFormSave,
                qOverload<>(&QTimer::start));
    }
}

void JobSettings::saveTrainingForm()
{
    m_trainingFormSave->stop();
    const auto data = m_userTraining.value_or(m_training).formData();
    // A number that JSON cannot hold leaves the last form saved as it is.
    if (data)
        m_trainingFormStore->setString(DefaultsKey::trainingForm, QString::fromUtf8(*data));
}

void JobSettings::syntheticSeen()
{
    // A switch of backend is not noted at once: the base URL still belongs to the backend left,
    // and the defaults that follow the switch come as an edit of their own.
    if (m_synthetic.backend == m_lastBackend)
        m_baseURLs.insert(m_synthetic.backend, m_synthetic.baseURL);
    m_lastBackend = m_synthetic.backend;
    if (m_formSave)
        m_formSave->start();
}

void JobSettings::saveSyntheticForm()
{
    m_formSave->stop();
    const auto data = m_synthetic.formData();
    // A number that JSON cannot hold leaves the last form saved as it is.
    if (data)
        m_formStore->setString(DefaultsKey::syntheticForm, QString::fromUtf8(*data));
}

void JobSettings::loadSyntheticRun(const SyntheticConfig &run)
{
    // Runs chosen one after another: the form to give back is the one before the first, with
    // what the user changed while a run stood in it.
    const SyntheticConfig before = m_formBeforeRun ? freshSyntheticForm() : m_synthetic;
    SyntheticConfig loaded = run;
    if (loaded.systemPrompt.trimmed().isEmpty())
        loaded.systemPrompt = m_synthetic.systemPrompt;
    if (loaded.baseURL.trimmed().isEmpty())
        loaded.baseURL = m_synthetic.baseURL;
    m_formBeforeRun = before;
    m_loadedRun = loaded;
    setSynthetic(loaded);
}

SyntheticConfig JobSettings::freshSyntheticForm() const
{
    SyntheticConfig fresh = m_synthetic;
    if (m_formBeforeRun) {
        const SyntheticConfig &before = *m_formBeforeRun;
        // Setting by setting, through the form's own keys: each that still holds the run's
        // value goes back to the form's; each the user changed since keeps the change.
        const auto object = [](const SyntheticConfig &config) {
            const auto data = config.formData();
            return data ? std::optional(QJsonDocument::fromJson(*data).object()) : std::nullopt;
        };
        const auto beforeForm = object(before);
        const auto loadedForm = object(m_loadedRun);
        const auto nowForm = object(m_synthetic);
        if (beforeForm && loadedForm && nowForm) {
            QJsonObject merged = *nowForm;
            for (auto it = nowForm->begin(); it != nowForm->end(); ++it) {
                if (it.value() == loadedForm->value(it.key()))
                    merged.insert(it.key(), beforeForm->value(it.key()));
            }
            fresh = SyntheticConfig::fromFormData(QJsonDocument(merged).toJson());
        } else {
            // A number that JSON cannot hold: the form as it was, whole.
            fresh = before;
        }
        // A base URL goes back only with the backend it was used with.
        if (fresh.backend != before.backend && fresh.baseURL == before.baseURL)
            fresh.baseURL = m_synthetic.baseURL;
    }
    fresh.apiKey = m_synthetic.apiKey;
    fresh.resumeOutputDir.clear();
    return fresh;
}

void JobSettings::startSyntheticFresh()
{
    const SyntheticConfig fresh = freshSyntheticForm();
    m_formBeforeRun.reset();
    editSynthetic([&](SyntheticConfig &config) { config = fresh; });
}

void JobSettings::setTraining(const TrainingConfig &config)
{
    setAndNotify(this, m_training, config, &JobSettings::trainingChanged);
}

void JobSettings::resetTraining()
{
    if (m_userTraining) {
        m_userTraining = TrainingConfig();
        // Saved as any change of the user's own settings is.
        if (m_trainingFormSave)
            m_trainingFormSave->start();
        return;
    }
    setTraining(TrainingConfig());
}

quint64 JobSettings::setResumedTraining(const TrainingConfig &config)
{
    if (!m_userTraining)
        m_userTraining = m_training;
    ++m_resumeTicket;
    setTraining(config);
    emit resumeChanged();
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
    emit resumeChanged();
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
