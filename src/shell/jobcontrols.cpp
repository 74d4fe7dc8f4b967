#include "shell/jobcontrols.h"

#include "shell/state/toolbarjob.h"

#include <QGuiApplication>
#include <QStyleHints>

using namespace Qt::StringLiterals;

namespace tessarine {

JobControls jobControls(SidebarSection selection, bool trainingRunning, bool trainingPaused,
                        bool trainingStarting)
{
    const ToolbarJob job = toolbarJob(selection);
    JobControls controls;
    controls.playbackEnabled = trainingRunning || job.canStartSelectedJob;
    controls.stopEnabled = trainingRunning || trainingStarting;
    controls.toolbarShown = selection == SidebarSection::train;
    if (trainingStarting && !trainingRunning) {
        controls.commandTitle = u"Starting Job…"_s;
        controls.playbackEnabled = false;
        controls.playbackTitle = u"Starting…"_s;
        controls.playbackSymbol = u"hourglass"_s;
    } else if (!trainingRunning) {
        controls.commandTitle = u"Start Job"_s;
        controls.playbackTitle = u"Run"_s;
        controls.playbackSymbol = u"play.fill"_s;
    } else if (trainingPaused) {
        controls.commandTitle = u"Resume Job"_s;
        controls.playbackTitle = u"Resume"_s;
        controls.playbackSymbol = u"play.fill"_s;
    } else {
        controls.commandTitle = u"Pause Job"_s;
        controls.playbackTitle = u"Pause"_s;
        controls.playbackSymbol = u"pause.fill"_s;
    }
    return controls;
}

std::chrono::milliseconds samePressInterval()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace tessarine
