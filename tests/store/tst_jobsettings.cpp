// The settings of the three kinds of job: their change rules and the synthetic model fallback.
#include "store/jobsettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestJobSettings : public QObject
{
    Q_OBJECT

private slots:
    void startsFromTheDefaults()
    {
        JobSettings settings;
        QCOMPARE(settings.training(), TrainingConfig());
        QCOMPARE(settings.synthetic(), SyntheticConfig());
        QCOMPARE(settings.hfUpload(), HFUploadConfig());
    }

    void signalsFireOnlyOnRealChange()
    {
        JobSettings settings;
        QSignalSpy training(&settings, &JobSettings::trainingChanged);
        QSignalSpy synthetic(&settings, &JobSettings::syntheticChanged);
        QSignalSpy upload(&settings, &JobSettings::hfUploadChanged);

        TrainingConfig config = settings.training();
        settings.setTraining(config);
        QCOMPARE(training.size(), 0);
        config.iters = 77;
        settings.setTraining(config);
        QCOMPARE(training.size(), 1);
        QCOMPARE(synthetic.size(), 0);

        // An edit in place is announced even when it ends with the same value.
        settings.editSynthetic([](SyntheticConfig &) {});
        QCOMPARE(synthetic.size(), 1);

        HFUploadConfig uploadConfig;
        settings.setHFUpload(uploadConfig);
        QCOMPARE(upload.size(), 0);
        uploadConfig.modelRepo = u"me/model"_s;
        settings.setHFUpload(uploadConfig);
        QCOMPARE(upload.size(), 1);
        QCOMPARE(training.size(), 1);
    }

    // A resume's settings stand in for the user's own only until its start is over: then the
    // user's come back whole, whatever the resumed run held (another mode, fewer iterations,
    // a checkpoint and a folder name).
    void resumeGivesTheSettingsBack()
    {
        JobSettings settings;
        TrainingConfig own;
        own.iters = 120;
        own.learningRate = 3e-5;
        settings.setTraining(own);
        QVERIFY(!settings.hasPendingResume());
        QCOMPARE(settings.pendingResume(), std::nullopt);

        TrainingConfig resumed;
        resumed.trainMode = TrainMode::dpo;
        resumed.iters = 20;
        resumed.resumeAdapterFile = u"/runs/a/adapters/0000100_adapters.safetensors"_s;
        resumed.runFolderName = u"a-resume-from-100"_s;
        QSignalSpy training(&settings, &JobSettings::trainingChanged);
        const quint64 ticket = settings.setResumedTraining(resumed);
        QCOMPARE(settings.training(), resumed);
        QCOMPARE(settings.pendingResume(), std::optional(ticket));
        // Edited while it waits: the job has its copy, and the edit goes with the resume.
        TrainingConfig edited = resumed;
        edited.iters = 30;
        settings.setTraining(edited);
        settings.endResume();
        QCOMPARE(settings.training(), own);
        QVERIFY(!settings.hasPendingResume());
        QCOMPARE(training.size(), 3);
        settings.endResume();
        QCOMPARE(training.size(), 3);

        // Another resume has another ticket.
        QVERIFY(settings.setResumedTraining(resumed) != ticket);
        settings.endResume();
        QCOMPARE(settings.training(), own);
    }

    // Without a resume under way, ending one only takes a checkpoint out of the settings.
    void endingNoResumeDropsOnlyTheCheckpoint()
    {
        JobSettings settings;
        TrainingConfig config;
        config.iters = 7;
        config.resumeAdapterFile = u"/runs/a/adapters/adapters.safetensors"_s;
        settings.setTraining(config);
        settings.endResume();
        config.resumeAdapterFile.clear();
        QCOMPARE(settings.training(), config);
    }

    // Models fetched for another backend than the one of the settings change nothing; for that
    // backend, the fill is one announced edit.
    void fallbackOnTheSettingsFollowsTheirBackend()
    {
        JobSettings settings;
        SyntheticConfig config;
        config.backend = SyntheticBackend::openai;
        config.model.clear();
        settings.setSynthetic(config);
        QSignalSpy synthetic(&settings, &JobSettings::syntheticChanged);
        settings.applySyntheticModelFallback(SyntheticBackend::ollama, {u"other/model"_s});
        QCOMPARE(synthetic.size(), 0);
        QCOMPARE(settings.synthetic().model, QString());
        settings.applySyntheticModelFallback(SyntheticBackend::openai, {u"first/model"_s});
        QCOMPARE(synthetic.size(), 1);
        QCOMPARE(settings.synthetic().model, u"first/model"_s);
    }

    void modelFallback_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QString>("expectedModel");
        QTest::addColumn<QString>("expectedTeacher");

        const QStringList list{u"  first/id "_s, u"second/id"_s};
        QTest::newRow("sft blank model") << SyntheticBackend::openai << SyntheticKind::sft << u" "_s
                                         << u"t"_s << list << u"first/id"_s << u"t"_s;
        QTest::newRow("sft model kept") << SyntheticBackend::openai << SyntheticKind::sft << u"m"_s
                                        << u""_s << list << u"m"_s << u""_s;
        QTest::newRow("dpo blank teacher") << SyntheticBackend::ollama << SyntheticKind::dpo
                                           << u""_s << u""_s << list << u""_s << u"first/id"_s;
        QTest::newRow("dpo teacher kept") << SyntheticBackend::ollama << SyntheticKind::dpo << u""_s
                                          << u"t"_s << list << u""_s << u"t"_s;
        QTest::newRow("first id blank")
                << SyntheticBackend::custom << SyntheticKind::sft << u""_s << u""_s
                << QStringList{u" "_s, u"second"_s} << u""_s << u""_s;
        QTest::newRow("no ids") << SyntheticBackend::custom << SyntheticKind::sft << u""_s << u""_s
                                << QStringList() << u""_s << u""_s;
        QTest::newRow("mlx never") << SyntheticBackend::mlx << SyntheticKind::sft << u""_s << u""_s
                                   << list << u""_s << u""_s;
    }

    void modelFallback()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(SyntheticKind, kind);
        QFETCH(QString, model);
        QFETCH(QString, teacher);
        QFETCH(QStringList, models);
        SyntheticConfig config;
        config.backend = backend;
        config.kind = kind;
        config.model = model;
        config.teacherModel = teacher;
        JobSettings::applySyntheticModelFallback(config, models);
        QTEST(config.model, "expectedModel");
        QTEST(config.teacherModel, "expectedTeacher");
    }
};

QTEST_GUILESS_MAIN(TestJobSettings)
#include "tst_jobsettings.moc"
