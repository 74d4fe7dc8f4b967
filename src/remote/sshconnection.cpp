/*
 * Logs in to a machine once through a background ssh master and lets later sessions share that
 * login. connectToMachine() first asks whether a master already answers on the control socket, and
 * startMaster() logs in only if none does; both run as m_step, one after the other, while the
 * state is connecting. Each outcome goes through setState(), which tells listeners. Sessions find
 * the master by the same control path, so every ssh command here is built on commonArguments().
 */
#include "remote/sshconnection.h"

#include "model/coreguard.h"
#include "remote/askpassserver.h"
#include "remote/remoteshell.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
Q_LOGGING_CATEGORY(lcSsh, "org.tessarine.Tessarine.ssh")

QString optionText(const QString &name, const QString &value)
{
    return name + u'=' + value;
}
} // namespace

SshConnection::SshConnection(const SshSetup &setup, const RemoteMachine &machine,
                             AskpassServer *askpass, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_machine(machine)
    , m_askpass(askpass)
{
    // One socket per destination, port and options: a short name, whatever the destination.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(machine.destination.toUtf8());
    // The zero bytes keep neighbouring fields apart: without them destination "a1" with port 2 and
    // destination "a" with port 12 would hash the same text.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(machine.port));
    for (const QString &option : setup.options) {
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(option.toUtf8());
    }
    // 16 hex digits are 64 bits of the hash, which keeps the path within the short limit that
    // systems set for socket names. Equal settings give the same path and so share one master.
    m_controlPath = setup.controlFolder + u'/'
                    + QString::fromLatin1(hash.result().toHex().left(16));
    if (m_askpass)
        m_askpassToken = m_askpass->registerAsker(machine.title());
}

SshConnection::~SshConnection()
{
    // Stops a check or login still running, with its signals cut so that they do not reach a dying
    // object. A master already in the background is left alone; disconnectFromMachine() is what
    // ends one.
    if (m_step) {
        m_step->disconnect(this);
        m_step->kill();
        m_step->waitForFinished(1000);
    }
    if (m_askpass)
        m_askpass->unregisterAsker(m_askpassToken);
}

QStringList SshConnection::commonArguments() const
{
    // ssh keeps the first value it is given for an option, so these come before m_setup.options
    // and cannot be replaced by them. All of them in turn outrank the user's config file.
    QStringList arguments{
            u"-o"_s,
            optionText(u"ControlPath"_s, m_controlPath),
            u"-o"_s,
            optionText(u"ServerAliveInterval"_s, QString::number(m_setup.aliveInterval.count())),
            u"-o"_s,
            optionText(u"ServerAliveCountMax"_s, QString::number(m_setup.aliveCountMax)),
            u"-o"_s,
            optionText(u"ConnectTimeout"_s, QString::number(m_setup.connectTimeout.count()))};
    arguments += m_setup.options;
    // Without -p the port is left to the ssh config.
    if (m_machine.port > 0)
        arguments += {u"-p"_s, QString::number(m_machine.port)};
    return arguments;
}

QStringList SshConnection::sessionArguments(const QString &remoteCommand) const
{
    // A session rides on the master and never becomes one; should the master be gone, it may
    // log in by itself only where that needs no answer.
    return commonArguments()
           + QStringList{u"-o"_s, u"ControlMaster=no"_s, u"-o"_s,      u"BatchMode=yes"_s, u"-T"_s,
                         u"--"_s, m_machine.destination, remoteCommand};
}

QProcessEnvironment SshConnection::environment() const
{
    QProcessEnvironment environment = m_setup.environment;
    if (m_askpass && !m_setup.askpassProgram.isEmpty()) {
        environment.insert(u"SSH_ASKPASS"_s, m_setup.askpassProgram);
        // Even where a terminal is at hand: the question must come to the window.
        environment.insert(u"SSH_ASKPASS_REQUIRE"_s, u"force"_s);
        environment.insert(u"TESSARINE_ASKPASS_SOCKET"_s, m_askpass->socketPath());
        environment.insert(u"TESSARINE_ASKPASS_TOKEN"_s, m_askpassToken);
    } else {
        // With no one to put a question to, ssh is kept from starting an askpass program that the
        // inherited environment may name.
        environment.insert(u"SSH_ASKPASS_REQUIRE"_s, u"never"_s);
    }
    return environment;
}

void SshConnection::setState(State state, std::optional<SshFailure> failure)
{
    // A call without a failure leaves the last one in place, so failure() can still return it
    // after a later login succeeded.
    if (failure)
        m_failure = std::move(failure);
    // A moved-from optional still counts as holding a value, so a failure given above is seen
    // here. A second failure in the same state is therefore announced again.
    if (state == m_state && !failure)
        return;
    m_state = state;
    emit stateChanged();
}

void SshConnection::connectToMachine()
{
    if (m_state == State::connecting)
        return;
    if (m_setup.controlFolder.isEmpty()) {
        setState(State::failed,
                 SshFailure{SshFailure::Kind::failed, title(),
                            u"no private folder for the shared connection could be made"_s});
        return;
    }
    setState(State::connecting);
    // Is the master there and answering? (One that died leaves its socket behind.)
    m_step = new QProcess(this);
    m_step->setProcessEnvironment(environment());
    m_step->setStandardInputFile(QProcess::nullDevice());
    connect(m_step, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        m_step->deleteLater();
        // Cleared before setState(), because a listener may call connectToMachine() at once and so
        // set a new step.
        m_step = nullptr;
        if (status == QProcess::NormalExit && code == 0) {
            setState(State::connected);
            return;
        }
        // The check failed, so there is no usable master; the state stays connecting during the
        // login.
        startMaster();
    });
    // finished() does not come for a program that could not start, so the step is cleaned up here.
    connect(m_step, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        m_step->deleteLater();
        m_step = nullptr;
        setState(State::failed, SshFailure{SshFailure::Kind::sshMissing, title(), {}});
    });
    m_step->start(m_setup.sshProgram,
                  commonArguments()
                          + QStringList{u"-O"_s, u"check"_s, u"--"_s, m_machine.destination});
}

void SshConnection::startMaster()
{
    // These answers are dropped, so that failureOf() judges the coming login by its own and not by
    // those of an earlier attempt.
    if (m_askpass)
        m_askpass->takeAnswers(m_askpassToken);
    // -N with ControlPersist: ssh logs in, leaves the master running in the background and
    // exits 0; or it exits 255 with its reasons on standard error.
    m_step = new QProcess(this);
    m_step->setProcessEnvironment(environment());
    m_step->setStandardInputFile(QProcess::nullDevice());
    connect(m_step, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Read while m_step still points to the process; failureOf() needs the text.
        const QByteArray errors = m_step->readAllStandardError();
        m_step->deleteLater();
        m_step = nullptr;
        if (status == QProcess::NormalExit && code == 0) {
            qCDebug(lcSsh) << "Connected to" << title();
            setState(State::connected);
            return;
        }
        setState(State::failed, failureOf(errors));
    });
    connect(m_step, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        m_step->deleteLater();
        m_step = nullptr;
        setState(State::failed, SshFailure{SshFailure::Kind::sshMissing, title(), {}});
    });
    m_step->start(m_setup.sshProgram,
                  commonArguments()
                          + QStringList{u"-o"_s, u"ControlMaster=auto"_s, u"-o"_s,
                                        optionText(u"ControlPersist"_s,
                                                   QString::number(m_setup.controlPersist.count())),
                                        // The user's forwardings are for their own sessions.
                                        u"-o"_s, u"ClearAllForwardings=yes"_s, u"-N"_s, u"--"_s,
                                        m_machine.destination});
}

SshFailure SshConnection::failureOf(const QByteArray &standardError) const
{
    // Standard error is combined with what the user did in the askpass window, such as refusing a
    // host key or cancelling. RemoteShell uses this too when its session ends with 255.
    const AskpassServer::Answers answers = m_askpass ? m_askpass->takeAnswers(m_askpassToken)
                                                     : AskpassServer::Answers{};
    return SshFailure::fromSsh(title(), standardError, answers.hostKeyRefused, answers.cancelled);
}

void SshConnection::markLost(const SshFailure &failure)
{
    // Several shells may report the same loss, and only the first report changes the state. A late
    // one does not disturb a login that has begun since.
    if (m_state == State::connected)
        setState(State::disconnected, failure);
}

void SshConnection::disconnectFromMachine()
{
    QProcess exit;
    exit.setProgram(m_setup.sshProgram);
    exit.setArguments(commonArguments()
                      + QStringList{u"-O"_s, u"exit"_s, u"--"_s, m_machine.destination});
    exit.setProcessEnvironment(environment());
    exit.setStandardInputFile(QProcess::nullDevice());
    exit.setStandardOutputFile(QProcess::nullDevice());
    exit.setStandardErrorFile(QProcess::nullDevice());
    // Runs on its own and is not waited for, so the state below changes without knowing whether
    // the master obeyed.
    exit.startDetached();
    if (m_state == State::connected)
        setState(State::disconnected);
}

QProcess *SshConnection::newSession(const QString &remoteCommand, QObject *owner) const
{
    // Returned without being started: the caller connects its signals and starts it, and owner
    // deletes it.
    auto *process = new QProcess(owner);
    process->setProcessEnvironment(environment());
    process->setProgram(m_setup.sshProgram);
    process->setArguments(sessionArguments(remoteCommand));
    return process;
}

RemoteShell *SshConnection::openShell(QObject *owner)
{
    // The shell starts its session at once and keeps a reference to this connection, which
    // therefore has to outlive it.
    return new RemoteShell(*this, owner);
}

} // namespace tessarine
