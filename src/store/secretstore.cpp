/*
 * Turns what a secret store gives back into forms the program can show or use: an error kind and
 * the service's own words become one message, and the raw bytes of an item become text or nothing.
 * Neither function keeps state, so the order of calls does not matter.
 */
#include "store/secretstore.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace tessarine {

QString secretStoreErrorMessage(const SecretStoreError &error)
{
    QString text;
    // Without a default branch, a new kind that gets no case here would leave the text empty but
    // for the detail.
    switch (error.kind) {
    case SecretStoreErrorKind::Unavailable:
        text = QCoreApplication::translate("SecretStore",
                                           "No keyring is running, and secrets are never stored "
                                           "anywhere else. Install or start a Secret Service such "
                                           "as GNOME Keyring or KWallet, then try again.");
        break;
    case SecretStoreErrorKind::AccessDenied:
        text = QCoreApplication::translate("SecretStore",
                                           "The keyring is locked or refused access. Unlock it "
                                           "in the desktop's passwords app (Passwords and Keys on "
                                           "GNOME, KWallet on KDE), then try again.");
        break;
    case SecretStoreErrorKind::NoDefaultCollection:
        text = QCoreApplication::translate("SecretStore",
                                           "The keyring has no default collection to keep secrets "
                                           "in, and secrets are never stored anywhere else. "
                                           "Create a default keyring in the desktop's passwords "
                                           "app (Passwords and Keys on GNOME, KWallet on KDE), "
                                           "then try again.");
        break;
    case SecretStoreErrorKind::Failed:
        text = QCoreApplication::translate("SecretStore", "The secret service failed.");
        break;
    }
    // Trimmed before the test, so a detail of mere blanks adds no empty parentheses; "locked\n"
    // ends the message with " (locked)".
    const QString detail = error.detail.trimmed();
    if (!detail.isEmpty())
        text += u" ("_s + detail + u')';
    return text;
}

std::optional<QString> secretText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call: the lone byte 0xC3 gives nothing.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so it must come before hasError(). Empty
    // bytes give an empty text, not nothing.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace tessarine
