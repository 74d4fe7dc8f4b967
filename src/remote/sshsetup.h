#pragma once

#include "model/expected.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

namespace tessarine {

// How this application runs the system's `ssh`: the program, the folder of the shared
// connections' sockets, the program ssh asks for passphrases through and where that program
// finds the application. The user's own ssh config, keys, agent and known_hosts apply as in a
// terminal: nothing here turns any check off.
struct SshSetup
{
    QString sshProgram = QStringLiteral("ssh");
    // Options given before every destination. Empty for the application; the tests name their
    // own config file (-F) there, which keeps the user's config out of them.
    QStringList options;
    // Private to this user and short: a socket path must fit in 108 bytes (SshControlFolder).
    QString controlFolder;
    // tessarine-askpass, which relays ssh's questions to the AskpassServer of the connection;
    // without it ssh cannot ask anything and a key with a passphrase cannot be used.
    QString askpassProgram;
    // The environment of every ssh started: the application's, with the agent's socket.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // How long a shared connection stays after its last session has gone.
    std::chrono::seconds controlPersist{600};
    // How long ssh may take to reach the machine before it gives up.
    std::chrono::seconds connectTimeout{15};
    // Keep-alive: a connection whose machine has not answered for this long is given up.
    std::chrono::seconds aliveInterval{5};
    int aliveCountMax = 3;

    // The application's: the system's ssh, the sockets in the session's runtime folder (or a
    // private folder of /tmp), tessarine-askpass found beside the application. A folder that
    // cannot be had leaves controlFolder empty, and the machines say why they cannot connect.
    static SshSetup forThisUser();
};

namespace SshControlFolder {

// Why the folder cannot be had, in words.
struct Problem
{
    QString message;

    bool operator==(const Problem &) const = default;
};

// The longest folder that leaves room for a socket's name and for the suffix ssh adds to it
// while it makes one.
constexpr int longestFolder = 72;

// The folder of the shared connections: "tessarine-ssh" in `runtimeFolder` (the session's
// runtime folder) when a socket path there fits, else /tmp/tessarine-ssh-<uid>. Made when
// missing, readable by this user alone, and refused when another user owns it.
Expected<QString, Problem> ensure(const QString &runtimeFolder);

} // namespace SshControlFolder

// tessarine-askpass: beside the application, where an installed one has it, or where the build
// put it. Empty when none is found.
QString findAskpassProgram();

} // namespace tessarine
