#pragma once

#include <QFile>
#include <QString>

// The one-letter state of a process from /proc ("T" when stopped, "Z" for a zombie), or "" when
// it is gone.
inline QString processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}
