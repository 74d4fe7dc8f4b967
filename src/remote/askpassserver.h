#pragma once

#include "model/expected.h"
#include "remote/askpassquestion.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace tessarine {

// The application's end of tessarine-askpass: a private socket on which the ssh processes of
// every connection hand over their questions, which go to the SshQuestions given (a dialog in
// the application). Only a process of this same user is heard, and only with the token of a
// connection that registered; the answer goes back to the asking process alone and is kept
// nowhere.
class AskpassServer : public QObject
{
    Q_OBJECT

public:
    explicit AskpassServer(QObject *parent = nullptr);
    ~AskpassServer() override;

    // Listens at `socketPath`, which lies in a folder private to this user (SshControlFolder);
    // a socket left there by an application that died is replaced.
    Expected<void, QString> listen(const QString &socketPath);
    QString socketPath() const;

    // Who answers; nothing: every question is cancelled. Not owned.
    void setResponder(SshQuestions *responder) { m_responder = responder; }

    // What the questions asked under a token came to.
    struct Answers
    {
        bool hostKeyRefused = false; // a host key was shown and not accepted
        bool cancelled = false;      // a passphrase or password question was cancelled
    };

    // A token for the ssh processes of one connection to `machine`, given to them in
    // TESSARINE_ASKPASS_TOKEN; its questions name the machine.
    QString registerAsker(const QString &machine);
    void unregisterAsker(const QString &token);
    // What came of the token's questions since the last call.
    Answers takeAnswers(const QString &token);

signals:
    // A question was handed to the responder (or cancelled for want of one).
    void asked(const tessarine::AskpassQuestion &question);

private:
    struct Asker
    {
        QString machine;
        Answers answers;
    };

    void accept();
    void read(QLocalSocket *socket);
    void reply(const QPointer<QLocalSocket> &socket, const QString &token,
               AskpassQuestion::Kind kind, const std::optional<QString> &answer);

    QLocalServer *m_server;
    SshQuestions *m_responder = nullptr;
    QHash<QString, Asker> m_askers;
};

} // namespace tessarine
