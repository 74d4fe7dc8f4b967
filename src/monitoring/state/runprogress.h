#pragma once

#include "model/processoutcome.h"

#include <QString>

#include <optional>

// What the run progress bar shows, from the runner's fields and the job's working time.
namespace tessarine::RunProgress {

// The first count a job reported after its launch, with the seconds it had worked by then. The
// pace is measured from there: the time before it (loading the model, the first batch) says
// little about how long a unit takes, and counting it made the first estimates far too long.
struct Mark
{
    qint64 count = 0;
    double workedSeconds = 0;
    bool operator==(const Mark &) const = default;
};

// Follows one job's counts to find its mark: launched() when a job starts, with its count then
// (units done before it, a continued generation); observe() at each redraw. It also keeps the
// latest step of the count after the mark and how many steps there were since it: a job that
// reports every ten units counts in steps, and a pace taken up to the present moment, between
// two steps, read as low as half the real one.
class PaceMark
{
public:
    void launched(std::optional<qint64> count);
    void observe(std::optional<qint64> count, std::optional<double> workedSeconds);
    std::optional<Mark> mark() const { return m_mark; }
    qint64 launchCount() const { return m_launchCount; }
    std::optional<Mark> latest() const { return m_latest; }
    int steps() const { return m_steps; }

private:
    qint64 m_launchCount = 0;
    std::optional<Mark> m_mark;
    std::optional<Mark> m_latest;
    int m_steps = 0;
};

struct Inputs
{
    std::optional<qint64> total;
    std::optional<qint64> current;
    QString label;
    bool isRunning = false;
    bool isPaused = false;
    // Seconds the job has worked (JobClock); nothing before its launch.
    std::optional<double> workedSeconds;
    // Where the pace is measured from (PaceMark); without it, from the launch.
    std::optional<Mark> mark;
    // What the rate counts per second ("it/s"); "/s" when empty.
    QString rateUnit;
    // The latest step of the count since the mark, and the number of steps since it (PaceMark).
    std::optional<Mark> latest;
    int steps = 0;
    // How the job ended, once it has: its end says what the count alone cannot.
    std::optional<JobEnding> ending = {};
    // The count at the launch (PaceMark): what the job counted before it is not its work.
    qint64 launchCount = 0;
};

// How an ended job ended, as the bar tells it: "Stopped", "Done" for exit 0, or its record's
// status for a failure. Nothing for a job that runs or has no ending.
std::optional<QString> endingText(const Inputs &inputs);

struct View
{
    // False: the bar takes no space (no total, or a total below 1, and no count without one).
    bool visible = false;
    // False for a job that counts its steps before it has said how many it will run (a training
    // run by epochs): the count alone, with no bar, percentage or estimate.
    bool hasTotal = true;
    QString title; // the label, or "Progress"
    QString count; // "12 / 200", or "12 steps" without a total
    // The count at its widest, the total of the total ("200 / 200"): the room the count keeps,
    // so that the title row is laid out once for the whole job, not anew at every new digit.
    QString widestCount;
    // "ETA 5m 00s", "ETA estimating", "ETA —", "Paused", or how the job ended: "Done", "Stopped"
    // (by the user), "Failed (exit 1)", "Killed" (jobRecordStatus); "" for
    // a running job without a total
    QString eta;
    double fraction = 0;
    // "42% complete"; "100% reached" for a job that got to its count but ended otherwise than by
    // finishing (stopped, failed); "" without a total
    QString percent;
    QString rate; // "0.50 it/s" or "— it/s"
    // The fraction is 1 and the job has not ended otherwise than by finishing: the bar turns
    // green. A job stopped at its last step is no success to show.
    bool complete = false;
};

View view(const Inputs &inputs);

// "1h 02m", "2m 05s" or "7s" of seconds rounded to the nearest whole second (halves away from
// zero), negatives as 0; hours keep counting past a day. Nothing for a value that is not finite
// or does not fit a 64-bit count of seconds.
std::optional<QString> formatDuration(double seconds);

// With a mark, the pace is that of the units counted since it, and it is unknown ("ETA —",
// "— it/s") until a unit has been counted after it. With the latest step too, the pace is taken
// up to that step, and the estimate counts down through the wait for the next one; a wait longer
// than the steps' usual gap slows the pace, as a job that slows down does.
QString etaText(const Inputs &inputs, qint64 current, qint64 total);
QString rateText(const Inputs &inputs, qint64 current);

} // namespace tessarine::RunProgress
