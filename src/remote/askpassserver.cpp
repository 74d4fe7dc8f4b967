/*
 * Passes ssh's questions from a local socket to the responder and writes each answer back on the
 * socket it came from. registerAsker() has to come first, because the token in a request finds
 * both the machine to name and the record of refusals, which takeAnswers() later empties. accept()
 * admits a connection, read() waits until a request is whole, and reply() answers and hangs up. An
 * answer may come long after its question, so reply() looks up the token and checks the socket
 * afresh.
 */
#include "remote/askpassserver.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// ssh's questions are a few lines; anything longer is not one of them.
constexpr qsizetype askpassLongestRequest = 64 * 1024;

// The kernel supplies the user id of the process at the other end, so nothing the peer sends can
// alter it. A failed query counts as a stranger.
bool askpassPeerIsThisUser(QLocalSocket *socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &size)
                   == 0
           && credentials.uid == ::getuid();
}

// Overwrites the bytes that held an answer before they are let go.
void askpassWipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        std::memset(bytes.data(), 0, size_t(bytes.size()));
    bytes.clear();
}

} // namespace

AskpassServer::AskpassServer(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    // Has to be set before listen(), which creates the socket file with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &AskpassServer::accept);
}

AskpassServer::~AskpassServer() = default;

Expected<void, QString> AskpassServer::listen(const QString &socketPath)
{
    // A socket file left at the path would make listen() fail. It is removed without asking
    // whether a server still uses it, so the path must belong to this server alone.
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath))
        return QCoreApplication::translate("AskpassServer",
                                           "Cannot listen for ssh's questions at %1: %2",
                                           "%1 is a socket's path, %2 what the system said")
                .arg(socketPath, m_server->errorString());
    return {};
}

QString AskpassServer::socketPath() const
{
    return m_server->fullServerName();
}

QString AskpassServer::registerAsker(const QString &machine)
{
    QString token;
    // Two 64-bit words are 16 bytes, hence a token of 32 hex digits; it is drawn again only if
    // already in use.
    do {
        const quint64 words[2] = {QRandomGenerator::system()->generate64(),
                                  QRandomGenerator::system()->generate64()};
        token = QString::fromLatin1(
                QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    } while (m_askers.contains(token));
    m_askers.insert(token, {machine, {}});
    return token;
}

void AskpassServer::unregisterAsker(const QString &token)
{
    // A question still open under the token can be answered afterwards, but its outcome is no
    // longer recorded.
    m_askers.remove(token);
}

AskpassServer::Answers AskpassServer::takeAnswers(const QString &token)
{
    const auto it = m_askers.find(token);
    if (it == m_askers.end())
        return {};
    // Resets the flags as it hands them over, so one refusal is not reported by two calls.
    return std::exchange(it->answers, {});
}

void AskpassServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Connected ahead of the check below, so that the abort() of a stranger's socket also
        // frees it.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!askpassPeerIsThisUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Bytes that came before the connection above may bring no further readyRead, so they are
        // looked at now.
        read(socket);
    }
}

// The request: "<token>\n<hint>\n<question>" after its length and a newline.
void AskpassServer::read(QLocalSocket *socket)
{
    // Only peeked at: an incomplete request stays buffered, and the next readyRead parses it again
    // from its start.
    const QByteArray buffered = socket->peek(socket->bytesAvailable());
    const qsizetype newline = buffered.indexOf('\n');
    if (newline < 0) {
        if (buffered.size() > 32)
            socket->abort();
        return;
    }
    bool ok = false;
    const qsizetype length = buffered.left(newline).toLongLong(&ok);
    if (!ok || length < 0 || length > askpassLongestRequest) {
        socket->abort();
        return;
    }
    // For a request that begins "12\n" the newline is at 2, so 2 + 1 + 12 = 15 bytes must be there
    // before it is taken.
    if (buffered.size() < newline + 1 + length)
        return;
    socket->read(newline + 1);
    const QByteArray request = socket->read(length);
    // One request per connection: without this, later bytes would be parsed as another question.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);

    const qsizetype first = request.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : request.indexOf('\n', first + 1);
    const QString token = QString::fromUtf8(request.left(first));
    const auto asker = m_askers.constFind(token);
    if (second < 0 || asker == m_askers.cend()) {
        socket->abort();
        return;
    }
    const AskpassQuestion question = AskpassQuestion::parse(asker->machine,
                                                            QString::fromUtf8(
                                                                    request.mid(second + 1)));
    emit asked(question);
    const QPointer<QLocalSocket> guarded(socket);
    if (!m_responder) {
        reply(guarded, token, question.kind, std::nullopt);
        return;
    }
    // The responder may answer when the server or the socket is gone, so both are held by guarded
    // pointers and the token by value.
    m_responder->ask(question, [self = QPointer<AskpassServer>(this), guarded, token,
                                kind = question.kind](const std::optional<QString> &answer) {
        if (self)
            self->reply(guarded, token, kind, answer);
    });
}

void AskpassServer::reply(const QPointer<QLocalSocket> &socket, const QString &token,
                          AskpassQuestion::Kind kind, const std::optional<QString> &answer)
{
    const auto asker = m_askers.find(token);
    QByteArray bytes;
    if (kind == AskpassQuestion::Kind::hostKey) {
        // ssh adds the key to known_hosts on "yes" alone; anything else is a refusal.
        const bool accepted = answer && answer->trimmed() == u"yes";
        if (!accepted && asker != m_askers.end())
            asker->answers.hostKeyRefused = true;
        // A refusal goes out as "1no", not "0", so that the askpass program prints "no" for ssh
        // instead of failing without an answer.
        bytes = accepted ? "1yes" : "1no";
    } else if (answer) {
        bytes = '1' + answer->toUtf8();
    } else {
        if (asker != m_askers.end())
            asker->answers.cancelled = true;
        bytes = "0";
    }
    if (socket && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(bytes);
        socket->flush();
        // The askpass program reads up to the end of the stream, so it prints nothing until the
        // connection is closed here.
        socket->disconnectFromServer();
    }
    askpassWipe(bytes);
}

} // namespace tessarine
