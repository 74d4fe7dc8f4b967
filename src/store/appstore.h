#pragma once

#include "jobs/pythonjobrunner.h"
#include "python/pythonhost.h"
#include "remote/sshsetup.h"
#include "services/iogpuwiredlimitservice.h"
#include "store/machine.h"
#include "store/runhistory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tessarine {

class Credentials;
class JobCompletionNotifier;
class Jobs;
class JobSettings;
class Machines;
class MachineRuns;
class ModelCatalog;
class Navigation;
class Preferences;
class ProviderModels;
class PythonSetup;
class RunHistory;
class SecretStore;
class SettingsStore;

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
    QString gpuLimitFile = IOGPUWiredLimitService::limitFile();
    // Interpreter discovery, checks and creation; its home and login shell are the machine's.
    PythonHost pythonHost;
    // How the system's ssh is run for the machines jobs may run on. None by default: no
    // connection can be made.
    SshSetup ssh;
    // The four job runners; their clock and login shell are the machine's.
    PythonJobRunner::Options runnerOptions;
    // What the run history's reads of the run folders go by (RunHistory::ReadWatch): as the
    // run history makes them when not set.
    RunHistory::ReadWatch runFolderReads;
    // Runs work that the window's first frame does not need: asking the secret service which
    // secrets are set loads its library and starts its bus threads, some megabytes and
    // milliseconds; the interpreter search and the run listing keep processes and threads busy
    // beside it. The application spends them once that frame is on screen. At once by default.
    // Called only while the store is being built: the application runs what it was given once,
    // at the first frame, and nothing given later.
    std::function<void(std::function<void()>)> afterFirstFrame = [](std::function<void()> work) {
        work();
    };

    // QSettings, the Secret Service, the session bus, this user's machine, the project root
    // found from the executable, and the Hugging Face cache and search path of the environment.
    static AppStoreDependencies forApplication();
};

// The application's state, on the main thread, in parts that the screens bind to one by one: the
// store builds them on its dependencies, wires them to each other, starts the three start-up
// refreshes (the Hugging Face cache once the event loop runs; interpreters and the run history,
// unless a listing of the output folder has begun by then, after the first frame) and owns them
// for its whole life. Every part announces each of its members' changes with a
// signal of its own, emitted only when the value really changes (changes made in place, such as a
// record added to a list, always emit).
class AppStore : public QObject
{
    Q_OBJECT

public:
    explicit AppStore(AppStoreDependencies dependencies, QObject *parent = nullptr);
    ~AppStore() override;

    Navigation *navigation() const { return m_navigation; }
    JobSettings *jobSettings() const { return m_jobSettings; }
    Preferences *preferences() const { return m_preferences; }
    Credentials *credentials() const { return m_credentials; }
    ModelCatalog *modelCatalog() const { return m_modelCatalog; }
    ProviderModels *providerModels() const { return m_providerModels; }
    PythonSetup *pythonSetup() const { return m_pythonSetup; }
    Jobs *jobs() const { return m_jobs; }
    RunHistory *runHistory() const { return m_runHistory; }
    Machines *machines() const { return m_machines; }
    MachineRuns *machineRuns() const { return m_machineRuns; }
    // What the store was given of the machine (the home folder, the login shell, the clock).
    const Machine &machine() const { return m_machine; }

private:
    void startFolderScans();

    std::shared_ptr<SettingsStore> m_settings;
    Machine m_machine;
    // In the order they are built; each is destroyed before the parts it was built on.
    Navigation *m_navigation = nullptr;
    JobSettings *m_jobSettings = nullptr;
    Preferences *m_preferences = nullptr;
    Credentials *m_credentials = nullptr;
    ModelCatalog *m_modelCatalog = nullptr;
    ProviderModels *m_providerModels = nullptr;
    PythonSetup *m_pythonSetup = nullptr;
    Jobs *m_jobs = nullptr;
    RunHistory *m_runHistory = nullptr;
    Machines *m_machines = nullptr;
    MachineRuns *m_machineRuns = nullptr;
    bool m_built = false;
};

} // namespace tessarine
