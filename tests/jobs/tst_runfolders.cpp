/*
 * Checks how a job's folder gets its name and is created, against real temporary directories. The
 * tests of uniquePath take names on disk first and compare the path it returns; those of make look
 * at the folder it leaves behind or at the error it gives.
 */
#include "jobs/runfolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestRunFolders : public QObject
{
    Q_OBJECT

private slots:
    void uniquePathSkipsTakenNames()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(u"run"_s));
        QVERIFY(QDir(root.path()).mkdir(u"run-2"_s));
        // Numbering starts at 2: with run and run-2 taken, the first free name is run-3.
        QCOMPARE(RunFolders::uniquePath(root.path(), u"run"_s), root.filePath(u"run-3"_s));
        // A regular file counts as taken too.
        QFile file(root.filePath(u"run-3"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(RunFolders::uniquePath(root.path(), u"run"_s), root.filePath(u"run-4"_s));
    }

    void uniquePathSanitizes()
    {
        QTemporaryDir root;
        // The leading ../ is dropped and the inner slash becomes a hyphen, so the result stays
        // directly under the root.
        QCOMPARE(RunFolders::uniquePath(root.path(), u"../escape/me"_s),
                 root.filePath(u"escape-me"_s));
    }

    void uniquePathFallsBackToUuid()
    {
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkdir(u"run"_s));
        // With run and run-2 to run-999 taken, no numbered name is left; a higher limit would
        // return run-1000 and fail the match below.
        for (int n = 2; n <= 999; ++n)
            QVERIFY(dir.mkdir(u"run-"_s + QString::number(n)));
        const QString path = RunFolders::uniquePath(root.path(), u"run"_s);
        // Only upper-case hex digits match.
        static const QRegularExpression uuid(
                u"/run-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
        QVERIFY2(uuid.match(path).hasMatch(), qPrintable(path));
    }

    void makeCreatesTheRootAndTheFolder()
    {
        QTemporaryDir root;
        const auto folder = RunFolders::make(root.filePath(u"a/b"_s), u"job"_s);
        QVERIFY(folder);
        QCOMPARE(*folder, root.filePath(u"a/b/job"_s));
        QVERIFY(QFileInfo(*folder).isDir());
        // The root and job now exist, so this call must accept the root and move on to job-2.
        const auto second = RunFolders::make(root.filePath(u"a/b"_s), u"job"_s);
        QCOMPARE(*second, root.filePath(u"a/b/job-2"_s));
    }

    void makeFailsWhenTheRootIsAFile()
    {
        QTemporaryDir root;
        QFile file(root.filePath(u"file"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto folder = RunFolders::make(file.fileName(), u"job"_s);
        // Returns on failure, so error() is read only when there is no value.
        QVERIFY(!folder);
        QCOMPARE(folder.error(), RunnerError::invalidOutputRoot);
    }
};

QTEST_GUILESS_MAIN(TestRunFolders)
#include "tst_runfolders.moc"
