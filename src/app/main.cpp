#include "mainthreadprobe.h"

#include "shell/tessarineapp.h"
#include "store/appstore.h"
#include "store/jobs.h"
#include "store/runhistory.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Only a measuring run has one (bench/window); it starts its clock before everything else.
    const std::unique_ptr<tessarine::MainThreadProbe> probe
            = tessarine::MainThreadProbe::fromEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tessarine.Tessarine"));
    if (probe)
        probe->attach();

    // The one store is made before any window and lives until the event loop has ended.
    tessarine::TessarineApp tessarine(tessarine::AppStoreDependencies::forApplication());
    if (probe) {
        const tessarine::RunHistory *history = tessarine.store().runHistory();
        QObject::connect(history, &tessarine::RunHistory::isRefreshingPersistedRunsChanged,
                         probe.get(), [&probe, history] {
                             if (!history->isRefreshingPersistedRuns())
                                 probe->mark(QStringLiteral("runs_listed"));
                         });
        const tessarine::Jobs *jobs = tessarine.store().jobs();
        QObject::connect(jobs, &tessarine::Jobs::anyJobRunningChanged, probe.get(), [&probe, jobs] {
            probe->mark(jobs->anyJobRunning() ? QStringLiteral("job_started")
                                              : QStringLiteral("job_ended"));
        });
    }
    tessarine.launch();
    return app.exec();
}
