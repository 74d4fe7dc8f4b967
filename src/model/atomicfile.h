#pragma once

#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace tessarine::AtomicFile {

// Writes the bytes to a temporary file beside `path` and then puts it in place in one step, so a
// reader sees the old file or the new one whole, never a part. On failure the old file stays and
// the error carries the file system's own description.
Expected<void, DataError> write(const QString &path, const QByteArray &bytes);

// The same for content too large to hold at once: `produce` writes it into the temporary file in
// pieces and returns false as soon as one of its writes fails.
Expected<void, DataError> write(const QString &path,
                                const std::function<bool(QIODevice &)> &produce);

} // namespace tessarine::AtomicFile
