#include "store/runview.h"

#include "jobs/pythonjobrunner.h"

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
    connect(&runner, &Runner::linesAppended, this, &RunView::linesAppended);
    connect(&runner, &Runner::linesDroppedFromFront, this, &RunView::linesDropped);
    connect(&runner, &Runner::logCleared, this, &RunView::linesCleared);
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
    connect(&runner, &Runner::samplesReset, this, [this] {
        m_keys.clear();
        emit samplesReset();
        emit pointsReset();
    });
    m_keys.append(runner.metrics(), 0);
}

void RunView::announce(const MetricKeyIndex::Changes &changes)
{
    if (changes.reset) {
        emit pointsReset();
        return;
    }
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
    if (m_lastError == error)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

} // namespace tessarine
