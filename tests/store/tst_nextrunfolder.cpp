// The folder the Output sections name for a chosen run folder name: the one the next run really
// gets, free names picked as the runner picks them.
#include "store/nextrunfolder.h"
#include "storefixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 60000;

// What is in the output folder: "name/" a folder, "name" a file, "name@" a link to nothing.
void lay(const QString &root, const QStringList &entries)
{
    QVERIFY(QDir().mkpath(root));
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(root + u'/' + entry));
        } else if (entry.endsWith(u'@')) {
            QVERIFY(QFile::link(root + u"/gone"_s, root + u'/' + entry.chopped(1)));
        } else {
            QFile file(root + u'/' + entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

class TestNextRunFolder : public QObject
{
    Q_OBJECT

private slots:
    void namesAFreeFolder_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing there") << QStringList{} << u"myrun"_s << u"myrun"_s;
        QTest::newRow("taken") << QStringList{u"myrun/"_s} << u"myrun"_s << u"myrun-2"_s;
        QTest::newRow("taken twice")
                << QStringList{u"myrun/"_s, u"myrun-2/"_s} << u"myrun"_s << u"myrun-3"_s;
        QTest::newRow("the first free number")
                << QStringList{u"myrun/"_s, u"myrun-3/"_s} << u"myrun"_s << u"myrun-2"_s;
        QTest::newRow("a file takes the name")
                << QStringList{u"myrun"_s} << u"myrun"_s << u"myrun-2"_s;
        QTest::newRow("a link to nothing takes the name")
                << QStringList{u"myrun@"_s} << u"myrun"_s << u"myrun-2"_s;
        QTest::newRow("a name read as one folder's name")
                << QStringList{u"x/"_s} << u"../x"_s << u"x-2"_s;
    }

    void namesAFreeFolder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        lay(runs, present);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        NextRunFolder next(*store->preferences());
        next.follow(name);
        QTRY_COMPARE(next.name(), expected);
        QCOMPARE(next.path(), runs + u'/' + expected);
    }

    // The run started under the chosen name goes to the folder named for it, and the name after
    // it is the next free one; another output folder is looked at afresh.
    void theNextRunTakesTheNamedFolder()
    {
        StoreFixture fixture;
        fixture.projectRootPath = StoreFixture::sourceRoot();
        const QString runs = fixture.root() + u"/runs"_s;
        lay(runs, {u"myrun/"_s});
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        TrainingConfig config;
        config.iters = 2;
        config.stepsPerReport = 1;
        config.saveEvery = 1000000;
        config.runFolderName = u"myrun"_s;
        store->jobSettings()->setTraining(config);

        NextRunFolder next(*store->preferences());
        next.follow(u"myrun"_s);
        QTRY_COMPARE(next.name(), u"myrun-2"_s);
        auto started = store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), Timeout);
        QVERIFY(started.result());
        QCOMPARE(started.result()->runFolder, next.path());

        QSignalSpy changed(&next, &NextRunFolder::changed);
        next.recheck();
        QTRY_COMPARE(next.name(), u"myrun-3"_s);
        QCOMPARE(changed.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!store->jobs()->trainingRunner()->isRunning(), Timeout);

        const QString other = fixture.root() + u"/other"_s;
        store->preferences()->setOutputRoot(other);
        next.follow(u"myrun"_s);
        QCOMPARE(next.path(), other + u"/myrun"_s);
        const QFuture<void> answered = next.recheck();
        QTRY_VERIFY(answered.isFinished());
        QCOMPARE(next.path(), other + u"/myrun"_s);
    }
};

QTEST_GUILESS_MAIN(TestNextRunFolder)
#include "tst_nextrunfolder.moc"
