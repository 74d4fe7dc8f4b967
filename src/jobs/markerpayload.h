#pragma once

#include "model/metricvalues.h"

#include <QStringView>

#include <optional>

// The JSON object of a marker line ("@@tessarine_metric " and the object), read with simdjson.
//
// The step is the member "iteration" (an integer as it is, another number truncated toward zero,
// a string of decimal digits parsed; anything else is step 0), and every member but "iteration"
// and "event" that holds a number, true or false, or a string that reads as a number is a value,
// under its metric name (MetricsParser::canonicalMetricKey). Of two members that give one metric
// name ("train_loss" and "loss"), the one whose key is the name itself wins, else the key first
// in code-unit order, whatever their order in the line; a key written twice keeps its later
// value. Null, arrays and nested objects give nothing, but must be valid JSON. A hand reader of
// flat objects in front of simdjson was measured and removed: jobs/scan/NOTE.md has the figures.
namespace tessarine::MarkerPayload {

// A sample's step and values; its text is the whole trimmed line, and it gets its id where it
// is kept.
struct Sample
{
    qint64 step = 0;
    MetricValues values;
};

struct Reading
{
    // Whether the payload is a JSON object at all, with nothing after it.
    bool isObject = false;
    // Its sample, when it holds a value.
    std::optional<Sample> sample;
};

// `trimmedLine` begins with the marker.
Reading read(QStringView trimmedLine);

} // namespace tessarine::MarkerPayload
