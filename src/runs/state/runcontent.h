#pragma once

#include "model/persistedrun.h"
#include "model/runmetricseries.h"
#include "model/trainingresumecandidate.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// What the run history screen, its run cards and a run's detail sheet show, as texts and choices
// made from the runs and the store's state. The widgets only lay these out.
namespace tessarine::RunContent {

// --- The screen -----------------------------------------------------------------------------

// "A job is active" while any job runs, else "History is read from " and the output folder as
// the user typed it.
QString subtitle(bool anyJobRunning, const QString &outputRoot);
// "3 on disk".
QString countText(qsizetype runs);
// Which run folders the grid shows: training runs unless the user picks another kind, so that
// uploads and synthetic-data runs, which have no training figures, do not crowd them out.
enum class KindFilter { training, synthetic, hfUpload, all };
// The filter's choices in menu order.
QList<KindFilter> kindFilters();
// "Training Runs", "Synthetic Data", "Uploads", "All Runs".
QString kindFilterTitle(KindFilter filter);
QList<PersistedRun> shownRuns(const QList<PersistedRun> &runs, KindFilter filter);
// The empty grid's title and line: none on disk at all, or none of the chosen kind.
struct EmptyTexts
{
    QString title;
    QString description;
    bool operator==(const EmptyTexts &) const = default;
};
EmptyTexts emptyTexts(KindFilter filter, qsizetype runsOnDisk);

// A job record's status is drawn green exactly when it reads "Running".
bool statusIsRunning(const QString &status);
// How a job record's status is drawn: green while it runs, red when it failed, else quiet.
enum class StatusTone { running, ended, failed };
StatusTone statusTone(const QString &status);
// When a job record's job started, as the run cards give a date (RunText::cardDate): the
// abbreviated month, the day and the time of day ("Mar 7, 2:05 PM" in US English), so that two
// jobs of one day tell apart and the screen has one way of writing a date.
QString recordStarted(const QDateTime &startedAt, const QLocale &locale);

// --- A run card -----------------------------------------------------------------------------

enum class BadgeColor { orange, purple, blue };

struct Badge
{
    QString text;
    BadgeColor color = BadgeColor::orange;

    bool operator==(const Badge &) const = default;
};

// The kind of job that made the run: the training algorithm's title ("Training" without a
// settings file), "Synthetic" or "HF Upload".
Badge badge(const PersistedRun &run);
// The model line under the title: only for a run with a readable settings file, its model as
// stored.
std::optional<QString> modelLine(const PersistedRun &run);
// The run's folder name, which tells apart runs of one title (two starts of one setup, a resumed
// run and its source), and for a run on another machine, the machine: "name · on gpu-box".
QString folderLine(const PersistedRun &run);
// "Resume training from checkpoint step 600", or "... from saved adapter weights".
QString cardResumeHelp(const TrainingResumeCandidate &candidate);
// Why resuming is disabled while training runs or is starting (a resume would be refused).
QString resumeBusyHelp();
// Why a run in use cannot be deleted: the folder a running job writes, or one it reads from (a
// checkpoint it resumes from, a generation it continues, files it uploads).
QString deleteRefusal(RunUse use);
// The card's delete button: "Delete run folder", or why it is disabled.
QString cardDeleteHelp(RunUse use);
// "%.3f"; "—" for none.
QString formatLoss(std::optional<double> loss);
// What stands in the sparkline's place when no sample has a loss: "No metrics captured", or,
// when the run's metrics.json is there but could not be read, that, and why when its permissions
// keep it from the user.
QString cardPlaceholder(const PersistedRun &run);

// --- How a run went -------------------------------------------------------------------------

enum class OutcomeTone {
    running,  // its job runs now
    finished, // its job finished
    stopped,  // the user stopped it
    failed,   // its job failed
    unknown,  // its end was not recorded
};

struct OutcomeText
{
    QString brief;    // on the card: "Stopped at 29 / 70", "Killed at 20 / 70", "Finished"
    QString sentence; // in the sheet: what happened, how far it got and, for a failure, what to do
    OutcomeTone tone = OutcomeTone::finished;

    bool operator==(const OutcomeText &) const = default;
};

// How the run's job went, from the record in its folder (RunOutcome), with its steps (records,
// for a generation) done of its total. Nothing for a folder without a record: one made before the
// record was kept looks as it always did. A record that says the job runs while no job of this
// launch writes the folder (`use`) tells of a job cut short with the application: its end is
// unknown, never taken for finished. A record that is there but cannot be read says why, and
// what to do.
std::optional<OutcomeText> outcomeText(const PersistedRun &run, RunUse use);

// --- The detail sheet -----------------------------------------------------------------------

// "Resume from checkpoint step 1200", "Resume from saved adapter weights", or why Resume is
// disabled.
QString sheetResumeHelp(const std::optional<TrainingResumeCandidate> &candidate);
// "Delete this run folder", or why Delete is disabled.
QString sheetDeleteHelp(RunUse use);
// The delete confirmation's message, which names the folder that goes.
QString deleteConfirmation(const PersistedRun &run);
// The table's numbers: "%.2e" from 1000 up and below 0.01 (zero aside), else "%.3f".
QString formatNumber(double value);

// One line of the loss chart, with the step of each value.
struct LossLine
{
    QString id; // "loss" or "val_loss"
    QString label;
    bool validation = false; // drawn blue and dashed; the training line orange and solid
    QList<double> values;
    QList<qint64> steps;

    bool operator==(const LossLine &) const = default;
};

// The training loss line, then the validation loss line, each only when a sample has one.
QList<LossLine> lossLines(const QList<TrainingMetric> &metrics);
QList<LossLine> lossLines(const RunMetricSeries &series);
// The loss chart's subtitle, which tells whether a validation line is drawn.
QString lossSubtitle(const QList<LossLine> &lines);
// The last five samples, newest first.
QList<TrainingMetric> recentSamples(const QList<TrainingMetric> &metrics);
QList<TrainingMetric> recentSamples(const RunMetricSeries &series);

// One block of the recent reports.
struct Report
{
    QString heading;               // "Iter 200"
    std::optional<QString> loss;   // "loss 1.234"
    std::optional<QString> memory; // "12.35 GB"
    QString rawLine;               // at most its first eight lines

    bool operator==(const Report &) const = default;
};
Report report(const TrainingMetric &sample);

// The text shown when a run's settings cannot be shown: why its run_spec.json could not be read
// (its permissions, with what to do; something other than a file in its place), or that it
// could not be decoded.
QString missingSettingsText(const PersistedRun &run);
// The text shown when a run's metrics.json is there but could not be read: damaged, kept from
// the user by its permissions, or something other than a regular file in its place; the text
// names which, with what to do.
QString unreadableMetricsText(const RunSummary &summary);

} // namespace tessarine::RunContent
