/*
 * Presents one PythonJobRunner to its listeners: the runner's signals are passed on, most getters
 * ask the runner afresh, and samples are also indexed by metric key. A change to the samples first
 * updates m_keys, then goes out as a sample signal, then as key and point signals from announce().
 * summary() reads the same index and keeps what it has already added up in m_summary until
 * pointsReset. The last start error and the starting flag are held here and set from outside.
 */
#include "store/runview.h"

#include "jobs/pythonjobrunner.h"

#include <array>
#include <cmath>

namespace tessarine {

RunView::RunView(PythonJobRunner &runner, QObject *parent)
    : QObject(parent)
    , m_runner(runner)
{
    using Runner = PythonJobRunner;
    connect(&runner, &Runner::isRunningChanged, this, &RunView::runningChanged);
    connect(&runner, &Runner::isPausedChanged, this, &RunView::pausedChanged);
    connect(&runner, &Runner::currentCommandChanged, this, &RunView::commandChanged);
    connect(&runner, &Runner::lastRunFolderChanged, this, &RunView::runFolderChanged);
    connect(&runner, &Runner::lastSpecPathChanged, this, &RunView::specPathChanged);
    connect(&runner, &Runner::startedAtChanged, this, &RunView::startedAtChanged);
    connect(&runner, &Runner::lastEndingChanged, this, &RunView::endingChanged);
    connect(&runner, &Runner::progressChanged, this, &RunView::progressChanged);
    connect(&runner, &Runner::connectionTextChanged, this, &RunView::connectionChanged);
    connect(&runner, &Runner::linesAppended, this, &RunView::linesAppended);
    connect(&runner, &Runner::linesDroppedFromFront, this, &RunView::linesDropped);
    connect(&runner, &Runner::logCleared, this, &RunView::linesCleared);
    // The index takes in the new samples before either signal goes out, so a slot that reads
    // points or calls summary() finds them there already.
    connect(&runner, &Runner::samplesAppended, this, [this](qsizetype first, qsizetype count) {
        const MetricKeyIndex::Changes changes = m_keys.append(m_runner.metrics(), first);
        emit samplesAppended(first, count);
        announce(changes);
    });
    connect(&runner, &Runner::sampleUpdated, this, [this](qsizetype index) {
        const MetricKeyIndex::Changes changes = m_keys.merge(m_runner.metrics(), index);
        emit sampleUpdated(index);
        announce(changes);
    });
    // A rebuilt index may have changed any point: the summary starts over.
    connect(this, &RunView::pointsReset, this, [this] { m_summary = {}; });
    // The keys are cleared first, so a slot of samplesReset or pointsReset no longer finds points
    // of the old samples in the index.
    connect(&runner, &Runner::samplesReset, this, [this] {
        m_keys.clear();
        emit samplesReset();
        emit pointsReset();
    });
    // A runner may already hold samples when the view is made. The returned changes are not
    // announced, since nobody outside can be connected during construction.
    m_keys.append(runner.metrics(), 0);
}

void RunView::announce(const MetricKeyIndex::Changes &changes)
{
    // After a reset the finer changes are not reported: listeners have to read all points again.
    if (changes.reset) {
        emit pointsReset();
        return;
    }
    // New keys are told before their points, so a listener can set up a series before
    // pointsAppended names it.
    for (const int key : changes.added)
        emit keyAdded(key);
    for (const MetricKeyIndex::Growth &growth : changes.grown)
        emit pointsAppended(growth.key, growth.from);
    for (const MetricKeyIndex::Changed &changed : changes.changed)
        emit pointChanged(changed.key, changed.point);
}

bool RunView::isRunning() const
{
    return m_runner.isRunning();
}

bool RunView::isPaused() const
{
    return m_runner.isPaused();
}

QString RunView::connectionText() const
{
    return m_runner.connectionText();
}

QString RunView::machine() const
{
    const auto &run = m_runner.machineRun();
    return run ? run->machine : QString();
}

QString RunView::currentCommand() const
{
    return m_runner.currentCommand();
}

QString RunView::runFolder() const
{
    return m_runner.lastRunFolder();
}

QString RunView::specPath() const
{
    return m_runner.lastSpecPath();
}

std::optional<QDateTime> RunView::startedAt() const
{
    return m_runner.startedAt();
}

std::optional<JobEnding> RunView::ending() const
{
    return m_runner.lastEnding();
}

const JobProgress &RunView::progress() const
{
    return m_runner.progress();
}

namespace {

// Adds the points [from, to) of `key` to the summary, as a loss or a validation loss. A value
// that is not finite is left out, as metrics.json leaves it out.
void addPoints(RunSummary::Builder &builder, const MetricKeyIndex &keys,
               const MetricSampleList &samples, int key, qsizetype from, qsizetype to,
               bool validation)
{
    // The points are read through two fixed stack buffers, so memory stays the same however long
    // the run is. A range of 1000 points is read as 512 and then 488.
    constexpr qsizetype chunk = 512;
    std::array<qint64, chunk> steps;
    std::array<double, chunk> values;
    for (qsizetype begin = from; begin < to; begin += chunk) {
        const qsizetype end = std::min(begin + chunk, to);
        keys.read(samples, key, begin, end, steps.data(), values.data());
        for (qsizetype i = 0; i < end - begin; ++i) {
            if (!std::isfinite(values[size_t(i)]))
                continue;
            if (validation)
                builder.add(steps[size_t(i)], std::nullopt, values[size_t(i)]);
            else
                builder.add(steps[size_t(i)], values[size_t(i)], std::nullopt);
        }
    }
}

} // namespace

RunSummary RunView::summary() const
{
    const MetricSampleList &samples = m_runner.metrics();
    const int loss = m_keys.find(u"loss");
    const int validation = m_keys.find(u"val_loss");
    const auto settle = [&](int key, qsizetype &taken, bool isValidation) {
        if (key < 0)
            return;
        // The newest point may still change when a later report is merged into its sample, so
        // every point but that one is settled. With 10 points and none taken, points 0 to 8 go
        // into the kept builder and taken becomes 9; at 12 points only 9 and 10 are added. A key
        // with no points gives -1 and adds nothing.
        const qsizetype settled = m_keys.pointCount(key) - 1;
        if (settled > taken) {
            addPoints(m_summary.builder, m_keys, samples, key, taken, settled, isValidation);
            taken = settled;
        }
    };
    settle(loss, m_summary.lossPoints, false);
    settle(validation, m_summary.validationPoints, true);
    // The unsettled points go into a copy. Added to the kept builder, the newest point would be
    // counted again once it settles, possibly with an outdated value.
    RunSummary::Builder builder = m_summary.builder;
    if (loss >= 0) {
        addPoints(builder, m_keys, samples, loss, m_summary.lossPoints, m_keys.pointCount(loss),
                  false);
    }
    if (validation >= 0) {
        addPoints(builder, m_keys, samples, validation, m_summary.validationPoints,
                  m_keys.pointCount(validation), true);
    }
    RunSummary result = builder.summary();
    // Counts every sample of the run, including those without a loss or with one that is not
    // finite.
    result.sampleCount = samples.size();
    return result;
}

const QStringList &RunView::lines() const
{
    return m_runner.logLines();
}

const MetricSampleList &RunView::samples() const
{
    return m_runner.metrics();
}

void RunView::clearConsole()
{
    m_runner.clearTerminal();
}

void RunView::appendSystemLine(const QString &text)
{
    m_runner.appendSystemLine(text);
}

void RunView::setLastError(const std::optional<JobStartError> &error)
{
    // Setting an equal error again emits nothing, so lastErrorChanged always means a different
    // value.
    if (m_lastError == error)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

void RunView::setStarting(bool starting)
{
    if (m_starting == starting)
        return;
    m_starting = starting;
    emit startingChanged();
}

} // namespace tessarine
