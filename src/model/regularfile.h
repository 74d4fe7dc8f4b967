#pragma once

#include "model/expected.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

namespace tessarine {

// Why a file could not be read.
struct FileReadError
{
    enum class Kind {
        absent,   // nothing has the name
        denied,   // its permissions keep the user from reading it
        notAFile, // something else has the name ("a named pipe")
        tooLarge, // larger than any file of its kind
        failed,   // the system refused otherwise
    };

    Kind kind = Kind::failed;
    // notAFile: what has the name; otherwise the system's words ("Permission denied"), if any.
    QString detail;

    // What happened to the file named `name`, as a clause: "run_spec.json is a named pipe, not a
    // regular file".
    QString describe(const QString &name) const;

    bool operator==(const FileReadError &) const = default;
};

// Reading the files of a run folder, which anyone may have put there: only a regular file is
// read. A named pipe in a file's place would hold the open until some program writes to it, and
// then the read, for ever; a device may never end either. Such a file is never opened for a read
// at all, so no listing, start or quit waits on one. A link is followed, as before, to whatever
// it names, which must then be a regular file itself.
namespace RegularFile {

// Opens `file` (its name set) with `mode`, which must read, when it names a regular file.
Expected<void, FileReadError> open(QFile &file, QIODevice::OpenMode mode = QIODevice::ReadOnly);
// The whole file at `path`, when it is a regular file of at most `maxBytes`.
Expected<QByteArray, FileReadError> read(const QString &path, qint64 maxBytes);
// What `errno` after a failed open of a file means.
FileReadError openError(int errorNumber);

} // namespace RegularFile

} // namespace tessarine
