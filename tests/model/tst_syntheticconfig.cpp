/*
 * Checks SyntheticConfig in memory: its initial values, its equality, how dataset, address and
 * models react when a kind or backend is applied, and how the run folder is named. The
 * table-driven tests start from a fresh config, set the fields under test, make one call and
 * compare one field, so rows share no state. The two constants in the unnamed namespace serve both
 * as input and as expected text, so a changed default has to be changed here too.
 */
#include "model/syntheticconfig.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QString builtIn = u"mlx-community/ultrafeedback-prompts-flat-rlhf"_s;
const QString defaultModel = u"Halvquist/ORVELLE-1.1-4B-Instruct"_s;

} // namespace

// QTest runs the private slots as tests. A slot with a matching _data() slot runs once per row of
// that table, and QFETCH looks columns up by name and type, so both must agree with addColumn.
class TestSyntheticConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const SyntheticConfig c;
        QCOMPARE(c.kind, SyntheticKind::sft);
        QCOMPARE(c.backend, SyntheticBackend::mlx);
        QCOMPARE(c.datasetPath, builtIn);
        QCOMPARE(c.model, defaultModel);
        QCOMPARE(c.teacherModel, defaultModel);
        QCOMPARE(c.baseModel, u"mlx-community/Qwen3-4B-Instruct-2507-4bit"_s);
        QCOMPARE(c.dpoGenerationTarget, SyntheticDPOGenerationTarget::both);
        QCOMPARE(c.outputDir, u"./output"_s);
        QCOMPARE(c.numSamples, 10000);
        QCOMPARE(c.multiturnPercentile, 0.6);
        QCOMPARE(c.seed, 42);
        QVERIFY(c.useGroundTruth && !c.useGenerationSettings && !c.multiturn);
        QCOMPARE(SyntheticConfig::builtInDatasets(), QSet<QString>{builtIn});
    }

    void equalityCoversMemoryOnlyFields()
    {
        SyntheticConfig withKey;
        withKey.apiKey = u"sk-1"_s;
        // QVERIFY with a negated == is used because QCOMPARE can only demand that two values are
        // equal.
        QVERIFY(!(withKey == SyntheticConfig()));
        SyntheticConfig withFolder;
        withFolder.runFolderName = u"x"_s;
        QVERIFY(!(withFolder == SyntheticConfig()));
    }

    void applyDefaultDataset_data()
    {
        QTest::addColumn<QString>("datasetPath");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built-in stays built-in") << builtIn << builtIn;
        QTest::newRow("user path stays")
                << u"/home/me/prompts.jsonl"_s << u"/home/me/prompts.jsonl"_s;
    }

    void applyDefaultDataset()
    {
        QFETCH(QString, datasetPath);
        QFETCH(QString, expected);
        SyntheticConfig c;
        c.datasetPath = datasetPath;
        c.applyDefaultDataset(SyntheticKind::dpo);
        QCOMPARE(c.datasetPath, expected);
    }

    void applyBackendDefaults_data()
    {
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<QString>("expected");

        // The address is asked of defaultBaseURL() rather than spelled out, so these rows test the
        // switching rule and survive a changed address.
        const QString openai = defaultBaseURL(SyntheticBackend::openai);
        QTest::newRow("default follows to ollama")
                << openai << SyntheticBackend::ollama << defaultBaseURL(SyntheticBackend::ollama);
        QTest::newRow("default cleared by custom")
                << openai << SyntheticBackend::custom << QString();
        QTest::newRow("default cleared by mlx") << openai << SyntheticBackend::mlx << QString();
        QTest::newRow("empty takes the default") << QString() << SyntheticBackend::openrouter
                                                 << defaultBaseURL(SyntheticBackend::openrouter);
        // This address is not the default of a backend, so it counts as the user's own and
        // outlives the switch.
        QTest::newRow("typed URL stays") << u"http://gpu-box:9000/v1"_s << SyntheticBackend::ollama
                                         << u"http://gpu-box:9000/v1"_s;
        // A single space is neither empty nor a default, so it stays: the address is compared
        // untrimmed.
        QTest::newRow("blank is not empty") << u" "_s << SyntheticBackend::openai << u" "_s;
    }

    void applyBackendDefaults()
    {
        QFETCH(QString, baseURL);
        QFETCH(SyntheticBackend, backend);
        QFETCH(QString, expected);
        SyntheticConfig c;
        c.baseURL = baseURL;
        c.applyBackendDefaults(backend);
        QCOMPARE(c.baseURL, expected);
    }

    void applyBackendDefaultsFillsModelsForMlxOnly()
    {
        SyntheticConfig c;
        c.model.clear();
        // Only an empty model is filled in, so a teacher that is already set must come through
        // unchanged.
        c.teacherModel = u"org/teacher"_s;
        c.baseModel.clear();
        c.applyBackendDefaults(SyntheticBackend::mlx);
        QCOMPARE(c.model, defaultModel);
        QCOMPARE(c.teacherModel, u"org/teacher"_s);
        // The base model stays empty even for mlx; the filling covers model and teacherModel only.
        QCOMPARE(c.baseModel, QString());

        SyntheticConfig provider;
        provider.model.clear();
        provider.teacherModel.clear();
        provider.applyBackendDefaults(SyntheticBackend::openai);
        QCOMPARE(provider.model, QString());
        QCOMPARE(provider.teacherModel, QString());

        SyntheticConfig blank;
        // Two spaces are not empty here either, so no default replaces them.
        blank.model = u"  "_s;
        blank.applyBackendDefaults(SyntheticBackend::mlx);
        QCOMPARE(blank.model, u"  "_s);
    }

    void runFolderNames_data()
    {
        QTest::addColumn<QString>("datasetPath");
        QTest::addColumn<QString>("runFolderName");
        QTest::addColumn<QString>("expected");

        // The automatic name joins the kind, the last part of the dataset path and the time: 4
        // March 2025, 05:06:07 becomes 2025-03-04-050607.
        QTest::newRow("automatic")
                << builtIn << QString()
                << u"synthetic-sft-ultrafeedback-prompts-flat-rlhf-2025-03-04-050607"_s;
        // With no usable last part, as for an empty path or a lone slash, the word "dataset"
        // stands in.
        QTest::newRow("empty dataset")
                << QString() << QString() << u"synthetic-sft-dataset-2025-03-04-050607"_s;
        QTest::newRow("single slash")
                << u"/"_s << QString() << u"synthetic-sft-dataset-2025-03-04-050607"_s;
        QTest::newRow("trailing slash")
                << u"data/prompts/"_s << QString() << u"synthetic-sft-prompts-2025-03-04-050607"_s;
        QTest::newRow("blank name")
                << builtIn << u"   "_s
                << u"synthetic-sft-ultrafeedback-prompts-flat-rlhf-2025-03-04-050607"_s;
        // The outer spaces go, and the space and # before the 1 become one dash, giving My-run-1.
        // A chosen name gets no time stamp.
        QTest::newRow("chosen name") << builtIn << u"  My run #1 "_s << u"My-run-1"_s;
    }

    void runFolderNames()
    {
        QFETCH(QString, datasetPath);
        QFETCH(QString, runFolderName);
        QFETCH(QString, expected);
        SyntheticConfig c;
        c.datasetPath = datasetPath;
        c.runFolderName = runFolderName;
        // The time is passed in, which keeps the expected names fixed.
        QCOMPARE(c.resolvedRunFolderName(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7))), expected);
    }
};

// Runs the tests on a QCoreApplication, without a display. The .moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSyntheticConfig)
#include "tst_syntheticconfig.moc"
