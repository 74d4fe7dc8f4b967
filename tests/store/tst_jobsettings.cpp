// The settings of the three kinds of job: their change rules, the synthetic model fallback, the
// synthetic form kept across launches, and what a run loaded to be continued does to the form.
#include "store/jobsettings.h"

#include "store/memorysettingsstore.h"
#include "store/storekeys.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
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

    // What the user typed on the synthetic form is there at the next launch; the API key never
    // reaches the settings.
    void syntheticFormIsKeptAcrossLaunches()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(u"runs/r1/generated-data"_s));
        MemorySettingsStore store;
        SyntheticConfig typed;
        {
            JobSettings settings;
            settings.keepSyntheticForm(store, home.path());
            // Nothing is written at start.
            QVERIFY(store.writtenKeys().isEmpty());
            settings.editSynthetic([](SyntheticConfig &c) {
                c.systemPrompt = u"  Answer briefly.\n"_s;
                c.numSamples = 250;
                c.backend = SyntheticBackend::custom;
                c.baseURL = u"http://localhost:8080/v1"_s;
                c.runFolderName = u"my run"_s;
                c.temperature = 0.25;
                c.resumeOutputDir = u"~/runs/r1/generated-data"_s;
                c.apiKey = u"sk-NeverSaved"_s;
            });
            // A burst of edits is saved once, a moment after the last.
            for (int i = 0; i < 5; ++i)
                settings.editSynthetic([i](SyntheticConfig &c) { c.seed = i; });
            QTRY_VERIFY(store.contains(DefaultsKey::syntheticForm));
            QCOMPARE(store.writtenKeys(), QStringList{DefaultsKey::syntheticForm});
            QVERIFY(!store.string(DefaultsKey::syntheticForm)->contains(u"NeverSaved"_s));
            // An edit whose wait has not ended is saved when the settings go (the application
            // quits).
            settings.editSynthetic([](SyntheticConfig &c) { c.maxConcurrent = 9; });
            typed = settings.synthetic();
        }
        QVERIFY(!store.string(DefaultsKey::syntheticForm)->contains(u"NeverSaved"_s));

        JobSettings next;
        next.keepSyntheticForm(store, home.path());
        SyntheticConfig expected = typed;
        expected.apiKey.clear();
        QCOMPARE(next.synthetic(), expected);

        // A run to continue that is gone by the next launch is not put back; the rest is.
        QVERIFY(QDir(home.path() + u"/runs/r1"_s).removeRecursively());
        JobSettings after;
        after.keepSyntheticForm(store, home.path());
        expected.resumeOutputDir.clear();
        QCOMPARE(after.synthetic(), expected);
    }

    // The training form is there at the next launch as the user left it: while a resume's
    // settings stand in, the user's own are what is kept, and never its checkpoint.
    void trainingFormIsKeptAcrossLaunches()
    {
        MemorySettingsStore store;
        TrainingConfig own;
        {
            JobSettings settings;
            settings.keepTrainingForm(store);
            QCOMPARE(settings.training(), TrainingConfig());
            QVERIFY(store.writtenKeys().isEmpty());
            own.model = u"org/my-model"_s;
            own.data = u"~/data/mine.jsonl"_s;
            own.iters = 250;
            own.trainMode = TrainMode::dpo;
            settings.setTraining(own);
            QTRY_VERIFY(store.contains(DefaultsKey::trainingForm));
            QCOMPARE(store.writtenKeys(), QStringList{DefaultsKey::trainingForm});

            TrainingConfig resumed = own;
            resumed.iters = 20;
            resumed.resumeAdapterFile = u"/runs/a/adapters/0000100_adapters.safetensors"_s;
            resumed.runFolderName = u"a-resume-from-100"_s;
            settings.setResumedTraining(resumed);
            // The application quits while the resume's job starts.
        }
        const QString saved = *store.string(DefaultsKey::trainingForm);
        QVERIFY(!saved.contains(u"safetensors"_s) && !saved.contains(u"resume-from"_s));
        JobSettings next;
        next.keepTrainingForm(store);
        QCOMPARE(next.training(), own);
    }

    // Reset puts every setting back to its default and is kept as any edit is; during a resume
    // it is the user's own settings that go back, shown once the resume is over.
    void resetTrainingGivesTheDefaults()
    {
        MemorySettingsStore store;
        TrainingConfig own;
        own.iters = 120;
        own.runFolderName = u"mine"_s;
        {
            JobSettings settings;
            settings.keepTrainingForm(store);
            settings.setTraining(own);
            QSignalSpy training(&settings, &JobSettings::trainingChanged);
            settings.resetTraining();
            QCOMPARE(settings.training(), TrainingConfig());
            QCOMPARE(training.size(), 1);

            settings.setTraining(own);
            TrainingConfig resumed = own;
            resumed.resumeAdapterFile = u"/runs/a/adapters/adapters.safetensors"_s;
            settings.setResumedTraining(resumed);
            settings.resetTraining();
            QCOMPARE(settings.training(), resumed);
            QTRY_COMPARE(TrainingConfig::fromFormData(
                                 store.string(DefaultsKey::trainingForm)->toUtf8()),
                         TrainingConfig());
            settings.endResume();
            QCOMPARE(settings.training(), TrainingConfig());
        }
        JobSettings next;
        next.keepTrainingForm(store);
        QCOMPARE(next.training(), TrainingConfig());
    }

    void unreadableSavedFormGivesTheDefaults_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::newRow("not JSON") << QVariant(u"{ not json"_s);
        QTest::newRow("an array") << QVariant(u"[1, 2]"_s);
        QTest::newRow("a list") << QVariant(QStringList{u"a"_s, u"b"_s});
    }

    void unreadableSavedFormGivesTheDefaults()
    {
        QFETCH(QVariant, saved);
        MemorySettingsStore store;
        store.plant(DefaultsKey::syntheticForm, saved);
        JobSettings settings;
        settings.keepSyntheticForm(store, QDir::tempPath());
        QCOMPARE(settings.synthetic(), SyntheticConfig());
        store.plant(DefaultsKey::trainingForm, saved);
        settings.keepTrainingForm(store);
        QCOMPARE(settings.training(), TrainingConfig());
    }

    // A run chosen to be continued brings its settings; where it has no system prompt or base URL
    // the ones typed stay, and "Start fresh" gives back the form as it was, except what was
    // edited since.
    void loadedRunAndStartFresh_data()
    {
        QTest::addColumn<QString>("typedPrompt");
        QTest::addColumn<QString>("runPrompt");
        QTest::addColumn<QString>("editedPrompt"); // typed after the load; empty: none
        QTest::addColumn<QString>("loadedPrompt");
        QTest::addColumn<QString>("freshPrompt");
        QTest::newRow("the run has none: the typed one stays")
                << u"Be terse."_s << QString() << QString() << u"Be terse."_s << u"Be terse."_s;
        QTest::newRow("the run's own, then the typed one back")
                << u"Be terse."_s << u"Be formal."_s << QString() << u"Be formal."_s
                << u"Be terse."_s;
        QTest::newRow("edited since the load: the edit stays")
                << u"Be terse."_s << u"Be formal."_s << u"Be kind."_s << u"Be formal."_s
                << u"Be kind."_s;
        QTest::newRow("nothing typed: none again")
                << QString() << u"Be formal."_s << QString() << u"Be formal."_s << QString();
    }

    void loadedRunAndStartFresh()
    {
        QFETCH(QString, typedPrompt);
        QFETCH(QString, runPrompt);
        QFETCH(QString, editedPrompt);
        QFETCH(QString, loadedPrompt);
        QFETCH(QString, freshPrompt);
        JobSettings settings;
        settings.editSynthetic([&](SyntheticConfig &c) {
            c.systemPrompt = typedPrompt;
            c.numSamples = 50;
        });
        SyntheticConfig run;
        run.systemPrompt = runPrompt;
        run.numSamples = 900;
        run.resumeOutputDir = u"/runs/r1/generated-data"_s;
        settings.loadSyntheticRun(run);
        QCOMPARE(settings.synthetic().systemPrompt, loadedPrompt);
        QCOMPARE(settings.synthetic().numSamples, qint64(900));
        if (!editedPrompt.isEmpty())
            settings.editSynthetic([&](SyntheticConfig &c) { c.systemPrompt = editedPrompt; });

        settings.startSyntheticFresh();
        QCOMPARE(settings.synthetic().systemPrompt, freshPrompt);
        QCOMPARE(settings.synthetic().resumeOutputDir, QString());
        // Every other setting is the form's again.
        QCOMPARE(settings.synthetic().numSamples, qint64(50));
    }

    // "Start fresh" gives back the whole form as it was before "Continue run": kind, backend,
    // models, Samples, folder name; a setting changed while the run stood in the form keeps the
    // change. Runs chosen one after another give back the form before the first.
    void startFreshGivesBackTheWholeForm()
    {
        JobSettings settings;
        settings.editSynthetic([](SyntheticConfig &c) {
            c.kind = SyntheticKind::sft;
            c.backend = SyntheticBackend::custom;
            c.baseURL = u"http://localhost:1234/v1"_s;
            c.model = u"me/own"_s;
            c.numSamples = 50;
            c.runFolderName = u"my-run"_s;
            c.datasetPath = u"me/data"_s;
        });
        const SyntheticConfig form = settings.synthetic();
        SyntheticConfig first;
        first.kind = SyntheticKind::dpo;
        first.backend = SyntheticBackend::openai;
        first.baseURL = defaultBaseURL(SyntheticBackend::openai);
        first.teacherModel = u"org/teacher"_s;
        first.numSamples = 900;
        first.resumeOutputDir = u"/runs/r1/generated-data"_s;
        SyntheticConfig second = first;
        second.numSamples = 1200;
        second.resumeOutputDir = u"/runs/r2/generated-data"_s;

        settings.loadSyntheticRun(first);
        settings.loadSyntheticRun(second);
        QCOMPARE(settings.synthetic().numSamples, qint64(1200));
        settings.startSyntheticFresh();
        QCOMPARE(QString::fromUtf8(*settings.synthetic().formData()),
                 QString::fromUtf8(*form.formData()));
        QCOMPARE(settings.synthetic(), form);

        settings.loadSyntheticRun(first);
        settings.editSynthetic([](SyntheticConfig &c) { c.numSamples = 2000; });
        settings.startSyntheticFresh();
        SyntheticConfig edited = form;
        edited.numSamples = 2000;
        QCOMPARE(settings.synthetic(), edited);
    }

    // The base URL typed for Custom: kept through a local run, given back by "Start fresh" after
    // a run on Custom with a URL of its own, and not put on another backend.
    void loadedRunKeepsTheTypedBaseURL()
    {
        const QString typed = u"http://localhost:1234/v1"_s;
        JobSettings settings;
        // Custom chosen, then its URL typed.
        settings.editSynthetic([](SyntheticConfig &c) { c.backend = SyntheticBackend::custom; });
        settings.editSynthetic([&](SyntheticConfig &c) { c.baseURL = typed; });
        QCOMPARE(settings.rememberedBaseURL(SyntheticBackend::custom), typed);

        SyntheticConfig local; // mlx, no base URL of its own
        settings.loadSyntheticRun(local);
        QCOMPARE(settings.synthetic().backend, SyntheticBackend::mlx);
        QCOMPARE(settings.synthetic().baseURL, typed);
        settings.startSyntheticFresh();

        settings.editSynthetic([](SyntheticConfig &c) { c.backend = SyntheticBackend::custom; });
        SyntheticConfig remote;
        remote.backend = SyntheticBackend::custom;
        remote.baseURL = u"http://gpu-box:8000/v1"_s;
        settings.loadSyntheticRun(remote);
        QCOMPARE(settings.synthetic().baseURL, remote.baseURL);
        settings.startSyntheticFresh();
        QCOMPARE(settings.synthetic().baseURL, typed);

        SyntheticConfig openAI;
        openAI.backend = SyntheticBackend::openai;
        openAI.baseURL = defaultBaseURL(SyntheticBackend::openai);
        settings.loadSyntheticRun(openAI);
        settings.startSyntheticFresh();
        QCOMPARE(settings.synthetic().backend, SyntheticBackend::custom);
        QCOMPARE(settings.synthetic().baseURL, typed);
        // Still the one used with Custom, for a switch back to it.
        QCOMPARE(settings.rememberedBaseURL(SyntheticBackend::custom), typed);
    }

    // Two runs chosen one after the other: "Start fresh" gives back what was typed before the
    // first, not what the first run put in the form.
    void secondRunKeepsWhatWasTypedBeforeTheFirst()
    {
        JobSettings settings;
        settings.editSynthetic([](SyntheticConfig &c) { c.systemPrompt = u"Mine."_s; });
        SyntheticConfig first;
        first.systemPrompt = u"First run's."_s;
        settings.loadSyntheticRun(first);
        SyntheticConfig second;
        second.systemPrompt = u"Second run's."_s;
        settings.loadSyntheticRun(second);
        QCOMPARE(settings.synthetic().systemPrompt, u"Second run's."_s);
        settings.startSyntheticFresh();
        QCOMPARE(settings.synthetic().systemPrompt, u"Mine."_s);
    }
};

QTEST_GUILESS_MAIN(TestJobSettings)
#include "tst_jobsettings.moc"
