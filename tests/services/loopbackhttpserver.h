/*
 * Accepts connections through the Qt event loop, collects each socket's bytes until the header
 * block is complete, records the request and then replies or holds the socket. Tests set the
 * public fields and read back the recorded requests. Status, body and location are read when a
 * reply is written, so a held request gets the values current at its release.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: records every request and answers each with the
// configured status and body, or never answers at all.
class LoopbackHttpServer : public QObject
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    int status = 200;
    QByteArray body;
    QByteArray location; // when set, sent as a Location header (for redirects)
    bool answers = true;
    QList<Request> requests;

    LoopbackHttpServer()
    {
        // Port 0 lets the system pick a free port, so port() and base() are meaningful only once
        // listening has succeeded.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this,
                                 [this, socket] { onReadyRead(socket); });
            }
        });
    }

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(port()); }

    // Answers from now on, the requests held meanwhile first.
    void answerHeld()
    {
        answers = true;
        // The member list is emptied before any reply is written, so no socket is answered twice.
        for (QTcpSocket *socket : std::exchange(m_held, {}))
            answer(socket);
    }

private:
    void onReadyRead(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // The headers may arrive in pieces; what came so far stays buffered until the blank line
        // shows up.
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        requests.append(request);
        if (!answers) {
            m_held.append(socket);
            return;
        }
        answer(socket);
    }

    void answer(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status)
                      + " Status\r\n"
                        "Content-Type: application/json\r\n"
                      + (location.isEmpty() ? QByteArray() : "Location: " + location + "\r\n")
                      + "Content-Length: " + QByteArray::number(body.size())
                      + "\r\n"
                        "Connection: close\r\n\r\n"
                      + body);
        // Closes only after the pending bytes are written, matching the "Connection: close"
        // header.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<QTcpSocket *> m_held;
};
