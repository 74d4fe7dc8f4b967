#pragma once

#include "model/trainingmetric.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

// A quick reader of metrics.json for the layout that TrainingMetricIO writes: an array of
// objects with exactly the members "id", "rawLine", "step" and "values" in that order, the names
// in "values" in ascending order, any JSON white space between the tokens. It reads straight into
// samples, without the tree of values that QJsonDocument builds first, which took most of the
// time of listing a long run history.
//
// Whatever it does not recognise as that layout (other member orders, extra members, escapes or
// number forms it does not take, invalid text of any kind) gives nothing, and the caller reads
// the text with QJsonDocument instead: the rules of what a file may hold stay those of the
// general reader, and this one only has to agree with it on the texts it accepts.
namespace tessarine::MetricsFileReader {

// The samples in file order, or nothing when the text is not in the writer's layout.
std::optional<QList<TrainingMetric>> read(QByteArrayView bytes);

} // namespace tessarine::MetricsFileReader
