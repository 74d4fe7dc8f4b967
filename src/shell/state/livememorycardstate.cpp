/*
 * Turns memory samples and training estimates into the texts, symbol names, tones and bar ratio
 * that the memory card displays. estimateMachine and watchedMachine look a machine up in Machines,
 * machineEstimate and shownSnapshot work on plain values of the kind those two return, and view
 * merges one snapshot with one report. Nothing is remembered between calls, and a memory total of
 * 0 is handled as not known.
 */
#include "shell/state/livememorycardstate.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "store/machines.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::LiveMemoryCardState {

namespace {

// NaN fails every comparison and passes through std::clamp unchanged, so it is replaced here.
// Positive infinity is let through: it reads as red and as a full bar.
double finiteRatio(double usedRatio)
{
    return std::isnan(usedRatio) ? 0.0 : usedRatio;
}

} // namespace

Tone liveTone(double usedRatio)
{
    const double r = finiteRatio(usedRatio);
    // The higher threshold comes first, since 0.95 would also pass the 0.75 test below.
    if (r >= 0.9)
        return Tone::red;
    if (r >= 0.75)
        return Tone::orange;
    return Tone::green;
}

QString liveSymbol(double usedRatio)
{
    // The symbol is chosen from the tone and not from the ratio, so the two cannot disagree at a
    // threshold.
    switch (liveTone(usedRatio)) {
    case Tone::red:
        return u"xmark.octagon.fill"_s;
    case Tone::orange:
        return u"exclamationmark.triangle.fill"_s;
    case Tone::green:
        break;
    }
    return u"checkmark.circle.fill"_s;
}

Tone estimateTone(MemoryEstimator::Verdict verdict)
{
    switch (verdict) {
    case MemoryEstimator::Verdict::likelyFits:
        return Tone::green;
    case MemoryEstimator::Verdict::risky:
        return Tone::orange;
    // Shares the final return, so a value outside the enumerators reads as red and not as a fit.
    case MemoryEstimator::Verdict::tooLarge:
        break;
    }
    return Tone::red;
}

double fillWidth(double usedRatio, double trackWidth)
{
    // Written as a negated comparison so that a NaN width also ends here; `trackWidth <= 0` would
    // let it through.
    if (!(trackWidth > 0))
        return 0;
    const double share = std::clamp(finiteRatio(usedRatio), 0.0, 1.0);
    // The track's width is applied last and wins over the minimum of 2. On a track of 200, a ratio
    // of 0.25 gives 50 and 0.001 gives 0.2, raised to 2; a track of 1.5 is filled whole.
    return std::min(trackWidth, std::max(2.0, trackWidth * share));
}

QString memoryFigure(quint64 bytes, quint64 total)
{
    // The index is the power of 1024, which the shift and the ldexp below rely on.
    static const std::array<QString, 5> units{u"bytes"_s, u"KB"_s, u"MB"_s, u"GB"_s, u"TB"_s};
    const quint64 scale = total > 0 ? total : bytes;
    int unit = 0;
    // Climbs while the scale is at least 1 in the next unit. A total of 16 GB is 2^34 bytes:
    // shifts by 10, 20 and 30 leave something, a shift by 40 leaves 0, so the unit is GB. The
    // bound on the index keeps larger totals in TB.
    while (unit + 1 < int(units.size()) && (scale >> (10 * (unit + 1))) > 0)
        ++unit;
    // Plain bytes are whole numbers and get no decimal.
    if (unit == 0)
        return NumberText::integer(bytes) + u' ' + units.at(0);
    // With a 16 GB total, 512 MB in use becomes 2^29 / 2^30 and reads "0.5 GB".
    return NumberText::fixed(std::ldexp(double(bytes), -10 * unit), 1) + u' ' + units.at(unit);
}

View view(const LiveMemoryMonitor::Snapshot &snapshot, const MemoryEstimator::Report &estimate,
          bool expanded)
{
    View result;
    result.chipLabel = snapshot.chipLabel.trimmed();
    result.usedRatio = snapshot.usedRatio();
    result.liveSymbol = liveSymbol(result.usedRatio);
    result.liveTone = liveTone(result.usedRatio);
    result.usedMemory = memoryFigure(snapshot.usedMemory, snapshot.totalMemory);
    // The larger of the two is formatted, so the figure in use still fits when the total is 0 or
    // smaller than the use.
    result.usedMemoryWidest = memoryFigure(std::max(snapshot.usedMemory, snapshot.totalMemory),
                                           snapshot.totalMemory);
    result.chevron = expanded ? u"chevron.up"_s : u"chevron.down"_s;
    result.toolTip = expanded ? QCoreApplication::translate("LiveMemoryCard", "Click to collapse")
                              : QCoreApplication::translate("LiveMemoryCard",
                                                            "Click for live memory details");
    result.usage = QCoreApplication::translate("LiveMemoryCard", "%1 used of %2",
                                               "memory: 5.2 GB used of 16.0 GB")
                           .arg(result.usedMemory,
                                memoryFigure(snapshot.totalMemory, snapshot.totalMemory));
    result.summary = estimate.summary;
    result.verdictSymbol = MemoryEstimator::symbol(estimate.verdict);
    result.estimateTone = estimateTone(estimate.verdict);
    result.peak = QCoreApplication::translate("LiveMemoryCard", "%1 estimated peak",
                                              "memory: 9.1 GB estimated peak")
                          .arg(estimate.estimatedPeakString());
    result.suggestion = estimate.suggestion;
    return result;
}

LiveMemoryMonitor::Snapshot shownSnapshot(const LiveMemoryMonitor::Snapshot &local,
                                          const QString &runsOn,
                                          const std::optional<LiveMemoryMonitor::Snapshot> &reading)
{
    // An empty name stands for this computer, and a reading passed along with it is ignored.
    if (runsOn.isEmpty())
        return local;
    if (reading)
        return *reading;
    // Only the label and the time are set; the memory figures keep the defaults of a new snapshot.
    LiveMemoryMonitor::Snapshot waiting;
    waiting.chipLabel = QCoreApplication::translate("LiveMemoryCard", "%1 (reading its memory…)",
                                                    "%1 is a machine")
                                .arg(runsOn);
    waiting.sampledAt = local.sampledAt;
    return waiting;
}

MemoryEstimator::Report machineEstimate(const TrainingConfig &config, const EstimateMachine &machine)
{
    // The sign is tested before the cast, because a negative value would turn into a huge unsigned
    // one. Missing, zero and negative totals all become 0.
    const quint64 total = machine.memoryTotal && *machine.memoryTotal > 0
                                  ? quint64(*machine.memoryTotal)
                                  : 0;
    MemoryEstimator::Report report = MemoryEstimator::estimate(config, {machine.name, total});
    // The last resort's advice speaks of this computer's programs; the run's memory is there.
    if (report.suggestion == MemoryEstimator::freeMemoryAdvice())
        report.suggestion = total > 0
                                    ? QCoreApplication::translate("LiveMemoryCard",
                                                                  "Close other programs on %1",
                                                                  "%1 is a machine")
                                              .arg(machine.name)
                                    : QCoreApplication::translate("LiveMemoryCard",
                                                                  "Check %1 in Settings, Machines",
                                                                  "%1 is a machine")
                                              .arg(machine.name);
    if (total > 0)
        return report;
    // A running check is tested before a failure, since estimateMachine can set both when an
    // earlier check failed. The two-argument arg fills both places in one pass, so a "%2" inside a
    // machine's name is left as it is.
    QString unknown;
    if (machine.checking)
        unknown = QCoreApplication::translate("LiveMemoryCard", "Checking %1 for its memory…",
                                              "%1 is a machine")
                          .arg(machine.name);
    else if (!machine.checkFailure.isEmpty())
        unknown = QCoreApplication::translate("LiveMemoryCard", "The memory of %1 is not known: %2",
                                              "%1 is a machine, %2 why")
                          .arg(machine.name, machine.checkFailure);
    else
        unknown = QCoreApplication::translate(
                          "LiveMemoryCard",
                          "The memory of %1 is not known yet: press Check for it "
                          "in Settings, Machines.",
                          "%1 is a machine")
                          .arg(machine.name);
    // The note goes in front and the estimator's own summary is kept after it.
    report.summary = unknown + u' ' + report.summary;
    return report;
}

std::optional<EstimateMachine> estimateMachine(const Machines &machines)
{
    const QString id = machines.trainingMachine();
    // An id that Machines no longer resolves gives the same result as no id: nothing, which means
    // this computer.
    const std::optional<RemoteMachine> machine = id.isEmpty() ? std::nullopt : machines.machine(id);
    if (!machine)
        return std::nullopt;
    EstimateMachine target;
    target.name = machine->title();
    target.checking = machines.isChecking(id);
    // A report fills either the failure or the total. Without a report both stay unset, and
    // machineEstimate then asks for a check unless one is running.
    if (const std::optional<MachineReport> report = machines.report(id)) {
        if (report->failure)
            target.checkFailure = report->failure->message();
        else
            target.memoryTotal = report->memoryTotalBytes;
    }
    return target;
}

QString watchedMachine(const Machines &machines)
{
    const QString id = machines.memoryWatched();
    const std::optional<RemoteMachine> machine = id.isEmpty() ? std::nullopt : machines.machine(id);
    // An id without a machine gives an empty name, which shownSnapshot takes as this computer.
    return machine ? machine->title() : QString();
}

} // namespace tessarine::LiveMemoryCardState
