#pragma once

#include "model/expected.h"
#include "remote/sshfailure.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QProcess;

namespace tessarine {

class SshConnection;

// A POSIX shell on the machine (`exec /bin/sh` on a session of its own) that runs scripts sent
// as text on the session's input, one after the other: after the session has started, a script
// costs a round trip and no new login shell. Scripts are the only way anything that varies
// (paths, names, the environment of a job and its secrets) reaches the machine: never on a
// command line, never in a file, never in a shell's history (a shell reading a pipe keeps none).
//
// Each script runs in a subshell (so `exit` ends the script, not the shell) with its standard
// input from /dev/null and its standard error in its output; its reply is its exit status and
// its output. A script must be well-formed: the shell parses it before it runs it.
class RemoteShell : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        int status = -1;
        QByteArray output;

        bool operator==(const Reply &) const = default;
    };
    using Done = std::function<void(const Expected<Reply, SshFailure> &reply)>;

    // Starts the session at once; scripts may be sent before it has answered.
    explicit RemoteShell(SshConnection &connection, QObject *parent = nullptr);
    // Ends the session; replies still awaited are never given.
    ~RemoteShell() override;

    // Whether the session has answered, and has not ended since.
    bool isReady() const { return m_ready; }
    bool isClosed() const { return m_closed; }
    // Whether the session answered at all before it ended.
    bool wasReady() const { return m_wasReady; }
    // Why the session ended, when it did not end by close().
    const std::optional<SshFailure> &failure() const { return m_failure; }

    // Sends `script`; `done` is called with its reply, or with the failure that ended the
    // session first, unless `context` is gone by then.
    void run(const QString &script, QObject *context, Done done);
    // Ends the session: the shell reads the end of its input after the scripts sent.
    void close();

signals:
    void ready();
    // The session ended: by close(), or lost (failure() says why).
    void closed();

private:
    struct Pending
    {
        QByteArray marker;
        QPointer<QObject> context;
        Done done;
    };

    void send(const QString &script, QObject *context, Done done);
    void readOutput();
    void onFinished(int code, bool crashed);

    SshConnection &m_connection;
    QProcess *m_process;
    QByteArray m_buffer;
    // How far m_buffer was searched for the first pending reply's marker.
    qsizetype m_searched = 0;
    QByteArray m_errors; // the end of what ssh and the shell wrote on standard error
    QList<Pending> m_pending;
    std::optional<SshFailure> m_failure;
    bool m_ready = false;
    bool m_wasReady = false;
    bool m_closed = false;
    bool m_closing = false;
};

} // namespace tessarine
