/*
 * Runs one script over a shared connection and hands the result to a callback. A ScriptRun waits
 * until the connection is up, opens a shell, sends the script, and passes the reply or an error
 * text to finish(), which closes the shell and schedules the object's deletion.
 */
#include "remote/remotescript.h"

#include "model/coreguard.h"
#include "remote/sshconnection.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine::RemoteScript {

namespace {

// Lives as a child of the caller's context: gone with it, the script is called off.
class ScriptRun : public QObject
{
public:
    ScriptRun(SshConnection &connection, const QString &script, QObject *context, Done done)
        : QObject(context)
        , m_connection(&connection)
        , m_script(script)
        , m_done(std::move(done))
    {}

    void start()
    {
        if (m_connection->state() == SshConnection::State::connected) {
            // Answered through the event loop, as when it must connect first.
            QMetaObject::invokeMethod(
                    this, [this] { runScript(); }, Qt::QueuedConnection);
            return;
        }
        connect(m_connection, &SshConnection::stateChanged, this, [this] {
            // Once m_shell is set the script has been sent, and its reply ends the run. Without
            // this test the state change that markLost() causes in runScript() would call finish()
            // as well.
            if (!m_connection || m_shell
                || m_connection->state() == SshConnection::State::connecting)
                return;
            if (m_connection->state() != SshConnection::State::connected) {
                finish(m_connection->failure() ? m_connection->failure()->message()
                                               : m_connection->title() + u" cannot be reached."_s);
                return;
            }
            runScript();
        });
        // A login that is already under way, perhaps for another caller, is waited for and not
        // started twice.
        if (m_connection->state() != SshConnection::State::connecting)
            m_connection->connectToMachine();
    }

private:
    void runScript()
    {
        // The connection may have been deleted before the queued call came round.
        if (!m_connection) {
            finish(QCoreApplication::translate("RemoteScript", "The machine is no longer set up."));
            return;
        }
        m_shell = m_connection->openShell(this);
        m_shell->run(m_script, this, [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
            if (!reply) {
                if (m_connection)
                    m_connection->markLost(reply.error());
                finish(reply.error().message());
                return;
            }
            // A script that exits with a non-zero status arrives here too, so the caller has to
            // look at the status.
            finish(*reply);
        });
    }

    void finish(const Expected<RemoteShell::Reply, QString> &reply)
    {
        const Done done = std::move(m_done);
        if (m_shell)
            m_shell->close();
        // Deletion is only queued, and the callback is held in a local: it may delete the context
        // and this object with it, so no member is touched after the call.
        deleteLater();
        if (done)
            done(reply);
    }

    QPointer<SshConnection> m_connection;
    QString m_script;
    Done m_done;
    RemoteShell *m_shell = nullptr;
};

} // namespace

void run(SshConnection &connection, const QString &script, QObject *context, Done done)
{
    (new ScriptRun(connection, script, context, std::move(done)))->start();
}

} // namespace tessarine::RemoteScript
