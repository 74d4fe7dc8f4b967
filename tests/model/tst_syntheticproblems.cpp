// The settings a synthetic-data generation is refused for: which fields, for which kind, backend
// and DPO target, and the lines that name them.
#include "model/syntheticproblems.h"

#include <QTest>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Edit = std::function<void(SyntheticConfig &)>;
Q_DECLARE_METATYPE(Edit)

class TestSyntheticProblems : public QObject
{
    Q_OBJECT

private slots:
    void defaultsCanRun()
    {
        QVERIFY(SyntheticProblems::problems(SyntheticConfig()).isEmpty());
        SyntheticConfig dpo;
        dpo.kind = SyntheticKind::dpo;
        dpo.backend = SyntheticBackend::openrouter;
        QVERIFY(SyntheticProblems::problems(dpo).isEmpty());
    }

    void problems_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("first"); // the first line, whole

        const QString mlxModel = u"choose a Hugging Face model id or a model folder on this "
                                 "computer."_s;
        QTest::newRow("no dataset") << Edit([](SyntheticConfig &c) { c.datasetPath = u"  "_s; })
                                    << QStringList{u"datasetPath"_s}
                                    << u"Prompt dataset is empty: choose a Hugging Face dataset "
                                       "id or a file or folder of prompts on this computer."_s;
        QTest::newRow("no generator, local")
                << Edit([](SyntheticConfig &c) { c.model.clear(); }) << QStringList{u"model"_s}
                << u"Generator model is empty: "_s + mlxModel;
        QTest::newRow("no dataset, no generator, provider")
                << Edit([](SyntheticConfig &c) {
                       c.backend = SyntheticBackend::lmstudio;
                       c.datasetPath.clear();
                       c.model = u"\n"_s;
                   })
                << QStringList{u"datasetPath"_s, u"model"_s}
                << u"Prompt dataset is empty: choose a Hugging Face dataset id or a file or "
                   "folder of prompts on this computer."_s;
        QTest::newRow("provider, no generator")
                << Edit([](SyntheticConfig &c) {
                       c.backend = SyntheticBackend::openai;
                       c.model.clear();
                   })
                << QStringList{u"model"_s}
                << u"Generator model is empty: type the id of a model that OpenAI serves, or "
                   "pick one from its list."_s;
        // DPO needs the model of each side it writes; SFT's generator is not asked for.
        QTest::newRow("dpo, both sides, no models") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.model.clear();
            c.baseModel.clear();
            c.teacherModel.clear();
        }) << QStringList{u"baseModel"_s, u"teacherModel"_s}
                                                    << u"Base model is empty: "_s + mlxModel;
        QTest::newRow("dpo, chosen only, no base model") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::chosen;
            c.baseModel.clear();
        }) << QStringList() << QString();
        QTest::newRow("dpo, rejected only, no teacher") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::rejected;
            c.backend = SyntheticBackend::ollama;
            c.teacherModel.clear();
            c.baseModel.clear();
        }) << QStringList{u"baseModel"_s} << u"Base model is empty: "_s + mlxModel;
        QTest::newRow("no samples")
                << Edit([](SyntheticConfig &c) { c.numSamples = 0; })
                << QStringList{u"numSamples"_s} << u"Samples must be 1 or more; it is 0."_s;
        QTest::newRow("negative samples")
                << Edit([](SyntheticConfig &c) { c.numSamples = -5; })
                << QStringList{u"numSamples"_s} << u"Samples must be 1 or more; it is -5."_s;
        QTest::newRow("samples at the limit") << Edit([](SyntheticConfig &c) {
            c.numSamples = SyntheticProblems::maximumSamples;
        }) << QStringList() << QString();
        QTest::newRow("samples past the limit")
                << Edit([](SyntheticConfig &c) { c.numSamples = 99999999999999; })
                << QStringList{u"numSamples"_s}
                << u"Samples must be at most 10,000,000; it is 99999999999999."_s;
        QTest::newRow("no batch") << Edit([](SyntheticConfig &c) { c.batchSize = 0; })
                                  << QStringList{u"batchSize"_s}
                                  << u"Batch must be 1 or more; it is 0."_s;
        // Concurrent shows for a provider only, and is checked only there.
        QTest::newRow("no concurrency, local")
                << Edit([](SyntheticConfig &c) { c.maxConcurrent = 0; }) << QStringList()
                << QString();
        QTest::newRow("no concurrency, provider") << Edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.maxConcurrent = 0;
        }) << QStringList{u"maxConcurrent"_s} << u"Concurrent must be 1 or more; it is 0."_s;
    }

    void problems()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, fields);
        QFETCH(QString, first);
        SyntheticConfig config;
        edit(config);
        QStringList found;
        for (const SyntheticProblems::Problem &problem : SyntheticProblems::problems(config))
            found.append(problem.field);
        QCOMPARE(found, fields);
        if (!fields.isEmpty()) {
            QCOMPARE(SyntheticProblems::problems(config).first().message, first);
            QCOMPARE(SyntheticProblems::problem(config, fields.first()), first);
        }
        QCOMPARE(SyntheticProblems::problem(config, u"seed"_s), QString());
    }
};

QTEST_GUILESS_MAIN(TestSyntheticProblems)
#include "tst_syntheticproblems.moc"
