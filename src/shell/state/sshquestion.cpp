#include "shell/state/sshquestion.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

SshQuestionText sshQuestionText(const AskpassQuestion &question)
{
    SshQuestionText text;
    switch (question.kind) {
    case AskpassQuestion::Kind::hostKey: {
        text.title = u"Unknown Host Key"_s;
        const QString key = question.fingerprint.isEmpty()
                                    ? question.prompt.trimmed()
                                    : (question.keyType.isEmpty() ? QString()
                                                                  : question.keyType + u" key "_s)
                                              + question.fingerprint;
        text.text = u"This computer has not connected to "_s + question.machine
                    + u" before. Its host key is:\n\n"_s + key
                    + u"\n\nConnect only if this is the machine's key (its administrator, or "
                      u"\"ssh-keygen -lf\" on its host key, can tell you). Once trusted, the key "
                      u"is added to your known_hosts, and a machine that later shows another "
                      u"key is refused."_s;
        text.acceptButton = u"Trust and Connect"_s;
        return text;
    }
    case AskpassQuestion::Kind::passphrase:
        text.title = u"Key Passphrase"_s;
        text.fieldLabel = u"Passphrase"_s;
        break;
    case AskpassQuestion::Kind::password:
    case AskpassQuestion::Kind::other:
        text.title = u"Password for "_s + question.machine;
        text.fieldLabel = u"Password"_s;
        break;
    }
    text.typed = true;
    text.text = u"ssh asks, to connect to "_s + question.machine + u":\n\n"_s
                + question.prompt.trimmed()
                + u"\n\nThe answer goes to ssh alone and is not kept."_s;
    text.acceptButton = u"Connect"_s;
    return text;
}

} // namespace tessarine
