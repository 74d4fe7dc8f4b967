/*
 * Builds a training metric for tests from a step and a list of key-value pairs, adding a text made
 * from the step, so step 5 gives "Iter 5".
 */
#pragma once

#include "model/trainingmetric.h"

#include <QList>
#include <QString>

#include <utility>

// Samples written compactly: a step and its (key, value) pairs.
inline tessarine::TrainingMetric sample(qint64 step,
                                        std::initializer_list<std::pair<QString, double>> values)
{
    tessarine::MetricValues metricValues;
    for (const auto &[key, value] : values)
        metricValues.insert(key, value);
    return tessarine::TrainingMetric(step, metricValues,
                                     QStringLiteral("Iter ") + QString::number(step));
}
