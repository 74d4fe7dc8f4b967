#pragma once

#include "model/metricvalues.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace tessarine {

// One to three of `keys` with random values; a few exact repeats and a NaN put the kept range of
// a key to the test.
inline MetricValues randomMetricValues(QRandomGenerator &random, const QStringList &keys)
{
    MetricValues values;
    const int count = random.bounded(1, 4);
    for (int i = 0; i < count; ++i) {
        const QString &key = keys.at(random.bounded(keys.size()));
        const int pick = random.bounded(20);
        values.insert(key, pick == 0 ? std::nan("") : pick < 5 ? 1.0 : random.generateDouble());
    }
    return values;
}

} // namespace tessarine
