#pragma once

#include "remote/remotemachine.h"
#include "remote/sshfailure.h"
#include "remote/sshsetup.h"

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class QProcess;

namespace tessarine {

class AskpassServer;
class RemoteShell;

// One machine's shared connection: the system's ssh as the user runs it, with one master
// connection (ControlMaster, its socket in SshSetup::controlFolder, kept for a while after its
// last session) that every session to the machine goes through, so that only the first one
// logs in. Questions ssh asks while it logs in (a host key, a passphrase, a password) go to the
// AskpassServer; sessions never ask: they run on the master, and fail when it is gone and the
// login would need an answer (BatchMode).
//
// Nothing that comes from a user or a machine is ever put on ssh's command line besides the
// destination and the port (checked by RemoteMachineRules): commands are fixed texts, and
// whatever varies travels as script text on a session's input (RemoteShell).
class SshConnection : public QObject
{
    Q_OBJECT

public:
    enum class State { disconnected, connecting, connected, failed };

    // `askpass` may be null: then ssh can ask nothing, and a key with a passphrase cannot be
    // used.
    SshConnection(const SshSetup &setup, const RemoteMachine &machine, AskpassServer *askpass,
                  QObject *parent = nullptr);
    // Leaves the master running: the sessions of jobs may still use it, and it ends by itself
    // once idle (SshSetup::controlPersist).
    ~SshConnection() override;

    const RemoteMachine &machine() const { return m_machine; }
    QString title() const { return m_machine.title(); }
    State state() const { return m_state; }
    // Why the latest connection failed or was lost.
    const std::optional<SshFailure> &failure() const { return m_failure; }
    // The master's socket.
    const QString &controlPath() const { return m_controlPath; }

    // Makes sure the master runs: asks it whether it answers, and makes one when it does not
    // (which may ask the user through askpass). Ends in connected or failed, announced by
    // stateChanged(); a call while one is under way joins it.
    void connectToMachine();
    // Something over the connection failed the way a lost connection does: the next use must
    // connect again.
    void markLost(const SshFailure &failure);
    // Ends the master (ssh -O exit), and with it every session on it. Returns at once.
    void disconnectFromMachine();

    // `ssh` and its arguments for one session that runs `remoteCommand` on the machine through
    // the master. `remoteCommand` must be a fixed text: the machine's login shell reads it.
    QString program() const { return m_setup.sshProgram; }
    QStringList sessionArguments(const QString &remoteCommand) const;
    QProcessEnvironment environment() const;
    // A session as a child of `owner`, ready to be started (QProcess::start()) with its
    // program, arguments and environment set; one that cannot start reports it through
    // QProcess::errorOccurred.
    QProcess *newSession(const QString &remoteCommand, QObject *owner) const;
    // A shell on the machine that runs scripts one after the other, on a session of its own.
    RemoteShell *openShell(QObject *owner);

    // What a session's ssh wrote on standard error when it ended with status 255, as a failure
    // of this machine.
    SshFailure failureOf(const QByteArray &standardError) const;

signals:
    void stateChanged();

private:
    QStringList commonArguments() const;
    void setState(State state, std::optional<SshFailure> failure = std::nullopt);
    void startMaster();

    SshSetup m_setup;
    RemoteMachine m_machine;
    QPointer<AskpassServer> m_askpass;
    QString m_askpassToken;
    QString m_controlPath;
    State m_state = State::disconnected;
    std::optional<SshFailure> m_failure;
    QProcess *m_step = nullptr; // the check or the login under way
};

} // namespace tessarine
