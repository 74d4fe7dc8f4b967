#pragma once

#include "model/trainingmetric.h"

#include <QList>
#include <QString>

#include <optional>

// The figures of one metrics sample as the console's status pill and the metrics screen's tiles
// show them, and the number format of the metric tables. No locale is consulted: the decimal
// separator is always a point.
namespace tessarine::SampleFigures {

// "Step", "Loss", "Speed", "Tokens/s", "Memory", "LR", in the interface's language.
QList<QString> titles();

// The same six in English, whatever the language: the widgets' object names.
QList<QString> ids();

// The six values under those titles: "Iter " and the step, the loss ("%.3f"), it_s
// ("%.2f it/s"), tok_s ("%.0f"), the memory ("%.2f GB") and the learning rate ("%.2e");
// `missing` for each one the sample lacks, and for all six without a sample.
QList<QString> values(const TrainingMetric *sample, const QString &missing);

// How many of the six tiles a row of the status pill holds at `rowWidth`, with `spacing` between
// tiles that share it equally: six when each tile then holds `widestTile` (its widest text at
// the smallest size it may shrink to), else three, else two; a row never cuts the step number.
int pillColumns(int rowWidth, int spacing, int widestTile);

// "%.2e" when |value| is at least 1000, or below 0.01 and not zero; "%.3f" otherwise. With
// `decimals` (MetricCardGroup::figureDecimals: 0 for a count, 2 for the speed), a finite value
// reads with that many, as the charts and the tiles show it (NumberText::metricValue).
QString formatNumber(double value, std::optional<int> decimals = std::nullopt);

} // namespace tessarine::SampleFigures
