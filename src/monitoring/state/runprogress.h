#pragma once

#include <QString>

#include <optional>

// What the run progress bar shows, from the runner's fields and the job's working time.
namespace tessarine::RunProgress {

struct Inputs
{
    std::optional<qint64> total;
    std::optional<qint64> current;
    QString label;
    bool isRunning = false;
    bool isPaused = false;
    // Seconds the job has worked (JobClock); nothing before its launch.
    std::optional<double> workedSeconds;
};

struct View
{
    // False: the bar takes no space (no total, or a total below 1).
    bool visible = false;
    QString title; // the label, or "Progress"
    QString count; // "12 / 200"
    QString eta;   // "ETA 5m 00s", "ETA estimating", "Paused", "Done", "Stopped"
    double fraction = 0;
    QString percent;       // "42% complete"
    QString rate;          // "0.50 /s" or "— /s"
    bool complete = false; // the fraction is 1: the bar turns green
};

View view(const Inputs &inputs);

// "1h 02m", "2m 05s" or "7s" of seconds rounded to the nearest whole second (halves away from
// zero), negatives as 0; hours keep counting past a day. Nothing for a value that is not finite
// or does not fit a 64-bit count of seconds.
std::optional<QString> formatDuration(double seconds);

QString etaText(const Inputs &inputs, qint64 current, qint64 total);
QString rateText(const Inputs &inputs, qint64 current);

} // namespace tessarine::RunProgress
