#pragma once

#include "store/jobkind.h"

#include <QString>

#include <chrono>

namespace tessarine {

// The question the window asks when a job's start gave up waiting for the keyring: ask the
// keyring again (once it is unlocked), start the job without its secrets, or not at all.
struct UnansweredStartQuestion
{
    QString title;
    QString text;
    QString retryButton; // the answer that reads the keyring again
    QString startButton; // the answer that starts the job without them

    bool operator==(const UnansweredStartQuestion &) const = default;
};

// For a start of `kind` that waited `waited` for the Hugging Face token, and for the provider's
// API key before it when `providerKey`.
UnansweredStartQuestion unansweredStartQuestion(JobKind kind, bool providerKey,
                                                std::chrono::milliseconds waited);

} // namespace tessarine
