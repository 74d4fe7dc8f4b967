#pragma once

#include "services/livememorymonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QTimer;

namespace tessarine {

class RemoteShell;
class SshConnection;

// Reads a machine's memory while a job of it runs, as the memory card shows it: the machine's
// meminfo file, read by a shell of its own on the shared connection, once at start and then
// every `interval` after the previous reply. Nothing waits on the main thread: each read is a
// script sent and a reply heard. While the connection is lost nothing is read, and the last
// reading stays; a shell that ended is opened again at the next tick.
class RemoteMemoryReader : public QObject
{
    Q_OBJECT

public:
    RemoteMemoryReader(SshConnection &connection, const QString &meminfoPath,
                       std::chrono::milliseconds interval, QObject *parent = nullptr);
    ~RemoteMemoryReader() override;

    // The latest reading, labelled with the machine's name; nothing before the first.
    const std::optional<LiveMemoryMonitor::Snapshot> &snapshot() const { return m_snapshot; }

    // What a reply of the script means: nothing when it holds no memory total.
    static std::optional<LiveMemoryMonitor::Snapshot> readSnapshot(const QByteArray &meminfo,
                                                                   const QString &machine,
                                                                   const QDateTime &now);

signals:
    void snapshotChanged();

private:
    void readNow();

    QPointer<SshConnection> m_connection;
    QString m_script;
    QTimer *m_timer;
    RemoteShell *m_shell = nullptr;
    bool m_reading = false;
    std::optional<LiveMemoryMonitor::Snapshot> m_snapshot;
};

} // namespace tessarine
