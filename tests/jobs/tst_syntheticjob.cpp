/*
 * Checks the command line that SyntheticJob::arguments builds from a SyntheticConfig, and the
 * record count that countJSONLRecords reads from a file. The argument tests start from a default
 * config, change the fields of interest and compare the resulting list, so they also pin the
 * default values and the order of the options. The counting test writes each row's bytes to a
 * temporary file, because the counter takes a path.
 */
#include "jobs/syntheticjob.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Cuts at each single space and keeps empty parts, so two spaces in a row would add an empty
// argument to the expected list. It suits only command lines whose arguments hold no blanks
// themselves.
QStringList split(const QString &text)
{
    return text.split(u' ');
}

} // namespace

class TestSyntheticJob : public QObject
{
    Q_OBJECT

private slots:
    void defaultSftArguments()
    {
        const QStringList expected = split(
                u"-m velotune synthetic_sft --dataset-path "
                u"mlx-community/ultrafeedback-prompts-flat-rlhf "
                "--model Halvquist/ORVELLE-1.1-4B-Instruct --backend mlx --max-turns 4 "
                "--max-concurrent 4 --multiturn-percentile 0.6 --use-ground-truth --output-dir "
                "/runs/x/generated-data --num-samples 10000 --batch-size 2 "
                "--no-use-generation-settings --seed 42"_s);
        QCOMPARE(SyntheticJob::arguments(SyntheticConfig(), u"/runs/x/generated-data"_s, false),
                 expected);
    }

    void dpoLeavesTheSftOptionsOut()
    {
        SyntheticConfig config;
        config.kind = SyntheticKind::dpo;
        config.multiturn = true;
        config.includeSystemPrompt = true;
        config.humanRoleModel = u"human"_s;
        config.baseURL = u" "_s;
        config.dpoGenerationTarget = SyntheticDPOGenerationTarget::chosen;
        const QStringList args = SyntheticJob::arguments(config, u"/o"_s, true);
        // The list is searched for whole arguments, not for parts of them: --base-model, which a
        // DPO run does pass, does not count as --model.
        for (const QString &sftOnly :
             {u"--model"_s, u"--multiturn"_s, u"--max-turns"_s, u"--multiturn-percentile"_s,
              u"--human-role-model"_s, u"--include-system-prompt"_s, u"--use-ground-truth"_s,
              u"--no-use-ground-truth"_s})
            QVERIFY2(!args.contains(sftOnly), qPrintable(sftOnly));
        const QStringList expectedStart{u"-m"_s,
                                        u"velotune"_s,
                                        u"synthetic_dpo"_s,
                                        u"--dataset-path"_s,
                                        config.datasetPath,
                                        u"--base-model"_s,
                                        config.baseModel,
                                        u"--teacher-model"_s,
                                        config.teacherModel,
                                        u"--generation-target"_s,
                                        u"chosen"_s,
                                        u"--backend"_s,
                                        u"mlx"_s,
                                        u"--base-url"_s,
                                        u" "_s, // passed as stored
                                        u"--max-concurrent"_s,
                                        u"4"_s,
                                        u"--output-dir"_s,
                                        u"/o"_s,
                                        u"--resume-output"_s};
        // Only the first 20 arguments are compared, up to --resume-output, which the last
        // parameter of arguments() asks for; what follows them is left open here. first() needs a
        // list at least that long.
        QCOMPARE(args.first(expectedStart.size()), expectedStart);
    }

    void generationSettings()
    {
        SyntheticConfig config;
        config.useGenerationSettings = true;
        config.temperature = 1.0;
        config.topP = 0.95;
        config.minP = 0.00001;
        config.xtcThreshold = 0.1;
        config.systemPrompt = u"Be brief."_s;
        config.validSplit = u"0.1"_s;
        config.testSplit = u" "_s;
        const QStringList args = SyntheticJob::arguments(config, u"/o"_s, false);
        // Joining with a bar lets one search check names, values and their order together, and
        // keeps a blank value visible: the test split of one space shows as "| |". The numbers are
        // pinned as text too: 1.0 keeps its decimal, while 0.00001 is written 1e-05.
        const QString joined = args.join(u'|');
        QVERIFY(joined.contains(u"|--system-prompt|Be brief.|--num-samples|10000|--valid-split|0.1|"
                                "--test-split| |--batch-size|2|--use-generation-settings|"
                                "--max-tokens|4096|--temperature|1.0|--top-p|0.95|--min-p|1e-05|"
                                "--top-k|20|--min-tokens-to-keep|1|--xtc-probability|0.0|"
                                "--xtc-threshold|0.1|--seed|42"_s));
        QVERIFY(!args.contains(u"--no-use-generation-settings"_s));
    }

    void countRecords_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("count");
        QTest::newRow("three with final line feed") << QByteArray("{}\n{}\n{}\n") << qint64(3);
        QTest::newRow("blank lines not counted") << QByteArray("{}\n\n\n{}") << qint64(2);
        // Only a line with no bytes at all is skipped; two spaces between line feeds make a
        // record.
        QTest::newRow("line of blanks counts") << QByteArray("{}\n  \n") << qint64(2);
        QTest::newRow("empty") << QByteArray() << qint64(0);
        // One invalid byte makes the whole count 0, although the first line alone would be a valid
        // record.
        QTest::newRow("not UTF-8") << QByteArray("{}\n\xff\n") << qint64(0);
        // The last two bytes begin a three-byte UTF-8 sequence that the file ends before
        // completing, which counts as invalid too.
        QTest::newRow("sequence cut at the end") << QByteArray("{}\n{\xe2\x82") << qint64(0);
        // The mark at the very start is dropped, which leaves the first line empty, so only the {}
        // line counts. In the next row the same bytes stand on the second line and make a record
        // of their own.
        QTest::newRow("byte order mark alone at the start")
                << QByteArray("\xef\xbb\xbf\n{}\n") << qint64(1);
        QTest::newRow("byte order mark later is text")
                << QByteArray("{}\n\xef\xbb\xbf\n") << qint64(2);
        // The two-byte character sits between lines of 100000 and 70000 bytes, and the last line
        // has no line feed but still counts.
        QTest::newRow("long lines")
                << QByteArray(QByteArray(100000, 'x') + "\n\xc3\xa9\n" + QByteArray(70000, 'y'))
                << qint64(3);
    }

    void countRecords()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, count);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"output_full.jsonl"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes what QFile still buffers; without it the counter could read a shorter
        // file.
        file.close();
        QCOMPARE(SyntheticJob::countJSONLRecords(file.fileName()), count);
        // A file that does not exist gives 0, the same as an empty one.
        QCOMPARE(SyntheticJob::countJSONLRecords(dir.filePath(u"missing"_s)), 0);
    }
};

QTEST_GUILESS_MAIN(TestSyntheticJob)
#include "tst_syntheticjob.moc"
