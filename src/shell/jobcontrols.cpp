#include "shell/jobcontrols.h"

#include "shell/state/toolbarjob.h"

using namespace Qt::StringLiterals;

namespace tessarine {

JobControls jobControls(SidebarSection selection, bool trainingRunning, bool trainingPaused)
{
    const ToolbarJob job = toolbarJob(selection);
    JobControls controls;
    controls.playbackEnabled = trainingRunning || job.canStartSelectedJob;
    controls.stopEnabled = trainingRunning;
    controls.toolbarShown = selection == SidebarSection::train;
    if (!trainingRunning) {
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

} // namespace tessarine
