/*
 * Builds the console lines and the error for a start that waits for the keyring. One flag,
 * `providerKey`, picks between two whole sentences in each text that names the secrets, so a
 * translation can inflect and order each freely. The functions share no state; the length of the
 * wait enters through seconds(), which gaveUp() puts into its message.
 */
#include "store/secretwait.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <climits>

using namespace Qt::StringLiterals;

namespace tessarine::SecretWait {

namespace {

// Gives these free functions a tr() of their own. Translations are looked up under the context
// "SecretWait", so another name here would lose them.
struct SecretWaitText
{
    Q_DECLARE_TR_FUNCTIONS(SecretWait)
};

} // namespace

QString secretsNamed(bool providerKey)
{
    return providerKey ? SecretWaitText::tr("the API key and the Hugging Face token")
                       : SecretWaitText::tr("the Hugging Face token");
}

QString waitingLine(bool providerKey)
{
    return providerKey
                   ? SecretWaitText::tr("Reading the API key and the Hugging Face token from the "
                                        "keyring…")
                   : SecretWaitText::tr("Reading the Hugging Face token from the keyring…");
}

// Rounds up and never says 0: 0 ms and 1000 ms give 1, 1200 ms gives 2, 10000 ms gives 10.
QString seconds(std::chrono::milliseconds waited)
{
    const auto whole = std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(waited).count());
    // The plural count of tr() is an int, so a longer wait is capped at INT_MAX before the cast.
    return SecretWaitText::tr("%n second(s)", nullptr, int(std::min<qint64>(whole, INT_MAX)));
}

// The wait is filled in after the translation, since the lookup needs the text with its "%1" still
// in place.
JobStartError gaveUp(bool providerKey, std::chrono::milliseconds waited)
{
    return JobStartError::system(
            providerKey ? SecretWaitText::tr("The keyring has not given the API key and the "
                                             "Hugging Face token in %1. Unlock the keyring and "
                                             "start again, or start without them.")
                                  .arg(seconds(waited))
                        : SecretWaitText::tr("The keyring has not given the Hugging Face token in "
                                             "%1. Unlock the keyring and start again, or start "
                                             "without the token.")
                                  .arg(seconds(waited)));
}

QString startedWithoutLine(bool providerKey)
{
    return providerKey ? SecretWaitText::tr("Started without the API key and the Hugging Face "
                                            "token, as the keyring did not answer.")
                       : SecretWaitText::tr("Started without the Hugging Face token, as the "
                                            "keyring did not answer.");
}

QString cancelledLine()
{
    return SecretWaitText::tr("Start cancelled while it waited for the keyring.");
}

} // namespace tessarine::SecretWait
