#pragma once

#include "model/expected.h"
#include "remote/remoteshell.h"

#include <QString>

#include <functional>

class QObject;

namespace tessarine {

class SshConnection;

// One script on a machine, for an action the user asked for: the shared login first (which may
// ask the user for a host key or a passphrase), then the script on a shell of its own, which is
// closed once it has answered.
namespace RemoteScript {

// The reply, or why there is none in words the user acts on.
using Done = std::function<void(const Expected<RemoteShell::Reply, QString> &reply)>;
// `done` is called once, after run() has returned, unless `context` is gone by then; deleting
// `context` calls the script off.
void run(SshConnection &connection, const QString &script, QObject *context, Done done);

} // namespace RemoteScript

} // namespace tessarine
