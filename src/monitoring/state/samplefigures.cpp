/*
 * Supplies the titles, ids, texts and column count of the six figures of a metrics sample. Titles,
 * ids and values belong together by position alone, so the three lists must keep one order and one
 * length.
 */
#include "monitoring/state/samplefigures.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::SampleFigures {

namespace {

// values() fills its list in this order; an entry added or moved here needs the same change there,
// and in the 6 it repeats without a sample. The macro only marks the text, and titles() looks the
// translation up.
constexpr const char *kTitles[] = {
        QT_TRANSLATE_NOOP("SampleFigures", "Step"),
        QT_TRANSLATE_NOOP("SampleFigures", "Loss"),
        QT_TRANSLATE_NOOP("SampleFigures", "Speed"),
        QT_TRANSLATE_NOOP("SampleFigures", "Tokens/s"),
        QT_TRANSLATE_NOOP("SampleFigures", "Memory"),
        QT_TRANSLATE_NOOP("SampleFigures", "LR"),
};

} // namespace

QList<QString> titles()
{
    QList<QString> result;
    for (const char *title : kTitles)
        result.append(QCoreApplication::translate("SampleFigures", title));
    return result;
}

QList<QString> ids()
{
    QList<QString> result;
    for (const char *title : kTitles)
        result.append(QString::fromLatin1(title));
    return result;
}

int pillColumns(int rowWidth, int spacing, int widestTile)
{
    // With tiles of 80 and gaps of 8, a row of 520 holds six: (520 - 40) / 6 = 80. At 519 the
    // division gives 79, so three are tried: (519 - 16) / 3 = 167. Two is the answer without a
    // test.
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
    // Absence decides, not the number: a loss of 0 still reads "0.000".
    auto shown = [&](std::optional<double> value, auto format) -> QString {
        return value ? format(*value) : missing;
    };
    return {
            QCoreApplication::translate("SampleFigures", "Iter %1")
                    .arg(NumberText::integer(sample->step)),
            shown(sample->loss(), [](double v) -> QString { return NumberText::fixed(v, 3); }),
            shown(sample->value(u"it_s"),
                  [](double v) -> QString {
                      return QCoreApplication::translate("SampleFigures", "%1 it/s")
                              .arg(NumberText::fixed(v, 2));
                  }),
            shown(sample->value(u"tok_s"),
                  [](double v) -> QString { return NumberText::fixed(v, 0); }),
            shown(sample->memoryGB(),
                  [](double v) -> QString {
                      return QCoreApplication::translate("SampleFigures", "%1 GB")
                              .arg(NumberText::fixed(v, 2));
                  }),
            shown(sample->learningRate(),
                  [](double v) -> QString { return NumberText::scientific(v, 2); }),
    };
}

QString formatNumber(double value, std::optional<int> decimals)
{
    return NumberText::metricValue(value, decimals);
}

} // namespace tessarine::SampleFigures
