#include "store/appstore.h"

#include "model/coreguard.h"
#include "services/hfcachescanner.h"
#include "services/jobcompletionnotifier.h"
#include "store/credentials.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/keychainsecretstore.h"
#include "store/machineruns.h"
#include "store/machines.h"
#include "store/modelcatalog.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/projectrootresolver.h"
#include "store/providermodels.h"
#include "store/pythonsetup.h"
#include "store/qsettingsstore.h"
#include "store/runhistory.h"

#include <QPointer>
#include <QTimer>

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
    dependencies.ssh = SshSetup::forThisUser();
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
    , m_machine(std::move(dependencies.machine))
{
    Q_ASSERT(m_settings && dependencies.secrets && dependencies.notifier && m_machine.clock);
    SecretStore &secrets = *dependencies.secrets;
    JobCompletionNotifier &notifier = *dependencies.notifier;
    dependencies.secrets->setParent(this);
    dependencies.notifier->setParent(this);

    const PythonJobRunner::Options options = onMachine(dependencies.runnerOptions, m_machine);
    // The runners outlive every part: they go with the store itself.
    const Jobs::Runners runners{new PythonJobRunner(options, this),
                                new PythonJobRunner(options, this),
                                new PythonJobRunner(options, this),
                                new PythonJobRunner(options, this)};

    m_navigation = new Navigation(*m_settings, this);
    m_jobSettings = new JobSettings(this);
    m_jobSettings->keepSyntheticForm(*m_settings, m_machine.home);
    m_jobSettings->keepTrainingForm(*m_settings);
    m_preferences = new Preferences(*m_settings, notifier, m_machine.home,
                                    std::move(dependencies.gpuCommandRunner),
                                    dependencies.gpuLimitFile, this);
    m_credentials = new Credentials(secrets, this);
    m_modelCatalog = new ModelCatalog(*m_settings, dependencies.hfCacheRoot, this);
    m_modelCatalog->setHome(m_machine.home);
    m_providerModels = new ProviderModels(*m_credentials, *m_jobSettings, this);
    m_pythonSetup = new PythonSetup(*m_settings, onMachine(dependencies.pythonHost, m_machine),
                                    dependencies.projectRoot, *runners.package, this);
    m_jobs = new Jobs(runners, *m_jobSettings, *m_pythonSetup, *m_preferences, *m_credentials,
                      *m_navigation, notifier, m_machine, this);
    m_runHistory = new RunHistory(*m_preferences, *m_jobSettings, *m_providerModels, *m_jobs,
                                  *runners.synthetic, m_machine.home,
                                  std::move(dependencies.runFolderReads), this);
    m_machines = new Machines(*m_settings, dependencies.ssh, this);
    m_jobs->setMachines(m_machines);
    m_machineRuns = new MachineRuns(*m_machines, this);
    m_jobs->setListedSyntheticOutputs([history = QPointer<RunHistory>(m_runHistory)] {
        return history ? history->syntheticRunOutputs() : QList<LocalRunOutput>();
    });

    // The model cache is listed at once: its footer is on the first frame, and the listing is a
    // handful of folders. After the constructor has returned, so that whoever made the store is
    // connected first.
    QTimer::singleShot(0, this, [this] { m_modelCatalog->refreshHFCache(); });
    // The interpreter search starts login shells and the run listing reads every run on threads
    // of its own: beside the first frame they take a third of its time and more, and nothing on
    // it shows what they find. Ahead of the secret service's read, so that they start first.
    dependencies.afterFirstFrame([store = QPointer<AppStore>(this)] {
        if (!store)
            return;
        // Run at once while the store is still being built (the default): after the constructor
        // has returned, as the model cache's.
        if (store->m_built)
            store->startFolderScans();
        else
            QTimer::singleShot(0, store, &AppStore::startFolderScans);
    });
    // The jobs left running on their machines at the last quit are followed again.
    dependencies.afterFirstFrame([jobs = QPointer<Jobs>(m_jobs)] {
        if (jobs)
            QTimer::singleShot(0, jobs, &Jobs::followKeptRuns);
    });
    dependencies.afterFirstFrame([credentials = QPointer<Credentials>(m_credentials)] {
        if (credentials)
            credentials->readWhichAreSet();
    });
    m_built = true;
}

void AppStore::startFolderScans()
{
    m_pythonSetup->refreshPythonEnvironments();
    // Unless whoever made the store has begun listing the output folder already.
    if (m_runHistory->listedRoot() != m_preferences->effectiveOutputRoot())
        m_runHistory->refreshPersistedRuns();
}

AppStore::~AppStore()
{
    delete m_machineRuns;
    delete m_machines;
    delete m_runHistory;
    delete m_jobs;
    delete m_pythonSetup;
    delete m_providerModels;
    delete m_modelCatalog;
    delete m_credentials;
    delete m_preferences;
    delete m_jobSettings;
    delete m_navigation;
}

} // namespace tessarine
