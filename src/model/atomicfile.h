#pragma once

#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QString>

namespace tessarine::AtomicFile {

// Writes the bytes to a temporary file beside `path` and then puts it in place in one step, so a
// reader sees the old file or the new one whole, never a part. On failure the old file stays and
// the error carries the file system's own description.
Expected<void, DataError> write(const QString &path, const QByteArray &bytes);

} // namespace tessarine::AtomicFile
