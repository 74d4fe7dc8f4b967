#pragma once

#include "model/metricvalues.h"

#include <QTest>

namespace tessarine {

// What QCOMPARE prints for a sample's values: "{loss: 1.5, lr: 0.001}".
inline char *toString(const MetricValues &values)
{
    QByteArray text = "{";
    for (const auto &[name, value] : values) {
        if (text.size() > 1)
            text += ", ";
        text += name.toUtf8() + ": " + QByteArray::number(value, 'g', 17);
    }
    text += '}';
    return qstrdup(text.constData());
}

} // namespace tessarine
