/*
 * Gets a run's samples and its outcome record onto the disk through two background writers, and
 * remembers the samples that did not arrive. A change of the samples goes to the schedule, whose
 * timer posts the whole list tagged with the job's serial; the end of that write comes back to
 * onMetricsWritten(), which updates the counts, notes or clears a failure and arms the timers
 * again. When the next job begins, a file not yet written moves from m_current to m_earlier with
 * its serial. begin() clears the folder, so setFolder() has to follow it.
 */
#include "jobs/runfileskeeper.h"

#include "jobs/runoutcomewriter.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/runfilenames.h"

#include <QDir>
#include <QLocale>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

using Clock = MetricsFileWriter::Clock;

QString count(qsizetype number)
{
    return NumberText::grouped(qint64(number));
}

QString where(const QString &folder)
{
    return QDir::toNativeSeparators(folder);
}

} // namespace

// Picks the sentence by comparing two counts. With a total of 961, onDisk 961 means that only
// newer values are missing, 0 that nothing was written, and 98 gives "863 of the 961".
QString UnwrittenSamples::notInFileSentence() const
{
    const QString file = RunFileNames::metrics();
    const QString in = where(folder);
    // int(total) only chooses the plural form of the translation; the number shown is the grouped
    // text. All texts go into one arg() call, which fills the places in a single pass, so a "%1"
    // in a folder's name stays as it is.
    if (onDisk >= total)
        return RunFilesKeeper::tr("The latest values of the %1 sample(s) of the run in %2 are not "
                                  "in its %3 (%4).",
                                  "%3 is a file, %4 what the file system said", int(total))
                .arg(count(total), in, file, reason);
    if (onDisk == 0 && total == 1)
        return RunFilesKeeper::tr("The one sample of the run in %1 is not in its %2 (%3).",
                                  "%2 is a file, %3 what the file system said")
                .arg(in, file, reason);
    if (onDisk == 0)
        return RunFilesKeeper::tr("The %1 samples of the run in %2 are not in its %3 (%4).",
                                  "%3 is a file, %4 what the file system said")
                .arg(count(total), in, file, reason);
    return RunFilesKeeper::tr("%1 of the %2 samples of the run in %3 are not in its %4 (%5).",
                              "%1 counts the samples missing; %4 is a file, %5 what the file "
                              "system said",
                              int(total - onDisk))
            .arg(count(total - onDisk), count(total), in, file, reason);
}

// The cases and their order match notInFileSentence(); a change to one belongs in the other too,
// or the same state would be described in two ways.
QString UnwrittenSamples::stillUnwrittenSentence() const
{
    const QString file = RunFileNames::metrics();
    const QString in = where(folder);
    if (onDisk >= total)
        return RunFilesKeeper::tr("The latest values of the %1 sample(s) of the run in %2 could "
                                  "still not be written to its %3 (%4).",
                                  "%3 is a file, %4 what the file system said", int(total))
                .arg(count(total), in, file, reason);
    if (onDisk == 0 && total == 1)
        return RunFilesKeeper::tr("The one sample of the run in %1 could still not be written to "
                                  "its %2 (%3).",
                                  "%2 is a file, %3 what the file system said")
                .arg(in, file, reason);
    if (onDisk == 0)
        return RunFilesKeeper::tr("The %1 samples of the run in %2 could still not be written to "
                                  "its %3 (%4).",
                                  "%3 is a file, %4 what the file system said")
                .arg(count(total), in, file, reason);
    return RunFilesKeeper::tr("%1 of the %2 samples of the run in %3 could still not be written "
                              "to its %4 (%5).",
                              "%1 counts the samples missing; %4 is a file, %5 what the file "
                              "system said",
                              int(total - onDisk))
            .arg(count(total - onDisk), count(total), in, file, reason);
}

RunFilesKeeper::RunFilesKeeper(QObject *parent)
    : RunFilesKeeper(Options{}, parent)
{}

// m_options is declared before m_schedule and so is initialized first, which lets the schedule
// take its rules from it. The timers and writers are children of the keeper: they are deleted
// after the destructor's body, which can therefore still post.
RunFilesKeeper::RunFilesKeeper(Options options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_schedule(m_options.metricsWrites)
    , m_scheduleTimer(new QTimer(this))
    , m_retryTimer(new QTimer(this))
    , m_metricsWriter(new MetricsFileWriter([this](const MetricsFileWriter::Written
                                                           &written) { onMetricsWritten(written); },
                                            this))
    , m_outcomeWriter(new RunOutcomeWriter(this))
{
    m_scheduleTimer->setSingleShot(true);
    // A coarse timer may be some percent off, which would blur the schedule's due times. The retry
    // timer can stay coarse, since retryDue() compares the clock itself and arms again when it is
    // early.
    m_scheduleTimer->setTimerType(Qt::PreciseTimer);
    connect(m_scheduleTimer, &QTimer::timeout, this, &RunFilesKeeper::postScheduled);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &RunFilesKeeper::retryDue);
}

RunFilesKeeper::~RunFilesKeeper()
{
    // Samples that wait for a delayed write, or whose last write failed, go to the writer once
    // more: its end waits for every write handed to it.
    if (m_schedule.isPending() || (m_current.failure && m_current.writesInFlight == 0))
        post(m_current);
    for (SamplesFile &file : m_earlier) {
        // Superseded files are passed over here: setFolder() clears their failure, and
        // onMetricsWritten() sets none for them afterwards.
        if (file.failure && file.writesInFlight == 0)
            post(file);
    }
}

// Finds the job a write belongs to, whether it is still current or already among the earlier ones;
// null once it was dropped. The list keeps its elements in place, so the pointer holds until that
// very element is erased.
RunFilesKeeper::SamplesFile *RunFilesKeeper::fileOf(quint64 serial)
{
    if (serial == m_current.serial)
        return &m_current;
    const auto found = std::find_if(m_earlier.begin(), m_earlier.end(),
                                    [serial](const SamplesFile &file) {
                                        return file.serial == serial;
                                    });
    return found == m_earlier.end() ? nullptr : &*found;
}

// The previous job's list must still be alive and hold that job's samples here, because it is read
// and copied before the new one takes its place.
void RunFilesKeeper::begin(const MetricSampleList &samples)
{
    m_scheduleTimer->stop();
    // What the job before has not put on the disk yet stays here: a write that is due goes now,
    // and the samples of one under way or failed are kept (a copy that shares their storage)
    // until they are written.
    if (m_schedule.isPending())
        post(m_current);
    // Asked after the post above, so that a write just handed over is counted in the copy. The
    // copy keeps its serial too, and with it the end of that write is credited to the right job.
    if (m_current.live && (m_current.failure || m_current.writesInFlight > 0)) {
        SamplesFile earlier = m_current;
        earlier.kept = *m_current.live;
        // Without a live list, samples() gives the kept copy, so the caller may reuse or destroy
        // its own list.
        earlier.live = nullptr;
        earlier.ended = true;
        m_earlier.push_back(std::move(earlier));
    }
    m_schedule.reset();
    m_current = SamplesFile{};
    m_current.serial = ++m_serial;
    m_current.live = &samples;
    m_outcome.reset();
    // A cause told for the previous job must not silence the new one: the first failure is told
    // again even if the disk is full as before.
    m_outcomeWriteFailure.reset();
    // A failed file that has just moved to the earlier ones still has its retry time, which the
    // timer has to go on serving.
    armRetryTimer();
}

// Only notes the folder and settles who owns the file there; no write is asked for. An empty
// folder takes nothing from the earlier jobs.
void RunFilesKeeper::setFolder(const QString &folder)
{
    m_current.folder = folder;
    if (folder.isEmpty())
        return;
    // An earlier job's samples that wait for the same file would overwrite the new job's: the
    // new job's file is the one kept, which the console says.
    const QString cleaned = QDir::cleanPath(folder);
    bool changed = false;
    for (SamplesFile &file : m_earlier) {
        if (file.superseded || QDir::cleanPath(file.folder) != cleaned)
            continue;
        // Also set while a write is under way, which cannot be called back: its end is counted,
        // but its result is then ignored.
        file.superseded = true;
        file.retryAt.reset();
        if (file.failure) {
            file.failure.reset();
            changed = true;
            emit told(tr("The samples of the earlier run in %1 that were not written are given "
                         "up: a new job writes its %2 there now.",
                         "%2 is a file")
                              .arg(where(file.folder), RunFileNames::metrics()));
        }
    }
    // The files just given up have no failure any more, so those without a write under way go now;
    // the others stay until it has ended.
    dropWrittenEarlierFiles();
    armRetryTimer();
    if (changed)
        emit unwrittenChanged();
}

// --- metrics.json --------------------------------------------------------------------------

bool RunFilesKeeper::post(SamplesFile &file, MetricsFileWriter::Done then)
{
    const MetricSampleList &list = file.samples();
    // On false, `then` has not been called and no end of a write will come, so the caller has to
    // go on by itself.
    if (file.folder.isEmpty() || list.isEmpty())
        return false;
    // The retry time goes but the failure stays: until a write works, unwritten() still lists
    // these samples.
    file.retryAt.reset();
    // Counted only when the writer answers true, since onMetricsWritten() takes one off for each
    // end it is told of. The return value below says something else: that there was something to
    // write.
    if (m_metricsWriter->post(QDir(file.folder).filePath(RunFileNames::metrics()), list,
                              file.serial, std::move(then), file.mark))
        ++file.writesInFlight;
    return true;
}

// The count and the mark come from the same good write, so they fit each other even if more
// samples have come or a later write failed.
std::optional<RunFilesKeeper::OnDisk> RunFilesKeeper::onDisk() const
{
    if (!m_current.markOnDisk)
        return std::nullopt;
    return OnDisk{m_current.onDisk, *m_current.markOnDisk};
}

// Changes that come before the folder is set are not scheduled. They are not lost: a write takes
// the whole list, so the next change or flush() brings them along.
void RunFilesKeeper::samplesChanged()
{
    if (m_current.folder.isEmpty())
        return;
    m_schedule.changed(Clock::now());
    armScheduleTimer();
}

void RunFilesKeeper::armScheduleTimer()
{
    // One write at a time: the end of the one under way arms the timer again.
    if (m_current.writesInFlight > 0)
        return;
    const auto due = m_schedule.due();
    if (!due) {
        m_scheduleTimer->stop();
        return;
    }
    // Rounded up, because a wait of 0.4 ms cut to 0 would fire before the write is due. A due time
    // already past gives a negative wait, which becomes 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
    m_scheduleTimer->start(std::max(wait, std::chrono::milliseconds::zero()));
}

// The delayed write: a copy of the samples (shared, so free) goes to the writer's thread, and
// the window goes on while a long run's file is written.
void RunFilesKeeper::postScheduled()
{
    m_schedule.taken();
    // With nothing to write, no end of a write follows that could announce the settled state, so
    // it is announced here.
    if (!post(m_current))
        announceIfSettled();
}

// Goes past the schedule: the write waiting for its time is taken back, since this one carries the
// same samples and any newer ones.
void RunFilesKeeper::flush(std::function<void()> then)
{
    m_scheduleTimer->stop();
    m_schedule.taken();
    // The writer leaves non-finite values out, so one NaN never stops the file from being
    // written; only the file system can make this fail. A background write still under way
    // ends first, so that this newer list lands last; its failure is told before `then`.
    MetricsFileWriter::Done done;
    // `then` is copied, not moved, into the callback, because it is still needed below when
    // nothing was posted. Only one of the two ways calls it.
    if (then)
        done = [then](const MetricsFileWriter::Written &) { then(); };
    if (!post(m_current, std::move(done)) && then)
        then();
}

void RunFilesKeeper::finish(std::function<void()> then)
{
    // Set before the write, so that when it mends an earlier failure, onMetricsWritten() reports a
    // file completed after the job's end instead of the short line for a running job.
    m_current.ended = true;
    // Holds the serial, not a pointer to m_current: a new job may begin before the write ends, and
    // the file is then found among the earlier ones, or not at all once it was written and
    // dropped.
    flush([this, serial = m_current.serial, then = std::move(then)] {
        // After the failure's own line, which the end of the write tells first.
        if (const SamplesFile *file = fileOf(serial); file && file->failure) {
            const qsizetype total = file->samples().size();
            const QString name = RunFileNames::metrics();
            const QString in = where(file->folder);
            // onDisk is what the last good write left. Of 961 samples, 0 means none, 961 means
            // that only later values are missing, and 98 is told as 98 of 961.
            if (file->onDisk == 0)
                emit told(tr("%1 is incomplete: it holds none of the run's %2 sample(s) (in %3). "
                             "Tessarine keeps the samples and tries again while it is open: free "
                             "space on that disk, or allow writing there, and keep Tessarine open "
                             "until this console says %1 is written again.",
                             "%1 is a file, %3 a folder", int(total))
                                  .arg(name, count(total), in));
            else if (file->onDisk >= total)
                emit told(tr("%1 is incomplete: it lacks the latest values of the run's %2 "
                             "sample(s) (in %3). Tessarine keeps the samples and tries again "
                             "while it is open: free space on that disk, or allow writing there, "
                             "and keep Tessarine open until this console says %1 is written "
                             "again.",
                             "%1 is a file, %3 a folder", int(total))
                                  .arg(name, count(total), in));
            else
                emit told(tr("%1 is incomplete: it holds %2 of the run's %3 samples (in %4). "
                             "Tessarine keeps the samples and tries again while it is open: free "
                             "space on that disk, or allow writing there, and keep Tessarine open "
                             "until this console says %1 is written again.",
                             "%1 is a file, %4 a folder")
                                  .arg(name, count(file->onDisk), count(total), in));
        }
        // Follows whether or not the write worked; a caller who needs to know asks unwritten().
        if (then)
            then();
    });
}

// Does not look at retryAt, so a file that would wait some seconds more is tried at once. A write
// already under way is left to end.
void RunFilesKeeper::retryNow()
{
    const auto retry = [this](SamplesFile &file) {
        if (file.failure && !file.superseded && file.writesInFlight == 0) {
            // The retry writes the current job's whole list, so a scheduled write would only
            // repeat it and is taken back.
            if (&file == &m_current) {
                m_scheduleTimer->stop();
                m_schedule.taken();
            }
            post(file);
        }
    };
    retry(m_current);
    for (SamplesFile &file : m_earlier)
        retry(file);
    armRetryTimer();
}

// The timer is set for the earliest file only, so each one is checked against the clock; those not
// due yet keep their time and get the timer again at the end.
void RunFilesKeeper::retryDue()
{
    const Clock::time_point now = Clock::now();
    const auto retry = [this, now](SamplesFile &file) {
        if (file.failure && file.retryAt && *file.retryAt <= now && file.writesInFlight == 0) {
            if (&file == &m_current) {
                m_scheduleTimer->stop();
                m_schedule.taken();
            }
            post(file);
        }
    };
    retry(m_current);
    for (SamplesFile &file : m_earlier)
        retry(file);
    armRetryTimer();
}

// One timer serves all files. With retries due in 2 s and 8 s it is set for 2 s, and retryDue()
// then sets it for the rest of the other's wait.
void RunFilesKeeper::armRetryTimer()
{
    std::optional<Clock::time_point> first;
    const auto consider = [&first](const SamplesFile &file) {
        // A file whose write is under way has no say here; the end of that write arms the timer
        // again.
        if (file.failure && file.retryAt && file.writesInFlight == 0)
            first = first ? std::min(*first, *file.retryAt) : *file.retryAt;
    };
    consider(m_current);
    for (const SamplesFile &file : m_earlier)
        consider(file);
    if (!first) {
        m_retryTimer->stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*first - Clock::now());
    m_retryTimer->start(std::max(wait, std::chrono::milliseconds::zero()));
}

// With waits of 2000 and 15000 ms, failures 1 to 4 give 2000, 4000, 8000 and, cut from 16000,
// 15000. The loop stops doubling once the limit is reached, so a long row of failures cannot
// overflow.
std::chrono::milliseconds RunFilesKeeper::retryWait(int failures, Clock::duration took) const
{
    std::chrono::milliseconds wait = m_options.firstRetry;
    for (int i = 1; i < failures && wait < m_options.longestRetry; ++i)
        wait *= 2;
    wait = std::min(wait, m_options.longestRetry);
    // Applied after the limit and may exceed it: with a duty factor of 10, a write that took 3 s
    // waits 30 s.
    return std::max(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                  took * m_options.metricsWrites.dutyFactor));
}

// Brings the file's state up to date first and sends most signals last, so that their receivers
// find the counts, the earlier files and the timers already in order.
void RunFilesKeeper::onMetricsWritten(const MetricsFileWriter::Written &written)
{
    SamplesFile *file = fileOf(written.tag);
    // Worked out now because the earlier file may be erased below, after which the pointer must
    // not be used. It is false when no file was found.
    const bool current = file == &m_current;
    bool unwrittenChange = false;
    std::optional<QString> completed; // the folder of a file complete after its job's end
    if (file) {
        --file->writesInFlight;
        // An earlier job's write does not count against the current job's schedule.
        if (current)
            m_schedule.written(written.started, written.ended);
        if (file->superseded) {
            // Given up already: told, and not tried again.
        } else if (!written.result) {
            ++file->failures;
            // Counted from the end of the write, so a slow one does not use up its own wait.
            file->retryAt = written.ended
                            + retryWait(file->failures, written.ended - written.started);
            // Read before tellWriteFailure() fills in the cause: a retry that fails again adds no
            // run to unwritten().
            unwrittenChange = !file->failure;
            tellWriteFailure(file->failure, RunFileNames::metrics(), written.result.error(),
                             file->folder,
                             tr("The samples are kept and written once that is mended."));
        } else {
            // The count the write carried, not the list's present size: a running job may have
            // added samples since it was posted.
            file->onDisk = written.count;
            file->markOnDisk = written.mark;
            file->failures = 0;
            file->retryAt.reset();
            if (file->failure) {
                file->failure.reset();
                unwrittenChange = true;
                // A running job's list is still growing, so no claim is made that all samples are
                // on the disk.
                if (current && !file->ended) {
                    emit told(
                            tr("%1 is written again.", "%1 is a file").arg(RunFileNames::metrics()));
                } else if (written.count == 1) {
                    emit told(tr("%1 is written again: the one sample of the run in %2 is on the "
                                 "disk now.",
                                 "%1 is a file, %2 a folder")
                                      .arg(RunFileNames::metrics(), where(file->folder)));
                    completed = file->folder;
                } else {
                    emit told(tr("%1 is written again: all %2 samples of the run in %3 are on the "
                                 "disk now.",
                                 "%1 is a file, %3 a folder")
                                      .arg(RunFileNames::metrics(), count(written.count),
                                           where(file->folder)));
                    completed = file->folder;
                }
            }
        }
    }
    dropWrittenEarlierFiles();
    // armScheduleTimer() does nothing while a write is under way, so changes that came during this
    // one get their timer here.
    armScheduleTimer();
    armRetryTimer();
    if (unwrittenChange)
        emit unwrittenChanged();
    announceIfSettled();
    if (current && written.result)
        emit metricsWritten();
    if (completed)
        emit lateMetricsWritten(*completed);
}

// A failed file stays for its next try, and one with a write under way stays so that its end can
// still be counted.
void RunFilesKeeper::dropWrittenEarlierFiles()
{
    std::erase_if(m_earlier, [](const SamplesFile &file) {
        return !file.failure && file.writesInFlight == 0;
    });
}

// A file being retried is still listed, since its failure goes only when a write works. The total
// is the list's size now and can grow while the job runs.
QList<UnwrittenSamples> RunFilesKeeper::unwritten() const
{
    QList<UnwrittenSamples> found;
    const auto note = [&found](const SamplesFile &file) {
        if (file.failure)
            found.append({file.folder, file.onDisk, file.samples().size(), *file.failure});
    };
    note(m_current);
    for (const SamplesFile &file : m_earlier)
        note(file);
    return found;
}

// --- run_outcome.json ----------------------------------------------------------------------

void RunFilesKeeper::keepOutcome(const RunOutcome &outcome, std::function<void()> then)
{
    // Kept before the write and whatever comes of it, so outcome() gives the record even without a
    // folder or on a full disk.
    m_outcome = outcome;
    writeOutcome(m_current.folder, m_current.serial, outcome, std::move(then));
}

void RunFilesKeeper::writeEarlierOutcome(const QString &folder, const RunOutcome &outcome,
                                         std::function<void()> then)
{
    // begin() numbers jobs from 1, so serial 0 matches none of them: a failure here is not told as
    // the current job's, whose own record stays as it is.
    writeOutcome(folder, 0, outcome, std::move(then));
}

void RunFilesKeeper::writeOutcome(const QString &folder, quint64 serial, const RunOutcome &outcome,
                                  std::function<void()> then)
{
    if (folder.isEmpty()) {
        if (then)
            then();
        return;
    }
    // Raised before the post and lowered in the callback, so isSettled() stays false for the whole
    // time between.
    ++m_outcomeWritesInFlight;
    const auto written = [this, serial, folder,
                          then = std::move(then)](const Expected<void, DataError> &result) {
        // If a new job began meanwhile, the serials differ: the result is then neither told nor
        // mixed into the new job's failure cause, but the count still has to go down.
        --m_outcomeWritesInFlight;
        // Told for the current job only.
        if (serial == m_current.serial) {
            if (result)
                m_outcomeWriteFailure.reset();
            else
                tellWriteFailure(m_outcomeWriteFailure, RunFileNames::outcome(), result.error(),
                                 folder, tr("The run history cannot tell how this run went."));
        }
        // Before the announcement, so that a further write asked for by `then` is already counted
        // and settled() is not sent too early.
        if (then)
            then();
        announceIfSettled();
    };
    m_outcomeWriter->post(folder, RunFileNames::outcome(), outcome.encoded(), written);
}

// Shares the count of the records' writes. A failure goes only to `done`, and the console gets no
// line of it.
void RunFilesKeeper::keepFile(const QString &folder, const QString &fileName, QByteArray bytes,
                              std::function<void(bool)> done)
{
    ++m_outcomeWritesInFlight;
    m_outcomeWriter->post(folder, fileName, std::move(bytes),
                          [this, done = std::move(done)](const Expected<void, DataError> &result) {
                              --m_outcomeWritesInFlight;
                              if (done)
                                  done(bool(result));
                              announceIfSettled();
                          });
}

void RunFilesKeeper::after(std::function<bool()> work, std::function<void(bool)> done)
{
    // Not counted as a write, so settled() can come while this work has still to run.
    m_outcomeWriter->after(std::move(work), std::move(done));
}

// --- Both ----------------------------------------------------------------------------------

bool RunFilesKeeper::isSettled() const
{
    // A failed file waiting for its retry does not count against this: settled means that no write
    // is moving or scheduled, not that every sample is on the disk, which unwritten() tells.
    return m_current.writesInFlight == 0 && !m_schedule.isPending() && m_outcomeWritesInFlight == 0
           && std::all_of(m_earlier.cbegin(), m_earlier.cend(),
                          [](const SamplesFile &file) { return file.writesInFlight == 0; });
}

// Sent at each call that finds the keeper settled, not only when that changes, so receivers must
// bear repeats.
void RunFilesKeeper::announceIfSettled()
{
    if (isSettled())
        emit settled();
}

void RunFilesKeeper::tellWriteFailure(std::optional<QString> &cause, const QString &file,
                                      const DataError &error, const QString &folder,
                                      const QString &consequence)
{
    // What the file system said ("No space left on device") and where, so that the user knows
    // which disk to free. Said once for each cause: a full disk fails every write, one every few
    // seconds, and the same line again and again would bury the trainer's own.
    QString reason = error.message();
    // The sentences built from the reason set their own punctuation: "No space left on device."
    // would otherwise give two stops, or one before a bracket.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    // An empty cause equals no reason, so the first failure is told in any case. Only the last
    // cause is held: A, then B, then A again makes three lines.
    if (cause == reason)
        return;
    // Stored before the signal, so that a receiver asking unwritten() already gets this reason.
    cause = reason;
    emit told(tr("Could not write %1: %2 (in %3). %4",
                 "%1 is a file, %2 what the file system said, %3 a folder, %4 what follows")
                      .arg(file, reason, where(folder), consequence));
}

} // namespace tessarine
