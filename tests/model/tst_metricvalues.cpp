/*
 * Checks MetricValues and MetricValuesBuilder against QMap by feeding the same random names and
 * numbers to both and comparing contents and order. Further tests fix what equality means for
 * zeros and NaN, and that value sets with the same names come to share one list of them. That
 * sharing goes through the builder, which keeps its list of names from one take() to the next.
 */
#include "model/metricvalues.h"

#include "support/metricvaluestext.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The same values as a map, the container a sample's values used to be: the reference.
QMap<QString, double> asMap(const MetricValues &values)
{
    // The map sorts and merges whatever it is given, so it would hide a wrong order or a repeated
    // name; the tests therefore compare keys() as well.
    QMap<QString, double> map;
    for (const auto &[name, value] : values)
        map.insert(name, value);
    return map;
}

QString randomName(QRandomGenerator &random)
{
    // Few names, so that repeats are common. The empty name, names differing only in case, and the
    // last code unit are edge cases of the order: U+1F600 begins with D83D and so sorts before
    // U+FFFF, although its code point is higher.
    static const QStringList names{u"loss"_s,   u"lr"_s,    u"learning_rate"_s, u"val_loss"_s,
                                   u""_s,       u"Loss"_s,  u"\u00e9"_s,        u"\U0001F600"_s,
                                   u"\uffff"_s, u"tok_s"_s, u"it_s"_s,          u"l"_s};
    return names[random.bounded(int(names.size()))];
}

} // namespace

class TestMetricValues : public QObject
{
    Q_OBJECT

private slots:
    // Inserting, merging and building in any order give what a QMap gives: the names in
    // QString's order, a later value of a name replacing an earlier one.
    void behavesAsAMap()
    {
        QRandomGenerator random(9);
        // One builder serves all 2000 rounds, so anything take() left behind would show up in the
        // next round.
        MetricValuesBuilder builder;
        for (int round = 0; round < 2000; ++round) {
            MetricValues values;
            MetricValues other;
            QMap<QString, double> map;
            QMap<QString, double> otherMap;
            // Draws 0 to 7 entries, so empty values occur too.
            for (int i = int(random.bounded(8)); i > 0; --i) {
                const QString name = randomName(random);
                const double value = random.generateDouble();
                values.insert(name, value);
                map.insert(name, value);
                builder.add(name, value);
            }
            for (int i = int(random.bounded(8)); i > 0; --i) {
                const QString name = randomName(random);
                const double value = random.generateDouble();
                other.insert(name, value);
                otherMap.insert(name, value);
            }
            QCOMPARE(asMap(values), map);
            QCOMPARE(values.keys(), map.keys());
            const MetricValues built = builder.take();
            QCOMPARE(built, values);
            QVERIFY(builder.isEmpty());
            for (const QString &name : map.keys())
                QCOMPARE(values.value(name), std::optional<double>(map.value(name)));
            QVERIFY(!values.value(u"absent").has_value());

            // Where both sides have a name, the inserted side wins, as with QMap.
            values.insert(other);
            map.insert(otherMap);
            QCOMPARE(asMap(values), map);
            QCOMPARE(values.keys(), map.keys());
        }
    }

    void equality()
    {
        const MetricValues a{{u"loss"_s, 0.0}, {u"lr"_s, 1.0}};
        // Equality goes by number, so 0.0 equals -0.0, and the order in which the names are given
        // does not matter.
        QCOMPARE(a, (MetricValues{{u"lr"_s, 1.0}, {u"loss"_s, -0.0}}));
        QVERIFY(a != (MetricValues{{u"loss"_s, 0.0}}));
        QVERIFY(a != (MetricValues{{u"loss"_s, 0.0}, {u"lr"_s, 2.0}}));
        QVERIFY(a != (MetricValues{{u"loss"_s, 0.0}, {u"lR"_s, 1.0}}));
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const MetricValues withNaN{{u"loss"_s, nan}};
        QVERIFY(withNaN != (MetricValues{{u"loss"_s, nan}}));
        // NaN differs from itself, so two sets built apart are unequal, yet a copy equals its
        // source. The comparison therefore cannot rest on the numbers alone.
        const MetricValues copy = withNaN; // as copies of one QMap were
        QCOMPARE(copy, withNaN);
    }

    // Samples with the same names hold one list of them.
    void builtValuesShareTheirNames()
    {
        MetricValuesBuilder builder;
        builder.add(u"loss"_s, 1);
        builder.add(u"lr"_s, 2);
        const MetricValues first = builder.take();
        // Added in the reverse order, yet take() must sort the names and then reuse the list from
        // the first call.
        builder.add(u"lr"_s, 3);
        builder.add(u"loss"_s, 4);
        const MetricValues second = builder.take();
        QCOMPARE(second, (MetricValues{{u"loss"_s, 4}, {u"lr"_s, 3}}));
        QCOMPARE(second.keys().constData(), first.keys().constData());

        // Built without the builder. shareNames() must switch it to the builder's list of names
        // and leave its numbers alone.
        MetricValues merged{{u"loss"_s, 5}};
        merged.insert(MetricValues{{u"lr"_s, 6}});
        builder.shareNames(merged);
        QCOMPARE(merged.keys().constData(), first.keys().constData());
        QCOMPARE(merged, (MetricValues{{u"loss"_s, 5}, {u"lr"_s, 6}}));
    }
};

QTEST_GUILESS_MAIN(TestMetricValues)
#include "tst_metricvalues.moc"
