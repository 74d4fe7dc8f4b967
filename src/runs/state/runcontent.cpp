/*
 * Turns persisted runs and their metric samples into the translated texts, badges, tones and loss
 * lines that describe a run. These are free functions that keep no state between calls: each works
 * from its arguments, so callers may use them in any order. A run's recorded outcome passes
 * through the count helpers into outcomeText, which pairs a short title with a full sentence and a
 * tone. Samples pass through lossLines, recentSamples and report, and failures to read a file get
 * texts that depend on what went wrong. Several functions test optional values or flags in a fixed
 * order, and the first match decides the wording.
 */
#include "runs/state/runcontent.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/processoutcome.h"
#include "model/runfilenames.h"
#include "model/runtext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::RunContent {

namespace {

// The cap applies to both recentSamples overloads, since the one for a series calls the one for a
// list.
constexpr qsizetype kRecentSamples = 5;
constexpr qsizetype kRawLineLines = 8;

// Free functions have no tr() of their own, so this struct lends them a static one. Its context,
// "RunContent", is part of the key by which Qt finds a translation: under another context the
// translations already made would no longer be found.
struct RunContentText
{
    Q_DECLARE_TR_FUNCTIONS(RunContent)
};

} // namespace

QString subtitle(bool anyJobRunning, const QString &outputRoot)
{
    return anyJobRunning ? RunContentText::tr("A job is active")
                         : RunContentText::tr("History is read from %1").arg(outputRoot);
}

// The second argument of tr() is never shown. It tells translators how the text is used and is
// part of the lookup key, so changing it detaches the existing translation just as changing the
// text does.
QString countText(qsizetype runs)
{
    return RunContentText::tr("%1 on disk", "runs counted").arg(NumberText::integer(runs));
}

// Callers get the filters in this order. A new filter has to be added here by hand, and also needs
// a branch in kindFilterTitle, shownRuns and emptyTexts.
QList<KindFilter> kindFilters()
{
    return {KindFilter::training, KindFilter::synthetic, KindFilter::hfUpload, KindFilter::all};
}

// `all` leaves the switch for the return at the end. With no default case, a compiler can warn
// when a new filter is not handled here.
QString kindFilterTitle(KindFilter filter)
{
    switch (filter) {
    case KindFilter::training:
        return RunContentText::tr("Training Runs");
    case KindFilter::synthetic:
        return RunContentText::tr("Synthetic Data");
    case KindFilter::hfUpload:
        return RunContentText::tr("Uploads");
    case KindFilter::all:
        break;
    }
    return RunContentText::tr("All Runs");
}

// Keeps the order of `runs`. The result may be empty, which is the case emptyTexts has words for.
QList<PersistedRun> shownRuns(const QList<PersistedRun> &runs, KindFilter filter)
{
    if (filter == KindFilter::all)
        return runs;
    // `all` has returned above, so the last branch stands for training alone. A new filter would
    // also land there and show training runs until it gets a branch of its own.
    const PersistedRun::Kind kind = filter == KindFilter::synthetic  ? PersistedRun::Kind::synthetic
                                    : filter == KindFilter::hfUpload ? PersistedRun::Kind::hfUpload
                                                                     : PersistedRun::Kind::training;
    QList<PersistedRun> shown;
    for (const PersistedRun &run : runs) {
        if (run.kind == kind)
            shown.append(run);
    }
    return shown;
}

// `runsOnDisk` counts the runs of every kind, not those left by the filter. With none on disk, the
// first text is given whatever the filter, because switching to all runs would show nothing
// either.
EmptyTexts emptyTexts(KindFilter filter, qsizetype runsOnDisk)
{
    if (runsOnDisk == 0 || filter == KindFilter::all)
        return {RunContentText::tr("No Runs on Disk Yet"),
                RunContentText::tr(
                        "Start a training job — its run folder will appear here after the first "
                        "report lands.")};
    QString title;
    switch (filter) {
    case KindFilter::training:
        title = RunContentText::tr("No Training Runs on Disk");
        break;
    case KindFilter::synthetic:
        title = RunContentText::tr("No Synthetic Data on Disk");
        break;
    // `all` cannot get here, as it returned above; it is listed so that the switch names every
    // filter.
    case KindFilter::hfUpload:
    case KindFilter::all:
        title = RunContentText::tr("No Uploads on Disk");
        break;
    }
    // Holds only when the filter matched nothing: then every run on disk is one of the others.
    // With 12 runs on disk and no synthetic one, the text speaks of 12 other runs. tr() takes the
    // number for %n as an int and picks the plural form by it.
    return {title, RunContentText::tr("Choose “All Runs” above to see the other %n run(s).",
                                      nullptr, int(runsOnDisk))};
}

// The comparison is exact and minds case. The word is deliberately outside tr(), as is the title
// outcomeText gives a run being written; translating either one alone would stop them from
// matching.
bool statusIsRunning(const QString &status)
{
    return status == u"Running";
}

// Whatever is neither running nor a failure status counts as ended, including words not known
// here.
StatusTone statusTone(const QString &status)
{
    if (statusIsRunning(status))
        return StatusTone::running;
    return isFailureStatus(status) ? StatusTone::failed : StatusTone::ended;
}

QString recordStarted(const QDateTime &startedAt, const QLocale &locale)
{
    return RunText::cardDate(startedAt, locale);
}

namespace {

// "29 / 70", or without a total "29 steps" ("120 records" for a generation); nothing without a
// count.
std::optional<QString> briefCount(const PersistedRun &run, const RunOutcome &outcome)
{
    // This asks whether a count was recorded, not whether it is above zero: 0 steps of 70 still
    // gives "0 / 70".
    if (!outcome.steps)
        return std::nullopt;
    const QString done = NumberText::integer(*outcome.steps);
    // The total is tested before the kind, so a generation with a total also gets the bare form,
    // "120 / 500". Only without a total does the unit have to be spelled out.
    if (outcome.total)
        return RunContentText::tr("%1 / %2", "steps done of total")
                .arg(done, NumberText::integer(*outcome.total));
    if (run.kind == PersistedRun::Kind::synthetic)
        return RunText::recordCount(qsizetype(*outcome.steps));
    return RunContentText::tr("%n step(s)", nullptr, int(*outcome.steps));
}

// "step 29 of 70", "step 29", "120 of 500 records", "120 records"; nothing without a count.
std::optional<QString> countPhrase(const PersistedRun &run, const RunOutcome &outcome)
{
    if (!outcome.steps)
        return std::nullopt;
    const QString done = NumberText::integer(*outcome.steps);
    // Here the kind is tested first, because the noun differs with a total as well as without: 120
    // of 500 reads "120 of 500 records" for a generation and "step 120 of 500" for other kinds.
    if (run.kind == PersistedRun::Kind::synthetic) {
        if (!outcome.total)
            return RunText::recordCount(qsizetype(*outcome.steps));
        return RunContentText::tr("%1 of %2 records").arg(done, NumberText::integer(*outcome.total));
    }
    if (!outcome.total)
        return RunContentText::tr("step %1").arg(done);
    return RunContentText::tr("step %1 of %2").arg(done, NumberText::integer(*outcome.total));
}

// What ran: "The trainer", "The generator", "The upload".
QString processName(const PersistedRun &run)
{
    // Serves as the subject of the sentence that gives a failure's cause, so each text has to work
    // at the start of a sentence.
    switch (run.kind) {
    case PersistedRun::Kind::training:
        return RunContentText::tr("The trainer");
    case PersistedRun::Kind::synthetic:
        return RunContentText::tr("The generator");
    case PersistedRun::Kind::hfUpload:
        break;
    }
    return RunContentText::tr("The upload");
}

} // namespace

namespace {

// A record that is there but could not be read: never taken for no record, which reads as a run
// made before records were kept.
OutcomeText unreadableOutcomeText(const FileReadError &error)
{
    const QString name = RunFileNames::outcome();
    // A fragment for error.describe() to build its clause around; the result is then set inside a
    // longer sentence. That is why it starts in lower case and the sentences below supply the full
    // stop.
    const QString its = RunContentText::tr("its %1", "a run's file, in: its %1 is not there")
                                .arg(name);
    switch (error.kind) {
    case FileReadError::Kind::denied:
        // The name appears twice in this text, and the single arg() fills both places, since
        // QString::arg replaces every occurrence of the lowest-numbered marker.
        return OutcomeText{RunContentText::tr("Record unreadable"),
                           RunContentText::tr("How this run went cannot be shown: the "
                                              "permissions of its %1 do not let you read it; it "
                                              "may belong to another user. Give yourself read "
                                              "access (for example with \u201csudo chmod a+r "
                                              "%1\u201d in this folder), then refresh the runs.",
                                              "%1 is a file")
                                   .arg(name),
                           OutcomeTone::unknown};
    case FileReadError::Kind::notAFile:
        return OutcomeText{RunContentText::tr("Record damaged"),
                           RunContentText::tr("How this run went cannot be shown: %1, so it is "
                                              "not read. Move it out of the run folder, then "
                                              "refresh the runs.",
                                              "%1 says what is wrong with the file")
                                   .arg(error.describe(its)),
                           OutcomeTone::unknown};
    // Other kinds of error, including ones added later, get the general sentence below, with what
    // describe() says as the reason.
    default:
        break;
    }
    return OutcomeText{RunContentText::tr("Record unreadable"),
                       RunContentText::tr("How this run went cannot be shown: %1.",
                                          "%1 says what is wrong with the file")
                               .arg(error.describe(its)),
                       OutcomeTone::unknown};
}

} // namespace

std::optional<OutcomeText> outcomeText(const PersistedRun &run, RunUse use)
{
    // The read error counts only while there is no outcome; an outcome that was read wins over it.
    // With neither, the function returns nothing, which callers must keep apart from an outcome
    // whose end is unknown.
    if (!run.outcome && run.outcomeUnreadable)
        return unreadableOutcomeText(*run.outcomeUnreadable);
    if (!run.outcome)
        return std::nullopt;
    const RunOutcome &outcome = *run.outcome;
    // The same count in two forms: the brief one goes into titles, the phrase into sentences. Both
    // are absent together, when no steps were recorded.
    const std::optional<QString> count = briefCount(run, outcome);
    const std::optional<QString> phrase = countPhrase(run, outcome);
    // "Stopped at 29 / 70", or the word alone.
    const auto brief = [&](const QString &word) {
        return count ? RunContentText::tr("%1 at %2", "an end at a count: Stopped at 29 / 70")
                               .arg(word, *count)
                     : word;
    };
    switch (outcome.state) {
    case RunOutcome::State::running:
        // A record that says running shows only that no end was written to it. It is taken at its
        // word just when the caller reports the run as being written; RunUse::read is not enough
        // and goes on to the cases below.
        if (use == RunUse::written)
            return OutcomeText{u"Running"_s, u"Running."_s, OutcomeTone::running};
        // Left running on its machine at a quit: it is followed again at the next launch.
        if (run.machineRun && run.machineRun->kept) {
            return OutcomeText{RunContentText::tr("Running on %1", "a run's state; %1 is a machine")
                                       .arg(run.machineRun->machine),
                               RunContentText::tr("It was left running on %1 when Tessarine "
                                                  "quit; Tessarine follows it again when it "
                                                  "starts next.")
                                       .arg(run.machineRun->machine),
                               OutcomeTone::running};
        }
        // Reached by a local run and also by one on a machine that was not marked as kept. The
        // tone is unknown rather than failed, because the record does not say how it ended.
        return OutcomeText{RunContentText::tr("End unknown"),
                           RunContentText::tr("How this run ended was not recorded: Tessarine or "
                                              "the computer stopped while it ran. What it wrote "
                                              "before that is kept."),
                           OutcomeTone::unknown};
    // The title stays the bare word even when a count is known; only the sentence carries it, as
    // in "Finished at step 70 of 70."
    case RunOutcome::State::finished:
        return OutcomeText{RunContentText::tr("Finished"),
                           phrase ? RunContentText::tr("Finished at %1.").arg(*phrase)
                                  : RunContentText::tr("Finished."),
                           OutcomeTone::finished};
    // With 29 of 70 steps recorded for a training run, the title is "Stopped at 29 / 70" and the
    // sentence "Stopped by you at step 29 of 70."
    case RunOutcome::State::stopped:
        return OutcomeText{brief(RunContentText::tr("Stopped")),
                           phrase ? RunContentText::tr("Stopped by you at %1.").arg(*phrase)
                                  : RunContentText::tr("Stopped by you."),
                           OutcomeTone::stopped};
    // Failure is worked out after the switch, as it needs a word and a cause first. A state added
    // without a case of its own would fall through to there and be shown as failed.
    case RunOutcome::State::failed:
        break;
    }
    QString word = RunContentText::tr("Failed");
    QString cause;
    // A signal takes precedence: if an exit code was recorded too, it is not mentioned. With
    // neither, `cause` stays empty and the sentence ends after the word and the count.
    if (outcome.signal) {
        cause = signalEndSentence(processName(run), *outcome.signal);
        // Only the word changes here; the cause already names the signal's effect. Signals of the
        // `other` sort keep "Failed".
        switch (signalEnd(*outcome.signal)) {
        case SignalEnd::killed:
            word = RunContentText::tr("Killed");
            break;
        case SignalEnd::crashed:
            word = RunContentText::tr("Crashed");
            break;
        case SignalEnd::other:
            break;
        }
    } else if (outcome.exitCode) {
        cause = RunContentText::tr("%1 exited with status %2.")
                        .arg(processName(run), NumberText::integer(qint64(*outcome.exitCode)));
    }
    // The sentence says the end with the card's word: a killed run reads as killed throughout.
    QString sentence = phrase ? RunContentText::tr("%1 at %2.",
                                                   "an end at a count: Failed at step 3.")
                                        .arg(word, *phrase)
                              : RunContentText::tr("%1.", "an end: Failed.").arg(word);
    // The first part already ends with a full stop, so a space is enough to join the cause. A
    // trainer that exits with status 1 at step 3, with no total, gives "Failed at step 3. The
    // trainer exited with status 1."
    if (!cause.isEmpty())
        sentence += u' ' + cause;
    return OutcomeText{brief(word), sentence, OutcomeTone::failed};
}

Badge badge(const PersistedRun &run)
{
    switch (run.kind) {
    case PersistedRun::Kind::training:
        // The training mode comes from the spec, which a run may lack; the general word then
        // stands in for it.
        return {run.spec ? title(run.spec->trainMode) : RunContentText::tr("Training"),
                BadgeColor::orange};
    case PersistedRun::Kind::synthetic:
        return {RunContentText::tr("Synthetic"), BadgeColor::purple};
    case PersistedRun::Kind::hfUpload:
        return {RunContentText::tr("HF Upload"), BadgeColor::blue};
    }
    // Every kind returns inside the switch. Qt tells the compiler that this point is never
    // reached, so getting here is undefined behaviour: a new kind must have its case above, with
    // no fallback to rely on.
    Q_UNREACHABLE();
    return {};
}

std::optional<QString> modelLine(const PersistedRun &run)
{
    if (!run.spec)
        return std::nullopt;
    return run.spec->model;
}

// Takes a candidate that exists, so the caller has to check for one first; sheetResumeHelp handles
// its absence itself. A candidate without a step stands for saved adapter weights rather than a
// numbered checkpoint.
QString cardResumeHelp(const TrainingResumeCandidate &candidate)
{
    if (!candidate.step)
        return RunContentText::tr("Resume training from saved adapter weights");
    return RunContentText::tr("Resume training from checkpoint step %1")
            .arg(NumberText::integer(*candidate.step));
}

// A run with a machine reads like "dpo-run · on gpu-box"; any other is its id alone.
QString folderLine(const PersistedRun &run)
{
    if (run.machineRun)
        return run.id + u" · on "_s + run.machineRun->machine;
    return run.id;
}

QString resumeBusyHelp()
{
    return RunContentText::tr("Training is running: resume this run once it has ended");
}

// An empty string means there is no objection to deleting. The two delete help texts test for
// RunUse::none themselves, so they never show that empty string.
QString deleteRefusal(RunUse use)
{
    switch (use) {
    case RunUse::none:
        break;
    case RunUse::read:
        return RunContentText::tr("Cannot delete a run that a running job reads from");
    case RunUse::written:
        return RunContentText::tr("Cannot delete the active run");
    }
    return {};
}

QString cardDeleteHelp(RunUse use)
{
    return use == RunUse::none ? RunContentText::tr("Delete run folder") : deleteRefusal(use);
}

// Only a missing loss becomes the dash; a loss of zero is a value and is shown as a number.
QString formatLoss(std::optional<double> loss)
{
    return loss ? NumberText::fixed(*loss, 3) : u"\u2014"_s;
}

// `unreadable` is the gate: the two more specific flags are looked at only once it is set, and the
// last text covers an unreadable file with neither. A summary that is not marked unreadable simply
// has no metrics to show.
QString cardPlaceholder(const PersistedRun &run)
{
    if (!run.summary.unreadable)
        return RunContentText::tr("No metrics captured");
    const QString name = RunFileNames::metrics();
    if (run.summary.readDenied)
        return RunContentText::tr("No permission to read %1", "%1 is a file").arg(name);
    if (run.summary.notAFile)
        return RunContentText::tr("%1 is not a regular file", "%1 is a file").arg(name);
    return RunContentText::tr("%1 exists but could not be read", "%1 is a file").arg(name);
}

// Tells three cases apart: no candidate, a candidate without a step, and one with a step. The
// order matters, as the step may be read only once the candidate is known to exist.
QString sheetResumeHelp(const std::optional<TrainingResumeCandidate> &candidate)
{
    if (!candidate)
        return RunContentText::tr("No adapter checkpoint was found for this run");
    if (!candidate->step)
        return RunContentText::tr("Resume from saved adapter weights");
    return RunContentText::tr("Resume from checkpoint step %1")
            .arg(NumberText::integer(*candidate->step));
}

QString sheetDeleteHelp(RunUse use)
{
    return use == RunUse::none ? RunContentText::tr("Delete this run folder") : deleteRefusal(use);
}

QString deleteConfirmation(const PersistedRun &run)
{
    return RunContentText::tr(
                   "This permanently deletes the run folder “%1” and everything inside it.")
            .arg(run.id);
}

QString formatNumber(double value)
{
    return NumberText::metricValue(value);
}

// Collects both lines in one pass. Values and steps are appended in pairs, so the same index in
// the two lists belongs to one sample. A sample without a value is left out rather than filled in:
// with losses at steps 10, 20 and 30 but a validation loss only at 20, the validation line holds
// the single step 20.
QList<LossLine> lossLines(const QList<TrainingMetric> &metrics)
{
    LossLine train{u"loss"_s, RunContentText::tr("Train", "the training loss line"), false, {}, {}};
    LossLine validation{u"val_loss"_s,
                        RunContentText::tr("Validation", "the validation loss line"),
                        true,
                        {},
                        {}};
    for (const TrainingMetric &sample : metrics) {
        if (const auto loss = sample.loss()) {
            train.values.append(*loss);
            train.steps.append(sample.step);
        }
        if (const auto loss = sample.validationLoss()) {
            validation.values.append(*loss);
            validation.steps.append(sample.step);
        }
    }
    QList<LossLine> lines;
    // A line without points is dropped, so the result holds zero, one or two lines, training
    // first. lossSubtitle relies on this: a validation line in the list means there is something
    // to draw.
    if (!train.values.isEmpty())
        lines.append(std::move(train));
    if (!validation.values.isEmpty())
        lines.append(std::move(validation));
    return lines;
}

// Gives the same ids, labels and order as the overload for a list of samples, from points already
// gathered by key. The two have to change together, or a run would look different depending on the
// form its metrics came in.
QList<LossLine> lossLines(const RunMetricSeries &series)
{
    QList<LossLine> lines;
    // The pointer is tested before its values are read, so a key without points and a key with an
    // empty list both leave the line out.
    if (const RunMetricSeries::Points *points = series.pointsOf(u"loss"_s);
        points && !points->values.isEmpty())
        lines.append({u"loss"_s, RunContentText::tr("Train", "the training loss line"), false,
                      points->values, points->steps});
    if (const RunMetricSeries::Points *points = series.pointsOf(u"val_loss"_s);
        points && !points->values.isEmpty())
        lines.append({u"val_loss"_s, RunContentText::tr("Validation", "the validation loss line"),
                      true, points->values, points->steps});
    return lines;
}

// Looks at the id and not the label, since the label is translated. An empty list gets the text
// for training alone.
QString lossSubtitle(const QList<LossLine> &lines)
{
    const bool hasValidation = std::any_of(lines.cbegin(), lines.cend(), [](const LossLine &line) {
        return line.id == u"val_loss";
    });
    return hasValidation ? RunContentText::tr(
                   "Training (solid) and validation (dashed) loss across iterations.")
                         : RunContentText::tr("Training loss across iterations.");
}

// Walks back from the end, so the last sample comes first: of seven samples, those at indexes 6,
// 5, 4, 3 and 2 are returned in that order. For an empty list the index starts at -1 and the loop
// does not run, which depends on qsizetype being signed.
QList<TrainingMetric> recentSamples(const QList<TrainingMetric> &metrics)
{
    QList<TrainingMetric> recent;
    for (qsizetype i = metrics.size() - 1; i >= 0 && recent.size() < kRecentSamples; --i)
        recent.append(metrics.at(i));
    return recent;
}

// The list is reversed here as well, so `series.recent` has to hold its newest sample last for the
// newest to come out first.
QList<TrainingMetric> recentSamples(const RunMetricSeries &series)
{
    return recentSamples(series.recent);
}

// The heading and the raw line are set for every sample. The loss and the memory are set only when
// the sample has them and otherwise keep the defaults of Report.
Report report(const TrainingMetric &sample)
{
    Report result;
    result.heading = RunContentText::tr("Iter %1").arg(NumberText::integer(sample.step));
    if (const auto loss = sample.loss())
        result.loss = RunContentText::tr("loss %1").arg(NumberText::fixed(*loss, 3));
    if (const auto memory = sample.memoryGB())
        result.memory = RunContentText::tr("%1 GB").arg(NumberText::fixed(*memory, 2));
    result.rawLine = RunText::reportText(sample.rawLine, kRawLineLines);
    return result;
}

// Does not check `unreadable` itself: for a summary that was read without trouble it would still
// return the last text, so callers must test the flag first. The causes are tried in the same
// order as in cardPlaceholder, with longer advice.
QString unreadableMetricsText(const RunSummary &summary)
{
    const QString name = RunFileNames::metrics();
    if (summary.readDenied) {
        return RunContentText::tr("The %1 in this folder exists, but its permissions do not let "
                                  "you read it: it may belong to another user. Give yourself "
                                  "read access (for example with \u201csudo chmod a+r %1\u201d "
                                  "in this folder), then open the run again.",
                                  "%1 is a file")
                .arg(name);
    }
    if (summary.notAFile) {
        return RunContentText::tr("The %1 in this folder is not a regular file (a named pipe, a "
                                  "socket, a device or a folder has its name), so it is not read. "
                                  "Move it out of the folder, then open the run again.",
                                  "%1 is a file")
                .arg(name);
    }
    return RunContentText::tr("The %1 in this folder exists but could not be read; it may be "
                              "damaged. The raw file is still on disk if you want to inspect it.",
                              "%1 is a file")
            .arg(name);
}

QString missingSettingsText(const PersistedRun &run)
{
    const QString name = RunFileNames::trainingSpec();
    // A recorded read error leads to a text about reading; without one, the text at the end blames
    // the decoding. Whether the run has a spec is not checked here, so the caller should ask only
    // when it has none.
    if (run.specUnreadable) {
        const FileReadError &error = *run.specUnreadable;
        if (error.kind == FileReadError::Kind::denied)
            return RunContentText::tr("The %1 for this folder could not be read: its permissions "
                                      "do not let you read it. Give yourself read access (for "
                                      "example with \u201csudo chmod a+r %1\u201d in this "
                                      "folder), then open the run again.",
                                      "%1 is a file")
                    .arg(name);
        // Both texts go through one arg() call, which fills the two markers in a single pass.
        // Chained calls would search the inserted text again and could replace a percent sign
        // followed by a digit inside it.
        if (error.kind == FileReadError::Kind::notAFile)
            return RunContentText::tr("The %1 for this folder could not be read: %2, so it is "
                                      "not read. Move it out of the folder to see the run's "
                                      "other files.",
                                      "%1 is a file, %2 what is wrong with it")
                    .arg(name, error.describe(RunContentText::tr("it", "the file, in: it is ...")));
        // An error of kind `failed` brings its own detail, used as it stands. The others get a
        // clause built around "it", because the sentence has already named the file.
        const QString why = error.kind == FileReadError::Kind::failed
                                    ? error.detail
                                    : error.describe(
                                            RunContentText::tr("it", "the file, in: it is ..."));
        return RunContentText::tr("The %1 for this folder could not be read: %2.",
                                  "%1 is a file, %2 why")
                .arg(name, why);
    }
    return RunContentText::tr("The %1 for this folder could not be decoded. The raw file is still "
                              "on disk if you want to inspect it.",
                              "%1 is a file")
            .arg(name);
}

} // namespace tessarine::RunContent
