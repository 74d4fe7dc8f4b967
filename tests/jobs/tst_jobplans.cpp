// Each kind of job planned against real folders: where it will run and what the runner checks.
#include "jobs/jobplans.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Plans jobs through JobPlans and checks which folders a launch names, what the runner has to
// verify first, and when a plan is refused. Each test lays out its folders in a fresh Workspace
// before it plans, since planning reads the disk at that moment. Problems surface in three ways:
// as a requirement for the runner to check, as a refusal kept in the launch, or, for an upload, as
// no launch at all.
const QDateTime Now(QDate(2025, 3, 7), QTime(14, 5, 9));

// Deletes its folder when it goes out of scope, so no test sees names taken by another.
struct Workspace
{
    QTemporaryDir dir;

    QString path(const QString &relative) const { return dir.filePath(relative); }
    // The environment is empty and there is no token, so no result here can depend on either. None
    // of the named folders is created.
    JobPlans::Context context() const
    {
        return {{u"/usr/bin/python3"_s, path(u"package"_s), path(u"work"_s), QProcessEnvironment(),
                 std::nullopt},
                path(u"runs"_s),
                Now,
                u"/bin/bash"_s,
                path(u"home"_s)};
    }
};

// True only if every byte was accepted. Missing parent folders are made, so a test can write deep
// into an empty Workspace.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestJobPlans : public QObject
{
    Q_OBJECT

private slots:
    void newRunFolderSkipsTakenNames_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList() << u"run"_s;
        QTest::newRow("a folder there") << QStringList{u"run/"_s} << u"run-2"_s;
        QTest::newRow("a file there") << QStringList{u"run"_s} << u"run-2"_s;
        // Taking the first alternative as well shows that each candidate is checked, and not only
        // the plain name.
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
            // The trailing slash picks the kind of entry: "run/" becomes a folder, "run" a file
            // holding one byte.
            QVERIFY(name.endsWith(u'/') ? QDir().mkpath(path) : writeFile(path, "x"));
        }
        TrainingConfig config;
        config.runFolderName = u"run"_s;
        const JobLaunch launch = JobPlans::training(config, 80, space.context());
        QCOMPARE(launch.outputRoot, space.path(u"runs"_s));
        QCOMPARE(launch.runFolder, space.path(u"runs/"_s + expected));
        QVERIFY(launch.makesRunFolder);
        // The name is only reserved in the launch; on disk it stays free until the runner makes
        // the folder.
        QVERIFY(!QFileInfo::exists(launch.runFolder));
        // The missing work folder does not stop the plan. It becomes a requirement, paired with
        // the error that names the same path.
        QCOMPARE(launch.requirements.size(), 1);
        QCOMPARE(launch.requirements.first().folder, space.path(u"work"_s));
        QCOMPARE(launch.requirements.first().otherwise,
                 JobStartError::missingWorkingDirectory(space.path(u"work"_s)));
    }

    void continuedGeneration()
    {
        Workspace space;
        const QString output = space.path(u"runs/gen/generated-data"_s);
        // Three lines stand for three finished records, which is the initial progress expected
        // below.
        QVERIFY(writeFile(output + u"/output_full.jsonl"_s, "{}\n{}\n{}\n"));
        SyntheticConfig config;
        // A path ending in a slash must give the same result as one without: run folder runs/gen,
        // and a requirement on generated-data.
        config.resumeOutputDir = output + u"/"_s;
        const JobLaunch launch = JobPlans::synthetic(config, std::nullopt, space.context());
        QCOMPARE(launch.runFolder, space.path(u"runs/gen"_s));
        QVERIFY(!launch.makesRunFolder);
        QVERIFY(launch.outputRoot.isEmpty());
        // The output folder is already there, so it is required rather than made.
        QVERIFY(launch.foldersToMake.isEmpty());
        QCOMPARE(launch.progress.initial, 3);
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
        // The spec of the run folder names another kind of job, although the folder to continue
        // exists and would pass its own check.
        QVERIFY(writeFile(space.path(u"runs/gen/synthetic_spec.json"_s), R"({"kind": "dpo"})"));
        QVERIFY(QDir().mkpath(space.path(u"runs/gen/generated-data"_s)));
        SyntheticConfig config;
        config.resumeOutputDir = space.path(u"runs/gen/generated-data"_s);
        const JobLaunch conflicting = JobPlans::synthetic(config, std::nullopt, space.context());
        QVERIFY(conflicting.refusal);
        QVERIFY(conflicting.refusal->message().contains(u"cannot be continued"_s));

        config.resumeOutputDir = space.path(u"runs/gone/generated-data"_s);
        const JobLaunch gone = JobPlans::synthetic(config, std::nullopt, space.context());
        // A missing folder is left to the second requirement, so that the same problem is not
        // reported in two ways.
        QVERIFY(!gone.refusal);
        QCOMPARE(gone.progress.initial, 0);
        QCOMPARE(gone.requirements.at(1).folder, config.resumeOutputDir);
    }

    void uploadChecksItsFoldersFirst()
    {
        Workspace space;
        HFUploadConfig config;
        config.localModelPath = space.path(u"no-model"_s);
        const auto refused = JobPlans::hfUpload(config, HFUploadTarget::model, space.context());
        QVERIFY(!refused);
        // The runs folder is absent after the failed plan, so the refusal came without creating
        // anything.
        QVERIFY(!QFileInfo::exists(space.path(u"runs"_s)));

        QVERIFY(QDir().mkpath(space.path(u"model"_s)));
        config.localModelPath = space.path(u"model"_s);
        // The same configuration is accepted once its model folder exists; the folder is empty at
        // this point.
        const auto planned = JobPlans::hfUpload(config, HFUploadTarget::model, space.context());
        QVERIFY(planned);
        QVERIFY(planned->makesRunFolder);
        // Only the start of the name is compared, as the rest depends on the time.
        QVERIFY(QFileInfo(planned->runFolder).fileName().startsWith(u"hf-upload"_s));
    }

    void packageUpdateNeedsThePackage()
    {
        Workspace space;
        const JobLaunch launch = JobPlans::packageUpdate(true, space.context());
        // An update has no folder of its own, so the path is empty and the runner has none to
        // make.
        QVERIFY(launch.runFolder.isEmpty());
        QVERIFY(!launch.makesRunFolder);
        QCOMPARE(launch.program, u"/bin/bash"_s);
        // The package folder is checked in addition to the first requirement, with an error of its
        // own that names its path.
        QCOMPARE(launch.requirements.size(), 2);
        QCOMPARE(launch.requirements.at(1).otherwise,
                 JobStartError::missingPackagePath(space.path(u"package"_s)));
    }
};

QTEST_GUILESS_MAIN(TestJobPlans)
#include "tst_jobplans.moc"
