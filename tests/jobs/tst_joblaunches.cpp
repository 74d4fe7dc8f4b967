// Each kind of job as its launch description: no process, no file.
#include "jobs/joblaunches.h"
#include "jobs/syntheticjob.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QString Token = u"hf_secret_token"_s;
const QString TypedKey = u"sk-typed-key"_s;
const QString SavedKey = u"sk-saved-key"_s;

JobLaunches::Inputs inputs()
{
    QProcessEnvironment environment;
    environment.insert(u"PYTHONPATH"_s, u"/inherited"_s);
    environment.insert(u"HF_TOKEN"_s, u"inherited-token"_s);
    environment.insert(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s, u"0.5"_s);
    return {u"/envs/x/bin/python"_s, u"/project/vendor/velotune"_s, u"/project"_s, environment,
            u"  "_s + Token + u"\n"_s};
}

QJsonObject specObject(const JobLaunch &launch)
{
    return QJsonDocument::fromJson(launch.spec.value().bytes.value()).object();
}

// Every text of a launch that is shown or stored, where no secret may appear.
QStringList visibleTexts(const JobLaunch &launch)
{
    QStringList texts = launch.arguments + launch.notes;
    texts << launch.displayCommand << launch.program;
    if (launch.spec && launch.spec->bytes)
        texts << QString::fromUtf8(*launch.spec->bytes);
    return texts;
}

} // namespace

class TestJobLaunches : public QObject
{
    Q_OBJECT

private slots:
    void training()
    {
        TrainingConfig config;
        config.trainMode = TrainMode::dpo;
        config.iters = 200;
        const JobLaunch launch = JobLaunches::training(config, inputs(), 78, u"/runs/dpo-1"_s);

        QCOMPARE(launch.program, u"/envs/x/bin/python"_s);
        QCOMPARE(launch.arguments, (QStringList{u"Backend/training_runner.py"_s, u"--spec"_s,
                                                u"/runs/dpo-1/run_spec.json"_s}));
        QCOMPARE(launch.workingDirectory, u"/project"_s);
        QCOMPARE(launch.displayCommand, u"Custom DPO pipeline"_s);
        QCOMPARE(launch.runFolder, u"/runs/dpo-1"_s);
        QCOMPARE(launch.foldersToMake, QStringList{u"/runs/dpo-1/adapters"_s});
        QCOMPARE(launch.spec->path, u"/runs/dpo-1/run_spec.json"_s);
        QCOMPARE(specObject(launch).value(u"adapter_path"_s).toString(), u"/runs/dpo-1/adapters"_s);
        QCOMPARE(launch.progress, (ProgressPlan{200, u"Training"_s, 0}));
        QCOMPARE(launch.notes, QStringList{u"Run folder: /runs/dpo-1"_s});
        QCOMPARE(launch.endLineSubject, u"Job"_s);

        const QProcessEnvironment &environment = launch.environment;
        QCOMPARE(environment.value(u"PYTHONPATH"_s), u"/project/vendor/velotune:/inherited"_s);
        QCOMPARE(environment.value(u"PYTHONUNBUFFERED"_s), u"1"_s);
        QCOMPARE(environment.value(u"HF_TOKEN"_s), Token);
        QCOMPARE(environment.value(u"HUGGING_FACE_HUB_TOKEN"_s), Token);
        QCOMPARE(environment.value(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s), u"0.78"_s);
    }

    void trainingWithoutIterationsHasNoTotal()
    {
        TrainingConfig config;
        config.iters = -5;
        QCOMPARE(JobLaunches::training(config, inputs(), 80, u"/r"_s).progress.total,
                 std::optional<qint64>(0));
    }

    void synthetic_data()
    {
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<qint64>("existing");
        QTest::addColumn<QString>("typedKey");
        QTest::addColumn<QString>("key"); // what the job's environment gets; "" for none
        QTest::addColumn<QStringList>("notes");

        QTest::newRow("fresh, typed key") << false << qint64(0) << TypedKey << TypedKey
                                          << QStringList{u"Run folder: /runs/syn"_s};
        QTest::newRow("fresh, saved key") << false << qint64(0) << u" \n"_s << SavedKey
                                          << QStringList{u"Run folder: /runs/syn"_s};
        QTest::newRow("continued")
                << true << qint64(40) << TypedKey << TypedKey
                << QStringList{u"Continuing synthetic progress from 40 existing records."_s,
                               u"Run folder: /runs/syn"_s};
        QTest::newRow("continued, nothing written yet") << true << qint64(0) << TypedKey << TypedKey
                                                        << QStringList{u"Run folder: /runs/syn"_s};
    }

    void synthetic()
    {
        QFETCH(bool, resumed);
        QFETCH(qint64, existing);
        QFETCH(QString, typedKey);
        QFETCH(QString, key);
        QFETCH(QStringList, notes);
        SyntheticConfig config;
        config.numSamples = 300;
        config.apiKey = typedKey;
        const JobLaunches::SyntheticFolders folders{u"/runs/syn"_s, u"/runs/syn/generated-data"_s,
                                                    resumed, existing};
        const JobLaunch launch = JobLaunches::synthetic(config, inputs(), SavedKey, folders);

        const QStringList arguments = SyntheticJob::arguments(config, folders.outputDir, resumed);
        QCOMPARE(launch.arguments, arguments);
        QCOMPARE(launch.displayCommand,
                 (QStringList{u"/envs/x/bin/python"_s} + arguments).join(u' '));
        QCOMPARE(launch.runFolder, u"/runs/syn"_s);
        QCOMPARE(launch.foldersToMake,
                 resumed ? QStringList() : QStringList{u"/runs/syn/generated-data"_s});
        QCOMPARE(launch.spec->path, u"/runs/syn/synthetic_spec.json"_s);
        QCOMPARE(specObject(launch).value(u"output_dir"_s).toString(),
                 u"/runs/syn/generated-data"_s);
        QCOMPARE(launch.progress, (ProgressPlan{300, u"Synthetic generation"_s, existing}));
        QCOMPARE(launch.notes, notes);
        QCOMPARE(launch.environment.value(u"SYNTHETIC_OPENAI_API_KEY"_s), key);
    }

    void hfUpload()
    {
        const JobLaunch launch = JobLaunches::hfUpload(HFUploadConfig(), HFUploadTarget::all,
                                                       inputs(), u"/runs/up"_s);
        QCOMPARE(launch.arguments, (QStringList{u"Backend/hf_upload.py"_s, u"--spec"_s,
                                                u"/runs/up/hf_upload_spec.json"_s}));
        QCOMPARE(launch.displayCommand, u"Upload Model + Dataset to Hugging Face"_s);
        QCOMPARE(launch.foldersToMake, QStringList());
        QCOMPARE(launch.spec->path, u"/runs/up/hf_upload_spec.json"_s);
        QVERIFY(launch.spec->bytes);
        QCOMPARE(launch.progress, (ProgressPlan{std::nullopt, u"Upload"_s, 0}));
        QCOMPARE(launch.notes, QStringList{u"Upload spec: /runs/up/hf_upload_spec.json"_s});
        QCOMPARE(launch.environment.value(u"HF_TOKEN"_s), Token);
    }

    void packageUpdate_data()
    {
        QTest::addColumn<bool>("reinstall");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("label");
        QTest::newRow("update") << false << u"Update mlx, mlx-lm, matplotlib, and velotune"_s
                                << u"Package update"_s;
        QTest::newRow("reinstall") << true << u"Reinstall mlx, mlx-lm, matplotlib, and velotune"_s
                                   << u"Package reinstall"_s;
    }

    void packageUpdate()
    {
        QFETCH(bool, reinstall);
        QFETCH(QString, display);
        QFETCH(QString, label);
        const JobLaunch launch = JobLaunches::packageUpdate(inputs(), u"/usr/bin/zsh"_s, reinstall);
        QCOMPARE(launch.program, u"/usr/bin/zsh"_s);
        QCOMPARE(launch.arguments.size(), 2);
        QCOMPARE(launch.arguments.first(), u"-lc"_s);
        QCOMPARE(launch.workingDirectory, u"/project"_s);
        QCOMPARE(launch.displayCommand, display);
        QCOMPARE(launch.progress, (ProgressPlan{std::nullopt, label, 0}));
        QCOMPARE(launch.runFolder, QString());
        QVERIFY(!launch.spec);
        QCOMPARE(launch.notes, QStringList());
        QCOMPARE(launch.endLineSubject, u"Package update"_s);
        // The script gets no token: neither the one given nor an inherited one.
        QVERIFY(!launch.environment.contains(u"HF_TOKEN"_s));
        QVERIFY(!launch.environment.contains(u"HUGGING_FACE_HUB_TOKEN"_s));
        QCOMPARE(launch.environment.value(u"PYTHONPATH"_s),
                 u"/project/vendor/velotune:/inherited"_s);
    }

    // Secrets reach a job through its environment only: never an argument, the display text, a
    // console line or the job's config file.
    void secretsStayInTheEnvironment()
    {
        SyntheticConfig synthetic;
        synthetic.apiKey = TypedKey;
        const QList<JobLaunch> launches{JobLaunches::training(TrainingConfig(), inputs(), 80,
                                                              u"/r/t"_s),
                                        JobLaunches::synthetic(synthetic, inputs(), SavedKey,
                                                               {u"/r/s"_s, u"/r/s/generated-data"_s,
                                                                false, 0}),
                                        JobLaunches::hfUpload(HFUploadConfig(),
                                                              HFUploadTarget::model, inputs(),
                                                              u"/r/u"_s),
                                        JobLaunches::packageUpdate(inputs(), u"/bin/sh"_s, false)};
        for (const JobLaunch &launch : launches) {
            for (const QString &text : visibleTexts(launch)) {
                for (const QString &secret : {Token, TypedKey, SavedKey})
                    QVERIFY2(!text.contains(secret), qPrintable(text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestJobLaunches)
#include "tst_joblaunches.moc"
