#include "model/atomicfile.h"

#include "model/coreguard.h"

#include <QSaveFile>

namespace tessarine::AtomicFile {

Expected<void, DataError> write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return DataError{DataError::Kind::writeFailed, reason};
    }
    if (!file.commit())
        return DataError{DataError::Kind::writeFailed, file.errorString()};
    return {};
}

} // namespace tessarine::AtomicFile
