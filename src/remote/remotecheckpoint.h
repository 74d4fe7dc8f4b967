#pragma once

#include "model/trainingresumecandidate.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Finding the checkpoint a run on a machine is resumed from there: the adapters folder of its run
// folder on the machine is listed by a script, and the checkpoint is chosen as a run here chooses
// its own (RunArchive::resumeCandidate): the highest numbered "NNNN_adapters.safetensors", else
// "adapters.safetensors". Only regular files count, never links.
namespace tessarine::RemoteCheckpoint {

// The script for a RemoteShell: lists the regular files of `adaptersFolder` (the machine's
// path, RemotePath), each name ended by a NUL; exits 3 when the folder is not there.
QString listingScript(const QString &adaptersFolder);
constexpr int missingFolderStatus = 3;

// The checkpoint among the listed names, as a path on the machine below `adaptersFolder`;
// nothing when no name is one.
std::optional<TrainingResumeCandidate> chosen(const QByteArray &listing,
                                              const QString &adaptersFolder);

} // namespace tessarine::RemoteCheckpoint
