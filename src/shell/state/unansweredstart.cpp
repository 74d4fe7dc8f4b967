/*
 * Builds the wording of the question shown when the keyring stays silent while a job waits to
 * start. The kind of job picks the sentence's subject and the consequence of going on, and
 * providerKey decides whether the text speaks of one secret or two. The message, the consequence
 * and the start button each depend on that flag, so a change to one wording usually needs the
 * others checked.
 */
#include "shell/state/unansweredstart.h"

#include "model/coreguard.h"
#include "store/secretwait.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct UnansweredStartText
{
    Q_DECLARE_TR_FUNCTIONS(UnansweredStart)
};

// What the job is, at the start of a sentence.
QString jobNamed(JobKind kind)
{
    // The switch has no default, so a compiler that checks enumerations can point out a new kind;
    // until it is handled, it would be named as the package job.
    switch (kind) {
    case JobKind::training:
        return UnansweredStartText::tr("Training", "at the start of a sentence");
    case JobKind::synthetic:
        return UnansweredStartText::tr("The synthetic data job");
    case JobKind::hfUpload:
        return UnansweredStartText::tr("The upload");
    case JobKind::package:
        break;
    }
    return UnansweredStartText::tr("The package job");
}

// What the job does differently without them.
QString without(JobKind kind, bool providerKey)
{
    // Tested before providerKey, so an upload gets this sentence whatever the flag says: it can
    // fall back on a login, which the other jobs' texts do not mention.
    if (kind == JobKind::hfUpload)
        return UnansweredStartText::tr("Without the token, the upload uses the Hugging Face login "
                                       "of this computer, if there is one.");
    if (providerKey)
        return UnansweredStartText::tr("Without them, a provider that needs a key refuses the "
                                       "requests, and gated and private Hugging Face models and "
                                       "datasets will not load.");
    return UnansweredStartText::tr("Without the token, gated and private Hugging Face models and "
                                   "datasets will not load.");
}

} // namespace

UnansweredStartQuestion unansweredStartQuestion(JobKind kind, bool providerKey,
                                                std::chrono::milliseconds waited)
{
    UnansweredStartQuestion question;
    question.title = UnansweredStartText::tr("The Keyring Does Not Answer");
    // Two whole sentences rather than one with parts swapped in, since "them" and "the token" must
    // agree with what is waited for, in each translation too. In both, %1 is the job and %2 the
    // time waited.
    const QString asked = providerKey ? UnansweredStartText::tr(
                                  "%1 waits for the API key and the Hugging Face "
                                  "token, and the keyring has not answered in %2. "
                                  "It may be locked or busy: unlock it and try "
                                  "again, or start now without them.")
                                      : UnansweredStartText::tr(
                                              "%1 waits for the Hugging Face token, and the "
                                              "keyring has not answered in %2. It may be "
                                              "locked or busy: unlock it and try again, or "
                                              "start now without the token.");
    // For training without a provider key, the text starts "Training waits for the Hugging Face
    // token" and, after a space, ends with the sentence about gated and private models.
    question.text = asked.arg(jobNamed(kind), SecretWait::seconds(waited)) + u' '
                    + without(kind, providerKey);
    question.retryButton = UnansweredStartText::tr("Try Again");
    // Names the same secrets as the message above, so that the button says what the job will lack.
    question.startButton = providerKey ? UnansweredStartText::tr("Start Without Key and Token")
                                       : UnansweredStartText::tr("Start Without Token");
    return question;
}

} // namespace tessarine
