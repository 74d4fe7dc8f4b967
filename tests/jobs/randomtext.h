#pragma once

#include <QRandomGenerator>
#include <QString>

// A text of up to `maxSize - 1` characters drawn from `alphabet`, for comparing a hand-written
// scanner with the regular expression it stands for.
inline QString randomText(QRandomGenerator &random, const QString &alphabet, int maxSize)
{
    QString text;
    const int size = int(random.bounded(maxSize));
    for (int c = 0; c < size; ++c)
        text += alphabet[random.bounded(int(alphabet.size()))];
    return text;
}
