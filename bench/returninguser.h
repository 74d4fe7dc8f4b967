#pragma once

#include "runfolder.h"

#include "model/numbertext.h"
#include "model/trainingconfig.h"
#include "services/jobcompletionnotifier.h"
#include "store/appstore.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/storekeys.h"

#include <QDBusConnection>
#include <QTemporaryDir>

// A returning user's machine in a temporary folder: an output folder of training runs that all
// share one settings file and one metrics file, a home, and the repository's stand-in Python
// side. Each store built on it starts from settings that know the output folder and skip the
// onboarding tour.
class ReturningUser
{
public:
    ReturningUser(int runCount, const QByteArray &metrics, bool withCheckpoint)
    {
        using namespace Qt::StringLiterals;
        const QByteArray spec = tessarine::TrainingConfig().runSpecData().value();
        for (int i = 0; i < runCount; ++i) {
            const QString run = outputRoot() + u"/run-"_s
                                + tessarine::NumberText::integer(qint64(i));
            writeTrainingRun(run, spec, metrics, withCheckpoint);
        }
    }

    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString outputRoot() const { return m_dir.filePath(QStringLiteral("runs")); }

    tessarine::AppStoreDependencies dependencies() const
    {
        using namespace tessarine;
        auto settings = std::make_shared<MemorySettingsStore>();
        settings->setBool(DefaultsKey::onboardingCompleted, true);
        settings->setString(DefaultsKey::outputRoot, outputRoot());
        AppStoreDependencies result;
        result.settings = settings;
        result.secrets = new MemorySecretStore;
        result.notifier = new JobCompletionNotifier(QDBusConnection(QStringLiteral("no-bus")));
        result.machine.home = home();
        result.machine.loginShell = QStringLiteral("/bin/sh");
        result.machine.clock = [] { return QDateTime::currentDateTime(); };
        result.projectRoot = QStringLiteral(TESSARINE_SOURCE_DIR);
        result.pythonHost.home = home();
        result.pythonHost.environment = QProcessEnvironment::systemEnvironment();
        result.pythonHost.loginShell = QStringLiteral("/bin/sh");
        result.hfCacheRoot = m_dir.filePath(QStringLiteral("hfcache"));
        return result;
    }

private:
    QTemporaryDir m_dir;
};
