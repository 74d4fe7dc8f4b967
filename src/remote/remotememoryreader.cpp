/*
 * Polls a machine's memory by running the same cat script again and again on a RemoteShell that is
 * kept between reads. readNow() sends the script; the callback of its reply stores a snapshot,
 * emits the signal and starts the timer that calls readNow() again. m_reading is set from sending
 * to reply, so two reads do not overlap.
 */
#include "remote/remotememoryreader.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"
#include "services/hostmemory.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

RemoteMemoryReader::RemoteMemoryReader(SshConnection &connection, const QString &meminfoPath,
                                       std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_connection(&connection)
    // The path is one quoted word of the script, whatever it holds.
    , m_script(u"exec cat -- "_s + ShellQuote::escape(meminfoPath))
    , m_timer(new QTimer(this))
{
    // Single-shot and started after a reply, so that a slow machine is read less often instead of
    // having reads pile up.
    m_timer->setSingleShot(true);
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &RemoteMemoryReader::readNow);
    // A connection taken up again is read at once, without waiting for the tick.
    connect(&connection, &SshConnection::stateChanged, this, [this] {
        if (m_connection && m_connection->state() == SshConnection::State::connected && !m_reading
            && !m_timer->isActive())
            readNow();
    });
    readNow();
}

RemoteMemoryReader::~RemoteMemoryReader() = default;

std::optional<LiveMemoryMonitor::Snapshot> RemoteMemoryReader::readSnapshot(
        const QByteArray &meminfo, const QString &machine, const QDateTime &now)
{
    const std::optional<quint64> total = HostMemory::totalMemoryFromMeminfo(meminfo);
    if (!total || *total == 0)
        return std::nullopt;
    LiveMemoryMonitor::Snapshot snapshot;
    snapshot.chipLabel = machine;
    snapshot.totalMemory = *total;
    // A missing figure for used memory counts as 0 and still gives a snapshot; only the total is
    // required.
    snapshot.usedMemory = HostMemory::usedMemoryFromMeminfo(meminfo).value_or(0);
    snapshot.sampledAt = now;
    return snapshot;
}

void RemoteMemoryReader::readNow()
{
    // Once the connection object is gone the timer is not started again, which ends the polling.
    if (!m_connection || m_reading)
        return;
    if (m_connection->state() != SshConnection::State::connected) {
        m_timer->start();
        return;
    }
    // A closed shell answers every script with a failure, so it has to be replaced before the next
    // one is sent.
    if (m_shell && m_shell->isClosed()) {
        m_shell->deleteLater();
        m_shell = nullptr;
    }
    if (!m_shell)
        m_shell = m_connection->openShell(this);
    m_reading = true;
    m_shell->run(m_script, this, [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
        m_reading = false;
        if (reply && reply->status == 0 && m_connection) {
            if (auto snapshot = readSnapshot(reply->output, m_connection->title(),
                                             QDateTime::currentDateTime())) {
                m_snapshot = std::move(snapshot);
                emit snapshotChanged();
            }
        }
        // Started after a failure too, so that one bad reply does not end the polling.
        m_timer->start();
    });
}

} // namespace tessarine
