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
    connect(&runner, &Runner::progressChanged, this, &RunView::progressChanged);
    connect(&runner, &Runner::linesAppended, this, &RunView::linesAppended);
    connect(&runner, &Runner::linesDroppedFromFront, this, &RunView::linesDropped);
    connect(&runner, &Runner::logCleared, this, &RunView::linesCleared);
    connect(&runner, &Runner::samplesAppended, this, &RunView::samplesAppended);
    connect(&runner, &Runner::sampleUpdated, this, &RunView::sampleUpdated);
    connect(&runner, &Runner::samplesReset, this, &RunView::samplesReset);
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
