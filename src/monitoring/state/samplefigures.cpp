#include "monitoring/state/samplefigures.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::SampleFigures {

QList<QString> titles()
{
    return {u"Step"_s, u"Loss"_s, u"Speed"_s, u"Tokens/s"_s, u"Memory"_s, u"LR"_s};
}

int pillColumns(int rowWidth, int spacing, int widestTile)
{
    for (const int columns : {6, 3}) {
        if ((rowWidth - (columns - 1) * spacing) / columns >= widestTile)
            return columns;
    }
    return 2;
}

QList<QString> values(const TrainingMetric *sample, const QString &missing)
{
    if (!sample)
        return QList<QString>(6, missing);
    auto shown = [&](std::optional<double> value, auto format) -> QString {
        return value ? format(*value) : missing;
    };
    return {
            u"Iter "_s + NumberText::integer(sample->step),
            shown(sample->loss(), [](double v) -> QString { return NumberText::fixed(v, 3); }),
            shown(sample->value(u"it_s"),
                  [](double v) -> QString { return NumberText::fixed(v, 2) + u" it/s"_s; }),
            shown(sample->value(u"tok_s"),
                  [](double v) -> QString { return NumberText::fixed(v, 0); }),
            shown(sample->memoryGB(),
                  [](double v) -> QString { return NumberText::fixed(v, 2) + u" GB"_s; }),
            shown(sample->learningRate(),
                  [](double v) -> QString { return NumberText::scientific(v, 2); }),
    };
}

QString formatNumber(double value, std::optional<int> decimals)
{
    return NumberText::metricValue(value, decimals);
}

} // namespace tessarine::SampleFigures
