#include "jobs/pythonjobrunner.h"

#include "jobs/scan/asciiscan.h"
#include "jobs/terminalnoisefilter.h"
#include "model/ansitext.h"
#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QLocale>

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
    , m_files(std::make_unique<RunFilesKeeper>(m_options.runFiles))
{
    connect(m_files.get(), &RunFilesKeeper::told, this, &PythonJobRunner::appendSystemLine);
    connect(m_files.get(), &RunFilesKeeper::metricsWritten, this,
            &PythonJobRunner::recordReadingProgress);
    connect(m_files.get(), &RunFilesKeeper::metricsWritten, this, &PythonJobRunner::metricsWritten);
    connect(m_files.get(), &RunFilesKeeper::lateMetricsWritten, this,
            &PythonJobRunner::lateMetricsWritten);
    connect(m_files.get(), &RunFilesKeeper::unwrittenChanged, this,
            &PythonJobRunner::unwrittenSamplesChanged);
    connect(m_files.get(), &RunFilesKeeper::settled, this, &PythonJobRunner::announceIfSettled);
}

// The keeper goes before the samples it reads (see m_files): samples that wait for a delayed
// write go to the file all the same.
PythonJobRunner::~PythonJobRunner() = default;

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
    m_files->setFolder(path);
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

void PythonJobRunner::setConnectionText(const QString &text)
{
    if (text == m_connectionText)
        return;
    const bool wasLost = !m_connectionText.isEmpty();
    m_connectionText = text;
    emit connectionTextChanged();
    if (!text.isEmpty())
        appendSystemLine(text);
    else if (wasLost && m_running && m_machineRun)
        appendSystemLine(
                tr("Following the job on %1 again.", "%1 is a machine").arg(m_machineRun->machine));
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
    m_files->flush();
    // The record says so at once: should the application go before the process has ended, the
    // run still reads as stopped, not as cut short.
    if (wasRunning && m_files->outcome())
        m_files->keepOutcome(endedOutcome());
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
    return m_liveProcesses.isEmpty() && m_endingJobs == 0 && m_files->isSettled();
}

void PythonJobRunner::retryUnwrittenSamples()
{
    m_files->retryNow();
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
    m_outputBytes += bytes.size();
    if (const qsizetype lineEnd = bytes.lastIndexOf('\n'); lineEnd >= 0) {
        m_outputLineEnd = m_outputBytes - bytes.size() + lineEnd + 1;
        m_files->setMark(m_outputLineEnd);
    }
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

// The values with every secret in a name masked; nothing when no name holds one.
std::optional<MetricValues> withMaskedNames(const MetricValues &values, const SecretMask &mask)
{
    std::optional<MetricValues> masked;
    QString name;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const bool hidden = mask.mask(values.keys().at(i), name);
        if (hidden && !masked) {
            masked.emplace();
            for (qsizetype j = 0; j < i; ++j)
                masked->insert(values.keys().at(j), values.numbers().at(j));
        }
        if (masked)
            masked->insert(hidden ? name : values.keys().at(i), values.numbers().at(i));
    }
    return masked;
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
        // What is shown and kept of the line has its secrets masked; what the line means is read
        // from the line itself, so that a secret that happens to read like a metric's key
        // changes no sample. A secret split by an escape sequence is whole once the line is
        // cleaned; a piece of a long line may begin or end inside one.
        const bool mayHoldSecret = m_linesMayHoldSecret || escaped;
        QStringView shown = cleaned;
        if (mayHoldSecret && m_secretMask.mask(cleaned, m_maskedLine, m_longLine.has_value()))
            shown = m_maskedLine;
        const bool skipped = isBlankLine(cleaned)
                             || (looks.pair && TerminalNoiseFilter::holdsNoiseText(cleaned));
        const bool goesOn = lastGoesOn && index == lines.size() - 1;
        // The pieces of a line too long to hold are each read for metrics and progress as
        // before; the log gets one line for all of them, once the last has come.
        bool logged = false;
        if (m_longLine) {
            logged = true;
            m_longLine->leftOut += shown.size();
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
                const QStringView beginning = shown.first(std::min(shown.size(), maxLogLineLength));
                line.beginning = beginning.toString();
                line.leftOut = shown.size() - beginning.size();
            }
            m_longLine = std::move(line);
        }
        if (skipped)
            continue;
        if (const auto sample = m_parser.consumeLine(cleaned)) {
            progress.raise(sample->step);
            // A block's text joins lines that came before this one.
            QStringView text = sample->rawLine();
            const MetricValues *values = &sample->values;
            std::optional<MetricValues> maskedValues;
            if ((mayHoldSecret || sample->ofBlock) && !m_secretMask.isEmpty()) {
                if (m_secretMask.mask(text, m_maskedReport))
                    text = m_maskedReport;
                maskedValues = withMaskedNames(*values, m_secretMask);
                if (maskedValues)
                    values = &*maskedValues;
            }
            const qsizetype merged = mergeSample(sample->step, *values, text);
            if (merged >= 0 && merged < firstNewSample
                && (updated.empty() || updated.back() != merged))
                updated.push_back(merged);
        }
        progress.readLine(cleaned, looks.otherCharacter, looks.otherPair);
        // Marker lines feed the metrics and never reach the console.
        if (!logged && !MetricsParser::beginsWithMarker(cleaned)) {
            logLine(shown);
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
    m_files->samplesChanged();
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

// --- Run files ---------------------------------------------------------------------------

RunOutcome PythonJobRunner::endedOutcome() const
{
    return m_files->outcome()
            .value_or(RunOutcome())
            .ended(m_lastEnding.value_or(JobEnding::stopped()), m_options.clock(),
                   m_progress.current, m_progress.total);
}

} // namespace tessarine
