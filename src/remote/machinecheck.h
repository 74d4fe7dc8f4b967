#pragma once

#include "remote/machinereport.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace tessarine {

class RemoteShell;
class SshConnection;

// "Check" of a machine: connects (asking what ssh asks through the application), then on one
// shell there reads its home folder, system, memory, GPUs, output folder and free space, and
// finds its Python interpreters by the rules of this computer's scan (RemoteDiscovery). Three
// round trips on the shell once it is open.
class MachineCheck : public QObject
{
    Q_OBJECT

public:
    explicit MachineCheck(SshConnection &connection, QObject *parent = nullptr);

    // Starts; finished() follows, once.
    void start();
    bool isFinished() const { return m_finished; }
    const MachineReport &report() const { return m_report; }

signals:
    void finished();

private:
    void connected();
    void readFacts();
    void listInterpreters();
    void probeInterpreters(const QByteArray &listing);
    void fail(const SshFailure &failure);
    void done();

    QPointer<SshConnection> m_connection;
    RemoteShell *m_shell = nullptr;
    MachineReport m_report;
    bool m_waitingForConnection = false;
    bool m_finished = false;
};

} // namespace tessarine
