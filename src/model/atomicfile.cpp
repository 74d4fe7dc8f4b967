#include "model/atomicfile.h"

#include "model/coreguard.h"

#include <QSaveFile>

namespace tessarine::AtomicFile {

Expected<void, DataError> write(const QString &path, const QByteArray &bytes)
{
    return write(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

Expected<void, DataError> write(const QString &path, const std::function<bool(QIODevice &)> &produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    if (!produce(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::writeFailed, reason};
    }
    if (!file.commit())
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    return {};
}

} // namespace tessarine::AtomicFile
