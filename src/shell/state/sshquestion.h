#pragma once

#include "remote/askpassquestion.h"

#include <QString>

namespace tessarine {

// What the window shows for a question ssh asks while it connects to a machine.
struct SshQuestionText
{
    QString title;
    QString text;
    QString acceptButton;
    // Whether the user types an answer (hidden: a passphrase, a password); else the question is
    // answered by its buttons alone (a host key).
    bool typed = false;
    QString fieldLabel; // the typed answer's caption

    bool operator==(const SshQuestionText &) const = default;
};

// An unknown host key: its type and fingerprint, and what accepting it means, with Cancel the
// default. A passphrase or a password: ssh's own prompt, and that it is not kept.
SshQuestionText sshQuestionText(const AskpassQuestion &question);

} // namespace tessarine
