#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace tessarine {

// How far a job has got: units done of units expected, with what they count.
//
// `current` is set exactly when `total` is, or when the total comes from the job's output
// (`totalFromOutput`: counted from 0 until the job says it); it lies between 0 and `total` and
// never goes down while the job runs; a total is never 0 or negative. `base` counts the units
// done before this job (a continued generation) and is added to the counts that progress bars
// print.
struct JobProgress
{
    std::optional<qint64> current;
    std::optional<qint64> total;
    QString label;
    qint64 base = 0;
    bool totalFromOutput = false;
    // It counts a training run's steps (ProgressPlan::trainingSteps).
    bool trainingSteps = false;

    bool operator==(const JobProgress &) const = default;

    static JobProgress configured(std::optional<qint64> total, const QString &label,
                                  qint64 initial = 0, bool totalFromOutput = false,
                                  bool trainingSteps = false);
    // At the end of a job: the count clamped into its range, never filled up to the total.
    void finish();
    // A sample of step `value` arrived.
    void raise(qint64 value);
    // A console line: a progress-bar fraction ("45/100"), "Saved 30 SFT examples", the
    // iteration the trainer says it reached ("Iter 46: ...", "Received SIGTERM at iteration
    // 46"), or, while the total is to come from the output, the trainer's "Starting
    // training..., iters: 80".
    void readLine(QStringView line);
    // The same after a quick look at the line: a line without a "/" holds no fraction, and one
    // without the pair "av" (either case; AsciiScan::containsPair) says nothing of examples saved.
    void readLine(QStringView line, bool holdsSlash, bool holdsPairAv);

    // The first "<digits> / <digits>" of a line, or nothing (also when its digits do not read as
    // a 64-bit number).
    static std::optional<std::pair<qint64, qint64>> fraction(QStringView line);
    // The count of a "Saved <n> [SFT] examples" line.
    static std::optional<qint64> savedExamples(QStringView line);
    // The iterations a trainer announces it will run: "Starting training..., iters: 80".
    static std::optional<qint64> announcedIterations(QStringView line);
    // The iteration a trainer says it has reached: "Iter 46: Saved adapter weights to ...",
    // "Received SIGTERM at iteration 46; saving adapters and stopping." A stop lands between two
    // reports, so its own line is the only word of how far the run got.
    static std::optional<qint64> reachedIteration(QStringView line);
};

} // namespace tessarine
