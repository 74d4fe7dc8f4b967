/*
 * Checks how the environment variables of a job are put together, working on QProcessEnvironment
 * objects built in the tests. The first cases take the parts separately: merging a warning filter
 * into an existing value, and setting or removing the two token variables. The later ones call
 * JobEnvironment::build, first for the Python path alone and then with a token and extra entries
 * together. The slots ending in _data supply the rows that QTest runs through the slot of the same
 * name.
 */
#include "jobs/jobenvironment.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using OptionalText = std::optional<QString>;
// Lets a test column hold an optional, so that an unset variable stays distinct from an empty one.
Q_DECLARE_METATYPE(OptionalText)

namespace {
// Also the value extraEntriesWin expects in PYTHONWARNINGS, so it must match the filter that build
// adds.
const QString Filter = u"ignore:resource_tracker:UserWarning"_s;
}

class TestJobEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void warningFilter_data()
    {
        QTest::addColumn<OptionalText>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << OptionalText() << Filter;
        // Empty counts as unset here: no comma is put before the filter.
        QTest::newRow("empty") << OptionalText(u""_s) << Filter;
        QTest::newRow("other filter") << OptionalText(u"default"_s) << u"default,"_s + Filter;
        QTest::newRow("already listed")
                << OptionalText(u"default,"_s + Filter) << u"default,"_s + Filter;
        // Pieces between commas are compared exactly. The leading blank makes this one differ, so
        // the filter is appended once more.
        QTest::newRow("listed with a blank is another piece")
                << OptionalText(u"default, "_s + Filter) << u"default, "_s + Filter + u',' + Filter;
        // The filter is already one of the pieces, so the value comes back unchanged, with its
        // extra commas.
        QTest::newRow("empty pieces dropped")
                << OptionalText(u",,"_s + Filter + u","_s) << u",,"_s + Filter + u","_s;
    }

    void warningFilter()
    {
        QFETCH(OptionalText, existing);
        QFETCH(QString, expected);
        QCOMPARE(PythonWarningFilter::merging(Filter, existing), expected);
    }

    void huggingFaceToken_data()
    {
        QTest::addColumn<OptionalText>("token");
        QTest::addColumn<QString>("expected"); // empty: both removed
        QTest::newRow("trimmed") << OptionalText(u"  hf_abc\n"_s) << u"hf_abc"_s;
        // Nothing is left after trimming, so a blank token acts like no token.
        QTest::newRow("blank removes inherited") << OptionalText(u"   "_s) << QString();
        QTest::newRow("none removes inherited") << OptionalText() << QString();
    }

    void huggingFaceToken()
    {
        QFETCH(OptionalText, token);
        QFETCH(QString, expected);
        QProcessEnvironment environment;
        // Both names start out set, so the rows without a token show that apply removes inherited
        // values and does not merely skip setting them.
        environment.insert(u"HF_TOKEN"_s, u"inherited"_s);
        environment.insert(u"HUGGING_FACE_HUB_TOKEN"_s, u"inherited"_s);
        HuggingFaceEnvironment::apply(token, environment);
        if (expected.isEmpty()) {
            // Uses contains because value would give an empty string both for a missing variable
            // and for one set to nothing.
            QVERIFY(!environment.contains(u"HF_TOKEN"_s));
            QVERIFY(!environment.contains(u"HUGGING_FACE_HUB_TOKEN"_s));
        } else {
            QCOMPARE(environment.value(u"HF_TOKEN"_s), expected);
            QCOMPARE(environment.value(u"HUGGING_FACE_HUB_TOKEN"_s), expected);
        }
    }

    void pythonPath_data()
    {
        QTest::addColumn<OptionalText>("inherited");
        QTest::addColumn<QString>("packagePath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << OptionalText() << u"/pkg"_s << u"/pkg"_s;
        // Unlike the warning filter, an empty inherited path is still joined, which leaves a
        // trailing colon. Only an unset variable gives the package path alone.
        QTest::newRow("empty inherited") << OptionalText(u""_s) << u"/pkg"_s << u"/pkg:"_s;
        QTest::newRow("inherited") << OptionalText(u"/a:/b"_s) << u"/pkg"_s << u"/pkg:/a:/b"_s;
        QTest::newRow("empty package") << OptionalText(u"/a"_s) << QString() << u":/a"_s;
    }

    void pythonPath()
    {
        QFETCH(OptionalText, inherited);
        QFETCH(QString, packagePath);
        QFETCH(QString, expected);
        QProcessEnvironment base;
        // Inserting only when there is a value keeps the variable truly absent in the "none" row.
        if (inherited)
            base.insert(u"PYTHONPATH"_s, *inherited);
        const auto environment = JobEnvironment::build(base, packagePath, std::nullopt);
        QCOMPARE(environment.value(u"PYTHONPATH"_s), expected);
    }

    void extraEntriesWin()
    {
        QProcessEnvironment base;
        base.insert(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s, u"0.5"_s);
        base.insert(u"KEEP"_s, u"me"_s);
        // The extra entries must take effect last: 0.78 replaces the 0.5 from the base, and
        // PYTHONUNBUFFERED comes out as 0 whatever build sets for it.
        const auto environment = JobEnvironment::build(base, u"/pkg"_s, u"tok"_s,
                                                       {{u"TESSARINE_MEMORY_LIMIT_FRACTION"_s,
                                                         u"0.78"_s},
                                                        {u"PYTHONUNBUFFERED"_s, u"0"_s}});
        QCOMPARE(environment.value(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s), u"0.78"_s);
        QCOMPARE(environment.value(u"PYTHONUNBUFFERED"_s), u"0"_s);
        // Neither the base nor the extras name this variable, so the filter comes from build
        // itself.
        QCOMPARE(environment.value(u"PYTHONWARNINGS"_s), Filter);
        QCOMPARE(environment.value(u"HF_TOKEN"_s), u"tok"_s);
        QCOMPARE(environment.value(u"KEEP"_s), u"me"_s);
    }
};

QTEST_GUILESS_MAIN(TestJobEnvironment)
#include "tst_jobenvironment.moc"
