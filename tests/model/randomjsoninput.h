#pragma once

#include "model/trainingmetric.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QString>

#include <bit>
#include <cmath>
#include <limits>

// Inputs for comparing hand-written JSON against QJsonDocument: the texts and numbers where a
// writer of its own is most likely to differ from Qt's.
namespace tessarine::testing {

// How QJsonDocument writes one value: the compact array of it, without the brackets.
inline QByteArray qtJson(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Texts mixing plain ASCII runs with everything that needs care: quote, backslash, slash, every
// control character, DEL, two- and three-byte characters, line separators, noncharacters, and
// surrogates both paired and alone (also at the very end). Lengths cross the 16-unit blocks.
inline QString randomText(QRandomGenerator &random, int maxLength)
{
    static const char16_t kSpecial[] = {u'"',  u'\\',  u'/',   0x7f,   0xe9,   0x7ff,
                                        0x800, 0x2028, 0x2029, 0xfeff, 0xfffe, 0xffff,
                                        u'\n', u'\r',  u'\t',  0x08,   0x0c,   0x00};
    const int length = int(random.bounded(maxLength + 1));
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        const quint32 kind = random.bounded(20);
        if (kind < 10) {
            text += QChar(char16_t(0x20 + random.bounded(0x5f))); // printable ASCII
        } else if (kind < 12) {
            text += QChar(kSpecial[random.bounded(quint32(std::size(kSpecial)))]);
        } else if (kind < 13) {
            text += QChar(char16_t(random.bounded(0x20))); // control
        } else if (kind < 15) {
            text += QChar(char16_t(0x80 + random.bounded(0xd800 - 0x80)));
        } else if (kind < 17) {
            const char32_t code = 0x10000 + random.bounded(0x100000);
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else if (kind < 18) {
            text += QChar(char16_t(0xd800 + random.bounded(0x800))); // lone surrogate
        } else {
            text += QChar(char16_t(0xe000 + random.bounded(0x2000)));
        }
    }
    return text;
}

// Finite doubles of every kind Qt writes differently: short decimals as parsed from a trainer's
// output, arbitrary bit patterns, whole numbers around 2^53 and far beyond it, powers of ten,
// subnormals and the extremes, and both zeros.
inline double randomDouble(QRandomGenerator &random)
{
    const double sign = random.bounded(2) ? -1.0 : 1.0;
    switch (random.bounded(8)) {
    case 0: {
        QByteArray text = QByteArray::number(random.bounded(100000));
        text.insert(int(random.bounded(int(text.size()) + 1)), '.');
        text += 'e' + QByteArray::number(int(random.bounded(60)) - 30);
        if (text.startsWith('.'))
            text.prepend('0');
        return sign * text.toDouble();
    }
    case 1: {
        double value = 0;
        do {
            value = std::bit_cast<double>(random.generate64());
        } while (!std::isfinite(value));
        return value;
    }
    case 2:
        return sign * std::ldexp(1.0 + double(random.bounded(1 << 20)), int(random.bounded(80)));
    case 3:
        return sign * (9007199254740992.0 + double(int(random.bounded(64)) - 32) * 2);
    case 4:
        return sign * double(random.bounded(1 << 20))
               * std::pow(10.0, int(random.bounded(620)) - 330);
    case 5: {
        static const double kEdges[] = {0.0,
                                        -0.0,
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::min(),
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::epsilon(),
                                        1e15,
                                        1e16,
                                        0.0001,
                                        0.001,
                                        1.0 / 3,
                                        9007199254740993.0};
        return sign * kEdges[random.bounded(quint32(std::size(kEdges)))];
    }
    case 6:
        return sign * random.generateDouble() * std::pow(10.0, int(random.bounded(40)) - 20);
    default:
        return sign * double(random.bounded(1000)) / 8;
    }
}

// Samples with every awkward part: steps of any 64-bit value, lines and metric names with
// escapes and non-ASCII, numbers of every form, non-finite values, and empty maps and lines.
inline QList<TrainingMetric> randomSamples(QRandomGenerator &random, int count)
{
    static const qint64 kSteps[] = {0, -1, 9007199254740993, std::numeric_limits<qint64>::max(),
                                    std::numeric_limits<qint64>::min()};
    QList<TrainingMetric> samples;
    for (int i = 0; i < count; ++i) {
        MetricValues values;
        const int valueCount = random.bounded(4) == 0 ? 0 : int(random.bounded(25));
        for (int v = 0; v < valueCount; ++v) {
            const quint32 kind = random.bounded(40);
            const double value = kind == 0   ? std::numeric_limits<double>::quiet_NaN()
                                 : kind == 1 ? -std::numeric_limits<double>::infinity()
                                             : randomDouble(random);
            values.insert(randomText(random, 20), value);
        }
        const qint64 step = random.bounded(3) == 0
                                    ? kSteps[random.bounded(quint32(std::size(kSteps)))]
                                    : qint64(random.generate64() >> random.bounded(64));
        samples.append(TrainingMetric(step, values, randomText(random, 300)));
    }
    return samples;
}

// The byte at `at` replaced by one of `bytes`, one of them put before it, or the byte removed:
// the changes that break or bend a JSON text.
inline void changeByte(QRandomGenerator &random, QByteArray &text, qsizetype at,
                       QByteArrayView bytes)
{
    const char byte = bytes[random.bounded(quint32(bytes.size()))];
    switch (random.bounded(3)) {
    case 0:
        text[at] = byte;
        break;
    case 1:
        text.insert(at, byte);
        break;
    default:
        text.remove(at, 1);
    }
}

} // namespace tessarine::testing
