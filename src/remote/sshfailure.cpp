/*
 * Turns what ssh left on standard error into an SshFailure and then into the sentences the user
 * reads. fromSsh() keeps ssh's last telling line as the detail and picks a kind by searching the
 * whole text, with two flags for what the user answered. message() and isTransient() look only at
 * the stored fields, so they also work for a failure built elsewhere, such as one of kind
 * sshMissing, which fromSsh() does not produce.
 */
#include "remote/sshfailure.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// SshFailure is a plain struct without a tr() of its own; this gives the file one, with
// "SshFailure" as the translation context.
struct SshFailureText
{
    Q_DECLARE_TR_FUNCTIONS(SshFailure)
};

// ssh's last line that says something: not a warning about a key it just added.
QString sshLastWords(const QString &text)
{
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // Searched from the end, because ssh prints its reason last. For "Warning: Permanently added
    // ...", then "Permission denied (publickey).", then a blank line, the result is the
    // "Permission denied" line. With nothing but blanks and such warnings the result is empty, and
    // message() then leaves out the "(ssh: ...)" part.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty() || line.startsWith(u"Warning: Permanently added"))
            continue;
        return line;
    }
    return {};
}

} // namespace

SshFailure SshFailure::fromSsh(const QString &machine, const QByteArray &standardError,
                               bool hostKeyRefused, bool questionCancelled)
{
    const QString text = QString::fromUtf8(standardError);
    // Only the search uses the lowered text, so the words looked for below must be written in
    // lower case; the detail keeps ssh's own spelling.
    const QString lower = text.toLower();
    SshFailure failure{Kind::failed, machine, sshLastWords(text)};
    const auto has = [&lower](QStringView words) { return lower.contains(words); };
    // The first match wins, so the order matters. ssh ends a changed key with "Host key
    // verification failed" too, so the change is tested before that line. What the user did comes
    // before the general text: a refused key before an unknown one, and a cancelled question
    // before "permission denied", which ssh can still print after it. For example, "Connection
    // refused" alone falls through to unreachable, and text that matches nothing stays failed.
    if (has(u"remote host identification has changed") || has(u"has changed and you have"))
        failure.kind = Kind::hostKeyChanged;
    else if (hostKeyRefused)
        failure.kind = Kind::hostKeyRejected;
    else if (has(u"host key verification failed"))
        failure.kind = Kind::hostKeyUnknown;
    else if (questionCancelled)
        failure.kind = Kind::cancelled;
    else if (has(u"permission denied") || has(u"too many authentication failures"))
        failure.kind = Kind::authFailed;
    else if (has(u"could not resolve hostname") || has(u"name or service not known"))
        failure.kind = Kind::unresolved;
    else if (has(u"connection refused") || has(u"timed out") || has(u"no route to host")
             || has(u"network is unreachable") || has(u"connection closed by")
             || has(u"connection reset") || has(u"kex_exchange_identification"))
        failure.kind = Kind::unreachable;
    else if (has(u"broken pipe") || has(u"mux_client") || has(u"control socket")
             || has(u"timeout, server") || has(u"not responding"))
        failure.kind = Kind::lost;
    return failure;
}

bool SshFailure::isTransient() const
{
    // An unrecognized failure counts as transient too, so only the kinds known to need the user
    // stop a retry.
    return kind == Kind::unreachable || kind == Kind::lost || kind == Kind::failed;
}

QString SshFailure::message() const
{
    // Joined on after arg(machine) has run, so a "%1" inside ssh's words is not taken for a
    // placeholder. The kinds that explain themselves leave it out.
    const QString said = detail.isEmpty() ? QString()
                                          : u' ' + SshFailureText::tr("(ssh: %1)").arg(detail);
    switch (kind) {
    case Kind::sshMissing:
        return SshFailureText::tr("The ssh client is not installed on this computer: install "
                                  "openssh-client.");
    case Kind::unresolved:
        return SshFailureText::tr("ssh does not know the machine \"%1\": check its name, or add "
                                  "it to your ssh config.")
                       .arg(machine)
               + said;
    case Kind::unreachable:
        return SshFailureText::tr("Cannot reach %1: check that it is on and on the network, and "
                                  "that its name and port are right.")
                       .arg(machine)
               + said;
    case Kind::authFailed:
        return SshFailureText::tr("%1 refused the login: check the user name, and that your key "
                                  "is in the machine's authorized_keys or loaded in your ssh "
                                  "agent.")
                       .arg(machine)
               + said;
    case Kind::cancelled:
        return SshFailureText::tr("The question for the passphrase or password was cancelled, so "
                                  "%1 was not connected.")
                .arg(machine);
    case Kind::hostKeyUnknown:
        return SshFailureText::tr("The host key of %1 is not known and your ssh settings do not "
                                  "let ssh ask: connect to it once with ssh in a terminal to "
                                  "accept its key, then check it again.")
                .arg(machine);
    case Kind::hostKeyRejected:
        return SshFailureText::tr("The host key of %1 was not accepted, so nothing was sent to "
                                  "it.")
                .arg(machine);
    case Kind::hostKeyChanged:
        return SshFailureText::tr("The host key of %1 has changed since you last connected: "
                                  "someone may be intercepting the connection, so Tessarine will "
                                  "not connect. If the machine was reinstalled, remove its old "
                                  "key from known_hosts (ssh-keygen -R with its host name) and "
                                  "check it again.")
                .arg(machine);
    case Kind::lost:
        return SshFailureText::tr("The connection to %1 was lost.").arg(machine) + said;
    case Kind::failed:
        // Leaves the switch for the general sentence below it, which gives every path a return
        // without a default label that would hide a newly added kind from the compiler's warning.
        break;
    }
    return SshFailureText::tr("ssh could not connect to %1.").arg(machine) + said;
}

} // namespace tessarine
