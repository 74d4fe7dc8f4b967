#pragma once

#include "services/livememorymonitor.h"
#include "services/memoryestimator.h"

#include <QString>

#include <optional>

namespace tessarine {
class Machines;
}

// What the sidebar's memory card shows, from the latest memory sample and the training
// configuration's estimate.
namespace tessarine::LiveMemoryCardState {

// The status colours: the system's green, orange and red.
enum class Tone { green, orange, red };

// By the share of memory in use, inclusive: orange from 0.75, red from 0.9. A ratio that is not
// a number counts as 0.
Tone liveTone(double usedRatio);
QString liveSymbol(double usedRatio);
Tone estimateTone(MemoryEstimator::Verdict verdict);

// The usage bar's fill on a track `trackWidth` wide: the used share of it, at least 2 so that
// some use always shows, never wider than the track nor negative.
double fillWidth(double usedRatio, double trackWidth);

// A memory figure of the card: in the unit the machine's total reads in (GB on any machine of
// today; units of 1024 named KB, MB, GB, TB), always with one decimal, so that a figure that
// changes every second keeps its format and its width, and no digit flickers below what a glance
// reads ("1.0 GB", "3.5 GB"). Without a total, in the unit of the figure itself.
QString memoryFigure(quint64 bytes, quint64 total);

struct View
{
    // Empty when the processor's name could not be read: the card then shows no line for it.
    QString chipLabel;
    QString liveSymbol;
    Tone liveTone = Tone::green;
    QString usedMemory; // the header's figure, "12.3 GB"
    // The widest the header's figure gets: the total's, in the same form.
    QString usedMemoryWidest;
    QString chevron; // "chevron.up" while expanded
    QString toolTip; // what a click will do
    QString usage;   // "12.30 GB used of 32.00 GB"
    QString summary; // the estimate's summary
    QString verdictSymbol;
    Tone estimateTone = Tone::green;
    QString peak; // "18.5 GB estimated peak"
    std::optional<QString> suggestion;
    double usedRatio = 0; // for the bar
};

View view(const LiveMemoryMonitor::Snapshot &snapshot, const MemoryEstimator::Report &estimate,
          bool expanded);

// The memory the card shows: this computer's (`local`), or, while a training job runs on
// another machine (`runsOn`, its name), that machine's latest reading over the connection,
// labelled with its name; until the first reading, the machine's name and no figure. Never
// this computer's figures under a machine's name.
LiveMemoryMonitor::Snapshot shownSnapshot(const LiveMemoryMonitor::Snapshot &local,
                                          const QString &runsOn,
                                          const std::optional<LiveMemoryMonitor::Snapshot> &reading);

// The machine Train's "Run on" names, as the estimate weighs against it.
struct EstimateMachine
{
    QString name;
    // Its memory as its latest check found it; nothing when it has not been checked (or the
    // check could not read it).
    std::optional<qint64> memoryTotal;
    bool checking = false;
    // Why its latest check failed, in words; empty when it did not.
    QString checkFailure;
};
// The estimate of `config` against the machine's memory: labelled with its name, and, when its
// memory is not known, saying so and what to do, with no figure of this computer's in its place.
MemoryEstimator::Report machineEstimate(const TrainingConfig &config,
                                        const EstimateMachine &machine);
// The machine Train runs on as `machines` know it; nothing for this computer.
std::optional<EstimateMachine> estimateMachine(const Machines &machines);
// The name of the machine whose memory is read while its job runs; empty for none.
QString watchedMachine(const Machines &machines);

} // namespace tessarine::LiveMemoryCardState
