#pragma once

#include "jobs/pythonjobrunner.h"
#include "model/hfuploadconfig.h"
#include "model/localrunoutput.h"
#include "model/persistedrun.h"
#include "model/runrecord.h"
#include "model/sidebarsection.h"
#include "model/syntheticconfig.h"
#include "model/trainingconfig.h"
#include "model/trainingresumecandidate.h"
#include "python/pythonenvironment.h"
#include "python/pythonhost.h"
#include "services/hfcachedasset.h"
#include "services/iogpuwiredlimitservice.h"
#include "services/runarchive.h"
#include "store/machine.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QTimer;

namespace tessarine {

class JobCompletionNotifier;
class SecretStore;
class SettingsStore;

// Whether the main window's sidebar column is shown.
enum class ColumnVisibility { all, detailOnly };

// What the store is built on. The application takes forApplication(); tests put temporary
// folders, in-memory settings and fakes in its place.
struct AppStoreDependencies
{
    std::shared_ptr<SettingsStore> settings;
    SecretStore *secrets = nullptr;            // becomes a child of the store
    JobCompletionNotifier *notifier = nullptr; // becomes a child of the store
    Machine machine;                           // home folder, login shell and clock
    QString projectRoot;                       // the folder that holds vendor/velotune
    QString hfCacheRoot;                       // the hub cache folder that is listed
    IOGPUWiredLimitService::CommandRunner gpuCommandRunner = IOGPUWiredLimitService::runCommand;
    // Interpreter discovery, checks and creation; its home and login shell are the machine's.
    PythonHost pythonHost;
    // The four job runners; their clock and login shell are the machine's.
    PythonJobRunner::Options runnerOptions;

    // QSettings, the Secret Service, the session bus, this user's machine, the project root
    // found from the executable, and the Hugging Face cache and search path of the environment.
    static AppStoreDependencies forApplication();
};

// The one application state: every setting, list, flag and job, on the main thread. Screens read
// the getters, call the setters and operations, and follow the change signals, one per
// property, each emitted only when the value really changes (changes made in place, such as a
// record added to a list, always emit). No operation reports an error to its caller, except
// the deletion of a run folder: failures become console lines of a runner or status texts.
class AppStore : public QObject
{
    Q_OBJECT

public:
    explicit AppStore(AppStoreDependencies dependencies, QObject *parent = nullptr);
    ~AppStore() override;

    // ---- Navigation and configurations ----
    SidebarSection selection() const { return m_selection; }
    void setSelection(SidebarSection section);
    ColumnVisibility columnVisibility() const { return m_columnVisibility; }
    void setColumnVisibility(ColumnVisibility visibility);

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

    // ---- Jobs ----
    // One runner per kind of job; the same four objects for the store's whole life.
    PythonJobRunner *trainingRunner() const { return m_trainingRunner; }
    PythonJobRunner *syntheticRunner() const { return m_syntheticRunner; }
    PythonJobRunner *hfUploadRunner() const { return m_hfUploadRunner; }
    PythonJobRunner *packageRunner() const { return m_packageRunner; }
    // Training, synthetic data, Hub upload, package maintenance.
    QList<PythonJobRunner *> allJobRunners() const;
    bool anyJobRunning() const { return m_anyJobRunning; }
    // The runner of the selected screen: train and metrics give the training runner, synthetic
    // and upload theirs; the other screens none.
    PythonJobRunner *selectedRunner() const;
    bool canStartSelectedJob() const;

    // Jobs launched since start-up, newest first; never saved. Each record follows its own job:
    // "Running" or "Paused", "Stopped" as soon as the user stops it, and at the job's end its end
    // time with "Completed" (exit 0), "Stopped" or "Failed (exit N)".
    const QList<RunRecord> &runs() const { return m_runs; }

    // Each start snapshots the settings, reads the secrets the job needs, and starts the job on
    // its runner; a job that cannot start becomes one line of that runner's console. The futures
    // finish once the job has started or failed to.
    QFuture<void> startTraining();
    QFuture<void> startSynthetic();
    QFuture<void> startHFUpload(HFUploadTarget target = HFUploadTarget::all);
    QFuture<void> updatePackages();
    QFuture<void> reinstallPackages();
    // Continues a stored training run from its last adapter checkpoint in a new run folder.
    QFuture<void> resumeTraining(const PersistedRun &run);
    // Pauses, resumes or starts training, whatever screen is shown.
    QFuture<void> toggleTrainingPlayback();
    // The same for the runner of the selected screen.
    QFuture<void> togglePlayback();
    QFuture<void> startSelectedJob();
    void stopJob();

    // ---- Job environment ----
    QString pythonExecutable() const { return m_pythonExecutable; }
    // The interpreter path the user typed; empty once a listed interpreter is chosen.
    QString customPythonPath() const { return m_customPythonPath; }
    QString packagePath() const { return m_packagePath; }
    void setPackagePath(const QString &path);
    QString workingDirectory() const { return m_workingDirectory; }
    void setWorkingDirectory(const QString &path);
    // As the user typed it (it may begin with "~" or be empty); saved on every assignment.
    QString outputRoot() const { return m_outputRoot; }
    void setOutputRoot(const QString &path);
    // The folder jobs, listings and deletions use: outputRoot with "~" expanded, or the default
    // output folder when outputRoot is blank, never the process's current directory.
    QString effectiveOutputRoot() const;
    // The home folder's .tessarine/runs.
    QString defaultOutputRoot() const;

    // ---- Appearance and notifications ----
    bool decorativeAnimationsEnabled() const { return m_decorativeAnimationsEnabled; }
    void setDecorativeAnimationsEnabled(bool enabled);
    bool completionNotificationsEnabled() const { return m_completionNotificationsEnabled; }
    bool isUpdatingCompletionNotifications() const { return m_isUpdatingCompletionNotifications; }
    QString completionNotificationsStatus() const { return m_completionNotificationsStatus; }
    // Turns job-completion notifications on (when the desktop's notification service answers)
    // or off, with the outcome in completionNotificationsStatus.
    void setCompletionNotificationsEnabled(bool wanted);

    // ---- Python interpreter ----
    // The discovered interpreters, sorted by label.
    const QList<PythonEnvironment> &pythonEnvironments() const { return m_pythonEnvironments; }
    bool isScanningPythons() const { return m_isScanningPythons; }
    // Whether the package imports in pythonExecutable; nothing while a check is pending.
    std::optional<bool> pythonActivationOK() const { return m_pythonActivationOK; }
    bool isCreatingPythonEnv() const { return m_isCreatingPythonEnv; }
    // The listed interpreter that pythonExecutable is (links and "~" resolved), if any.
    std::optional<PythonEnvironment> selectedPythonEnvironment() const;
    QFuture<void> refreshPythonEnvironments();
    void selectPython(const PythonEnvironment &environment);
    // Selects a typed path (trimmed; a blank text only clears the typed path).
    void selectCustomPython(const QString &path);
    // Creates a venv (in the home folder's Tessarine/envs) or, for conda, a conda environment
    // from the base interpreter, then selects it; its progress goes to the package console.
    QFuture<void> createPythonEnv(const QString &name, PythonEnvironment::Kind kind,
                                  const PythonEnvironment &base);

    // ---- Memory guard and GPU limit ----
    // Always within 10...98; every assignment is clamped and saved.
    int resourceGuardMemoryPercent() const { return m_resourceGuardMemoryPercent; }
    void setResourceGuardMemoryPercent(int percent);
    // Always within 1024...1048576; every assignment is clamped and saved.
    qint64 iogpuWiredLimitMB() const { return m_iogpuWiredLimitMB; }
    void setIOGPUWiredLimitMB(qint64 limitMB);
    QString iogpuWiredLimitStatus() const { return m_iogpuWiredLimitStatus; }
    bool isApplyingIOGPUWiredLimit() const { return m_isApplyingIOGPUWiredLimit; }
    // Asks for administrator approval to set the GPU limit; the outcome ends in the status.
    QFuture<void> applyIOGPUWiredLimit();

    static int clampedResourceGuardMemoryPercent(qint64 percent);

    // ---- Onboarding ----
    bool showsOnboarding() const { return m_showsOnboarding; }
    void completeOnboarding();
    void replayOnboarding();

    // ---- Hugging Face cache and custom lists ----
    const QList<HFCachedAsset> &cachedModels() const { return m_cachedModels; }
    const QList<HFCachedAsset> &cachedDatasets() const { return m_cachedDatasets; }
    bool isScanningHFCache() const { return m_isScanningHFCache; }
    QFuture<void> refreshHFCache();
    const QStringList &customModelPaths() const { return m_customModelPaths; }
    const QStringList &customDatasetPaths() const { return m_customDatasetPaths; }
    const QStringList &customSystemPrompts() const { return m_customSystemPrompts; }
    // A hub id ("owner/name", or the cache's "owner--name") that is neither cached nor listed.
    void addCustomHFAsset(const QString &id, HFCachedAsset::Kind kind);
    void addCustomLocalPath(const QString &path, HFCachedAsset::Kind kind);
    void removeCustomPath(const QString &path, HFCachedAsset::Kind kind);
    void addCustomSystemPrompt(const QString &prompt);
    void removeCustomSystemPrompt(const QString &prompt);

    // ---- Local run outputs ----
    // Run folders holding "adapters" (training) or "generated-data" (synthetic), newest first.
    const QList<LocalRunOutput> &trainingRunOutputs() const { return m_trainingRunOutputs; }
    const QList<LocalRunOutput> &syntheticRunOutputs() const { return m_syntheticRunOutputs; }
    QFuture<void> refreshLocalRunOutputs();
    struct LocalRunOutputs
    {
        QList<LocalRunOutput> training;
        QList<LocalRunOutput> synthetic;
        bool operator==(const LocalRunOutputs &) const = default;
    };
    // The listing itself, for any thread.
    static LocalRunOutputs discoverLocalRunOutputs(const QString &outputRoot);

    // ---- Run history ----
    // The run folders under the output folder, newest first.
    const QList<PersistedRun> &persistedRuns() const { return m_persistedRuns; }
    bool isRefreshingPersistedRuns() const { return m_isRefreshingPersistedRuns; }
    QFuture<void> refreshPersistedRuns();
    // Deletes the run's folder when it lies inside the output folder, then drops the run from
    // the list (no rescan) and refreshes the local run outputs. The future holds the outcome.
    QFuture<Expected<void, RunArchive::DeleteError>> deletePersistedRun(const PersistedRun &run);
    std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run) const;
    // "<run>-resume" and, when the step is known, "-from-<step>", as a safe folder name.
    static QString resumeRunFolderName(const PersistedRun &run, std::optional<qint64> step);
    // Loads the settings of the synthetic run whose generated-data folder is given, to continue
    // it; the outcome is told in the synthetic console.
    void loadSyntheticConfig(const QString &generatedDataPath);

    // ---- Provider models ----
    const QMap<SyntheticBackend, QStringList> &providerModels() const { return m_providerModels; }
    // The backends whose model list is being fetched: a set, kept in backend order.
    const QList<SyntheticBackend> &isScanningProviderModels() const
    {
        return m_isScanningProviderModels;
    }
    bool isScanningProviderModels(SyntheticBackend backend) const
    {
        return m_isScanningProviderModels.contains(backend);
    }
    const QMap<SyntheticBackend, QString> &providerModelError() const
    {
        return m_providerModelError;
    }
    // Fetches the backend's model list with the current base URL and the backend's stored key;
    // an empty model field of the synthetic settings takes the first model.
    QFuture<void> scrapeProviderModels(SyntheticBackend backend);
    // Fills the model field of the configuration's kind with the first model when it is blank.
    static void applySyntheticModelFallback(SyntheticConfig &config, const QStringList &models);

    // ---- Secrets ----
    // Whether a non-empty token or key is stored; known shortly after start-up (the reads are
    // asynchronous) and kept up to date by the set and clear operations below, following the
    // secret service's answer.
    bool huggingFaceTokenIsSet() const { return m_huggingFaceTokenIsSet; }
    const QMap<SyntheticBackend, bool> &syntheticProviderKeyIsSet() const
    {
        return m_syntheticProviderKeyIsSet;
    }
    // Why the last change of the token or of a backend's key failed; empty after a success.
    QString huggingFaceTokenStatus() const { return m_huggingFaceTokenStatus; }
    const QMap<SyntheticBackend, QString> &syntheticProviderKeyStatus() const
    {
        return m_syntheticProviderKeyStatus;
    }
    // The secrets themselves, read afresh from the secret service: nothing when none is stored
    // or the service cannot be read. `done` runs later, on the main thread.
    void huggingFaceToken(QObject *context, std::function<void(std::optional<QString>)> done);
    void syntheticProviderKey(SyntheticBackend backend, QObject *context,
                              std::function<void(std::optional<QString>)> done);
    // Trimmed; a blank text removes the stored secret.
    void setHuggingFaceToken(const QString &token);
    void clearHuggingFaceToken();
    void setSyntheticProviderKey(const QString &key, SyntheticBackend backend);
    void clearSyntheticProviderKey(SyntheticBackend backend);

Q_SIGNALS:
    void selectionChanged();
    void columnVisibilityChanged();
    void trainingChanged();
    void syntheticChanged();
    void hfUploadChanged();
    void runsChanged();
    void anyJobRunningChanged();
    void pythonExecutableChanged();
    void customPythonPathChanged();
    void packagePathChanged();
    void workingDirectoryChanged();
    void outputRootChanged();
    void decorativeAnimationsEnabledChanged();
    void completionNotificationsEnabledChanged();
    void isUpdatingCompletionNotificationsChanged();
    void completionNotificationsStatusChanged();
    void resourceGuardMemoryPercentChanged();
    void iogpuWiredLimitMBChanged();
    void iogpuWiredLimitStatusChanged();
    void isApplyingIOGPUWiredLimitChanged();
    void showsOnboardingChanged();
    void pythonEnvironmentsChanged();
    void isScanningPythonsChanged();
    void pythonActivationOKChanged();
    void isCreatingPythonEnvChanged();
    void persistedRunsChanged();
    void isRefreshingPersistedRunsChanged();
    void cachedModelsChanged();
    void cachedDatasetsChanged();
    void isScanningHFCacheChanged();
    void customModelPathsChanged();
    void customDatasetPathsChanged();
    void customSystemPromptsChanged();
    void trainingRunOutputsChanged();
    void syntheticRunOutputsChanged();
    void providerModelsChanged();
    void isScanningProviderModelsChanged();
    void providerModelErrorChanged();
    void huggingFaceTokenIsSetChanged();
    void syntheticProviderKeyIsSetChanged();
    void huggingFaceTokenStatusChanged();
    void syntheticProviderKeyStatusChanged();

private:
    // Stores the value and emits the signal when it differs from the stored one.
    template<typename T>
    bool assign(T &field, const T &value, void (AppStore::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        Q_EMIT(this->*changed)();
        return true;
    }

    // Start-up, in settings order.
    void loadSettings();
    void readSecretFlags();
    void startStartupRefreshes();
    // Shows the listing numbered `ticket` unless a later one is on show already.
    void showRunListing(quint64 ticket, QList<PersistedRun> runs, bool sameAsCompared,
                        const QList<PersistedRun> &compared);

    // The record of a started job and whether the user stopped it; shared by the runner's
    // completion callback and the store.
    struct JobTicket;
    // What every job is handed, read when it is asked for: later edits do not reach it.
    struct JobPaths
    {
        QString python;
        QString package;
        QString workingDirectory;
        QString outputRoot;
    };
    JobPaths jobPaths() const;
    // The texts of a job's completion notification.
    struct NotificationTexts
    {
        QString successTitle;
        QString failureTitle;
        QString successBody;
        QString failureBody;
    };
    // The secrets a job start reads afresh: the provider key (when asked for), then the token.
    struct JobSecrets
    {
        std::optional<QString> providerKey;
        std::optional<QString> huggingFaceToken;
    };
    using Completion = PythonJobRunner::Completion;
    using JobStart = std::function<PythonJobRunner::StartResult(const JobSecrets &, Completion)>;
    QFuture<void> startJob(PythonJobRunner *runner, std::optional<SyntheticBackend> keyBackend,
                           const NotificationTexts &texts, JobStart start,
                           std::function<QString()> recordTitle, const QString &failurePrefix);
    void readJobSecrets(std::optional<SyntheticBackend> keyBackend,
                        std::function<void(const JobSecrets &)> done);
    void connectRunner(PythonJobRunner *runner);
    // Ends the job's record; notifies with `texts` when given and the switch allows.
    Completion completionNotificationHandler(const std::shared_ptr<JobTicket> &ticket,
                                             std::optional<NotificationTexts> texts);
    void recordStart(PythonJobRunner *runner, const std::shared_ptr<JobTicket> &ticket,
                     const PythonJobRunner::StartResult &result, const QString &title,
                     const QString &failurePrefix);
    void changeRecord(const QUuid &id, const std::function<void(RunRecord &)> &change);
    void updateAnyJobRunning();
    QFuture<void> startPackageJob(bool forceReinstall);
    void pauseOrResume(PythonJobRunner *runner);

    void scheduleActivationCheck();
    void runActivationCheck();
    void setPythonActivationOK(std::optional<bool> ok);
    void setIsScanningPythons(bool scanning);
    void setIsCreatingPythonEnv(bool creating);

    QStringList &customList(HFCachedAsset::Kind kind);
    void changeCustomList(HFCachedAsset::Kind kind, const QStringList &list);
    void applySyntheticModelFallback(SyntheticBackend backend, const QStringList &models);

    void setPythonExecutable(const QString &path);
    void setCustomPythonPath(const QString &path);
    void setCompletionNotificationsEnabledValue(bool enabled);
    void setCompletionNotificationsStatus(const QString &status);
    void setIsUpdatingCompletionNotifications(bool updating);
    void setShowsOnboarding(bool shows);
    void setSecretFlag(std::optional<SyntheticBackend> backend, bool isSet);
    void setSecretStatus(std::optional<SyntheticBackend> backend, const QString &status);
    // Stores the trimmed text as the secret, or removes the secret when the text is blank.
    void changeSecret(std::optional<SyntheticBackend> backend, const QString &text);
    void readSecret(const QString &account, QObject *context,
                    std::function<void(std::optional<QString>)> done);

    std::shared_ptr<SettingsStore> m_settings;
    SecretStore *m_secrets = nullptr;
    JobCompletionNotifier *m_notifier = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    Machine m_machine;
    QString m_hfCacheRoot;
    IOGPUWiredLimitService::CommandRunner m_gpuCommandRunner;
    PythonHost m_pythonHost;
    // Requested when the store goes: the probes of a scan or check under way end with it.
    std::stop_source m_pythonProbesStop;
    PythonJobRunner *m_trainingRunner = nullptr;
    PythonJobRunner *m_syntheticRunner = nullptr;
    PythonJobRunner *m_hfUploadRunner = nullptr;
    PythonJobRunner *m_packageRunner = nullptr;
    // The ticket of each runner's latest job.
    QHash<PythonJobRunner *, std::shared_ptr<JobTicket>> m_currentTickets;
    bool m_anyJobRunning = false;
    // The import check: a restartable delay, restarted by every change of the interpreter. Only
    // the check of the latest generation may store its answer.
    QTimer *m_activationTimer = nullptr;
    quint64 m_activationGeneration = 0;

    SidebarSection m_selection = SidebarSection::train;
    ColumnVisibility m_columnVisibility = ColumnVisibility::all;
    TrainingConfig m_training;
    SyntheticConfig m_synthetic;
    HFUploadConfig m_hfUpload;
    QList<RunRecord> m_runs;
    QList<PersistedRun> m_persistedRuns;
    bool m_isRefreshingPersistedRuns = false;
    // Listings and deletions of runs overlap: each takes a number from one sequence, so that a
    // listing older than the one on show is dropped, and one that began before a deletion is
    // checked against the disk before it is shown.
    quint64 m_runListSequence = 0;
    quint64 m_runListingShown = 0;
    quint64 m_lastRunDeletion = 0;
    QList<PythonEnvironment> m_pythonEnvironments;
    bool m_isScanningPythons = false;
    std::optional<bool> m_pythonActivationOK;
    bool m_isCreatingPythonEnv = false;
    QString m_pythonExecutable = QStringLiteral("/usr/bin/python3");
    QString m_customPythonPath;
    QString m_packagePath;
    QString m_workingDirectory;
    QString m_outputRoot;
    bool m_decorativeAnimationsEnabled = true;
    bool m_completionNotificationsEnabled = false;
    bool m_isUpdatingCompletionNotifications = false;
    QString m_completionNotificationsStatus;
    int m_resourceGuardMemoryPercent = 78;
    qint64 m_iogpuWiredLimitMB = 21504;
    QString m_iogpuWiredLimitStatus;
    bool m_isApplyingIOGPUWiredLimit = false;
    bool m_showsOnboarding = false;
    QList<HFCachedAsset> m_cachedModels;
    QList<HFCachedAsset> m_cachedDatasets;
    QStringList m_customModelPaths;
    QStringList m_customDatasetPaths;
    QStringList m_customSystemPrompts;
    bool m_isScanningHFCache = false;
    QList<LocalRunOutput> m_trainingRunOutputs;
    QList<LocalRunOutput> m_syntheticRunOutputs;
    QMap<SyntheticBackend, QStringList> m_providerModels;
    QList<SyntheticBackend> m_isScanningProviderModels;
    QMap<SyntheticBackend, QString> m_providerModelError;
    bool m_huggingFaceTokenIsSet = false;
    QMap<SyntheticBackend, bool> m_syntheticProviderKeyIsSet;
    QString m_huggingFaceTokenStatus;
    QMap<SyntheticBackend, QString> m_syntheticProviderKeyStatus;
};

} // namespace tessarine
