#include "jobs/pythonjobrunner.h"

#include "jobs/scan/asciiscan.h"
#include "jobs/terminalnoisefilter.h"
#include "model/ansitext.h"
#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/trainingmetricio.h"

#include <QDir>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

bool isBlankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

PythonJobRunner::PythonJobRunner(QObject *parent)
    : PythonJobRunner(Options{}, parent)
{}

PythonJobRunner::PythonJobRunner(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_metricsFlushTimer(new QTimer(this))
    , m_metricsSchedule(m_options.metricsWrites)
    , m_metricsWriter(new MetricsFileWriter([this](const MetricsFileWriter::Written
                                                           &written) { onMetricsWritten(written); },
                                            this))
    , m_outcomeWriter(new RunOutcomeWriter(this))
{
    m_metricsFlushTimer->setSingleShot(true);
    m_metricsFlushTimer->setTimerType(Qt::PreciseTimer);
    connect(m_metricsFlushTimer, &QTimer::timeout, this, &PythonJobRunner::postMetricsWrite);
}

PythonJobRunner::~PythonJobRunner()
{
    // Samples that wait for a delayed write would be lost: they go to the writer, whose end
    // waits for every write handed to it.
    if (m_metricsSchedule.isPending())
        flushMetricsNow();
}

// --- State ---------------------------------------------------------------------------------

void PythonJobRunner::setRunning(bool running)
{
    if (std::exchange(m_running, running) != running)
        emit isRunningChanged();
}

void PythonJobRunner::setPaused(bool paused)
{
    if (std::exchange(m_paused, paused) != paused)
        emit isPausedChanged();
}

void PythonJobRunner::setCurrentCommand(const QString &command)
{
    if (std::exchange(m_currentCommand, command) != command)
        emit currentCommandChanged();
}

void PythonJobRunner::showCommand(const QString &command)
{
    if (!m_running)
        setCurrentCommand(command);
}

void PythonJobRunner::setLastSpecPath(const QString &path)
{
    if (std::exchange(m_lastSpecPath, path) != path)
        emit lastSpecPathChanged();
}

void PythonJobRunner::setLastRunFolder(const QString &path)
{
    if (std::exchange(m_lastRunFolder, path) != path)
        emit lastRunFolderChanged();
}

void PythonJobRunner::setStartedAt(const std::optional<QDateTime> &time)
{
    if (std::exchange(m_startedAt, time) != time)
        emit startedAtChanged();
}

void PythonJobRunner::setLastEnding(const std::optional<JobEnding> &ending)
{
    if (std::exchange(m_lastEnding, ending) != ending)
        emit lastEndingChanged();
}

void PythonJobRunner::setProgress(const JobProgress &progress)
{
    if (progress == m_progress)
        return;
    const bool shown = progress.current != m_progress.current || progress.total != m_progress.total
                       || progress.label != m_progress.label;
    m_progress = progress;
    if (shown)
        emit progressChanged();
}

// --- Control -------------------------------------------------------------------------------

void PythonJobRunner::appendSystemLine(const QString &text)
{
    m_logLines.append(u"[Tessarine] "_s + m_secretMask.masked(text));
    emit linesAppended(1);
}

void PythonJobRunner::clearLog()
{
    m_logLines = QStringList();
    emit logCleared();
}

void PythonJobRunner::clearMetrics()
{
    m_metrics.clear();
    emit samplesReset();
}

void PythonJobRunner::stop()
{
    const bool wasRunning = m_running;
    if (m_process && m_process->isStarted())
        m_process->terminate(m_options.stopGracePeriod);
    // The process object lives on until its end is reported; the runner is free at once.
    m_process = nullptr;
    if (wasRunning)
        setLastEnding(JobEnding::stopped());
    setRunning(false);
    setPaused(false);
    finishProgressIfPossible();
    flushMetricsNow();
    // The record says so at once: should the application go before the process has ended, the
    // run still reads as stopped, not as cut short.
    if (wasRunning && m_outcome) {
        m_outcome = endedOutcome();
        writeOutcome(m_lastRunFolder, *m_outcome);
    }
    appendSystemLine(tr("Job stopped."));
    if (wasRunning)
        emit stopRequested();
}

void PythonJobRunner::killProcesses()
{
    // Each end is reported through the event loop, after this has returned.
    for (const QPointer<JobHandle> &process : std::as_const(m_liveProcesses)) {
        if (process)
            process->kill();
    }
}

bool PythonJobRunner::isSettled() const
{
    return m_liveProcesses.isEmpty() && m_endingJobs == 0 && m_metricsWritesInFlight == 0
           && m_outcomeWritesInFlight == 0 && !m_metricsSchedule.isPending();
}

void PythonJobRunner::announceIfSettled()
{
    if (isSettled())
        emit settled();
}

void PythonJobRunner::pause()
{
    if (!m_running || m_paused || !m_process)
        return;
    if (const auto error = m_process->pause()) {
        appendSystemLine(tr("Could not pause the job: %1").arg(*error));
        return;
    }
    setPaused(true);
    appendSystemLine(tr("Job paused."));
}

void PythonJobRunner::resume()
{
    if (!m_running || !m_paused || !m_process)
        return;
    if (const auto error = m_process->resume()) {
        appendSystemLine(tr("Could not resume the job: %1").arg(*error));
        return;
    }
    setPaused(false);
    appendSystemLine(tr("Job resumed."));
}

void PythonJobRunner::clearTerminal()
{
    clearLog();
    appendSystemLine(tr("Terminal cleared."));
}

// --- Progress ------------------------------------------------------------------------------

void PythonJobRunner::finishProgressIfPossible()
{
    JobProgress progress = m_progress;
    progress.finish();
    setProgress(progress);
}

// --- Output stream -------------------------------------------------------------------------

void PythonJobRunner::consumeOutput(QByteArrayView bytes)
{
    m_lines.clear();
    m_linesMayHoldSecret = m_secretWatch.mayHold(bytes);
    m_decoder.feed(bytes, m_lines);
    if (!m_lines.isEmpty())
        consumeLines(m_lines, m_decoder.lastLineGoesOn());
}

void PythonJobRunner::finishOutput()
{
    m_linesMayHoldSecret = !m_secretMask.isEmpty();
    if (const auto last = m_decoder.finish())
        consumeLines({QStringView(*last)});
    else if (m_longLine)
        consumeLines({QStringView()}); // the end of the output ends the long line too
}

void PythonJobRunner::logLine(QStringView line, qsizetype leftOut)
{
    if (line.size() > maxLogLineLength) {
        leftOut += line.size() - maxLogLineLength;
        line = line.first(maxLogLineLength);
    }
    if (leftOut == 0) {
        m_logLines.append(line.toString());
        return;
    }
    m_logLines.append(line + u" … "_s
                      + tr("(%1 more character(s) not shown)", nullptr,
                           int(std::min<qsizetype>(leftOut, INT_MAX)))
                                .arg(NumberText::grouped(qint64(leftOut))));
}

namespace {

// One pass over a line for the looks every line gets: an escape character (the line needs
// cleaning), a "/" (a progress fraction may follow), "_t" or "ph" (a noise text may follow:
// TerminalNoiseFilter) and "av" (a count of saved examples may follow: JobProgress).
AsciiScan::Looks lookAt(QStringView line)
{
    return AsciiScan::look(line, u'\x1b', u'/', {u'_', u't', u'p', u'h'}, {u'a', u'v'});
}

} // namespace

void PythonJobRunner::consumeLines(const QList<QStringView> &lines, bool lastGoesOn)
{
    const qsizetype firstNewSample = m_metrics.size();
    // Earlier samples that gained values; most chunks touch the same one again and again.
    std::vector<qsizetype> updated;
    qsizetype appendedLines = 0;
    JobProgress progress = m_progress;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringView piece = lines.at(index);
        AsciiScan::Looks looks = lookAt(piece);
        QStringView cleaned = piece;
        const bool escaped = looks.character;
        if (escaped) {
            cleaned = ANSIText::clean(piece, m_cleanedLine);
            looks = lookAt(cleaned); // the text around a sequence meets
        }
        // A secret split by an escape sequence is whole once the line is cleaned.
        if ((m_linesMayHoldSecret || escaped) && m_secretMask.mask(cleaned, m_maskedLine)) {
            cleaned = m_maskedLine;
            looks = lookAt(cleaned);
        }
        const bool skipped = isBlankLine(cleaned)
                             || (looks.pair && TerminalNoiseFilter::holdsNoiseText(cleaned));
        const bool goesOn = lastGoesOn && index == lines.size() - 1;
        // The pieces of a line too long to hold are each read for metrics and progress as
        // before; the log gets one line for all of them, once the last has come.
        bool logged = false;
        if (m_longLine) {
            logged = true;
            m_longLine->leftOut += cleaned.size();
            if (!goesOn) {
                if (m_longLine->shown) {
                    logLine(m_longLine->beginning, m_longLine->leftOut);
                    ++appendedLines;
                }
                m_longLine.reset();
            }
        } else if (goesOn) {
            logged = true;
            LongLine line;
            line.shown = !skipped && !MetricsParser::beginsWithMarker(cleaned);
            if (line.shown) {
                const QStringView beginning = cleaned.first(
                        std::min(cleaned.size(), maxLogLineLength));
                line.beginning = beginning.toString();
                line.leftOut = cleaned.size() - beginning.size();
            }
            m_longLine = std::move(line);
        }
        if (skipped)
            continue;
        if (const auto sample = m_parser.consumeLine(cleaned)) {
            progress.raise(sample->step);
            const qsizetype merged = mergeSample(sample->step, sample->values, sample->rawLine());
            if (merged >= 0 && merged < firstNewSample
                && (updated.empty() || updated.back() != merged))
                updated.push_back(merged);
        }
        progress.readLine(cleaned, looks.otherCharacter, looks.otherPair);
        // Marker lines feed the metrics and never reach the console.
        if (!logged && !MetricsParser::beginsWithMarker(cleaned)) {
            logLine(cleaned);
            ++appendedLines;
        }
    }
    setProgress(progress);

    if (appendedLines > 0)
        emit linesAppended(appendedLines);
    const qsizetype dropped = m_logLines.size() - maxLogLines;
    if (dropped > 0) {
        m_logLines.remove(0, dropped);
        emit linesDroppedFromFront(dropped);
    }

    const qsizetype appendedSamples = m_metrics.size() - firstNewSample;
    if (updated.empty() && appendedSamples == 0)
        return;
    std::sort(updated.begin(), updated.end());
    updated.erase(std::unique(updated.begin(), updated.end()), updated.end());
    for (const qsizetype index : updated)
        emit sampleUpdated(index);
    if (appendedSamples > 0)
        emit samplesAppended(firstNewSample, appendedSamples);
    scheduleMetricsFlush();
}

qsizetype PythonJobRunner::mergeSample(qint64 step, const MetricValues &values, QStringView text)
{
    const qsizetype found = values.isEmpty() ? -1 : m_metrics.lastIndexOfStep(step);
    if (found < 0) {
        m_metrics.append(TrainingMetric::newId(), step, values, text);
        return -1;
    }
    // Merged in place: the sample keeps its id and its place, so that a chart or table that
    // shows it only has to redraw it.
    m_metrics.merge(found, values, text);
    return found;
}

// --- metrics.json --------------------------------------------------------------------------

void PythonJobRunner::scheduleMetricsFlush()
{
    if (m_lastRunFolder.isEmpty())
        return;
    m_metricsSchedule.changed(MetricsWriteSchedule::Clock::now());
    armMetricsTimer();
}

void PythonJobRunner::armMetricsTimer()
{
    // One write at a time: the end of the one under way arms the timer again.
    if (m_metricsWritesInFlight > 0)
        return;
    const auto due = m_metricsSchedule.due();
    if (!due) {
        m_metricsFlushTimer->stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
            *due - MetricsWriteSchedule::Clock::now());
    m_metricsFlushTimer->start(std::max(wait, std::chrono::milliseconds::zero()));
}

QString PythonJobRunner::metricsPath() const
{
    if (m_lastRunFolder.isEmpty() || m_metrics.isEmpty())
        return {};
    return QDir(m_lastRunFolder).filePath(TrainingMetricIO::filename());
}

// The delayed write: a copy of the samples (shared, so free) goes to the writer's thread, and
// the window goes on while a long run's file is written.
void PythonJobRunner::postMetricsWrite()
{
    m_metricsSchedule.taken();
    const QString path = metricsPath();
    if (path.isEmpty()) {
        announceIfSettled();
        return;
    }
    if (m_metricsWriter->post(path, m_metrics, m_jobSerial))
        ++m_metricsWritesInFlight;
}

void PythonJobRunner::onMetricsWritten(const MetricsFileWriter::Written &written)
{
    --m_metricsWritesInFlight;
    // An earlier job's write is no concern of the one on show, and its time does not count
    // against the new job's file.
    if (written.tag == m_jobSerial) {
        m_metricsSchedule.written(written.started, written.ended);
        if (!written.result) {
            reportMetricsWriteFailure(written.result.error(), m_lastRunFolder);
        } else if (m_metricsWriteFailure) {
            m_metricsWriteFailure.reset();
            appendSystemLine(tr("metrics.json is written again."));
        }
    }
    armMetricsTimer();
    announceIfSettled();
    if (written.tag == m_jobSerial && written.result)
        emit metricsWritten();
}

void PythonJobRunner::flushMetricsNow(std::function<void()> then)
{
    m_metricsFlushTimer->stop();
    m_metricsSchedule.taken();
    const QString path = metricsPath();
    if (path.isEmpty()) {
        if (then)
            then();
        return;
    }
    // The writer leaves non-finite values out, so one NaN never stops the file from being
    // written; only the file system can make this fail. A background write still under way
    // ends first, so that this newer list lands last; its failure is reported before `then`.
    MetricsFileWriter::Done done;
    if (then)
        done = [then = std::move(then)](const MetricsFileWriter::Written &) { then(); };
    if (m_metricsWriter->post(path, m_metrics, m_jobSerial, std::move(done)))
        ++m_metricsWritesInFlight;
}

RunOutcome PythonJobRunner::endedOutcome() const
{
    return m_outcome.value_or(RunOutcome())
            .ended(m_lastEnding.value_or(JobEnding::stopped()), m_options.clock(),
                   m_progress.current, m_progress.total);
}

void PythonJobRunner::writeOutcome(const QString &folder, const RunOutcome &outcome,
                                   std::function<void()> then)
{
    ++m_outcomeWritesInFlight;
    const auto written = [this, serial = m_jobSerial, folder,
                          then = std::move(then)](const Expected<void, DataError> &result) {
        --m_outcomeWritesInFlight;
        // Told for the job on show only.
        if (serial == m_jobSerial) {
            if (result)
                m_outcomeWriteFailure.reset();
            else
                reportWriteFailure(m_outcomeWriteFailure, RunOutcome::filename(), result.error(),
                                   folder, tr("The run history cannot tell how this run went."));
        }
        if (then)
            then();
        announceIfSettled();
    };
    m_outcomeWriter->post(folder, RunOutcome::filename(), outcome.encoded(), written);
}

void PythonJobRunner::reportMetricsWriteFailure(const DataError &error, const QString &folder)
{
    reportWriteFailure(m_metricsWriteFailure, TrainingMetricIO::filename(), error, folder,
                       tr("The samples are kept and written once that is mended."));
}

void PythonJobRunner::reportWriteFailure(std::optional<QString> &told, const QString &file,
                                         const DataError &error, const QString &folder,
                                         const QString &consequence)
{
    // What the file system said ("No space left on device") and where, so that the user knows
    // which disk to free. Said once for each cause: a full disk fails every write, one every few
    // seconds, and the same line again and again would bury the trainer's own.
    QString reason = error.message();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    if (told == reason)
        return;
    told = reason;
    appendSystemLine(tr("Could not write %1: %2 (in %3). %4")
                             .arg(file, reason, QDir::toNativeSeparators(folder), consequence));
}

} // namespace tessarine
