/*
 * Ties the sections' screens and the Settings content to the application's store. Both functions
 * only return a factory; the widgets are made when it is called, with the parts of the store they
 * need and the parent they are given. The factories hold the store by reference, so it has to
 * outlive them.
 */
#include "shell/screens.h"

#include "guide/algorithmguideview.h"
#include "livemetrics/livemetricsview.h"
#include "runs/runsview.h"
#include "settings/aboutview.h"
#include "settings/settingsview.h"
#include "shell/firstframe.h"
#include "store/appstore.h"
#include "store/credentials.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/pythonsetup.h"
#include "store/runhistory.h"
#include "synthetic/syntheticdataview.h"
#include "training/trainingview.h"
#include "upload/hfuploadview.h"

using namespace Qt::StringLiterals;

namespace tessarine {

ScreenFactory applicationScreens(AppStore &store)
{
    return [&store](SidebarSection section, QWidget *parent) -> QWidget * {
        switch (section) {
        // The braces keep `later` inside this case: C++ does not let a switch jump past its
        // initialisation to the cases below.
        case SidebarSection::train: {
            // Made with the window, the screen leaves what lies below its first screenful for
            // after the window's first frame.
            TrainingView::Later later;
            // Without a parent, or once the window is visible, as when the user comes back to
            // Train, `later` stays as it was made and nothing is handed to FirstFrame.
            if (parent && !parent->window()->isVisible()) {
                later = [window = parent->window()](QObject *context, std::function<void()> work) {
                    FirstFrame::then(window, context, std::move(work));
                };
            }
            // The starred parts are dereferenced when the screen is made, not when the factory is,
            // so they must exist by the time a section is first shown.
            return new TrainingView({*store.jobSettings(), store.jobs()->view(JobKind::training),
                                     *store.preferences(), *store.modelCatalog(),
                                     *store.credentials(), store.machines()},
                                    parent, later);
        }
        case SidebarSection::metrics:
            return new LiveMetricsView(store.jobs()->view(JobKind::training), parent);
        case SidebarSection::synthetic:
            return new SyntheticDataView({*store.jobSettings(), *store.jobs(), *store.preferences(),
                                          *store.runHistory(), *store.providerModels(),
                                          *store.credentials(), *store.modelCatalog(),
                                          store.machine(), store.machines()},
                                         parent);
        case SidebarSection::upload:
            return new HFUploadView({*store.jobSettings(), *store.jobs(), *store.runHistory(),
                                     *store.credentials()},
                                    parent);
        case SidebarSection::guide:
            return new AlgorithmGuideView(*store.jobSettings(), parent);
        case SidebarSection::runs:
            return new RunsView({*store.runHistory(), *store.jobs(), *store.preferences(),
                                 store.machineRuns(), store.jobSettings()},
                                parent);
        case SidebarSection::about:
            return new AboutView(parent);
        }
        // The switch has no default, so a compiler can warn about a section without a case.
        // Getting here is undefined behaviour in a release build: a new section needs its case
        // above.
        Q_UNREACHABLE();
        return nullptr;
    };
}

SettingsFactory applicationSettings(AppStore &store)
{
    return [&store](QWidget *parent) -> QWidget * {
        return new SettingsView({*store.preferences(), *store.credentials(), *store.pythonSetup(),
                                 *store.jobs(), *store.navigation(), store.machine().home,
                                 store.machines()},
                                parent);
    };
}

} // namespace tessarine
