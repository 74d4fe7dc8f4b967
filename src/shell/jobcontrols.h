#pragma once

#include "model/sidebarsection.h"

#include <QString>

namespace tessarine {

// What the window's job controls show and allow: the Start/Pause/Resume and Stop menu commands
// and the toolbar's Run/Pause/Resume and Stop buttons. All of them act on the training job.
struct JobControls
{
    // The first menu command: "Start Job", "Pause Job" or "Resume Job".
    QString commandTitle;
    // The first menu command and the toolbar's Run/Pause/Resume button.
    bool playbackEnabled = false;
    // "Stop Job" and the toolbar's Stop.
    bool stopEnabled = false;
    // The toolbar's two job buttons are there only on the Train screen.
    bool toolbarShown = false;
    // The toolbar button: "Run", "Pause" or "Resume", with its symbol.
    QString playbackTitle;
    QString playbackSymbol;

    bool operator==(const JobControls &) const = default;
};

// The job controls while `selection` is shown and the training job is in the given state.
JobControls jobControls(SidebarSection selection, bool trainingRunning, bool trainingPaused);

} // namespace tessarine
