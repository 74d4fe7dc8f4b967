#pragma once

#include <QString>

namespace tessarine {

// Whether a lower or a higher value of a metric is the better one, or neither (a learning rate,
// a count of tokens): "best" follows it.
enum class MetricDirection { lower, higher, none };
MetricDirection metricDirection(const QString &key);

} // namespace tessarine
