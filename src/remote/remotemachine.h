#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

class QJsonObject;

namespace tessarine {

// A machine jobs can run on, reached through the user's own `ssh`: what Settings keeps of it
// (never a secret). Paths are the machine's own: "~/" stands for its home folder there, and a
// relative path is taken from that home folder.
struct RemoteMachine
{
    QString id;               // made when the machine is added; never changes
    QString destination;      // what `ssh` takes: a config alias, a host, user@host
    int port = 0;             // 0: what the user's ssh config says, else 22
    QString pythonExecutable; // the interpreter jobs run with there; empty until one is chosen
    QString outputFolder = defaultOutputFolder();

    static QString defaultOutputFolder() { return QStringLiteral("~/.tessarine/runs"); }

    // The destination, with ":port" when a port is set.
    QString title() const;

    bool operator==(const RemoteMachine &) const = default;

    // Keyed form: "id", "destination", "port", "python", "outputFolder". Decoding needs an id
    // and a destination that pass the rules below; a missing folder is the default.
    QJsonObject toJson() const;
    static std::optional<RemoteMachine> fromJson(const QJsonObject &object);
};

// What is wrong with a machine's settings, in words the user acts on; nothing when they can be
// used. Every value reaches the machine's shell as one quoted word or as script text, never as
// code, so these refuse only what cannot be passed at all or what `ssh` would take for an
// option.
namespace RemoteMachineRules {
std::optional<QString> destinationProblem(const QString &destination);
std::optional<QString> portProblem(int port);
// `what` names the field: "The output folder", "The interpreter".
std::optional<QString> pathProblem(const QString &path, const QString &what);
// The first problem of the machine's destination, port and paths.
std::optional<QString> problem(const RemoteMachine &machine);
} // namespace RemoteMachineRules

namespace RemotePath {
// `path` of the machine as one word of its POSIX shell: "~" and a leading "~/" become its
// home folder ("$HOME"), a relative path is taken from there, and every other character is
// quoted. `path` must have passed RemoteMachineRules::pathProblem.
QString shellWord(const QString &path);
} // namespace RemotePath

} // namespace tessarine

Q_DECLARE_METATYPE(tessarine::RemoteMachine)
