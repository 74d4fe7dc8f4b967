// Each kind of job as its launch description, planned against real folders: what it runs, where,
// and what the runner checks. Nothing is made while planning, and no process is started.
#include "jobs/joblaunches.h"
#include "jobs/syntheticjob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Each test fills a temporary folder with what a plan is to find, asks JobLaunches for a launch,
// and compares its fields with known texts. Paths, clock, token and inherited environment come
// from Workspace, so every expected value can be written out. What a plan must find has to be on
// disk before the planning call, because the launch is a snapshot taken then. The three keys are
// different strings, so a wrong value also shows which source it came from. The last test searches
// the visible texts of four launches for all three.
const QString Token = u"hf_secret_token"_s;
const QString TypedKey = u"sk-typed-key"_s;
const QString SavedKey = u"sk-saved-key"_s;
// Month, day, minute and second have one digit each, so a name built from this time shows whether
// they are padded: hfUpload() expects 2025-03-07-140509.
const QDateTime Now(QDate(2025, 3, 7), QTime(14, 5, 9));

// The folder is deleted with the object, so a launch may outlive the paths it names. The package,
// work, runs and home folders are only named here; a test that needs one makes it.
struct Workspace
{
    QTemporaryDir dir;

    // Joins the names without touching the disk, so it also serves for folders that must be
    // absent.
    QString path(const QString &relative) const { return dir.filePath(relative); }
    JobLaunches::Context context() const
    {
        QProcessEnvironment environment;
        // An inherited search path has to survive: the tests expect the package folder in front of
        // it, joined by a colon.
        environment.insert(u"PYTHONPATH"_s, u"/inherited"_s);
        // This token must not reach a job: training replaces it with the given one, and a package
        // update drops it.
        environment.insert(u"HF_TOKEN"_s, u"inherited-token"_s);
        // Differs from the 0.78 that training() expects, so an inherited limit that was left in
        // place would fail the comparison.
        environment.insert(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s, u"0.5"_s);
        // The token is padded with blanks and a line break, while the tests expect the bare Token
        // in the environment. That makes each such comparison a check of the trimming too.
        return {{u"/envs/x/bin/python"_s, path(u"package"_s), path(u"work"_s), environment,
                 u"  "_s + Token + u"\n"_s},
                path(u"runs"_s),
                Now,
                u"/bin/bash"_s,
                path(u"home"_s)};
    }
};

// Makes the parent folders first, since opening a file for writing does not create them. A failed
// mkpath() shows up as a failed open, and a short write also returns false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Needs a launch with a spec whose bytes were written. Bytes that are not a JSON object give an
// empty object, so the lookup that follows yields an empty string and the comparison fails.
QJsonObject specObject(const JobLaunch &launch)
{
    return QJsonDocument::fromJson(launch.spec.value().bytes.value()).object();
}

// Every text of a launch that is shown or stored, where no secret may appear.
QStringList visibleTexts(const JobLaunch &launch)
{
    QStringList texts = launch.arguments + launch.notes;
    texts << launch.displayCommand << launch.program;
    // Both levels can be absent: a package update has no spec, and a spec that could not be
    // written holds an error in place of its bytes.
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
        Workspace space;
        TrainingConfig config;
        config.trainMode = TrainMode::dpo;
        config.iters = 200;
        config.runFolderName = u"dpo-1"_s;
        // The limit is passed as a percentage and reaches the job as a fraction: 78 becomes "0.78"
        // in the environment checked below.
        const JobLaunch launch = JobLaunches::training(config, 78, space.context());

        const QString run = space.path(u"runs/dpo-1"_s);
        QCOMPARE(launch.program, u"/envs/x/bin/python"_s);
        // The script path is relative, so Python finds it from the working directory. The spec
        // path is absolute and does not depend on that.
        QCOMPARE(launch.arguments, (QStringList{u"Backend/training_runner.py"_s, u"--spec"_s,
                                                run + u"/run_spec.json"_s}));
        QCOMPARE(launch.workingDirectory, space.path(u"work"_s));
        QCOMPARE(launch.displayCommand, u"Custom DPO pipeline"_s);
        QCOMPARE(launch.runFolder, run);
        // Only the subfolder is listed. The run folder itself is announced by makesRunFolder,
        // which newRunFolderSkipsTakenNames() checks.
        QCOMPARE(launch.foldersToMake, QStringList{run + u"/adapters"_s});
        QCOMPARE(launch.spec->path, run + u"/run_spec.json"_s);
        // The spec must name the same folder as foldersToMake, or the trainer would be sent to one
        // that nobody prepared.
        QCOMPARE(specObject(launch).value(u"adapter_path"_s).toString(), run + u"/adapters"_s);
        QCOMPARE(launch.progress, (ProgressPlan{200, u"Training"_s, 0, false, true}));
        QCOMPARE(launch.notes, QStringList{u"Run folder: "_s + run});
        QCOMPARE(launch.endLineSubject, u"Job"_s);

        const QProcessEnvironment &environment = launch.environment;
        // Python searches the entries from left to right, so the package's own modules win over
        // inherited ones of the same name.
        QCOMPARE(environment.value(u"PYTHONPATH"_s), space.path(u"package"_s) + u":/inherited"_s);
        // Python otherwise holds back output written to a pipe until its buffer fills, and
        // progress lines would arrive late.
        QCOMPARE(environment.value(u"PYTHONUNBUFFERED"_s), u"1"_s);
        QCOMPARE(environment.value(u"HF_TOKEN"_s), Token);
        QCOMPARE(environment.value(u"HUGGING_FACE_HUB_TOKEN"_s), Token);
        QCOMPARE(environment.value(u"TESSARINE_MEMORY_LIMIT_FRACTION"_s), u"0.78"_s);
    }

    void trainingWithoutIterationsHasNoTotal()
    {
        Workspace space;
        TrainingConfig config;
        config.iters = -5;
        // A negative count is raised to zero: -5 gives a known total of 0, which is not the same
        // as the missing total of a run by epochs.
        QCOMPARE(JobLaunches::training(config, 80, space.context()).progress.total,
                 std::optional<qint64>(0));
    }

    // By epochs the Iterations field is not used, so it is no total: the trainer says it.
    void trainingByEpochsTakesItsTotalFromTheTrainer()
    {
        Workspace space;
        TrainingConfig config;
        config.iters = 1000;
        config.epochs = 2;
        // The 1000 iterations must not show up here. The total is empty, and the fourth field
        // turns true, where a run by iterations has false.
        QCOMPARE(JobLaunches::training(config, 80, space.context()).progress,
                 (ProgressPlan{std::nullopt, u"Training"_s, 0, true, true}));
    }

    // A configuration that cannot be written as a spec keeps the reason, for the runner to give.
    void unwritableSpecKeepsItsReason()
    {
        Workspace space;
        TrainingConfig config;
        // JSON has no way to write infinity, so this one field is enough to make the whole spec
        // unwritable.
        config.beta = std::numeric_limits<double>::infinity();
        const JobLaunch launch = JobLaunches::training(config, 80, space.context());
        // Planning still returns a launch; the failure sits where the bytes would be, and its
        // error names the field.
        QVERIFY(!launch.spec->bytes);
        QCOMPARE(launch.spec->bytes.error(),
                 (DataError{DataError::Kind::nonFiniteNumber, u"beta"_s}));
    }

    // A name ending in a slash is made as a folder, one without as a file. Either kind blocks the
    // name, and the numbering starts at 2.
    void newRunFolderSkipsTakenNames_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList() << u"run"_s;
        QTest::newRow("a folder there") << QStringList{u"run/"_s} << u"run-2"_s;
        QTest::newRow("a file there") << QStringList{u"run"_s} << u"run-2"_s;
        // With run and run-2 both taken, the search has to go on past its first alternative.
        QTest::newRow("two taken") << QStringList{u"run/"_s, u"run-2/"_s} << u"run-3"_s;
    }

    // Nothing is made while planning: the runner makes the output and run folders, in that
    // order, refusing either as an invalid output folder.
    void newRunFolderSkipsTakenNames()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        Workspace space;
        for (const QString &name : taken) {
            const QString path = space.path(u"runs/"_s + name);
            // Both branches also create the runs folder on the way. In the "free" row it does not
            // exist at all, and planning must cope with that.
            QVERIFY(name.endsWith(u'/') ? QDir().mkpath(path) : writeFile(path, "x"));
        }
        TrainingConfig config;
        config.runFolderName = u"run"_s;
        const JobLaunch launch = JobLaunches::training(config, 80, space.context());
        QCOMPARE(launch.outputRoot, space.path(u"runs"_s));
        QCOMPARE(launch.runFolder, space.path(u"runs/"_s + expected));
        QVERIFY(launch.makesRunFolder);
        QVERIFY(!QFileInfo::exists(launch.runFolder));
        // The work folder does not exist here, yet planning succeeds: the launch only carries the
        // check and the error to give if it fails.
        QCOMPARE(launch.requirements.size(), 1);
        QCOMPARE(launch.requirements.first().folder, space.path(u"work"_s));
        QCOMPARE(launch.requirements.first().otherwise,
                 JobStartError::missingWorkingDirectory(space.path(u"work"_s)));
    }

    void synthetic_data()
    {
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<qint64>("existing");
        QTest::addColumn<QString>("typedKey");
        QTest::addColumn<QString>("key");       // what the job's environment gets; "" for none
        QTest::addColumn<QStringList>("notes"); // "%1" stands for the run folder

        QTest::newRow("fresh, typed key")
                << false << qint64(0) << TypedKey << TypedKey << QStringList{u"Run folder: %1"_s};
        // A typed key of nothing but white space counts as none, so the saved key is used.
        QTest::newRow("fresh, saved key")
                << false << qint64(0) << u" \n"_s << SavedKey << QStringList{u"Run folder: %1"_s};
        QTest::newRow("continued")
                << true << qint64(40) << TypedKey << TypedKey
                << QStringList{u"Continuing synthetic progress from 40 existing records."_s,
                               u"Run folder: %1"_s};
        // The folder is there but holds no records file, so the count is 0 and the note about
        // continuing is left out.
        QTest::newRow("continued, nothing written yet")
                << true << qint64(0) << TypedKey << TypedKey << QStringList{u"Run folder: %1"_s};
    }

    void synthetic()
    {
        QFETCH(bool, resumed);
        QFETCH(qint64, existing);
        QFETCH(QString, typedKey);
        QFETCH(QString, key);
        QFETCH(QStringList, notes);
        Workspace space;
        const QString run = space.path(u"runs/syn"_s);
        const QString output = run + u"/generated-data"_s;
        SyntheticConfig config;
        config.numSamples = 300;
        config.apiKey = typedKey;
        config.runFolderName = u"syn"_s;
        if (resumed) {
            QVERIFY(QDir().mkpath(output));
            // One line is one record: 40 repeats of an empty object count as 40. For 0 no file is
            // written, which tests a missing file rather than an empty one.
            if (existing > 0)
                QVERIFY(writeFile(output + u"/output_full.jsonl"_s,
                                  QByteArray("{}\n").repeated(int(existing))));
            // The name "syn" is taken by now, yet the run folder stays runs/syn and does not
            // become syn-2, because it follows from the folder being continued.
            config.resumeOutputDir = output;
        }
        const JobLaunch launch = JobLaunches::synthetic(config, SavedKey, space.context());

        // The expected list comes from SyntheticJob itself, so this test checks that the launch
        // passes it on unchanged, not what the arguments are.
        const QStringList arguments = SyntheticJob::arguments(config, output, resumed);
        QCOMPARE(launch.arguments, arguments);
        QCOMPARE(launch.displayCommand,
                 (QStringList{u"/envs/x/bin/python"_s} + arguments).join(u' '));
        QCOMPARE(launch.runFolder, run);
        QCOMPARE(launch.makesRunFolder, !resumed);
        QCOMPARE(launch.foldersToMake, resumed ? QStringList() : QStringList{output});
        QCOMPARE(launch.spec->path, run + u"/synthetic_spec.json"_s);
        QCOMPARE(specObject(launch).value(u"output_dir"_s).toString(), output);
        // The total stays at the full 300 when continuing. The 40 existing records are the
        // starting point and are not subtracted from it.
        QCOMPARE(launch.progress, (ProgressPlan{300, u"Synthetic generation"_s, existing}));
        // The folder is known only now, so the placeholder is filled in here. A note without one
        // is left as it is.
        for (QString &note : notes)
            note = note.arg(run);
        QCOMPARE(launch.notes, notes);
        QCOMPARE(launch.environment.value(u"SYNTHETIC_OPENAI_API_KEY"_s), key);
    }

    void continuedGeneration()
    {
        Workspace space;
        const QString output = space.path(u"runs/gen/generated-data"_s);
        QVERIFY(writeFile(output + u"/output_full.jsonl"_s, "{}\n{}\n{}\n"));
        SyntheticConfig config;
        // The trailing slash is deliberate: the parent must still come out as runs/gen, and the
        // requirement below must name the folder without the slash.
        config.resumeOutputDir = output + u"/"_s;
        const JobLaunch launch = JobLaunches::synthetic(config, std::nullopt, space.context());
        QCOMPARE(launch.runFolder, space.path(u"runs/gen"_s));
        QVERIFY(!launch.makesRunFolder);
        // Nothing new is to be made for a continued run, so there is no output root for the runner
        // to create either.
        QVERIFY(launch.outputRoot.isEmpty());
        QVERIFY(launch.foldersToMake.isEmpty());
        QCOMPARE(launch.progress.initial, 3);
        // The second requirement, beyond the single one of a new training run, covers the folder
        // to be continued.
        QCOMPARE(launch.requirements.size(), 2);
        QCOMPARE(launch.requirements.at(1).folder, output);
        QCOMPARE(launch.requirements.at(1).otherwise,
                 JobStartError::from(RunnerError::invalidSyntheticResumeOutput));
        QVERIFY(!launch.refusal);
    }

    // A generation of another kind is refused once the runner has checked the folders; one that
    // is gone counts nothing and is refused by its requirement.
    void generationThatCannotContinue()
    {
        Workspace space;
        // The spec lies beside generated-data, in the run folder, and its kind alone makes the
        // generation unfit to continue.
        QVERIFY(writeFile(space.path(u"runs/gen/synthetic_spec.json"_s), R"({"kind": "dpo"})"));
        QVERIFY(QDir().mkpath(space.path(u"runs/gen/generated-data"_s)));
        SyntheticConfig config;
        config.resumeOutputDir = space.path(u"runs/gen/generated-data"_s);
        const JobLaunch conflicting = JobLaunches::synthetic(config, std::nullopt, space.context());
        QVERIFY(conflicting.refusal);
        QVERIFY(conflicting.refusal->message().contains(u"cannot be continued"_s));

        config.resumeOutputDir = space.path(u"runs/gone/generated-data"_s);
        const JobLaunch gone = JobLaunches::synthetic(config, std::nullopt, space.context());
        // With the folder gone there is no spec to conflict with, so the refusal stays empty and
        // the requirement does the work.
        QVERIFY(!gone.refusal);
        QCOMPARE(gone.progress.initial, 0);
        QCOMPARE(gone.requirements.at(1).folder, config.resumeOutputDir);
    }

    void hfUpload()
    {
        Workspace space;
        const auto planned = JobLaunches::hfUpload(HFUploadConfig(), HFUploadTarget::all,
                                                   space.context());
        QVERIFY(planned);
        const JobLaunch &launch = *planned;
        const QString run = space.path(u"runs/hf-upload-2025-03-07-140509"_s);
        QCOMPARE(launch.runFolder, run);
        QCOMPARE(launch.arguments, (QStringList{u"Backend/hf_upload.py"_s, u"--spec"_s,
                                                run + u"/hf_upload_spec.json"_s}));
        QCOMPARE(launch.displayCommand, u"Upload Model + Dataset to Hugging Face"_s);
        // The spec goes straight into the run folder, so no subfolder is needed.
        QCOMPARE(launch.foldersToMake, QStringList());
        QCOMPARE(launch.spec->path, run + u"/hf_upload_spec.json"_s);
        QVERIFY(launch.spec->bytes);
        QCOMPARE(launch.progress, (ProgressPlan{std::nullopt, u"Upload"_s, 0}));
        QCOMPARE(launch.notes, QStringList{u"Upload spec: "_s + run + u"/hf_upload_spec.json"_s});
        QCOMPARE(launch.environment.value(u"HF_TOKEN"_s), Token);
    }

    void uploadChecksItsFoldersFirst()
    {
        Workspace space;
        HFUploadConfig config;
        config.localModelPath = space.path(u"no-model"_s);
        const auto refused = JobLaunches::hfUpload(config, HFUploadTarget::model, space.context());
        QVERIFY(!refused);
        // A refused upload must leave no trace, not even the folder that would hold the runs.
        QVERIFY(!QFileInfo::exists(space.path(u"runs"_s)));

        // Adapters Only needs adapters.
        QVERIFY(QDir().mkpath(space.path(u"model"_s)));
        config.localModelPath = space.path(u"model"_s);
        // The folder exists now but is empty, which is still refused.
        QVERIFY(!JobLaunches::hfUpload(config, HFUploadTarget::model, space.context()));
        QFile adapters(space.path(u"model/adapters.safetensors"_s));
        // Opening the file for writing creates it with no content, and that is enough: its
        // presence is what counts.
        QVERIFY(adapters.open(QIODevice::WriteOnly));
        adapters.close();
        const auto planned = JobLaunches::hfUpload(config, HFUploadTarget::model, space.context());
        QVERIFY(planned);
        QVERIFY(planned->makesRunFolder);
        QVERIFY(QFileInfo(planned->runFolder).fileName().startsWith(u"hf-upload"_s));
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
        Workspace space;
        const JobLaunch launch = JobLaunches::packageUpdate(reinstall, space.context());
        QCOMPARE(launch.program, u"/bin/bash"_s);
        // Only the number of arguments and the shell option are fixed; the script text may change
        // without breaking this test.
        QCOMPARE(launch.arguments.size(), 2);
        QCOMPARE(launch.arguments.first(), u"-lc"_s);
        QCOMPARE(launch.workingDirectory, space.path(u"work"_s));
        QCOMPARE(launch.displayCommand, display);
        QCOMPARE(launch.progress, (ProgressPlan{std::nullopt, label, 0}));
        QCOMPARE(launch.runFolder, QString());
        QVERIFY(!launch.makesRunFolder);
        QVERIFY(!launch.spec);
        QCOMPARE(launch.notes, QStringList());
        // This stays the same for a reinstall, although the progress label changes with it.
        QCOMPARE(launch.endLineSubject, u"Package update"_s);
        // The package folder is there, and then one the update may write in.
        QCOMPARE(launch.requirements.size(), 3);
        QCOMPARE(launch.requirements.at(1).otherwise,
                 JobStartError::missingPackagePath(space.path(u"package"_s)));
        QVERIFY(!launch.requirements.at(1).written);
        QCOMPARE(launch.requirements.at(2).folder, space.path(u"package"_s));
        QVERIFY(launch.requirements.at(2).written);
        // The script gets no token: neither the one given nor an inherited one.
        QVERIFY(!launch.environment.contains(u"HF_TOKEN"_s));
        QVERIFY(!launch.environment.contains(u"HUGGING_FACE_HUB_TOKEN"_s));
        QCOMPARE(launch.environment.value(u"PYTHONPATH"_s),
                 space.path(u"package"_s) + u":/inherited"_s);
    }

    // Secrets reach a job through its environment only: never an argument, the display text, a
    // console line or the job's config file.
    void secretsStayInTheEnvironment()
    {
        Workspace space;
        SyntheticConfig synthetic;
        synthetic.apiKey = TypedKey;
        QVERIFY(QDir().mkpath(space.path(u"model"_s)));
        // Without an adapters file the upload below would not be planned, and value() would have
        // no launch to give.
        QFile adapters(space.path(u"model/adapters.safetensors"_s));
        QVERIFY(adapters.open(QIODevice::WriteOnly));
        adapters.close();
        HFUploadConfig upload;
        upload.localModelPath = space.path(u"model"_s);
        const QList<JobLaunch> launches{
                JobLaunches::training(TrainingConfig(), 80, space.context()),
                JobLaunches::synthetic(synthetic, SavedKey, space.context()),
                JobLaunches::hfUpload(upload, HFUploadTarget::model, space.context()).value(),
                JobLaunches::packageUpdate(false, space.context())};
        for (const JobLaunch &launch : launches) {
            for (const QString &text : visibleTexts(launch)) {
                // The bare token is searched for, so its padded form would be found as well. The
                // first hit ends the test and prints the text it was in.
                for (const QString &secret : {Token, TypedKey, SavedKey})
                    QVERIFY2(!text.contains(secret), qPrintable(text));
            }
        }
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestJobLaunches)
#include "tst_joblaunches.moc"
