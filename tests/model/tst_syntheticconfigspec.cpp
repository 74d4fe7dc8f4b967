/*
 * Checks how SyntheticConfig is written to its JSON run spec and read back. The writing side is
 * tested for its key set, exact bytes, trimming and left-out fields; the reading side for its
 * tolerance of odd values, its errors and its file entry point. The list from mutations() feeds
 * the golden file with every field set as well as both round trips, so a new config field belongs
 * there first, and then in the key list, the counts 32 and 34 and the golden files. Reading is
 * lenient inside an object, where an unusable value leaves the initial one in place, but strict
 * about malformed JSON.
 */
#include "model/syntheticconfig.h"

#include "testfiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using SyntheticMutation = std::function<void(SyntheticConfig &)>;
// Lets the std::function type be a column of a QTest table, which stores its cells by meta-type.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SyntheticMutation)

namespace {

// One field's name with a change to it. The name becomes the row name in roundTripOfEveryField and
// is also used to detect duplicates.
struct FieldMutation
{
    const char *field;
    SyntheticMutation mutate;
    // False for a field that runSpecData() leaves out; such a field comes back from a round trip
    // with its initial value.
    bool written = true;
};

// One change per field, away from the initial value.
QList<FieldMutation> mutations()
{
    using C = SyntheticConfig;
    // Every value here must differ from the initial one and carry no outer whitespace: an
    // unchanged value would test nothing, and padding would be trimmed on writing and break the
    // equality after reading. The seed is 2^53 + 1, which a double cannot hold, so it only
    // survives if it is written and read as an integer.
    return {
            {"kind", [](C &c) { c.kind = SyntheticKind::dpo; }},
            {"backend", [](C &c) { c.backend = SyntheticBackend::lmstudio; }},
            {"datasetPath", [](C &c) { c.datasetPath = u"/home/me/prompts.jsonl"_s; }},
            {"model", [](C &c) { c.model = u"org/generator"_s; }},
            {"baseURL", [](C &c) { c.baseURL = u"http://localhost:1234/v1"_s; }},
            {"apiKey", [](C &c) { c.apiKey = u"sk-secret"_s; }, false},
            {"multiturn", [](C &c) { c.multiturn = true; }},
            {"maxTurns", [](C &c) { c.maxTurns = 6; }},
            {"maxConcurrent", [](C &c) { c.maxConcurrent = 16; }},
            {"multiturnPercentile", [](C &c) { c.multiturnPercentile = 0.25; }},
            {"humanRoleModel", [](C &c) { c.humanRoleModel = u"org/human"_s; }},
            {"baseModel", [](C &c) { c.baseModel = u"org/base"_s; }},
            {"teacherModel", [](C &c) { c.teacherModel = u"org/teacher"_s; }},
            {"dpoGenerationTarget",
             [](C &c) { c.dpoGenerationTarget = SyntheticDPOGenerationTarget::rejected; }},
            {"outputDir", [](C &c) { c.outputDir = u"/tmp/out"_s; }},
            {"resumeOutputDir", [](C &c) { c.resumeOutputDir = u"/runs/a/generated-data"_s; }},
            {"runFolderName", [](C &c) { c.runFolderName = u"mine"_s; }, false},
            {"systemPrompt", [](C &c) { c.systemPrompt = u"You are terse.\n\nAnswer briefly."_s; }},
            {"includeSystemPrompt", [](C &c) { c.includeSystemPrompt = true; }},
            {"useGroundTruth", [](C &c) { c.useGroundTruth = false; }},
            {"numSamples", [](C &c) { c.numSamples = 250; }},
            {"validSplit", [](C &c) { c.validSplit = u"0.1"_s; }},
            {"testSplit", [](C &c) { c.testSplit = u"100"_s; }},
            {"batchSize", [](C &c) { c.batchSize = 8; }},
            {"useGenerationSettings", [](C &c) { c.useGenerationSettings = true; }},
            {"maxTokens", [](C &c) { c.maxTokens = 512; }},
            {"temperature", [](C &c) { c.temperature = 1.3; }},
            {"topP", [](C &c) { c.topP = 0.5; }},
            {"minP", [](C &c) { c.minP = 0.05; }},
            {"topK", [](C &c) { c.topK = -1; }},
            {"minTokensToKeep", [](C &c) { c.minTokensToKeep = 2; }},
            {"xtcProbability", [](C &c) { c.xtcProbability = 0.5; }},
            {"xtcThreshold", [](C &c) { c.xtcThreshold = 0.1; }},
            {"seed", [](C &c) { c.seed = 9007199254740993; }},
    };
}

// Writes the config and parses the result, so that tests can look at single values without
// depending on the layout. Without an outputDir argument the config's own outputDir is written.
QJsonObject written(const SyntheticConfig &config,
                    const std::optional<QString> &outputDir = std::nullopt)
{
    return QJsonDocument::fromJson(config.runSpecData(outputDir).value()).object();
}

// Applies the whole list to one config, including the two fields that are not written. The changes
// touch separate fields, so their order does not matter.
SyntheticConfig fullConfig()
{
    SyntheticConfig config;
    for (const FieldMutation &mutation : mutations())
        mutation.mutate(config);
    return config;
}

} // namespace

class TestSyntheticConfigSpec : public QObject
{
    Q_OBJECT

private slots:
    void defaultFile()
    {
        // The argument replaces the config's own output folder in the written file; the check of
        // output_dir further down relies on it.
        const auto bytes = SyntheticConfig().runSpecData(u"/runs/s/generated-data"_s);
        QVERIFY(bytes);
        // All 32 keys, one per line, in ascending order.
        QStringList keys;
        // Four spaces of indentation mark a key of the top-level object, and the multiline option
        // lets ^ match at the start of each line instead of only at the start of the text.
        static const QRegularExpression keyLine(uR"re(^    "([a-z_]+)": )re"_s,
                                                QRegularExpression::MultilineOption);
        for (auto it = keyLine.globalMatch(QString::fromUtf8(bytes.value())); it.hasNext();)
            keys.append(it.next().captured(1));
        // QStringList equality covers order and length, so a missing, extra or misplaced key fails
        // here. The keys are snake_case while the C++ members are camelCase.
        QCOMPARE(keys, (QStringList{u"backend"_s,
                                    u"base_model"_s,
                                    u"base_url"_s,
                                    u"batch_size"_s,
                                    u"dataset_path"_s,
                                    u"dpo_generation_target"_s,
                                    u"human_role_model"_s,
                                    u"include_system_prompt"_s,
                                    u"kind"_s,
                                    u"max_concurrent"_s,
                                    u"max_tokens"_s,
                                    u"max_turns"_s,
                                    u"min_p"_s,
                                    u"min_tokens_to_keep"_s,
                                    u"model"_s,
                                    u"multiturn"_s,
                                    u"multiturn_percentile"_s,
                                    u"num_samples"_s,
                                    u"output_dir"_s,
                                    u"resume_output_dir"_s,
                                    u"seed"_s,
                                    u"system_prompt"_s,
                                    u"teacher_model"_s,
                                    u"temperature"_s,
                                    u"test_split"_s,
                                    u"top_k"_s,
                                    u"top_p"_s,
                                    u"use_generation_settings"_s,
                                    u"use_ground_truth"_s,
                                    u"valid_split"_s,
                                    u"xtc_probability"_s,
                                    u"xtc_threshold"_s}));

        // Parsed again because the expressions above only look at keys. These samples cover text,
        // whole numbers, a flag, an empty text and enumerations.
        const QJsonObject spec = QJsonDocument::fromJson(bytes.value()).object();
        QCOMPARE(spec.value(u"output_dir"_s), QJsonValue(u"/runs/s/generated-data"_s));
        QCOMPARE(spec.value(u"dataset_path"_s),
                 QJsonValue(u"mlx-community/ultrafeedback-prompts-flat-rlhf"_s));
        QCOMPARE(spec.value(u"num_samples"_s), QJsonValue(10000));
        QCOMPARE(spec.value(u"use_ground_truth"_s), QJsonValue(true));
        QCOMPARE(spec.value(u"seed"_s), QJsonValue(42));
        QCOMPARE(spec.value(u"base_url"_s), QJsonValue(u""_s));
        QCOMPARE(spec.value(u"kind"_s), QJsonValue(u"sft"_s));
        QCOMPARE(spec.value(u"backend"_s), QJsonValue(u"mlx"_s));

        // Without the override the initial folder is written as it stands.
        QCOMPARE(written(SyntheticConfig()).value(u"output_dir"_s), QJsonValue(u"./output"_s));
    }

    // Whole files, byte for byte: key order, layout, numbers.
    void goldenFiles_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("file");
        QTest::newRow("default") << false << u"synthetic_spec.default.json"_s;
        QTest::newRow("every field") << true << u"synthetic_spec.full.json"_s;
    }

    // Compares the complete output with a stored file, so a deliberate change to the format needs
    // the golden files updated along with the writer.
    void goldenFiles()
    {
        QFETCH(bool, full);
        QFETCH(QString, file);
        // The macro for the test data folder is a string literal, joined with the slash at compile
        // time. The file is opened without the Text flag, so line endings are not translated and
        // the comparison stays exact.
        QFile golden(QStringLiteral(TESSARINE_TEST_DATA "/") + file);
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const auto bytes = (full ? fullConfig() : SyntheticConfig()).runSpecData();
        QVERIFY(bytes);
        QCOMPARE(bytes.value(), golden.readAll());
    }

    void secretsNeverWritten()
    {
        SyntheticConfig config;
        config.apiKey = u"sk-live-123"_s;
        config.runFolderName = u"my-folder"_s;
        const QByteArray bytes = config.runSpecData().value();
        // Looks for the values instead of the keys, so a secret that ended up under another name
        // would be found as well.
        QVERIFY(!bytes.contains("sk-live-123"));
        QVERIFY(!bytes.contains("my-folder"));
        // The count shows that no extra key appears when both left-out fields are set.
        QCOMPARE(written(config).size(), 32);
    }

    void stringsTrimmed()
    {
        SyntheticConfig config;
        // Trimming works on the ends only: the blank line between the two sentences has to stay.
        config.systemPrompt = u"\n\n  Be kind.\n\nBe brief.  \n\n"_s;
        config.model = u"  org/m \t"_s;
        config.validSplit = u" 0.1 "_s;
        // The override is trimmed like the config's own texts.
        const QJsonObject spec = written(config, u"  /out \n"_s);
        QCOMPARE(spec.value(u"system_prompt"_s), QJsonValue(u"Be kind.\n\nBe brief."_s));
        QCOMPARE(spec.value(u"model"_s), QJsonValue(u"org/m"_s));
        QCOMPARE(spec.value(u"valid_split"_s), QJsonValue(u"0.1"_s));
        QCOMPARE(spec.value(u"output_dir"_s), QJsonValue(u"/out"_s));

        // Reading returns the trimmed text, so a config with padded texts does not equal its own
        // round trip.
        const auto back = SyntheticConfig::fromJsonData(config.runSpecData().value());
        QCOMPARE(back.value().systemPrompt, u"Be kind.\n\nBe brief."_s);
    }

    void roundTripOfEveryField_data()
    {
        QTest::addColumn<SyntheticMutation>("mutate");
        QTest::addColumn<bool>("carried");
        QSet<QByteArray> fields;
        // Puts each change in a row of its own, so a failure names the field that got lost.
        for (const auto &mutation : mutations()) {
            QTest::newRow(mutation.field) << mutation.mutate << mutation.written;
            fields.insert(mutation.field);
        }
        // A name used twice would collapse in the set and lower the count. The 34 are the 32
        // written keys plus apiKey and runFolderName.
        QCOMPARE(fields.size(), 34);
    }

    void roundTripOfEveryField()
    {
        QFETCH(SyntheticMutation, mutate);
        QFETCH(bool, carried);
        SyntheticConfig config;
        mutate(config);
        // Guards the test itself: a change that sets the initial value again would pass the round
        // trip without proving anything.
        QVERIFY(!(config == SyntheticConfig()));
        const auto back = SyntheticConfig::fromJsonData(config.runSpecData().value());
        QVERIFY(back);
        // Equality is expected exactly when the field is written. For the other two fields the
        // result must differ from the config and, as checked next, equal a fresh one.
        QCOMPARE(back.value() == config, carried);
        if (!carried)
            QCOMPARE(back.value(), SyntheticConfig());
    }

    // Sets all fields together, which would show two fields sharing a key, something the
    // single-field rows might miss.
    void roundTripWithOverride()
    {
        SyntheticConfig config;
        for (const auto &mutation : mutations())
            mutation.mutate(config);
        // Padding is added so that this trip also passes through the trimming; the expected value
        // below is the bare org/base.
        config.baseModel = u"  org/base  "_s;
        const auto back = SyntheticConfig::fromJsonData(config.runSpecData(u"/runs/x"_s).value());
        // Starts from the config and changes only what writing alters: the two left-out fields are
        // cleared, the padding is gone and the override has replaced outputDir.
        SyntheticConfig expected = config;
        expected.apiKey.clear();
        expected.runFolderName.clear();
        expected.baseModel = u"org/base"_s;
        expected.outputDir = u"/runs/x"_s;
        QCOMPARE(back.value(), expected);
    }

    // Each row gives JSON and the change it should make to a fresh config. A value the reader
    // cannot use is expected to leave the initial one, not to fail the read.
    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<SyntheticMutation>("expected");

        // For rows whose input must change nothing.
        const auto same = SyntheticMutation([](SyntheticConfig &) {});
        QTest::newRow("empty object") << QByteArray("{}") << same;
        // An array is accepted as a container but yields no fields; the seed inside its nested
        // object is not picked up. A bare number or string at the top level is an error instead,
        // as readErrors shows.
        QTest::newRow("top-level array") << QByteArray("[1, {\"seed\": 1}]") << same;
        QTest::newRow("count from string")
                << QByteArray(R"({"num_samples": "250"})")
                << SyntheticMutation([](SyntheticConfig &c) { c.numSamples = 250; });
        QTest::newRow("count truncated")
                << QByteArray(R"({"num_samples": 250.7, "max_turns": -4.9})")
                << SyntheticMutation([](SyntheticConfig &c) {
                       // The fraction is cut off towards zero: 250.7 gives 250 and -4.9 gives -4,
                       // where rounding down would give -5.
                       c.numSamples = 250;
                       c.maxTurns = -4;
                   });
        // A count given as a string must be a plain whole number: "250" is taken above, while a
        // decimal point, a leading space or an empty string keeps the initial value.
        QTest::newRow("count strings refused")
                << QByteArray(R"({"num_samples": "250.0", "seed": " 1", "top_k": ""})") << same;
        // 1e30 is beyond the range of a 64-bit integer, so it is ignored and not clamped.
        QTest::newRow("huge count refused") << QByteArray(R"({"top_k": 1e30})") << same;
        // The string "true" leaves multiturn off, while the number 0 switches useGroundTruth off
        // from its initial true.
        QTest::newRow("flag from number, not string")
                << QByteArray(R"({"multiturn": "true", "use_ground_truth": 0})")
                << SyntheticMutation([](SyntheticConfig &c) { c.useGroundTruth = false; });
        QTest::newRow("multiturn from 1")
                << QByteArray(R"({"multiturn": 1})")
                << SyntheticMutation([](SyntheticConfig &c) { c.multiturn = true; });
        // Matching respects case and takes the stored form only, so "DPO" and "Chosen only" are
        // ignored and just the backend changes.
        QTest::newRow("enumerations by exact raw value")
                << QByteArray(R"({"kind": "DPO", "backend": "lmstudio",
                                  "dpo_generation_target": "Chosen only"})")
                << SyntheticMutation(
                           [](SyntheticConfig &c) { c.backend = SyntheticBackend::lmstudio; });
        QTest::newRow("model of the wrong type")
                << QByteArray(R"({"model": null, "teacher_model": 3, "base_model": ["x"]})")
                << same;
        // Trimming belongs to writing, so the spaces around "hi" stay. An empty text is a real
        // value and replaces the initial model, unlike a null or a wrong type.
        QTest::newRow("texts as read, untrimmed and empty")
                << QByteArray(R"({"model": "", "system_prompt": "  hi  "})")
                << SyntheticMutation([](SyntheticConfig &c) {
                       c.model.clear();
                       c.systemPrompt = u"  hi  "_s;
                   });
        // "0.7" converts, but "nan" and a number followed by a space are refused, so topP and minP
        // keep their initial values.
        QTest::newRow("number from string")
                << QByteArray(R"({"temperature": "0.7", "top_p": "nan", "min_p": "0.1 "})")
                << SyntheticMutation([](SyntheticConfig &c) { c.temperature = 0.7; });
        QTest::newRow("never read: key and folder name")
                << QByteArray(R"({"api_key": "sk", "apiKey": "sk", "run_folder_name": "x"})")
                << same;
    }

    void readerRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(SyntheticMutation, expected);
        // The expected config is a fresh one with the row's change applied, so the comparison also
        // proves that the other fields were left alone.
        SyntheticConfig want;
        expected(want);
        const auto back = SyntheticConfig::fromJsonData(json);
        QVERIFY(back);
        QCOMPARE(back.value(), want);
    }

    void readErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("number") << QByteArray("3");
        QTest::newRow("string") << QByteArray("\"sft\"");
        // Empty input is an error, unlike the empty object {}, which reads as a fresh config.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("malformed") << QByteArray("{\"kind\": }");
    }

    // Sends the same bytes through both entry points: fromJsonData() reports the kind of error,
    // while decoded() reduces it to an empty optional.
    void readErrors()
    {
        QFETCH(QByteArray, bytes);
        const auto config = SyntheticConfig::fromJsonData(bytes);
        QVERIFY(!config);
        QCOMPARE(config.error().kind, DataError::Kind::invalidJson);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"synthetic_spec.json"_s);
        QVERIFY(testing::writeFile(path, bytes));
        QCOMPARE(SyntheticConfig::decoded(path), std::nullopt);
    }

    void decodedFile()
    {
        QTemporaryDir dir;
        // A file that does not exist gives the same empty result as one that cannot be parsed.
        QCOMPARE(SyntheticConfig::decoded(dir.filePath(u"missing.json"_s)), std::nullopt);

        SyntheticConfig config;
        config.kind = SyntheticKind::dpo;
        config.numSamples = 12;
        const QString path = dir.filePath(u"synthetic_spec.json"_s);
        QVERIFY(testing::writeFile(path, config.runSpecData().value()));
        // Compares an optional with a plain config, which holds only if the optional has a value
        // and that value is equal.
        QCOMPARE(SyntheticConfig::decoded(path), config);
    }

    // JSON has no notation for NaN. The whole write is refused, and the error names the offending
    // field so that the caller can point to it.
    void nonFiniteNumberRefused()
    {
        SyntheticConfig config;
        config.temperature = std::numeric_limits<double>::quiet_NaN();
        const auto bytes = config.runSpecData();
        QVERIFY(!bytes);
        QCOMPARE(bytes.error(), (DataError{DataError::Kind::nonFiniteNumber, u"temperature"_s}));
    }
};

QTEST_GUILESS_MAIN(TestSyntheticConfigSpec)
#include "tst_syntheticconfigspec.moc"
