#pragma once

#include "jobs/runnererror.h"

#include <QString>

#include <chrono>

// What a job's console says while its start waits for the keyring, and when it gives up.
namespace tessarine::SecretWait {

// What a start waits for: the Hugging Face token, after the provider's API key when
// `providerKey`.
QString secretsNamed(bool providerKey);
// "Reading the Hugging Face token from the keyring…", shown as soon as the start is asked for.
QString waitingLine(bool providerKey);
// Why the start gave up after `waited`, and what the user can do.
JobStartError gaveUp(bool providerKey, std::chrono::milliseconds waited);
// The line after a start the user made without the secrets.
QString startedWithoutLine(bool providerKey);
// The line when the user calls off a start that waits.
QString cancelledLine();
// "1 second", "10 seconds": the wait rounded up to whole seconds.
QString seconds(std::chrono::milliseconds waited);

} // namespace tessarine::SecretWait
