#pragma once

#include "jobs/joblaunch.h"
#include "model/processoutcome.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tessarine {

// One started job as its runner drives it: the real one is a child process (JobProcess); tests
// put a stand-in in its place through the runner's launcher.
class JobHandle : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts what `launch` describes (program, arguments, working folder, environment). Returns
    // the reason on failure; the handle then never signals or reports anything.
    virtual std::optional<QString> start(const JobLaunch &launch) = 0;
    virtual bool isStarted() const = 0;
    // Stop and continue the job with everything it started. On failure the reason, and nothing
    // changed.
    virtual std::optional<QString> pause() = 0;
    virtual std::optional<QString> resume() = 0;
    // Asks the job to end, and ends it by force once `grace` has passed. Returns at once.
    virtual void terminate(std::chrono::milliseconds grace) = 0;
    // Ends the job by force at once, without asking it again; its end is reported as any end
    // is. Returns at once.
    virtual void kill() = 0;

    // What is wrong with the job's link, in words, while it is not plainly there (a job on
    // another machine whose connection is lost); empty for a job of this computer.
    virtual QString connectionText() const { return {}; }
    // Follows a job started by an earlier handle (an earlier launch of the application) in
    // `runFolder`, its output from byte `offset` on, in place of start(). The reason on failure.
    virtual std::optional<QString> follow(const QString &runFolder, qint64 offset)
    {
        Q_UNUSED(runFolder)
        Q_UNUSED(offset)
        return QCoreApplication::translate("JobHandle", "This job cannot be followed again.");
    }

    // The job's process group where it runs, once known, for a job that another launch may
    // follow again; nothing for a job of this computer.
    virtual std::optional<qint64> processGroup() const { return std::nullopt; }

signals:
    // The job runs where it was started: processGroup() is known (a job on another machine).
    void startedThere();
    // Output as it is read, in order; all of it comes before `ended`.
    void outputRead(const QByteArray &bytes);
    void ended(const tessarine::ProcessOutcome &outcome);
    // connectionText() changed.
    void connectionChanged();
};

// Makes the handle of a job that is about to start, owned by `parent`.
using JobLauncher = std::function<JobHandle *(QObject *parent)>;
// Makes the handle of a job on the machine of that id (RemoteMachine::id), owned by `parent`;
// null when there is no such machine.
using MachineJobLauncher = std::function<JobHandle *(const QString &machineId, QObject *parent)>;

} // namespace tessarine
