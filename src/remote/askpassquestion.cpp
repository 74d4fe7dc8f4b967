/*
 * Sorts a prompt of ssh into a kind by the phrases in it, and takes the key type and fingerprint
 * out of a host key prompt.
 */
#include "remote/askpassquestion.h"

#include "model/coreguard.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tessarine {

SshQuestions::~SshQuestions() = default;

AskpassQuestion AskpassQuestion::parse(const QString &machine, const QString &prompt)
{
    AskpassQuestion question;
    question.machine = machine;
    question.prompt = prompt;
    const QString lower = prompt.toLower();
    if (lower.contains(u"authenticity of host") || lower.contains(u"continue connecting")) {
        question.kind = Kind::hostKey;
        // Matched against the prompt as written, since the pattern wants capitals: "ED25519 key
        // fingerprint is SHA256:abc." gives "ED25519" and "SHA256:abc", the lazy group leaving out
        // the closing full stop.
        static const QRegularExpression fingerprint(
                u"([A-Z0-9-]+) key fingerprint is ((?:SHA256|MD5):[^\\s]+?)\\.?(?:\\s|$)"_s);
        if (const auto match = fingerprint.match(prompt); match.hasMatch()) {
            question.keyType = match.captured(1);
            question.fingerprint = match.captured(2);
        }
    } else if (lower.contains(u"passphrase")) {
        question.kind = Kind::passphrase;
    } else if (lower.contains(u"password")) {
        question.kind = Kind::password;
    }
    // A prompt with none of the phrases keeps Kind::other, which isSecret() counts as a secret.
    return question;
}

} // namespace tessarine
