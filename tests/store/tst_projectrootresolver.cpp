/*
 * Checks how the project root is found. startingPoints() turns the application's folder and the
 * current directory into an ordered list, and resolve() walks upwards from each entry in turn,
 * taking the first root it meets or else a Tessarine folder under the given home. A folder is a
 * root when it contains vendor/velotune. The trees are built in temporary folders, with small
 * helpers that create a path and hand it back.
 */
#include "store/projectrootresolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// mkpath() also creates missing parents and accepts a folder that exists already, so calls may
// overlap. The path is returned so that a call can stand as an argument.
QString makeFolder(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

QString makeProject(const QString &root)
{
    makeFolder(root + u"/vendor/velotune"_s);
    return root;
}

// Builds a chain of folders below root and returns the deepest: depth 2 gives root/d0/d1, and
// depth 0 gives root itself. The names are single digits, which suits depths up to 10.
QString nested(const QString &root, int depth)
{
    QString path = root;
    for (int i = 0; i < depth; ++i)
        path += u"/d"_s + QString(QChar(u'0' + i));
    return makeFolder(path);
}

} // namespace

// The slots go from the upward walk alone, through the list of starting points, to resolve(),
// which joins the two.
class TestProjectRootResolver : public QObject
{
    Q_OBJECT

private slots:
    // The starting folder counts as the first of the eight. From depth 7 the root is the eighth
    // folder looked at and is found; from depth 8 it would be the ninth.
    void walkExaminesEightFolders_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("found");
        QTest::newRow("at the start") << 0 << true;
        QTest::newRow("seven above: the eighth folder") << 7 << true;
        QTest::newRow("eight above: the ninth folder") << 8 << false;
    }

    void walkExaminesEightFolders()
    {
        QFETCH(int, depth);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const QString root = makeProject(dir.path());
        const std::optional<QString> result = ProjectRootResolver::nearestProjectRoot(
                nested(root, depth));
        QCOMPARE(result.has_value(), found);
        // The result may be dereferenced only where a root is expected, because the last row
        // yields an empty optional.
        if (found)
            QCOMPARE(*result, root);
    }

    // The marker only has to exist, with links followed: a plain file will do, while a link whose
    // target is missing counts as absent.
    void markerKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("found");
        QTest::newRow("plain file") << u"file"_s << true;
        QTest::newRow("link to a folder") << u"link"_s << true;
        QTest::newRow("dangling link") << u"dangling"_s << false;
    }

    void markerKinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const QString root = makeFolder(dir.path() + u"/root"_s);
        makeFolder(root + u"/vendor"_s);
        const QString marker = root + u"/vendor/velotune"_s;
        if (kind == u"file"_s) {
            QFile file(marker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == u"link"_s) {
            QVERIFY(QFile::link(makeFolder(dir.path() + u"/elsewhere"_s), marker));
        } else {
            QVERIFY(QFile::link(dir.path() + u"/missing"_s, marker));
        }
        // The walk starts in vendor, which holds no marker of its own, so it has to climb one
        // level to reach root.
        QCOMPARE(ProjectRootResolver::nearestProjectRoot(root + u"/vendor"_s),
                 found ? std::optional<QString>(root) : std::nullopt);
    }

    void walkEndsAtTheTopOfTheFileSystem()
    {
        // A precondition on the machine: a marker at the very top would be found by both walks
        // below.
        QVERIFY(!QFileInfo::exists(u"/vendor/velotune"_s));
        QCOMPARE(ProjectRootResolver::nearestProjectRoot(u"/"_s), std::nullopt);
        QCOMPARE(ProjectRootResolver::nearestProjectRoot(u"/usr/share"_s), std::nullopt);
    }

    void startingPointsOfAnInstalledApplication()
    {
        QTemporaryDir dir;
        const QString prefix = dir.path() + u"/usr"_s;
        makeFolder(prefix + u"/share/tessarine"_s);
        const QString bin = makeFolder(prefix + u"/bin"_s);
        // The order is the order of preference: shared data first, then the application's folder
        // and two levels above it, the current directory last. TessarineSupport is listed although
        // it was never created, and "/work/" loses its trailing slash.
        const QStringList expected{prefix + u"/share/tessarine/TessarineSupport"_s,
                                   prefix + u"/share/tessarine"_s,
                                   bin,
                                   prefix,
                                   dir.path(),
                                   u"/work"_s};
        QCOMPARE(ProjectRootResolver::startingPoints(bin, u"/work/"_s), expected);
    }

    // With no share/tessarine beside the application's parent folder, both shared entries drop out
    // and the list begins with the application's folder.
    void startingPointsWithoutSharedData()
    {
        QTemporaryDir dir;
        const QString app = makeFolder(dir.path() + u"/build/src/app"_s);
        const QStringList expected{app, dir.path() + u"/build/src"_s, dir.path() + u"/build"_s,
                                   u"/cwd"_s};
        QCOMPARE(ProjectRootResolver::startingPoints(app, u"/cwd"_s), expected);
    }

    void supportFolderWinsOverTheCurrentDirectory()
    {
        QTemporaryDir dir;
        const QString prefix = dir.path() + u"/usr"_s;
        const QString support = makeProject(prefix + u"/share/tessarine/TessarineSupport"_s);
        const QString bin = makeFolder(prefix + u"/bin"_s);
        const QString current = makeProject(dir.path() + u"/checkout"_s);
        const QStringList points = ProjectRootResolver::startingPoints(bin, current);
        // Both the support folder and the checkout are valid roots, so only the order of the
        // starting points decides.
        QCOMPARE(ProjectRootResolver::resolve(points, dir.path()), support);
    }

    void buildTreeFindsTheCheckoutAboveIt()
    {
        // A build run from the repository: build/src/app/tessarine finds the checkout's stand-ins.
        QTemporaryDir dir;
        const QString checkout = makeProject(dir.path() + u"/checkout"_s);
        const QString app = makeFolder(checkout + u"/build/src/app"_s);
        const QStringList points = ProjectRootResolver::startingPoints(app, u"/"_s);
        QCOMPARE(ProjectRootResolver::resolve(points, dir.path()), checkout);
    }

    void laterStartingPointCanStillFindANearerRoot()
    {
        QTemporaryDir dir;
        const QString far = makeProject(dir.path() + u"/far"_s);
        const QString deep = nested(far, 8);
        const QString near = makeProject(dir.path() + u"/near"_s);
        // The walk from deep gives up one folder short of far, so the second point gets its turn.
        // That point, near/x, does not exist on disk, yet its parent is still found.
        QCOMPARE(ProjectRootResolver::resolve({deep, near + u"/x"_s}, dir.path()), near);
        QCOMPARE(ProjectRootResolver::resolve({deep}, dir.path() + u"/home"_s),
                 dir.path() + u"/home/Tessarine"_s);
    }

    // The fallback is only a path: resolve() names it whether or not it exists and must leave the
    // disk alone.
    void noProjectFallsBackToHomeWithoutCreatingIt()
    {
        QTemporaryDir dir;
        const QString home = makeFolder(dir.path() + u"/home"_s);
        const QString start = makeFolder(dir.path() + u"/a"_s);
        QCOMPARE(ProjectRootResolver::resolve({start}, home), home + u"/Tessarine"_s);
        QVERIFY(!QFileInfo::exists(home + u"/Tessarine"_s));
    }
};

QTEST_GUILESS_MAIN(TestProjectRootResolver)
#include "tst_projectrootresolver.moc"
