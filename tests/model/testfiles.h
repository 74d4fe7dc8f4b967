#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessarine::testing {

// Puts exactly these bytes at `path`, replacing what was there.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

} // namespace tessarine::testing
