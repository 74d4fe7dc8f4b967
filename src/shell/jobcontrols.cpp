/*
 * Turns the selected section and the training job's flags into the texts, symbol and enabled
 * states of the job controls; nothing is kept between calls, so a caller asks again after a
 * change.
 */
#include "shell/jobcontrols.h"

#include "shell/state/toolbarjob.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct JobControlsText
{
    // Gives a plain struct tr() with the translation context JobControls, under which these texts
    // are looked up.
    Q_DECLARE_TR_FUNCTIONS(JobControls)
};

} // namespace

JobControls jobControls(SidebarSection selection, bool trainingRunning, bool trainingPaused,
                        bool trainingStarting)
{
    const ToolbarJob job = toolbarJob(selection);
    JobControls controls;
    // The selection matters only for a start: a running job can be paused or resumed from any
    // section.
    controls.playbackEnabled = trainingRunning || job.canStartSelectedJob;
    controls.stopEnabled = trainingRunning || trainingStarting;
    controls.toolbarShown = selection == SidebarSection::train;
    // Running wins over starting: with both set, Pause or Resume is offered. Paused without
    // running counts as not running.
    if (trainingStarting && !trainingRunning) {
        controls.commandTitle = JobControlsText::tr("Starting Job…");
        controls.playbackEnabled = false;
        controls.playbackTitle = JobControlsText::tr("Starting…");
        controls.playbackSymbol = u"hourglass"_s;
    } else if (!trainingRunning) {
        controls.commandTitle = JobControlsText::tr("Start Job");
        controls.playbackTitle = JobControlsText::tr("Run");
        controls.playbackSymbol = u"play.fill"_s;
    } else if (trainingPaused) {
        controls.commandTitle = JobControlsText::tr("Resume Job");
        controls.playbackTitle = JobControlsText::tr("Resume");
        controls.playbackSymbol = u"play.fill"_s;
    } else {
        controls.commandTitle = JobControlsText::tr("Pause Job");
        controls.playbackTitle = JobControlsText::tr("Pause");
        controls.playbackSymbol = u"pause.fill"_s;
    }
    return controls;
}

std::chrono::milliseconds samePressInterval()
{
    // Read at each call, so a changed desktop setting is picked up.
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace tessarine
