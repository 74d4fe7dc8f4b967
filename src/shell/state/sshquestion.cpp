/*
 * Turns a question from ssh into the texts of a dialog, chosen by the kind of question. A host key
 * gets a complete text of its own and returns early, while secrets set only their title and field
 * label in the switch and share the rest below it.
 */
#include "shell/state/sshquestion.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct SshQuestionTr
{
    Q_DECLARE_TR_FUNCTIONS(SshQuestion)
};

} // namespace

SshQuestionText sshQuestionText(const AskpassQuestion &question)
{
    SshQuestionText text;
    switch (question.kind) {
    case AskpassQuestion::Kind::hostKey: {
        text.title = SshQuestionTr::tr("Unknown Host Key");
        // Type "ED25519" with fingerprint "SHA256:abc" gives "ED25519 key SHA256:abc"; without a
        // type the fingerprint stands alone, and without a fingerprint ssh's trimmed prompt takes
        // its place.
        const QString key = question.fingerprint.isEmpty()
                                    ? question.prompt.trimmed()
                                    : (question.keyType.isEmpty()
                                               ? QString()
                                               : SshQuestionTr::tr("%1 key", "a host key's type")
                                                                 .arg(question.keyType)
                                                         + u' ')
                                              + question.fingerprint;
        text.text = SshQuestionTr::tr("This computer has not connected to %1 before. Its host key "
                                      "is:\n\n%2\n\nConnect only if this is the machine's key (its "
                                      "administrator, or \"ssh-keygen -lf\" on its host key, can "
                                      "tell you). Once trusted, the key is added to your "
                                      "known_hosts, and a machine that later shows another key is "
                                      "refused.")
                            .arg(question.machine, key);
        text.acceptButton = SshQuestionTr::tr("Trust and Connect");
        // Returning here leaves typed false and fieldLabel empty, so the question is answered by
        // buttons alone.
        return text;
    }
    case AskpassQuestion::Kind::passphrase:
        text.title = SshQuestionTr::tr("Key Passphrase");
        text.fieldLabel = SshQuestionTr::tr("Passphrase");
        break;
    case AskpassQuestion::Kind::password:
    // A question of no known kind is presented as a password, so the user can still type an answer
    // to the prompt shown.
    case AskpassQuestion::Kind::other:
        text.title = SshQuestionTr::tr("Password for %1").arg(question.machine);
        text.fieldLabel = SshQuestionTr::tr("Password");
        break;
    }
    text.typed = true;
    // Both values go into one arg() call, which replaces them in a single pass: a "%2" inside the
    // machine's name is not taken for a placeholder, as it could be with chained calls.
    text.text = SshQuestionTr::tr("ssh asks, to connect to %1:\n\n%2\n\nThe answer goes to ssh "
                                  "alone and is not kept.")
                        .arg(question.machine, question.prompt.trimmed());
    text.acceptButton = SshQuestionTr::tr("Connect");
    return text;
}

} // namespace tessarine
