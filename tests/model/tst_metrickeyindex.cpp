/*
 * Tests MetricKeyIndex, which numbers the metric keys of a MetricSampleList and finds each key's
 * points by key number and position. The sample list is changed first and the index told
 * afterwards, through append with the first new position or merge with the merged one; values are
 * read back by passing the same list in. walk works out the expected answer from scratch, Follower
 * rebuilds it from the returned Changes, and compareWithWalk holds the index to both. Smaller
 * cases pin down change reports, key numbering, extremes, spacing and clearing.
 */
#include "model/metrickeyindex.h"

#include "randommetricvalues.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The two lists run in parallel. A sample without the key leaves no entry, so positions count the
// key's own points, not samples.
struct Points
{
    QList<double> values;
    QList<qint64> steps;
};

// Each key's points as a plain walk over the samples finds them, in first-seen order.
QList<std::pair<QString, Points>> walk(const MetricSampleList &samples)
{
    QList<std::pair<QString, Points>> result;
    // Holds positions in result rather than pointers, since appending to result may move its
    // elements.
    QHash<QString, qsizetype> at;
    for (const TrainingMetric &sample : samples) {
        for (const auto &[key, value] : sample.values) {
            auto found = at.find(key);
            if (found == at.end()) {
                found = at.insert(key, result.size());
                result.append({key, {}});
            }
            result[*found].second.values.append(value);
            result[*found].second.steps.append(sample.step);
        }
    }
    return result;
}

// NaN is unequal to itself: values compare by their text.
QStringList texts(const QList<double> &values)
{
    // QString::number keeps six significant digits by default, so values that differ only beyond
    // those compare as equal.
    QStringList result;
    for (double value : values)
        result.append(QString::number(value));
    return result;
}

// What a screen holds when it follows the changes alone: each key's values.
struct Follower
{
    // Filed under the index's key numbers, so a number must keep meaning the same key between
    // resets.
    QHash<int, QList<double>> values;

    void apply(const MetricKeyIndex &index, const MetricSampleList &samples,
               const MetricKeyIndex::Changes &changes)
    {
        // On a reset everything held is dropped and read afresh, and the other lists are not
        // consulted.
        if (changes.reset) {
            values.clear();
            for (int key = 0; key < index.keyCount(); ++key)
                for (qsizetype p = 0; p < index.pointCount(key); ++p)
                    values[key].append(index.value(samples, key, p));
            return;
        }
        for (int key : changes.added)
            QVERIFY(!values.contains(key));
        for (const MetricKeyIndex::Growth &growth : changes.grown) {
            QList<double> &list = values[growth.key];
            // The growth must start exactly where the held points end: with three held, from is 3.
            // A smaller value would repeat points and a larger one would leave a gap. A newly
            // added key starts from the empty list operator[] creates, so its from is 0.
            QCOMPARE(list.size(), growth.from);
            for (qsizetype p = growth.from; p < index.pointCount(growth.key); ++p)
                list.append(index.value(samples, growth.key, p));
        }
        // Runs after the growth, because a changed point is accepted only as the last one of the
        // key's list as it then stands.
        for (const MetricKeyIndex::Changed &changed : changes.changed) {
            QCOMPARE(changed.point, values[changed.key].size() - 1);
            values[changed.key][changed.point] = index.value(samples, changed.key, changed.point);
        }
    }
};

void compareWithWalk(const MetricKeyIndex &index, const MetricSampleList &samples,
                     const Follower &follower)
{
    const auto expected = walk(samples);
    QCOMPARE(index.sampleCount(), samples.size());
    QCOMPARE(index.order().size(), expected.size());
    QCOMPARE(index.keyCount(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto &[name, points] = expected.at(i);
        // Key numbers need not ascend in first-seen order, so the i-th expected key is reached
        // through order() and not taken to be number i.
        const int key = index.order().at(i);
        QCOMPARE(index.name(key), name);
        QCOMPARE(index.find(name), key);
        QCOMPARE(index.pointCount(key), points.values.size());
        QList<double> values;
        QList<qint64> steps;
        for (qsizetype p = 0; p < index.pointCount(key); ++p) {
            values.append(index.value(samples, key, p));
            steps.append(index.step(samples, key, p));
        }
        QCOMPARE(texts(values), texts(points.values));
        QCOMPARE(steps, points.steps);
        // Read in stretches, as a chart reads them, across changes of the samples' names.
        QList<double> read(index.pointCount(key));
        QList<qint64> readSteps(index.pointCount(key));
        // With 17 points the stretches are 0 to 7, 7 to 14 and 14 to 17, the end being exclusive.
        // read fills its buffers from their start, so the pointers are moved on by from.
        for (qsizetype from = 0; from < read.size(); from += 7) {
            const qsizetype to = std::min(from + 7, read.size());
            index.read(samples, key, from, to, readSteps.data() + from, read.data() + from);
        }
        QCOMPARE(texts(read), texts(points.values));
        QCOMPARE(readSteps, points.steps);
        // A single read over the full range must agree with the pieces, so the result cannot
        // depend on where a reader starts.
        QList<double> whole(index.pointCount(key));
        QList<qint64> wholeSteps(index.pointCount(key));
        index.read(samples, key, 0, whole.size(), wholeSteps.data(), whole.data());
        QCOMPARE(texts(whole), texts(points.values));
        QCOMPARE(wholeSteps, points.steps);
        QCOMPARE(texts(follower.values.value(key)), texts(points.values));
        // walk lists a key only once a sample carries it, so constLast() has a value to return.
        // Compared as text so that NaN matches itself.
        QCOMPARE(QString::number(index.latest(key)), QString::number(points.values.constLast()));
        // Both stay empty when a key has no finite value: NaN and the infinities count as points
        // but not as extremes.
        std::optional<double> min;
        std::optional<double> max;
        for (double v : points.values) {
            if (!std::isfinite(v))
                continue;
            min = min ? std::min(*min, v) : v;
            max = max ? std::max(*max, v) : v;
        }
        QCOMPARE(index.min(key), min);
        QCOMPARE(index.max(key), max);
    }
}

MetricValues valuesOf(std::initializer_list<std::pair<QString, double>> values)
{
    MetricValues result;
    for (const auto &[key, value] : values)
        result.insert(key, value);
    return result;
}

} // namespace

class TestMetricKeyIndex : public QObject
{
    Q_OBJECT

private slots:
    // A run that grows in chunks, whose newest (and now and then an older) sample gains values
    // of a later report, always agrees with a walk over the whole list, and a follower of the
    // changes alone holds the same values.
    void agreesWithAWalkOverTheSamples()
    {
        const QStringList keys{u"loss"_s,
                               u"val_loss"_s,
                               u"it_s"_s,
                               u"tok_s"_s,
                               u"kl"_s,
                               u"chosen_r"_s,
                               u"val_chosen_r"_s,
                               u"reward_fmt_mean"_s,
                               u"a_first"_s,
                               u"z_last"_s,
                               u"hit_max_tokens_ratio"_s};
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator random(seed);
            const auto randomValues = [&] { return randomMetricValues(random, keys); };

            MetricSampleList samples;
            MetricKeyIndex index;
            Follower follower;
            for (int round = 0; round < 60; ++round) {
                const int action = random.bounded(10);
                // Of the ten outcomes, 0 to 5 append, 6 to 8 merge into the newest sample and 9
                // merges at a random position, which may be the newest too. An empty list has
                // nothing to merge into, so it appends.
                if (action < 6 || samples.isEmpty()) {
                    const qsizetype from = samples.size();
                    // The upper bound is exclusive, so zero to three samples arrive at once; with
                    // zero, the index is told of an append that added nothing.
                    const int count = random.bounded(0, 4);
                    // Steps are drawn from 0 to 49 in no order, so they repeat and go backwards;
                    // points must follow sample order, not step order.
                    for (int i = 0; i < count; ++i)
                        samples.append(QUuid::createUuid(), random.bounded(0, 50), randomValues(),
                                       u"line"_s);
                    // apply takes the index by reference and its body runs after append has
                    // returned, so it reads the updated index.
                    follower.apply(index, samples, index.append(samples, from));
                } else {
                    const qsizetype at = action < 9 ? samples.size() - 1
                                                    : random.bounded(samples.size());
                    samples.merge(at, randomValues(), u"later"_s);
                    follower.apply(index, samples, index.merge(samples, at));
                }
                compareWithWalk(index, samples, follower);
                // A failed QCOMPARE or QVERIFY in a helper returns from that helper only, so the
                // loop has to ask for the failure itself; otherwise it would run on and bury the
                // first mismatch.
                if (QTest::currentTestFailed()) {
                    qWarning("seed %u, round %d", seed, round);
                    return;
                }
            }
        }
    }

    // What each kind of event reports, key by key.
    void changes_data()
    {
        QTest::addColumn<QList<MetricValues>>("before");
        QTest::addColumn<int>("mergeInto"); // -1: append `next` as a new sample
        QTest::addColumn<MetricValues>("next");
        QTest::addColumn<QStringList>("added");
        // The number is the position of the key's first new point. Rows list these in sorted
        // order, because the test sorts what it got.
        QTest::addColumn<QStringList>("grown");   // "name@from"
        QTest::addColumn<QStringList>("changed"); // "name@point"
        QTest::addColumn<bool>("reset");

        const MetricValues loss1 = valuesOf({{u"loss"_s, 2}});
        const MetricValues loss2 = valuesOf({{u"loss"_s, 1.5}, {u"lr"_s, 1e-4}});
        QTest::newRow("first sample")
                << QList<MetricValues>{} << -1 << loss2 << QStringList{u"loss"_s, u"lr"_s}
                << QStringList{u"loss@0"_s, u"lr@0"_s} << QStringList{} << false;
        // loss already has points 0 and 1, so its new one starts at 2, while lr is new and starts
        // at 0.
        QTest::newRow("next sample")
                << QList<MetricValues>{loss1, loss1} << -1 << loss2 << QStringList{u"lr"_s}
                << QStringList{u"loss@2"_s, u"lr@0"_s} << QStringList{} << false;
        QTest::newRow("newest gains a key")
                << QList<MetricValues>{loss1, loss1} << 1 << valuesOf({{u"val_loss"_s, 1.8}})
                << QStringList{u"val_loss"_s} << QStringList{u"val_loss@0"_s} << QStringList{}
                << false;
        // The merge goes into sample 1, yet lr changes at point 0 because sample 0 has no lr. loss
        // is not in the merge and goes unreported.
        QTest::newRow("newest replaces a value")
                << QList<MetricValues>{loss1, loss2} << 1 << valuesOf({{u"lr"_s, 2e-4}})
                << QStringList{} << QStringList{} << QStringList{u"lr@0"_s} << false;
        // A value put into an older sample can land between a key's existing points, which growth
        // at the end cannot describe, so a reset is expected and the lists stay empty.
        QTest::newRow("older sample")
                << QList<MetricValues>{loss1, loss1} << 0 << valuesOf({{u"val_loss"_s, 1.8}})
                << QStringList{} << QStringList{} << QStringList{} << true;
    }

    void changes()
    {
        QFETCH(QList<MetricValues>, before);
        QFETCH(int, mergeInto);
        QFETCH(MetricValues, next);
        QFETCH(QStringList, added);
        QFETCH(QStringList, grown);
        QFETCH(QStringList, changed);
        QFETCH(bool, reset);

        MetricSampleList samples;
        for (qsizetype i = 0; i < before.size(); ++i)
            samples.append(QUuid::createUuid(), i + 1, before.at(i), u"line"_s);
        MetricKeyIndex index;
        // Brings the index up to the row's starting samples; this report is not checked.
        index.append(samples, 0);
        MetricKeyIndex::Changes changes;
        if (mergeInto < 0) {
            samples.append(QUuid::createUuid(), before.size() + 1, next, u"line"_s);
            changes = index.append(samples, samples.size() - 1);
        } else {
            samples.merge(mergeInto, next, u"later"_s);
            changes = index.merge(samples, mergeInto);
        }
        QStringList gotAdded;
        for (int key : changes.added)
            gotAdded.append(index.name(key));
        QStringList gotGrown;
        for (const auto &growth : changes.grown)
            gotGrown.append(index.name(growth.key) + u'@' + QString::number(growth.from));
        QStringList gotChanged;
        for (const auto &change : changes.changed)
            gotChanged.append(index.name(change.key) + u'@' + QString::number(change.point));
        // Only the grown entries are sorted, so their order is left open, while added and changed
        // keys must come in the order the row gives.
        gotGrown.sort();
        QCOMPARE(gotAdded, added);
        QCOMPARE(gotGrown, grown);
        QCOMPARE(gotChanged, changed);
        QCOMPARE(changes.reset, reset);
    }

    // A later report of the newest sample that brings a key sorting before one the sample
    // introduced keeps the numbers it gave out, and lists the keys as a walk meets them.
    void keysKeepTheirNumbers()
    {
        MetricSampleList samples;
        samples.append(QUuid::createUuid(), 1, valuesOf({{u"loss"_s, 2}}), u"a"_s);
        samples.append(QUuid::createUuid(), 2, valuesOf({{u"loss"_s, 2}, {u"z"_s, 1}}), u"b"_s);
        MetricKeyIndex index;
        index.append(samples, 0);
        samples.merge(1, valuesOf({{u"m"_s, 3}}), u"c"_s);
        const MetricKeyIndex::Changes changes = index.merge(samples, 1);
        // loss took 0 and z took 1 on append, so m gets the next number, 2, although it sorts
        // before z.
        QCOMPARE(index.find(u"z"), 1);
        QCOMPARE(index.find(u"m"), 2);
        QCOMPARE(changes.added, QList<int>{2});
        // The second sample now reads loss, m, z, which puts number 2 ahead of number 1.
        QCOMPARE(index.order(), (QList<int>{0, 2, 1}));
    }

    // The largest value replaced by a smaller one is no longer the largest.
    void replacedExtremeIsReadAgain()
    {
        MetricSampleList samples;
        samples.append(QUuid::createUuid(), 1, valuesOf({{u"loss"_s, 1}}), u"a"_s);
        samples.append(QUuid::createUuid(), 2, valuesOf({{u"loss"_s, 5}}), u"b"_s);
        MetricKeyIndex index;
        index.append(samples, 0);
        QCOMPARE(index.max(0), 5.0);
        samples.merge(1, valuesOf({{u"loss"_s, 3}}), u"c"_s);
        index.merge(samples, 1);
        // The points are now 1 and 3. A running maximum compared only with the incoming value
        // would stay at 5, so the key's remaining points have to count again.
        QCOMPARE(index.max(0), 3.0);
        QCOMPARE(index.min(0), 1.0);
        QCOMPARE(index.latest(0), 3.0);
    }

    // Keys that every sample carries, that every tenth carries, that come at uneven intervals,
    // and that change their spacing partway (a newest sample gaining one by a later report too)
    // keep their samples as a walk finds them, across the sample list's blocks.
    void keysOfEvenAndUnevenSpacing()
    {
        MetricSampleList samples;
        MetricKeyIndex index;
        Follower follower;
        QRandomGenerator random(7);
        for (int i = 0; i < 3000; ++i) {
            MetricValues values;
            values.insert(u"loss"_s, i * 0.5);
            if (i % 10 == 3)
                values.insert(u"val_loss"_s, i);
            if (random.bounded(3) == 0)
                values.insert(u"uneven"_s, -i);
            // Taken by every second sample up to 698, then by every fifth from 700 on, so the gap
            // widens from 2 to 5 while the key is in use.
            if (i < 700 ? i % 2 == 0 : i % 5 == 0)
                values.insert(u"respaced"_s, i);
            samples.append(QUuid::createUuid(), i, values, u"line"_s);
            // One sample is added per pass, so i is its position as well as its step, which is
            // what append and merge are given.
            follower.apply(index, samples, index.append(samples, i));
            // Holds for 0, 97, 194 and so on. The key late arrives only by merge, never with the
            // append.
            if (i % 97 == 0) {
                samples.merge(i, valuesOf({{u"late"_s, 1.0 * i}}), u"later"_s);
                follower.apply(index, samples, index.merge(samples, i));
            }
        }
        // The full comparison walks all samples, so it runs once at the end; the follower's own
        // checks still run on each change.
        compareWithWalk(index, samples, follower);
    }

    void clearStartsOver()
    {
        MetricSampleList samples;
        samples.append(QUuid::createUuid(), 1, valuesOf({{u"kl"_s, 1}}), u"a"_s);
        MetricKeyIndex index;
        index.append(samples, 0);
        index.clear();
        QCOMPARE(index.sampleCount(), 0);
        QCOMPARE(index.keyCount(), 0);
        // Key numbers start at 0, so a name that is not indexed answers -1.
        QCOMPARE(index.find(u"kl"), -1);
        QVERIFY(index.order().isEmpty());
    }
};

// Runs under a QCoreApplication, so the test needs no display. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMetricKeyIndex)
#include "tst_metrickeyindex.moc"
