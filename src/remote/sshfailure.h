#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace tessarine {

// Why the connection to a machine, or a command over it, did not work, in words the user acts on.
struct SshFailure
{
    enum class Kind {
        sshMissing,      // no ssh client here
        unresolved,      // the name is not known to ssh nor to the name service
        unreachable,     // refused, timed out, no route
        authFailed,      // the machine refused every way of logging in
        cancelled,       // a passphrase or password question was cancelled here
        hostKeyUnknown,  // not in known_hosts, and ssh was not allowed to ask
        hostKeyRejected, // the user did not accept the host key shown
        hostKeyChanged,  // known_hosts holds another key for the machine
        lost,            // an established connection went away
        failed,          // anything else ssh said; detail holds its words
    };

    Kind kind = Kind::failed;
    QString machine; // as the user named it
    QString detail;  // ssh's own last words, when any

    // One or two sentences: what happened and what to do.
    QString message() const;
    // Whether trying again later by itself may help (the machine is away), as opposed to
    // something the user must act on first.
    bool isTransient() const;

    bool operator==(const SshFailure &) const = default;

    // What `ssh` ended with: its status 255 and what it wrote on standard error.
    // `hostKeyRefused`: the user was asked about the host key and said no; `questionCancelled`:
    // a passphrase or password question was cancelled.
    static SshFailure fromSsh(const QString &machine, const QByteArray &standardError,
                              bool hostKeyRefused = false, bool questionCancelled = false);
};

} // namespace tessarine

Q_DECLARE_METATYPE(tessarine::SshFailure)
