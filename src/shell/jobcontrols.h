#pragma once

#include "model/sidebarsection.h"

#include <QString>

#include <chrono>

namespace tessarine {

// What the window's job controls show and allow: the Start/Pause/Resume and Stop menu commands
// and the toolbar's Run/Pause/Resume and Stop buttons. All of them act on the training job.
struct JobControls
{
    // The first menu command: "Start Job", "Pause Job" or "Resume Job" ("Starting Job…" while a
    // start waits for its secrets).
    QString commandTitle;
    // The first menu command and the toolbar's Run/Pause/Resume button.
    bool playbackEnabled = false;
    // "Stop Job" and the toolbar's Stop: they stop the job, or call off a start that waits.
    bool stopEnabled = false;
    // The toolbar's two job buttons are there only on the Train screen.
    bool toolbarShown = false;
    // The toolbar button: "Run", "Pause" or "Resume", with its symbol; "Starting…", disabled,
    // while a start waits for its secrets: Pause is offered once the job is under way.
    QString playbackTitle;
    QString playbackSymbol;

    bool operator==(const JobControls &) const = default;
};

// The job controls while `selection` is shown and the training job is in the given state;
// `trainingStarting`: a start of it waits for its secrets.
JobControls jobControls(SidebarSection selection, bool trainingRunning, bool trainingPaused,
                        bool trainingStarting = false);

// Within this long of the press that started the job, a press of the playback control is that
// press again: the desktop's double-click interval.
std::chrono::milliseconds samePressInterval();

} // namespace tessarine
