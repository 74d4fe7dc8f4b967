/*
 * Keeps one ssh session open with /bin/sh at its far end and feeds it scripts through standard
 * input. send() has the shell print a random marker and the exit status after each script's
 * output, and queues the marker with its callback; readOutput() matches the markers in the same
 * order. When the process ends, onFinished() fails whatever is still queued. A callback may delete
 * the shell, so the loops that call them check a QPointer before they go on.
 */
#include "remote/remoteshell.h"

#include "model/coreguard.h"
#include "remote/sshconnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
constexpr qsizetype shellErrorsKept = 8 * 1024;
}

RemoteShell::RemoteShell(SshConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_process(new QProcess(this))
{
    m_process->setProcessEnvironment(connection.environment());
    connect(m_process, &QProcess::readyReadStandardOutput, this, &RemoteShell::readOutput);
    // Only the last 8192 bytes are kept, so that a long session cannot fill memory with messages.
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        m_errors += m_process->readAllStandardError();
        if (m_errors.size() > shellErrorsKept)
            m_errors = m_errors.right(shellErrorsKept);
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        onFinished(code, status == QProcess::CrashExit);
    });
    // QProcess emits no finished() for a program that could not start; -1 tells onFinished() so.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onFinished(-1, false);
    });
    // The login shell of the account reads this line; all else is read by /bin/sh.
    m_process->start(connection.program(), connection.sessionArguments(u"exec /bin/sh"_s));
    // What the account's start-up files print comes before the first reply: it is this one's.
    send(u":"_s, this, [this](const Expected<Reply, SshFailure> &reply) {
        if (!reply)
            return;
        m_ready = true;
        m_wasReady = true;
        emit ready();
    });
}

RemoteShell::~RemoteShell()
{
    m_pending.clear();
    // Cut off first, so that the kill below does not call onFinished() on an object being
    // destroyed. The wait is at most one second.
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void RemoteShell::run(const QString &script, QObject *context, Done done)
{
    send(script, context, std::move(done));
}

void RemoteShell::send(const QString &script, QObject *context, Done done)
{
    if (m_closed || m_closing) {
        const SshFailure failure = m_failure.value_or(
                SshFailure{SshFailure::Kind::lost, m_connection.title(), {}});
        // Answered through the event loop, so that done is not called from inside run().
        QMetaObject::invokeMethod(
                this,
                [context = QPointer<QObject>(context), done = std::move(done), failure] {
                    if (context)
                        done(failure);
                },
                Qt::QueuedConnection);
        return;
    }
    const quint64 random = QRandomGenerator::global()->generate64();
    const QByteArray marker = "@@tessarine-reply-" + QByteArray::number(random, 16);
    // The brackets have lines of their own, so a comment at the script's end cannot hide the
    // closing one. printf follows directly, so $? is still the script's status, and its leading
    // newline puts the marker at the start of a line even when the output does not end with one.
    QByteArray text = "(\n" + script.toUtf8() + "\n) </dev/null 2>&1\nprintf '\\n%s %s\\n' '"
                      + marker + "' \"$?\"\n";
    m_pending.append({marker, context, std::move(done)});
    m_process->write(text);
}

void RemoteShell::close()
{
    if (m_closed || m_closing)
        return;
    // Scripts already sent can still be answered; send() refuses later ones.
    m_closing = true;
    m_process->closeWriteChannel();
}

void RemoteShell::readOutput()
{
    m_buffer += m_process->readAllStandardOutput();
    const QPointer<RemoteShell> self(this);
    while (!m_pending.isEmpty()) {
        const QByteArray tag = '\n' + m_pending.first().marker + ' ';
        // A reply of many megabytes comes in many reads: each looks for the marker only in what
        // it added, not again from the start.
        const qsizetype at = m_buffer.indexOf(tag, std::max<qsizetype>(0, m_searched - tag.size()));
        if (at < 0) {
            // The next search steps back by the tag's length to find a tag split between two
            // reads: with 100 bytes searched and a tag of 22, it starts at 78.
            m_searched = m_buffer.size();
            return;
        }
        const qsizetype end = m_buffer.indexOf('\n', at + tag.size());
        if (end < 0) {
            m_searched = at;
            return;
        }
        m_searched = 0;
        Reply reply;
        // For the output "total 0" with its newline and a marker of 20 characters, at is 8, the
        // tag takes 22 and end is 31. The status is the one character at 30, and the output is the
        // first 8 bytes, without the newline that printf added.
        reply.status = m_buffer.mid(at + tag.size(), end - at - tag.size()).toInt();
        reply.output = m_buffer.left(at);
        m_buffer.remove(0, end + 1);
        // Buffer and queue are both moved on before the call, since the callback may send another
        // script or delete this shell.
        Pending pending = m_pending.takeFirst();
        if (pending.context)
            pending.done(reply);
        if (!self)
            return;
    }
}

void RemoteShell::onFinished(int code, bool crashed)
{
    if (m_closed)
        return;
    // The replies that came before the end are given first.
    readOutput();
    m_closed = true;
    m_ready = false;
    // An end after close() with nothing left to answer is the only one that records no failure.
    if (!m_closing || !m_pending.isEmpty()) {
        m_errors += m_process->readAllStandardError();
        // ssh exits with 255 for an error of its own, which its standard error explains; other
        // statuses are passed on from the remote shell.
        if (code < 0)
            m_failure = SshFailure{SshFailure::Kind::sshMissing, m_connection.title(), {}};
        else if (crashed)
            m_failure = SshFailure{SshFailure::Kind::lost, m_connection.title(),
                                   u"the ssh client was ended"_s};
        else if (code == 255)
            m_failure = m_connection.failureOf(m_errors);
        else
            m_failure = SshFailure{SshFailure::Kind::lost, m_connection.title(),
                                   QCoreApplication::translate("RemoteShell",
                                                               "the machine's shell ended with "
                                                               "status %1",
                                                               "why the connection was lost")
                                           .arg(code)};
    }
    const SshFailure failure = m_failure.value_or(
            SshFailure{SshFailure::Kind::lost, m_connection.title(), {}});
    const QPointer<RemoteShell> self(this);
    // The queue is emptied first. A callback that calls run() here finds the shell closed and is
    // answered through the event loop, not by this loop.
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending &request : pending) {
        if (request.context)
            request.done(failure);
        if (!self)
            return;
    }
    emit closed();
}

} // namespace tessarine
