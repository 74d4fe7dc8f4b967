#pragma once

#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace tessarine::AtomicFile {

// Whether the new content is on the disk before it takes the file's place. Both ways a reader
// sees the old file or the new one whole, never a part; without the sync a crash of the whole
// machine (not of the application) may lose the latest replacement.
enum class Sync {
    toDisk,
    none, // for a file rewritten again and again, where a sync each time costs more than it saves
};

// Writes the bytes to a temporary file beside `path` and then puts it in place in one step, so a
// reader sees the old file or the new one whole, never a part. On failure the old file stays and
// the error carries the file system's own description ("No space left on device", never
// "Unknown error"). A `path` that is a symbolic link has the
// file it points to replaced; an existing file keeps its permissions.
Expected<void, DataError> write(const QString &path, const QByteArray &bytes);

// The same for content too large to hold at once: `produce` writes it into the temporary file in
// pieces and returns false as soon as one of its writes fails.
Expected<void, DataError> write(const QString &path,
                                const std::function<bool(QIODevice &)> &produce,
                                Sync sync = Sync::toDisk);

// Removes what interrupted writes to `path` left beside it: the temporary files ("name.XXXXXX")
// of writes whose writer is gone. A write in progress keeps its file. Returns
// how many were removed; a folder that cannot be read gives 0.
int removeAbandoned(const QString &path);

} // namespace tessarine::AtomicFile
