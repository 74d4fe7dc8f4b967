/*
 * Decides from a metric's name which way is better, by looking for known words anywhere in the
 * lower-cased key. The order of the tests matters, as one key can hold words of both lists.
 */
#include "runs/state/metricdirection.h"

#include "model/coreguard.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine {

MetricDirection metricDirection(const QString &key)
{
    const QString k = key.toLower();
    static const QStringList higher{u"reward"_s,   u"accuracy"_s, u"acc"_s,
                                    u"chosen"_s,   u"it_s"_s,     u"tok_s"_s,
                                    u"coverage"_s, u"margin"_s,   u"advantage"_s};
    static const QStringList lower{u"loss"_s, u"kl"_s,       u"perplexity"_s, u"ppl"_s,
                                   u"mem"_s,  u"rejected"_s, u"error"_s};
    // "rejected" before "reward" (a rejected reward is better low); then the losses.
    if (k.contains(u"rejected"))
        return MetricDirection::lower;
    // The lower words win over the higher ones: "reward_loss" holds both "loss" and "reward" and
    // comes out as lower. A key with none of the words, such as "learning_rate", falls through to
    // none.
    for (const QString &word : lower) {
        if (k.contains(word))
            return MetricDirection::lower;
    }
    for (const QString &word : higher) {
        if (k.contains(word))
            return MetricDirection::higher;
    }
    return MetricDirection::none;
}

} // namespace tessarine
