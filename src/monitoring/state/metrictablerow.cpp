#include "monitoring/state/metrictablerow.h"

#include "model/coreguard.h"
#include "monitoring/state/metriccardgroup.h"
#include "monitoring/state/samplefigures.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

QString MetricTableRow::humanise(const QString &key)
{
    QString base = key;
    QString statistic;
    for (const QString &ending : {u"_mean"_s, u"_std"_s, u"_coverage"_s}) {
        if (base.endsWith(ending)) {
            base.chop(ending.size());
            statistic = ending.mid(1);
            break;
        }
    }
    const QString suffix = statistic.isEmpty() ? QString() : u" ("_s + statistic + u')';
    // A reward function's keys name the function as its chart card does ("Reward · R1 Soft
    // Format Reward Func"): its name is one name, whatever letters its words have.
    if (!statistic.isEmpty() && base.startsWith(u"reward_") && base.size() > 7)
        return QCoreApplication::translate("MetricCardGroup", "Reward · %1")
                       .arg(MetricCardGroup::humanise(base.mid(7)))
               + suffix;
    // "_r" and "_s" are words of their own ("chosen_r", "tok_s"), never the start of one: a
    // "_scale" or "_rate" stays a word.
    static const QRegularExpression reward(u"_r(?=_|$)"_s);
    static const QRegularExpression perSecond(u"_s(?=_|$)"_s);
    base.replace(reward, u" R"_s).replace(perSecond, u"/s"_s).replace(u'_', u' ');
    QStringList words = MetricCardGroup::humanise(base).split(u' ');
    // Abbreviations and units read as they are written in the charts: "KL", and a rate per
    // second in lower case as the chart legends and the tiles write it ("it/s", "tok/s").
    for (QString &word : words) {
        if (word == u"Kl")
            word = u"KL"_s;
        else if (word == u"Lr")
            word = u"LR"_s;
        else if (word.endsWith(u"/s"))
            word = word.toLower();
    }
    return words.join(u' ') + suffix;
}

MetricTableRow MetricTableRow::make(const QString &key, double latest, std::optional<double> min,
                                    std::optional<double> max, qint64 count)
{
    return {key,
            key,
            humanise(key),
            key.startsWith(u"val_"),
            latest,
            min,
            max,
            count,
            MetricCardGroup::figureDecimals(key)};
}

QString MetricTableRow::valueText(double value) const
{
    return SampleFigures::formatNumber(value, decimals);
}

MetricTableRow MetricTableRow::make(const QString &key, const QList<double> &values)
{
    std::optional<double> min;
    std::optional<double> max;
    for (double value : values) {
        if (!std::isfinite(value))
            continue;
        if (!min || value < *min)
            min = value;
        if (!max || value > *max)
            max = value;
    }
    return make(key, values.constLast(), min, max, values.size());
}

QString MetricTableRow::boundText(const std::optional<double> &bound, std::optional<int> decimals)
{
    return bound ? SampleFigures::formatNumber(*bound, decimals) : u"\u2014"_s;
}

QList<MetricTableRow> MetricTableRow::compute(const QList<TrainingMetric> &samples)
{
    QStringList order;
    QHash<QString, QList<double>> values;
    for (const TrainingMetric &sample : samples) {
        for (const auto &[key, value] : sample.values) {
            auto found = values.find(key);
            if (found == values.end()) {
                order.append(key);
                found = values.insert(key, {});
            }
            found->append(value);
        }
    }
    QList<MetricTableRow> rows;
    rows.reserve(order.size());
    for (const QString &key : order)
        rows.append(make(key, values.value(key)));
    return rows;
}

QList<MetricTableRow> MetricTableRow::compute(const RunMetricSeries &series)
{
    QList<MetricTableRow> rows;
    rows.reserve(series.keys.size());
    for (const QString &key : series.keys) {
        const RunMetricSeries::Points *points = series.pointsOf(key);
        if (points && !points->values.isEmpty())
            rows.append(make(key, points->values));
    }
    return rows;
}

QList<MetricTableRow> MetricTableRow::compute(const MetricKeyIndex &keys)
{
    QList<MetricTableRow> rows;
    rows.reserve(keys.order().size());
    for (const int key : keys.order()) {
        rows.append(make(keys.name(key), keys.latest(key), keys.min(key), keys.max(key),
                         keys.pointCount(key)));
    }
    return rows;
}

} // namespace tessarine
