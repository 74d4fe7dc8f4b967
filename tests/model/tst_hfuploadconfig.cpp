/*
 * Checks the JSON run spec that HFUploadConfig writes. The default config is pinned byte for byte,
 * and a config with its fields set must give the same nine keys for each upload target. Text
 * fields are trimmed on the way into the JSON while the object keeps its padding, so two configs
 * can be unequal and still write the same spec.
 */
#include "model/hfuploadconfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestHFUploadConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaultSpec()
    {
        const QByteArray bytes = HFUploadConfig().runSpecData();
        // Key order, the four-space indent, the closing line feed and unset fields written as ""
        // are all part of the expected bytes. Calling without a target gives "all".
        QCOMPARE(bytes, QByteArray("{\n"
                                   "    \"commit_message\": \"Upload from Tessarine\",\n"
                                   "    \"dataset_repo\": \"\",\n"
                                   "    \"local_dataset_path\": \"\",\n"
                                   "    \"local_model_path\": \"\",\n"
                                   "    \"model_repo\": \"\",\n"
                                   "    \"model_upload_kind\": \"adaptersOnly\",\n"
                                   "    \"private\": false,\n"
                                   "    \"upload_synthetic_dataset\": false,\n"
                                   "    \"upload_target\": \"all\"\n"
                                   "}\n"));
    }

    void everyKeyForEveryTarget_data()
    {
        QTest::addColumn<HFUploadTarget>("target");
        QTest::newRow("model") << HFUploadTarget::model;
        QTest::newRow("dataset") << HFUploadTarget::dataset;
        QTest::newRow("all") << HFUploadTarget::all;
    }

    void everyKeyForEveryTarget()
    {
        QFETCH(HFUploadTarget, target);
        HFUploadConfig config;
        config.modelUploadKind = HFModelUploadKind::mergedWeights;
        // The padding in these fields mixes spaces, a tab and line feeds, so stripping spaces
        // alone would fail the checks below.
        config.localModelPath = u"  /runs/a/adapters\n"_s;
        config.modelRepo = u"  me/model\n"_s;
        config.uploadSyntheticDataset = true;
        config.localDatasetPath = u"\t/runs/b/generated-data "_s;
        config.datasetRepo = u" me/data "_s;
        config.privateRepo = true;
        config.commitMessage = u" \n "_s;
        const HFUploadConfig before = config;

        const QJsonObject spec = QJsonDocument::fromJson(config.runSpecData(target)).object();
        QCOMPARE(spec.size(), 9);
        QCOMPARE(spec.value(u"upload_target"_s).toString(), rawValue(target));
        QCOMPARE(spec.value(u"model_upload_kind"_s).toString(), u"mergedWeights"_s);
        QCOMPARE(spec.value(u"local_model_path"_s).toString(), u"/runs/a/adapters"_s);
        QCOMPARE(spec.value(u"model_repo"_s).toString(), u"me/model"_s);
        QCOMPARE(spec.value(u"local_dataset_path"_s).toString(), u"/runs/b/generated-data"_s);
        QCOMPARE(spec.value(u"dataset_repo"_s).toString(), u"me/data"_s);
        // Compared as a QJsonValue because toString() also gives an empty string for a missing
        // key; here the blank message must be present as a string.
        QCOMPARE(spec.value(u"commit_message"_s), QJsonValue(u""_s));
        QCOMPARE(spec.value(u"private"_s), QJsonValue(true));
        QCOMPARE(spec.value(u"upload_synthetic_dataset"_s), QJsonValue(true));
        // Trimming is for the file only.
        QCOMPARE(config, before);
    }

    void equalityIsExact()
    {
        HFUploadConfig a;
        HFUploadConfig b;
        QCOMPARE(a, b);
        b.commitMessage += u' ';
        QVERIFY(!(a == b));
        // The added space is trimmed on writing, so the unequal configs give equal bytes.
        QCOMPARE(a.runSpecData(), b.runSpecData());
    }
};

QTEST_GUILESS_MAIN(TestHFUploadConfig)
#include "tst_hfuploadconfig.moc"
