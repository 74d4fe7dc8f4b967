#pragma once

#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

namespace tessarine {

// A question ssh asks while it connects, as tessarine-askpass relays it: read from ssh's own
// prompt, which comes from the local ssh program and so can be trusted (the fingerprint of a
// host key is the one of the key the machine showed in that very connection).
struct AskpassQuestion
{
    enum class Kind {
        hostKey,    // an unknown host: accept its key? (answered "yes" or refused)
        passphrase, // of a key
        password,   // or another secret the machine asks for
        other,      // anything else ssh asks, answered as hidden as a secret
    };

    Kind kind = Kind::other;
    QString machine;     // as the user named it
    QString prompt;      // ssh's words, whole
    QString fingerprint; // a host key's, as ssh shows it ("SHA256:…"); else empty
    QString keyType;     // a host key's type ("ED25519"); else empty

    // Whether the answer is a secret (typed hidden, never kept).
    bool isSecret() const { return kind != Kind::hostKey; }

    static AskpassQuestion parse(const QString &machine, const QString &prompt);

    bool operator==(const AskpassQuestion &) const = default;
};

// Who answers ssh's questions: the application's window (a dialog), a test's stand-in. Never
// keeps an answer.
class SshQuestions
{
public:
    // The text typed, or nothing when the user cancelled. A host key is accepted by "yes".
    using Answer = std::function<void(const std::optional<QString> &answer)>;

    virtual ~SshQuestions();
    // Shows the question and calls `answer` once, later or at once.
    virtual void ask(const AskpassQuestion &question, Answer answer) = 0;
};

} // namespace tessarine

Q_DECLARE_METATYPE(tessarine::AskpassQuestion)
