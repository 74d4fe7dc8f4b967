/*
 * Checks how run folder names are built: free text is reduced to a single path component, and
 * several such pieces are joined by dashes with a local date and time at the end. Tables pin exact
 * results, while a seeded random test checks the general rules and creates a real folder for each
 * name. The time zone test changes the TZ variable, which the whole process shares, so a scoped
 * object puts it back before the next case.
 */
#include "model/runfoldernamer.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <iterator>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Without a zone argument the QDateTime is in local time, so the rows expect these same figures
// back in whatever zone the machine runs. The one-digit month and day show the zero padding.
QDateTime localTime(int hour, int minute, int second)
{
    return QDateTime(QDate(2025, 3, 7), QTime(hour, minute, second));
}

// Sets the process time zone for the duration of a test.
class TimeZoneOverride
{
public:
    // Both members are read in the initialiser list, before the body overwrites the variable.
    explicit TimeZoneOverride(const QByteArray &zone)
        : m_saved(qgetenv("TZ"))
        , m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Setting the variable alone need not reach the C library's time functions; tzset makes
        // them read it again.
        tzset();
    }
    ~TimeZoneOverride()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so the flag
        // tells them apart. Leaving TZ set but empty, where there was none, could change the zone
        // for the tests that follow.
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace

class TestRunFolderNamer : public QObject
{
    Q_OBJECT

private slots:
    void sanitize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("spaces and hash") << u"My Run #1"_s << u"My-Run-1"_s;
        QTest::newRow("surrounding spaces") << u"  hello  "_s << u"hello"_s;
        QTest::newRow("slash and colon") << u"org/model:beta"_s << u"org-model-beta"_s;
        QTest::newRow("trailing slash") << u"run-1/"_s << u"run-1"_s;
        QTest::newRow("model id unchanged") << u"Qwen3-0.6B"_s << u"Qwen3-0.6B"_s;
        // Replaced characters and typed dashes count as one run: the five characters between the
        // letters become a single dash.
        QTest::newRow("dash runs collapse") << u"a - - b"_s << u"a-b"_s;
        QTest::newRow("underscore and dot runs stay") << u"a__b..c"_s << u"a__b..c"_s;
        // Underscores and dots are kept inside a name, with their runs, but not at its edges.
        QTest::newRow("underscores trimmed") << u"_a_"_s << u"a"_s;
        QTest::newRow("mixed edges trimmed") << u"._-x-_."_s << u"x"_s;
        QTest::newRow("tab and newline") << u"Hello\tWorld\n"_s << u"Hello-World"_s;
        QTest::newRow("accented letter") << u"café"_s << u"café"_s;
        // The mark stays a code point of its own: the expected text is not composed into the
        // single letter of the row above.
        QTest::newRow("decomposed accent is a mark") << u"cafe\u0301"_s << u"cafe\u0301"_s;
        QTest::newRow("Chinese") << u"训练运行"_s << u"训练运行"_s;
        QTest::newRow("Arabic-Indic digits") << u"run\u0663"_s << u"run\u0663"_s;
        QTest::newRow("emoji dropped") << u"\U0001F680 launch"_s << u"launch"_s;
        QTest::newRow("flag is two scalars") << u"a\U0001F1EB\U0001F1F7b"_s << u"a-b"_s;
        QTest::newRow("letter outside the BMP kept") << u"x\U00010400y"_s << u"x\U00010400y"_s;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u"a"_s << u"a"_s;
        QTest::newRow("case kept") << u"MiXeD"_s << u"MiXeD"_s;
        // From here on nothing usable is left once the edges are trimmed, and the name falls back
        // to "run" rather than to an empty string.
        QTest::newRow("empty") << QString() << u"run"_s;
        QTest::newRow("dash") << u"-"_s << u"run"_s;
        QTest::newRow("percent signs") << u"%%%"_s << u"run"_s;
        QTest::newRow("dots") << u"..."_s << u"run"_s;
        QTest::newRow("parent folder") << u".."_s << u"run"_s;
        // Only the slash between the two words survives, as a dash. The leading dots and slashes
        // all belong to the edge and go, so no step to a parent folder remains.
        QTest::newRow("path escape") << u"../../etc/passwd"_s << u"etc-passwd"_s;
        QTest::newRow("hidden name") << u".config"_s << u"config"_s;
        QTest::newRow("absolute path") << u"/tmp/x"_s << u"tmp-x"_s;
        QTest::newRow("backslash and NUL") << u"a\\b"_s + QChar(0) + u"c"_s << u"a-b-c"_s;
    }

    void sanitize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RunFolderNamer::sanitize(text), expected);
    }

    // Whatever the user types, the name is one folder right below the output root: never empty,
    // never "." or "..", no separator, no NUL, and no leading "-" that a tool could take for an
    // option.
    void sanitizeAlwaysGivesOneSafeComponent()
    {
        // As char32_t, a scalar outside the BMP is one element and is picked whole. Separators,
        // edge characters and invisible ones outnumber the letters, which makes inputs that shrink
        // to "run" or need trimming frequent.
        static constexpr char32_t alphabet[] = {U'.',         U'/',          U'\\',
                                                U'-',         U'_',          U' ',
                                                U'\t',        U'\n',         U'\0',
                                                U'~',         U'*',          U':',
                                                U'a',         U'Z',          U'7',
                                                U'é',         U'\u0301',     U'\u202E',
                                                U'\u200D',    U'\uFE0F',     U'\u3000',
                                                U'训',        U'\U0001F680', U'\U0001F3FB',
                                                U'\U00010400'};
        // The fixed seed gives the same inputs on every run, so a failure can be repeated.
        QRandomGenerator random(20250307);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The temporary folder may lie behind a symbolic link. The comparison below uses canonical
        // paths, so the root has to be one too.
        const QString rootPath = QDir(root.path()).canonicalPath();
        for (int round = 0; round < 500; ++round) {
            QString text;
            // Lengths run from 0 to 11, so empty input is covered as well.
            const int length = int(random.bounded(12));
            for (int i = 0; i < length; ++i) {
                const char32_t scalar = alphabet[random.bounded(qsizetype(std::size(alphabet)))];
                text += QString::fromUcs4(&scalar, 1);
            }
            if (random.bounded(8) == 0)
                text += QChar(0xDC00); // a lone surrogate, as broken input can carry

            const QString name = RunFolderNamer::sanitize(text);
            // Percent encoding keeps control characters legible and stops a NUL from ending the
            // message early, as QVERIFY2 takes a C string.
            const QByteArray context = "input: " + text.toUtf8().toPercentEncoding();
            QVERIFY2(!name.isEmpty() && name != u"." && name != u"..", context);
            QVERIFY2(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)),
                     context);
            QVERIFY2(!name.startsWith(u'-') && !name.startsWith(u'.') && !name.endsWith(u'-'),
                     context);
            QVERIFY2(!name.contains(u"--"), context);
            // Cleaning a name twice changes nothing, so a piece that is already clean can be
            // passed on to makeName.
            QVERIFY2(RunFolderNamer::sanitize(name) == name, context);

            // mkdir also fails when the folder exists. Names such as "run" come up again and
            // again, so each round must remove its folder at the end.
            QVERIFY2(QDir(rootPath).mkdir(name), context);
            const QFileInfo made(QDir(rootPath).filePath(name));
            // The parent of the resolved path must be the root itself, which shows that the file
            // system took the name as one level and not as a way elsewhere.
            QVERIFY2(made.isDir()
                             && QFileInfo(made.canonicalFilePath()).dir().canonicalPath()
                                        == rootPath,
                     context);
            QVERIFY2(QDir(rootPath).rmdir(name), context);
        }
    }

    void makeName_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");

        const QDateTime afternoon = localTime(14, 5, 9);
        QTest::newRow("training") << QStringList{u"Qwen3-0.6B"_s, u"lora"_s, u"sft"_s} << afternoon
                                  << u"Qwen3-0.6B-lora-sft-2025-03-07-140509"_s;
        QTest::newRow("pieces sanitised")
                << QStringList{u"My Model"_s, u"dora"_s, u"online_dpo"_s} << afternoon
                << u"My-Model-dora-online_dpo-2025-03-07-140509"_s;
        // An empty piece is not skipped: each piece is cleaned by itself, so the fallback word
        // holds its place.
        QTest::newRow("empty piece becomes run")
                << QStringList{QString(), u"lora"_s, u"sft"_s} << afternoon
                << u"run-lora-sft-2025-03-07-140509"_s;
        QTest::newRow("single piece")
                << QStringList{u"hf-upload"_s} << afternoon << u"hf-upload-2025-03-07-140509"_s;
        // 9:05:03 must give 090503. Without the padding, stamps would differ in length and names
        // would no longer sort by time.
        QTest::newRow("morning is zero-padded 24-hour")
                << QStringList{u"hf-upload"_s} << localTime(9, 5, 3)
                << u"hf-upload-2025-03-07-090503"_s;
        QTest::newRow("midnight") << QStringList{u"x"_s} << localTime(0, 0, 0)
                                  << u"x-2025-03-07-000000"_s;
        QTest::newRow("late evening")
                << QStringList{u"x"_s} << localTime(23, 59, 59) << u"x-2025-03-07-235959"_s;
    }

    void makeName()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QDateTime, date);
        QFETCH(QString, expected);
        QCOMPARE(RunFolderNamer::makeName(pieces, date), expected);
        // Within one second the name repeats; making it unique is the launch's task.
        QCOMPARE(RunFolderNamer::makeName(pieces, date), expected);
    }

    // The stamp is in the machine's zone, not UTC, and never depends on the locale.
    void stampUsesLocalTimeZone()
    {
        // One fixed instant, 14:05:09 UTC, is stamped under three zones; only the clock part
        // changes, as the shifts stay within the same day.
        const QDateTime instant(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC);
        {
            TimeZoneOverride zone("UTC0");
            QCOMPARE(RunFolderNamer::makeName({u"x"_s}, instant), u"x-2025-03-07-140509"_s);
        }
        {
            // In POSIX zone strings the sign is reversed: "JST-9" lies nine hours east of UTC, so
            // 14:05 becomes 23:05, and "EST5" lies five hours west, giving 09:05. The offset is in
            // the string itself, so no time zone database is needed.
            TimeZoneOverride zone("JST-9");
            QCOMPARE(RunFolderNamer::makeName({u"x"_s}, instant), u"x-2025-03-07-230509"_s);
        }
        {
            TimeZoneOverride zone("EST5");
            QCOMPARE(RunFolderNamer::makeName({u"x"_s}, instant), u"x-2025-03-07-090509"_s);
        }
    }
};

QTEST_GUILESS_MAIN(TestRunFolderNamer)
#include "tst_runfoldernamer.moc"
