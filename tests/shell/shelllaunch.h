#pragma once

#include "jobs/pythonjobrunner.h"
#include "model/trainingconfig.h"
#include "shell/contentview.h"
#include "shell/menucommands.h"
#include "shell/tessarineapp.h"
#include "shell/windowtoolbar.h"
#include "store/storefixture.h"
#include "store/storekeys.h"
#include "support/grabs.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace tessarine {

// The application on a store of temporary folders, with the repository's stand-in trainer, its
// tour already completed unless a test wants it.
struct Launch
{
    explicit Launch(bool tourCompleted = true, double pace = 0.05)
        : Launch(Unlaunched{}, tourCompleted, pace)
    {
        show();
    }

    // Built, with its window not yet shown, on a secret store that holds `token` when given.
    struct Unlaunched
    {
        QByteArray token;
        // Empty: the size the window gives itself.
        QSize windowSize{1180, 760};
        // Where the window was left when the application last quit, as it is saved.
        QString windowFrame = {};
        // The store's secret store (the store takes it); in memory, holding `token`, when not
        // given.
        SecretStore *secretStore = nullptr;
        // How the machines' ssh runs; none unless a test starts its own sshd.
        SshSetup ssh = {};
    };
    explicit Launch(const Unlaunched &unlaunched, bool tourCompleted = true, double pace = 0.05)
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(QStringLiteral("TESSARINE_STANDIN_PACE"),
                                         QString::number(pace));
        if (tourCompleted)
            fixture.settings().setBool(QStringLiteral("onboardingCompleted"), true);
        fixture.ssh = unlaunched.ssh;
        if (!unlaunched.windowFrame.isEmpty())
            fixture.settings().setString(DefaultsKey::mainWindowFrame, unlaunched.windowFrame);
        AppStoreDependencies parts = dependencies(unlaunched.secretStore);
        if (secrets && !unlaunched.token.isEmpty())
            secrets->plant(KeychainKey::account, unlaunched.token);
        app = std::make_unique<TessarineApp>(std::move(parts));
        store().preferences()->setOutputRoot(fixture.root() + QStringLiteral("/runs"));
        TrainingConfig training = store().jobSettings()->training();
        training.iters = 100000;
        training.stepsPerReport = 1;
        store().jobSettings()->setTraining(training);
        if (!unlaunched.windowSize.isEmpty())
            window()->resize(unlaunched.windowSize);
    }

    void show()
    {
        app->launch();
        if (!QTest::qWaitForWindowExposed(window()))
            qFatal("the main window was not shown");
        // What the first frame left for later is there before a test looks: the Train form's
        // sections below its first screenful, shown (a layout shows what is added to it on a
        // later turn of the event loop).
        const auto settled = [this] {
            const QWidget *last = window()->findChild<QWidget *>(
                    QStringLiteral("train.section.qat"));
            return !window()->findChild<QWidget *>(QStringLiteral("screen.train"))
                   || (last && last->isVisible());
        };
        if (!QTest::qWaitFor(settled, 30000))
            qFatal("the Train form's lower sections were not built");
        // And laid out: a grab does not wait for the layouts those sections asked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    AppStoreDependencies dependencies(SecretStore *secretStore = nullptr)
    {
        // The fixture's own store is not wanted, only what it would be built on.
        AppStoreDependencies result;
        result.settings = std::shared_ptr<SettingsStore>(&fixture.settings(), [](auto *) {});
        if (secretStore)
            result.secrets = secretStore;
        else
            result.secrets = secrets = new MemorySecretStore;
        result.notifier = new JobCompletionNotifier(fixture.bus);
        result.machine = fixture.machine;
        result.projectRoot = fixture.projectRootPath;
        result.pythonHost = fixture.pythonHost;
        result.runnerOptions.environment = [environment = fixture.runnerEnvironment] {
            return environment;
        };
        result.runnerOptions.stopGracePeriod = std::chrono::seconds(5);
        result.hfCacheRoot = fixture.cacheRoot();
        result.ssh = fixture.ssh;
        return result;
    }

    AppStore &store() { return app->store(); }
    ContentView *window() { return app->mainWindow(); }
    Navigation &navigation() { return *store().navigation(); }
    PythonJobRunner &training() { return *store().jobs()->trainingRunner(); }
    WindowToolbar *toolbar() { return window()->toolbar(); }
    MenuCommands *commands() { return app->commands(); }

    StoreFixture fixture;
    MemorySecretStore *secrets = nullptr; // the store's, when it holds its secrets in memory
    std::unique_ptr<TessarineApp> app;
};

} // namespace tessarine
