#include "store/secretwait.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine::SecretWait {

QString secretsNamed(bool providerKey)
{
    return providerKey ? u"the API key and the Hugging Face token"_s : u"the Hugging Face token"_s;
}

QString waitingLine(bool providerKey)
{
    return u"Reading "_s + secretsNamed(providerKey) + u" from the keyring…"_s;
}

QString seconds(std::chrono::milliseconds waited)
{
    const auto whole = std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(waited).count());
    return NumberText::integer(whole) + (whole == 1 ? u" second"_s : u" seconds"_s);
}

JobStartError gaveUp(bool providerKey, std::chrono::milliseconds waited)
{
    return JobStartError::system(u"The keyring has not given "_s + secretsNamed(providerKey)
                                 + u" in "_s + seconds(waited)
                                 + u". Unlock the keyring and start again, or start without "_s
                                 + (providerKey ? u"them."_s : u"the token."_s));
}

QString startedWithoutLine(bool providerKey)
{
    return u"Started without "_s + secretsNamed(providerKey)
           + u", as the keyring did not answer."_s;
}

QString cancelledLine()
{
    return u"Start cancelled while it waited for the keyring."_s;
}

} // namespace tessarine::SecretWait
