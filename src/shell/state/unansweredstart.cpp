#include "shell/state/unansweredstart.h"

#include "model/coreguard.h"
#include "store/secretwait.h"

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// What the job is, at the start of a sentence.
QString jobNamed(JobKind kind)
{
    switch (kind) {
    case JobKind::training:
        return u"Training"_s;
    case JobKind::synthetic:
        return u"The synthetic data job"_s;
    case JobKind::hfUpload:
        return u"The upload"_s;
    case JobKind::package:
        break;
    }
    return u"The package job"_s;
}

// What the job does differently without them.
QString without(JobKind kind, bool providerKey)
{
    if (kind == JobKind::hfUpload)
        return u"Without the token, the upload uses the Hugging Face login of this computer, if "
               "there is one."_s;
    const QString gated = u"gated and private Hugging Face models and datasets will not load."_s;
    if (providerKey)
        return u"Without them, a provider that needs a key refuses the requests, and "_s + gated;
    return u"Without the token, "_s + gated;
}

} // namespace

UnansweredStartQuestion unansweredStartQuestion(JobKind kind, bool providerKey,
                                                std::chrono::milliseconds waited)
{
    UnansweredStartQuestion question;
    question.title = u"The Keyring Does Not Answer"_s;
    question.text = jobNamed(kind) + u" waits for "_s + SecretWait::secretsNamed(providerKey)
                    + u", and the keyring has not answered in "_s + SecretWait::seconds(waited)
                    + u". It may be locked or busy: unlock it and try again, or start now "
                      "without "_s
                    + (providerKey ? u"them"_s : u"the token"_s) + u". "_s
                    + without(kind, providerKey);
    question.retryButton = u"Try Again"_s;
    question.startButton = providerKey ? u"Start Without Key and Token"_s
                                       : u"Start Without Token"_s;
    return question;
}

} // namespace tessarine
