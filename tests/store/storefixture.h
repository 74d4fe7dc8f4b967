#pragma once

#include "services/jobcompletionnotifier.h"
#include "store/appstore.h"
#include "store/credentials.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/modelcatalog.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/providermodels.h"
#include "store/pythonsetup.h"
#include "store/runhistory.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A store on temporary folders: home, project, output root and Hugging Face cache all live in
// one QTemporaryDir. Settings live in memory and outlast the store, so a second launch finds
// what the first one wrote.
class StoreFixture
{
public:
    StoreFixture()
    {
        QDir().mkpath(home());
        QDir().mkpath(cacheRoot());
        QDir().mkpath(projectRoot() + QStringLiteral("/vendor/velotune"));
        QDir().mkpath(bin());
        projectRootPath = projectRoot();
        machine.home = home();
        machine.loginShell = QStringLiteral("/bin/sh");
        machine.clock = [] { return QDateTime::currentDateTime(); };
        // Interpreter discovery sees only what a test puts in bin(), besides the login shell's
        // own search path.
        pythonHost.environment = QProcessEnvironment::systemEnvironment();
        pythonHost.environment.insert(QStringLiteral("HOME"), home());
        pythonHost.environment.insert(QStringLiteral("PATH"), bin());
        runnerEnvironment = QProcessEnvironment::systemEnvironment();
        runnerEnvironment.insert(QStringLiteral("HOME"), home());
        runnerEnvironment.insert(QStringLiteral("PATH"), bin() + QStringLiteral(":/usr/bin:/bin"));
        runnerEnvironment.insert(QStringLiteral("TESSARINE_STANDIN_PACE"), QStringLiteral("0.001"));
    }

    QString root() const { return m_dir.path(); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString projectRoot() const { return root() + QStringLiteral("/project"); }
    QString cacheRoot() const { return root() + QStringLiteral("/hfcache"); }
    QString bin() const { return root() + QStringLiteral("/bin"); }
    // The repository itself, with the stand-ins in Backend/ and vendor/velotune.
    static QString sourceRoot() { return QStringLiteral(TESSARINE_SOURCE_DIR); }

    tessarine::MemorySettingsStore &settings() { return *m_settings; }

    // The notifier's bus; by default one that is not connected, so nothing is ever posted.
    QDBusConnection bus = QDBusConnection(QStringLiteral("no-bus"));
    // The secret store of the next launch (the store takes it); in memory when not set.
    tessarine::SecretStore *secrets = nullptr;
    tessarine::IOGPUWiredLimitService::CommandRunner gpuCommandRunner;
    // The kernel's file of the GPU wired limit; the real one (absent on Linux) when not set.
    QString gpuLimitFile;
    // The machine the store is given: a temporary home, /bin/sh, and the system clock.
    tessarine::Machine machine;
    tessarine::PythonHost pythonHost;
    // What every job of the store's runners sees.
    QProcessEnvironment runnerEnvironment;
    // What starts the runners' jobs; child processes when not set.
    tessarine::JobLauncher launcher;
    // What the run history's reads of the run folders go by; as it makes them when not set.
    tessarine::RunHistory::ReadWatch runFolderReads;
    QString projectRootPath;
    // How the machines' ssh runs; none by default.
    tessarine::SshSetup ssh;
    // The settings of the next launches in place of the ones in memory, when set (a file that
    // another process of the test writes too).
    std::shared_ptr<tessarine::SettingsStore> settingsInstead;

    std::unique_ptr<tessarine::AppStore> launch()
    {
        tessarine::AppStoreDependencies dependencies;
        dependencies.settings = settingsInstead ? settingsInstead : m_settings;
        dependencies.secrets = secrets ? secrets : new tessarine::MemorySecretStore;
        secrets = nullptr;
        dependencies.notifier = new tessarine::JobCompletionNotifier(bus);
        dependencies.machine = machine;
        dependencies.projectRoot = projectRootPath;
        dependencies.pythonHost = pythonHost;
        dependencies.runnerOptions.environment = [environment = runnerEnvironment] {
            return environment;
        };
        dependencies.runnerOptions.stopGracePeriod = std::chrono::seconds(5);
        dependencies.runnerOptions.launcher = launcher;
        dependencies.ssh = ssh;
        dependencies.runFolderReads = runFolderReads;
        dependencies.hfCacheRoot = cacheRoot();
        if (gpuCommandRunner)
            dependencies.gpuCommandRunner = gpuCommandRunner;
        if (!gpuLimitFile.isEmpty()) {
            dependencies.gpuLimitFile = gpuLimitFile;
        } else if (gpuCommandRunner) {
            // A faked command stands for a system that has the limit.
            dependencies.gpuLimitFile = root() + QStringLiteral("/wired_limit_mb");
            QFile file(dependencies.gpuLimitFile);
            if (file.open(QIODevice::WriteOnly))
                file.write("0\n");
        }
        return std::make_unique<tessarine::AppStore>(std::move(dependencies));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<tessarine::MemorySettingsStore> m_settings
            = std::make_shared<tessarine::MemorySettingsStore>();
};

// Writes the file, making its folder first; `executable` for a script run as a program.
inline bool writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Waits until every secret read asked before this call has been answered: the secret stores
// answer in order.
inline void settleSecrets(tessarine::AppStore &store)
{
    bool answered = false;
    QObject context;
    store.credentials()->huggingFaceToken(&context,
                                          [&](std::optional<QString>) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
}

// A training run folder with its spec and, when named, one adapter checkpoint.
inline QString makeTrainingRun(const QString &folder, const tessarine::TrainingConfig &config,
                               const QString &checkpoint = {})
{
    writeFile(folder + QStringLiteral("/run_spec.json"), config.runSpecData().value());
    if (!checkpoint.isEmpty())
        writeFile(folder + QStringLiteral("/adapters/") + checkpoint, "weights");
    return folder;
}

// The run history after a refresh of the output folder.
inline QList<tessarine::PersistedRun> refreshedRuns(tessarine::AppStore &store)
{
    QFuture<void> refreshed = store.runHistory()->refreshPersistedRuns();
    if (!QTest::qWaitFor([&] { return refreshed.isFinished(); }, 30000))
        qFatal("the run folders were not listed");
    return store.runHistory()->persistedRuns();
}
