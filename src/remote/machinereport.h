#pragma once

#include "python/pythonenvironment.h"
#include "remote/sshfailure.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {

// A GPU that nvidia-smi reported on a machine.
struct RemoteGpu
{
    QString name;
    qint64 memoryTotalMiB = 0;
    qint64 memoryUsedMiB = 0;

    bool operator==(const RemoteGpu &) const = default;
};

// What a check found on a machine.
struct MachineReport
{
    // Nothing: the machine was reached. Else why not; nothing else is known then.
    std::optional<SshFailure> failure;
    QString home;
    QString system; // `uname -sm`
    // Found by the rules of this computer's scan, run there, in the scan's order.
    QList<PythonEnvironment> interpreters;
    // The machine's chosen interpreter: its version, or nothing when it does not answer.
    std::optional<QString> chosenVersion;
    std::optional<qint64> memoryTotalBytes;
    std::optional<qint64> memoryAvailableBytes;
    QList<RemoteGpu> gpus;
    // nvidia-smi is there but did not answer: its words.
    QString gpuError;
    QString outputFolder; // as the machine resolves it
    bool outputFolderExists = false;
    bool outputFolderWritable = false;
    std::optional<qint64> freeBytes; // where the output folder is, or would be made

    bool reachable() const { return !failure; }
    bool operator==(const MachineReport &) const = default;
};

// What stands in the way of a run on the machine, each in words the user acts on: it cannot be
// reached, it has no Python, its chosen interpreter is gone, its output folder cannot be
// written or its disk there is (nearly) full. Empty: it can run jobs.
QStringList machineProblems(const MachineReport &report, const QString &machine,
                            const QString &chosenInterpreter);

// Less than this free in the output folder is too little for a run's checkpoints.
constexpr qint64 lowFreeSpaceBytes = qint64(1) << 30;

} // namespace tessarine

Q_DECLARE_METATYPE(tessarine::RemoteGpu)
Q_DECLARE_METATYPE(tessarine::MachineReport)
