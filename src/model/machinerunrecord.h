#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessarine {

// What a run's folder on this computer holds of a run on another machine (filename()): which
// machine, where the run folder is there, and how far its log has been read into the samples of
// the folder's metrics.json, so that the run's cards and sheet work without the connection and a
// later launch goes on reading where this one stopped.
struct MachineRunRecord
{
    QString machineId;    // RemoteMachine::id
    QString machine;      // what the machine was called when the run started
    QString remoteFolder; // the run folder on the machine, absolute there
    // Bytes of the log read into the samples: where reading goes on from. It advances only with
    // a write of metrics.json that worked, so that it never passes a sample the file lacks.
    qint64 logOffset = 0;
    // The application quit with the job still running there, to follow it again at the next
    // launch.
    bool kept = false;
    // How many samples metrics.json held when the log was read to logOffset: a file written
    // later holds more, which a later launch leaves out, as it reads them from the log again.
    // None in records of earlier versions.
    std::optional<qint64> samples;
    // The trainer's process group on the machine, once it was known.
    std::optional<qint64> processGroup;
    // An application follows the job and has not recorded its end: one that went without a word
    // (killed, or the computer went down) leaves it so, and the next launch follows it again.
    bool following = false;

    bool operator==(const MachineRunRecord &) const = default;

    // "machine_run.json".
    static QString filename();

    QByteArray encoded() const;
    // None for anything that is not such a record (damaged, without a machine or a folder).
    static std::optional<MachineRunRecord> decoded(const QByteArray &bytes);
    // The record in `folder`; none when there is none or it cannot be read.
    static std::optional<MachineRunRecord> read(const QString &folder);
    // Writes it into `folder` atomically; the file system's words on failure.
    std::optional<QString> write(const QString &folder) const;
};

} // namespace tessarine
