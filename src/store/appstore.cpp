#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/userpath.h"
#include "services/hfcachescanner.h"
#include "services/jobcompletionnotifier.h"
#include "store/keychainsecretstore.h"
#include "store/projectrootresolver.h"
#include "store/qsettingsstore.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

AppStoreDependencies AppStoreDependencies::forApplication()
{
    AppStoreDependencies dependencies;
    dependencies.settings = std::make_shared<QSettingsStore>();
    dependencies.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
    dependencies.notifier = new JobCompletionNotifier();
    dependencies.machine = Machine::current();
    const QString &home = dependencies.machine.home;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    dependencies.projectRoot = ProjectRootResolver::resolve(home);
    dependencies.hfCacheRoot = HFCacheScanner::cacheRoot(environment, home);
    dependencies.pythonHost = PythonHost::forHome(home, environment,
                                                  dependencies.machine.loginShell);
    return dependencies;
}

namespace {

PythonHost onMachine(PythonHost host, const Machine &machine)
{
    host.home = machine.home;
    host.loginShell = machine.loginShell;
    return host;
}

PythonJobRunner::Options onMachine(PythonJobRunner::Options options, const Machine &machine)
{
    options.clock = machine.clock;
    options.loginShell = machine.loginShell;
    return options;
}

} // namespace

AppStore::AppStore(AppStoreDependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(dependencies.settings))
    , m_secrets(dependencies.secrets)
    , m_notifier(dependencies.notifier)
    , m_network(new QNetworkAccessManager(this))
    , m_machine(std::move(dependencies.machine))
    , m_hfCacheRoot(dependencies.hfCacheRoot)
    , m_gpuCommandRunner(std::move(dependencies.gpuCommandRunner))
    , m_pythonHost(onMachine(std::move(dependencies.pythonHost), m_machine))
    , m_trainingRunner(new PythonJobRunner(onMachine(dependencies.runnerOptions, m_machine), this))
    , m_syntheticRunner(new PythonJobRunner(onMachine(dependencies.runnerOptions, m_machine), this))
    , m_hfUploadRunner(new PythonJobRunner(onMachine(dependencies.runnerOptions, m_machine), this))
    , m_packageRunner(new PythonJobRunner(onMachine(dependencies.runnerOptions, m_machine), this))
    , m_activationTimer(new QTimer(this))
{
    Q_ASSERT(m_settings && m_secrets && m_notifier && m_machine.clock);
    m_pythonHost.stop = m_pythonProbesStop.get_token();
    m_secrets->setParent(this);
    m_notifier->setParent(this);
    for (PythonJobRunner *runner : allJobRunners())
        connectRunner(runner);
    // Selections in quick succession start one check, for the last of them.
    m_activationTimer->setSingleShot(true);
    m_activationTimer->setInterval(600);
    connect(m_activationTimer, &QTimer::timeout, this, [this] { runActivationCheck(); });
    m_outputRoot = defaultOutputRoot();
    for (SyntheticBackend backend : allCases<SyntheticBackend>())
        m_syntheticProviderKeyIsSet.insert(backend, false);

    const QString root = QDir::cleanPath(dependencies.projectRoot);
    setPackagePath(root + u"/vendor/velotune"_s);
    setWorkingDirectory(root);
    loadSettings();
    readSecretFlags();
    startStartupRefreshes();
}

AppStore::~AppStore()
{
    m_pythonProbesStop.request_stop();
}

void AppStore::startStartupRefreshes()
{
    // After the constructor has returned, so that whoever made the store is connected first.
    QTimer::singleShot(0, this, [this] {
        refreshPythonEnvironments();
        refreshHFCache();
        refreshPersistedRuns();
    });
}

void AppStore::setSelection(SidebarSection section)
{
    assign(m_selection, section, &AppStore::selectionChanged);
}

void AppStore::setColumnVisibility(ColumnVisibility visibility)
{
    assign(m_columnVisibility, visibility, &AppStore::columnVisibilityChanged);
}

void AppStore::setTraining(const TrainingConfig &config)
{
    assign(m_training, config, &AppStore::trainingChanged);
}

void AppStore::setSynthetic(const SyntheticConfig &config)
{
    assign(m_synthetic, config, &AppStore::syntheticChanged);
}

void AppStore::setHFUpload(const HFUploadConfig &config)
{
    assign(m_hfUpload, config, &AppStore::hfUploadChanged);
}

void AppStore::setPythonExecutable(const QString &path)
{
    assign(m_pythonExecutable, path, &AppStore::pythonExecutableChanged);
}

void AppStore::setCustomPythonPath(const QString &path)
{
    assign(m_customPythonPath, path, &AppStore::customPythonPathChanged);
}

void AppStore::setPackagePath(const QString &path)
{
    assign(m_packagePath, path, &AppStore::packagePathChanged);
}

void AppStore::setWorkingDirectory(const QString &path)
{
    assign(m_workingDirectory, path, &AppStore::workingDirectoryChanged);
}

void AppStore::setOutputRoot(const QString &path)
{
    assign(m_outputRoot, path, &AppStore::outputRootChanged);
    m_settings->setString(DefaultsKey::outputRoot, m_outputRoot);
}

QString AppStore::defaultOutputRoot() const
{
    return m_machine.home + u"/.tessarine/runs"_s;
}

QString AppStore::effectiveOutputRoot() const
{
    const QString root = m_outputRoot.trimmed();
    // A blank folder would otherwise mean the process's current directory.
    if (root.isEmpty())
        return defaultOutputRoot();
    return UserPath::absolute(root, m_machine.home);
}

void AppStore::setDecorativeAnimationsEnabled(bool enabled)
{
    assign(m_decorativeAnimationsEnabled, enabled, &AppStore::decorativeAnimationsEnabledChanged);
    m_settings->setBool(DefaultsKey::decorativeAnimationsEnabled, m_decorativeAnimationsEnabled);
}

void AppStore::setCompletionNotificationsEnabledValue(bool enabled)
{
    assign(m_completionNotificationsEnabled, enabled,
           &AppStore::completionNotificationsEnabledChanged);
    m_settings->setBool(DefaultsKey::completionNotificationsEnabled,
                        m_completionNotificationsEnabled);
}

int AppStore::clampedResourceGuardMemoryPercent(qint64 percent)
{
    return int(std::clamp<qint64>(percent, 10, 98));
}

void AppStore::setResourceGuardMemoryPercent(int percent)
{
    assign(m_resourceGuardMemoryPercent, clampedResourceGuardMemoryPercent(percent),
           &AppStore::resourceGuardMemoryPercentChanged);
    m_settings->setInteger(DefaultsKey::resourceGuardMemoryPercent, m_resourceGuardMemoryPercent);
}

void AppStore::setIOGPUWiredLimitMB(qint64 limitMB)
{
    assign(m_iogpuWiredLimitMB, IOGPUWiredLimitService::clampedLimitMB(limitMB),
           &AppStore::iogpuWiredLimitMBChanged);
    m_settings->setInteger(DefaultsKey::iogpuWiredLimitMB, m_iogpuWiredLimitMB);
}

void AppStore::setShowsOnboarding(bool shows)
{
    assign(m_showsOnboarding, shows, &AppStore::showsOnboardingChanged);
}

} // namespace tessarine
