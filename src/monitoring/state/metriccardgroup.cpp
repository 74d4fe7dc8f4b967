#include "monitoring/state/metriccardgroup.h"

#include "model/coreguard.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A text of the tables below, kept in English there and translated as a group is built, so that
// the tables can be made once whatever the language.
QString marked(const char *text)
{
    return QString::fromUtf8(text);
}

QString translated(const QString &text)
{
    return QCoreApplication::translate("MetricCardGroup", text.toUtf8().constData());
}

struct Line
{
    QString key;
    QString label;
    NamedColor color;
    double opacity = 1.0;
    bool isDashed = false;
    // Lines of a group in one unit share a y scale (ChartSeries::scale). Lines on scales of
    // their own lie exactly on each other wherever their values move together: one of two such
    // lines is dashed, so that both show.
    QString scale = {};
    // See figureDecimals().
    std::optional<int> decimals = std::nullopt;
};

struct GroupSpec
{
    QString id;
    QString title;
    QString subtitle;
    QList<Line> lines;
};

// The fixed groups in the order they are shown, throughput last (after the reward functions).
const QList<GroupSpec> &fixedGroups()
{
    static const QList<GroupSpec> groups{
            {u"preference"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Preference Rewards")),
             marked(QT_TRANSLATE_NOOP("MetricCardGroup",
                                      "Chosen vs rejected reward on training (solid) and "
                                      "validation (dashed) batches.")),
             {{u"chosen_r"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Chosen (train)")),
               NamedColor::green, 1.0, false, u"reward"_s},
              {u"rejected_r"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Rejected (train)")),
               NamedColor::red, 1.0, false, u"reward"_s},
              {u"val_chosen_r"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Chosen (val)")),
               NamedColor::green, 1.0, true, u"reward"_s},
              {u"val_rejected_r"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Rejected (val)")),
               NamedColor::red, 1.0, true, u"reward"_s}}},
            {u"rlhf"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "RLHF")),
             marked(QT_TRANSLATE_NOOP("MetricCardGroup",
                                      "Per-step rewards, KL penalty, and advantages from the "
                                      "policy-gradient loop.")),
             // All three are in the reward's unit: an advantage is a reward less its baseline,
             // and the KL penalty is what the reward gives up to the reference policy. Each on
             // a scale of its own, the advantages lay exactly over the rewards.
             {{u"rewards"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Rewards")),
               NamedColor::green, 1.0, false, u"reward"_s},
              {u"kl_penalty"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "KL Penalty")),
               NamedColor::teal, 1.0, false, u"reward"_s},
              {u"advantages"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Advantages")),
               NamedColor::purple, 1.0, false, u"reward"_s}}},
            {u"reward-dist"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Reward Distribution")),
             marked(QT_TRANSLATE_NOOP(
                     "MetricCardGroup",
                     "Total and per-group reward mean and std from the GRPO rollout.")),
             {{u"total_rewards_mean"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Total μ")),
               NamedColor::green, 1.0, false, u"reward"_s},
              {u"total_rewards_std"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Total σ")),
               NamedColor::green, 0.55, false, u"reward"_s},
              {u"grouped_rewards_mean"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Group μ")),
               NamedColor::orange, 1.0, false, u"reward"_s},
              {u"grouped_rewards_std"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Group σ")),
               NamedColor::orange, 0.55, false, u"reward"_s}}},
            {u"kl"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "KL Divergence")),
             marked(QT_TRANSLATE_NOOP("MetricCardGroup",
                                      "Per-step KL between the current and reference policy.")),
             {{u"kl"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "KL")), NamedColor::teal}}},
            {u"clipping"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "PPO Clipping")),
             marked(QT_TRANSLATE_NOOP(
                     "MetricCardGroup",
                     "Fraction of tokens clipped at the low / high / total ratio.")),
             {{u"clip_ratio_low"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Low")),
               NamedColor::blue, 1.0, false, u"ratio"_s},
              {u"clip_ratio_high"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "High")),
               NamedColor::indigo, 1.0, false, u"ratio"_s},
              {u"clip_ratio_total"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Total")),
               NamedColor::purple, 1.0, false, u"ratio"_s}}},
            {u"generation"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Generation")),
             marked(QT_TRANSLATE_NOOP(
                     "MetricCardGroup",
                     "Token counts per rollout and the share that hit the max-length cap.")),
             {{u"avg_generated_tokens"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Avg tokens")),
               NamedColor::purple, 1.0, false, u"tokens"_s, 0},
              {u"min_generated_tokens"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Min tokens")),
               NamedColor::indigo, 1.0, false, u"tokens"_s, 0},
              {u"max_generated_tokens"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Max tokens")),
               NamedColor::pink, 1.0, false, u"tokens"_s, 0},
              // A share, on a scale of its own beside the counts: dashed, so that it shows
              // where it follows the average and would lie on it.
              {u"hit_max_tokens_ratio"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Hit limit")),
               NamedColor::orange, 1.0, true}}},
            {u"throughput"_s,
             marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Throughput")),
             marked(QT_TRANSLATE_NOOP(
                     "MetricCardGroup",
                     "Iterations and tokens per second as reported by the trainer.")),
             // Tokens per second follow the iterations per second (the same batches): drawn
             // each on its own scale the two lines lie on each other, so tokens are dashed, and
             // in a colour apart from the iterations' (mint could not be told from cyan).
             {{u"it_s"_s, u"it/s"_s, NamedColor::cyan, 1.0, false, {}, 2},
              {u"tok_s"_s, u"tok/s"_s, NamedColor::purple, 1.0, true, {}, 0}}},
    };
    return groups;
}

GroupSpec rewardFunctionGroup(const QString &name)
{
    const QString prefix = u"reward_"_s + name;
    return {u"reward-"_s + name,
            QCoreApplication::translate("MetricCardGroup", "Reward · %1")
                    .arg(MetricCardGroup::humanise(name)),
            marked(QT_TRANSLATE_NOOP("MetricCardGroup",
                                     "Per-reward mean, std, and coverage across the rollout.")),
            {{prefix + u"_mean"_s, u"\u03bc"_s, NamedColor::green, 1.0, false, u"reward"_s},
             {prefix + u"_std"_s, u"\u03c3"_s, NamedColor::yellow, 1.0, false, u"reward"_s},
             // A reward that is 0 or 1 per completion has a mean equal to its coverage: the
             // dashed coverage line lets the mean show through where both coincide.
             {prefix + u"_coverage"_s, marked(QT_TRANSLATE_NOOP("MetricCardGroup", "Coverage")),
              NamedColor::blue, 1.0, true}}};
}

// The group with the series of its keys that occur, or nothing when none does.
std::optional<MetricCardGroup> build(const GroupSpec &spec,
                                     const MetricCardGroup::SeriesLookup &lookup)
{
    MetricCardGroup group{spec.id, translated(spec.title), translated(spec.subtitle), {}};
    for (const Line &line : spec.lines) {
        const MetricCardGroup::KeySeries found = lookup(line.key);
        if (!found.values || found.values->isEmpty())
            continue;
        group.series.append(MetricSeries{line.key, translated(line.label), line.color, line.opacity,
                                         *found.values, *found.steps, line.isDashed, line.scale,
                                         line.decimals});
    }
    if (group.series.isEmpty())
        return std::nullopt;
    return group;
}

} // namespace

std::optional<QString> MetricCardGroup::rewardFunctionName(const QString &key)
{
    if (!key.startsWith(u"reward_") || !key.endsWith(u"_mean"))
        return std::nullopt;
    // "reward_mean" itself: its prefix and ending overlap, and the name is empty.
    if (key.size() < 12)
        return QString();
    return key.mid(7, key.size() - 12);
}

QString MetricCardGroup::humanise(const QString &name)
{
    QString result = name;
    result.replace(u'_', u' ');
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

std::optional<int> MetricCardGroup::figureDecimals(const QString &key)
{
    // Keys no chart draws: the tokens trained so far are a count, and the memory reads as its
    // tile shows it.
    if (key == u"trained_tok")
        return 0;
    if (key == u"peak_mem")
        return 2;
    for (const GroupSpec &group : fixedGroups()) {
        for (const Line &line : group.lines) {
            if (line.key == key)
                return line.decimals;
        }
    }
    return std::nullopt;
}

QList<MetricCardGroup> MetricCardGroup::assemble(const SeriesLookup &lookup,
                                                 const QStringList &rewardFunctions)
{
    QList<MetricCardGroup> result;
    const QList<GroupSpec> &fixed = fixedGroups();
    for (qsizetype i = 0; i + 1 < fixed.size(); ++i) {
        if (auto group = build(fixed.at(i), lookup))
            result.append(*group);
    }
    // A reward function's group needs a series like any other, or it would be a card waiting
    // forever (reward_mean names the empty function, whose keys are "reward__mean" and so on).
    for (const QString &name : rewardFunctions) {
        if (auto group = build(rewardFunctionGroup(name), lookup))
            result.append(*group);
    }
    if (auto group = build(fixed.constLast(), lookup))
        result.append(*group);
    return result;
}

QList<MetricCardGroup> MetricCardGroup::compute(const QList<TrainingMetric> &samples)
{
    if (samples.isEmpty())
        return {};

    struct Points
    {
        QList<double> values;
        QList<qint64> steps;
    };
    QHash<QString, Points> walked;
    const SeriesLookup lookup = [&](const QString &key) -> KeySeries {
        auto found = walked.find(key);
        if (found == walked.end()) {
            Points points;
            points.values.reserve(samples.size());
            points.steps.reserve(samples.size());
            for (const TrainingMetric &sample : samples) {
                if (const auto value = sample.values.value(key)) {
                    points.values.append(*value);
                    points.steps.append(sample.step);
                }
            }
            found = walked.insert(key, std::move(points));
        }
        return {&found->values, &found->steps};
    };

    QStringList names;
    for (const TrainingMetric &sample : samples) {
        for (const QString &key : sample.values.keys()) {
            if (const auto name = rewardFunctionName(key); name && !names.contains(*name))
                names.append(*name);
        }
    }
    return assemble(lookup, names);
}

QList<MetricCardGroup> MetricCardGroup::compute(const MetricKeyIndex &keys)
{
    if (keys.sampleCount() == 0)
        return {};
    // Every key of the index has a point; one stands for them all.
    static const QList<double> one{0};
    static const QList<qint64> oneStep{0};
    const SeriesLookup lookup = [&keys](const QString &key) -> KeySeries {
        if (keys.find(key) < 0)
            return {};
        return {&one, &oneStep};
    };
    QStringList names;
    for (const int key : keys.order()) {
        if (const auto name = rewardFunctionName(keys.name(key)); name && !names.contains(*name))
            names.append(*name);
    }
    QList<MetricCardGroup> groups = assemble(lookup, names);
    for (MetricCardGroup &group : groups) {
        for (MetricSeries &series : group.series) {
            series.values.clear();
            series.xSteps.clear();
        }
    }
    return groups;
}

QList<MetricCardGroup> MetricCardGroup::compute(const RunMetricSeries &series)
{
    if (series.sampleCount == 0)
        return {};
    const SeriesLookup lookup = [&series](const QString &key) -> KeySeries {
        const RunMetricSeries::Points *points = series.pointsOf(key);
        if (!points)
            return {};
        return {&points->values, &points->steps};
    };
    // The keys come in the order the samples first carry them, as the walk above meets them.
    QStringList names;
    for (const QString &key : series.keys) {
        if (const auto name = rewardFunctionName(key); name && !names.contains(*name))
            names.append(*name);
    }
    return assemble(lookup, names);
}

} // namespace tessarine
